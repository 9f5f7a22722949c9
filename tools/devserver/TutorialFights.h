#pragma once

namespace devserver {

/// The campaign fights of a role still in the guided tour. The tour stops
/// the battles of its first levels for its talks at their first two turns,
/// so those opponents hold out through them however hard the role hits.
/// Static operations only.
class TutorialFights {
public:
    static constexpr int kFirstLevel = 101;
    static constexpr int kLastLevel = 103;
    /// The turns the opponent of such a level outlasts.
    static constexpr int kHoldOutTurns = 2;

    /// The last turn through which the opponent of `levelId` keeps at least
    /// one hit point, for a role whose saved guide step is `guideStep` (in
    /// the tour: from 1 to the last step); 0 when it falls as any other
    /// opponent does.
    static int holdOutThrough(int guideStep, int levelId);
    /// Whether the opponent of `levelId` leaves such a role's own hit points
    /// whole, so that the tour's fights are won whatever the tour plays.
    static bool sparesRole(int guideStep, int levelId);
};

}  // namespace devserver
