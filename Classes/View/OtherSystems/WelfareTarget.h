#pragma once

/// The screen the welfare popup buys through: the gold shop, which starts
/// the purchase of its product at a list position. An interface; the popup
/// neither owns nor retains it.
class WelfareTarget {
public:
    virtual ~WelfareTarget() = default;
    /// Starts the purchase of product `index` of the shop's list.
    virtual void touchInCell(int index) = 0;
};
