#pragma once

namespace eng {

/// What PercentTo and PercentFromTo drive: a node showing a percentage
/// (the progress bar implements it). An interface; the node owns itself.
class PercentTarget {
public:
    virtual ~PercentTarget() = default;
    virtual float percent() const = 0;
    /// Implementations clamp to 0-100.
    virtual void setPercent(float percent) = 0;
};

}  // namespace eng
