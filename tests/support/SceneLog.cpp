/*
 * Stores scene callbacks stamped with the current frame and step, and renders them as text for the
 * scenes a test has labelled.
 */
#include "support/SceneLog.h"

#include "engine/core/Clock.h"

namespace eng::test {

void SceneLog::record(const Scene& scene, SceneEvent event)
{
    records_.push_back(SceneRecord{Clock::shared().frameIndex(), SceneRunner::shared().currentStep(), &scene, event});
}

std::vector<std::string> SceneLog::lines(const std::map<const Scene*, std::string>& labels) const
{
    std::vector<std::string> out;
    for (const SceneRecord& r : records_) {
        auto label = labels.find(r.scene);
        // Scenes are matched by address only; the stored pointer is never dereferenced here.
        if (label == labels.end()) continue;
        out.push_back(label->second + "." + toString(r.event) + "@" + std::to_string(r.frame) + ":" + toString(r.step));
    }
    return out;
}

}  // namespace eng::test
