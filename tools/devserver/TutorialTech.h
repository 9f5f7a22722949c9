#pragma once

namespace devserver {

/// The guided tour's technology stop: the tour opens the technology list
/// and raises its first technology for a new role, long before the role's
/// level opens any technology or it has earned a technology point. So a
/// role whose saved guide step is the stop's holds the first technology
/// (the lowest id) and raises it to level 1 for nothing. Static operations
/// only.
class TutorialTech {
public:
    /// The guide step the tour saves just before its technology stop; the
    /// stop saves the next one only after its level-up.
    static constexpr int kStopStep = 86;

    /// Whether a role at saved guide step `guideStep` is in the stop.
    static bool inStop(int guideStep) { return guideStep == kStopStep; }
};

}  // namespace devserver
