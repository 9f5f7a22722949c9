/*
 * Builds the notification names that vary by tutorial step.
 */
#include "models/ModelPosts.h"

std::string guideStepName(int step)
{
    // No padding: step 7 gives "guide7", -1 gives "guide-1".
    return "guide" + std::to_string(step);
}
