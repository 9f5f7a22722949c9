#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/scene/SceneRunner.h"

namespace eng {
class Scene;
}

namespace eng::test {

/// One scene lifecycle callback: which scene, which callback, in which
/// frame and at which step of it.
struct SceneRecord {
    unsigned long long frame = 0;
    FrameStep step = FrameStep::None;
    const Scene* scene = nullptr;
    SceneEvent event = SceneEvent::Enter;
};

/// Records every scene's lifecycle callbacks in order. Plain value, owned
/// by the harness.
class SceneLog {
public:
    void record(const Scene& scene, SceneEvent event);
    const std::vector<SceneRecord>& records() const { return records_; }
    void clear() { records_.clear(); }
    /// The records of the labelled scenes only, as "label.event@frame:step"
    /// ("C.enter@12:switch"); others are left out.
    std::vector<std::string> lines(const std::map<const Scene*, std::string>& labels) const;

private:
    std::vector<SceneRecord> records_;
};

}  // namespace eng::test
