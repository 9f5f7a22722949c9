#pragma once
#include <vector>

/// Where a row of small stars stands: one in the middle and pairs around
/// it for an odd count, pairs half a step off the middle for an even one.
/// Static operations only.
class StarRow {
public:
    /// The x of each of `count` stars `step` apart around `middle`.
    static std::vector<float> xs(int count, float middle, float step);
};
