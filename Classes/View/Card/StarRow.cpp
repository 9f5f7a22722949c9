/*
 * Computes the positions outwards from the middle, with the right star of each pair before the
 * left.
 */
#include "View/Card/StarRow.h"

std::vector<float> StarRow::xs(int count, float middle, float step)
{
    std::vector<float> xs;
    if (count % 2 == 1) {
        xs.push_back(middle);
        for (int pair = 1; pair <= count / 2; ++pair) {
            xs.push_back(middle + step * static_cast<float>(pair));
            xs.push_back(middle - step * static_cast<float>(pair));
        }
        return xs;
    }
    for (int pair = 1; pair <= count / 2; ++pair) {
        // Four stars around 100 with step 10 give 105, 95, 115, 85.
        const float offset = step / 2 + step * static_cast<float>(pair - 1);
        xs.push_back(middle + offset);
        xs.push_back(middle - offset);
    }
    return xs;
}
