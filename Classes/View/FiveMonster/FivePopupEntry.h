#pragma once

class Fives;

/// What the team room needs of a tournament popup it opens by layout name
/// (round popups, the encourage popup): the popup plays its own opening once
/// it is on the scene. The popup classes derive from it; the team room finds
/// it with a type test on the node the layout reader made, so it does not
/// depend on the popups' own headers.
class FivePopupEntry {
public:
    virtual ~FivePopupEntry() = default;
    /// Opens the popup (its entry motion).
    virtual void playAction() = 0;
};

/// A tournament popup that shows one team member (the member popup).
class FiveMemberPopupEntry : public FivePopupEntry {
public:
    /// Fills the popup with `member`; false when it cannot be shown.
    virtual bool initWithFives(Fives* member) = 0;
};
