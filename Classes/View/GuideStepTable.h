#pragma once
#include <vector>

#include "View/GuideStep.h"

/// The guided tour as data: one row per guide step from 1 to 97 (51 and 52
/// have none of their own). The overlay looks a step up here for its
/// highlight, the event that ends it and the actions that follow. Static
/// operations only; the rows are immutable.
class GuideStepTable {
public:
    /// The row of `step`, or null when the tour has none (after 97).
    static const GuideStep* find(int step);
    /// Every row, in step order.
    static const std::vector<GuideStep>& rows();
    /// The step ends with its final touch closing the overlay (13, 42, 84,
    /// 85 and 92 to 97).
    static bool isClosing(int step);
    /// The step ends on any touch once its highlight is up.
    static bool endsOnAnyTouch(int step);
};
