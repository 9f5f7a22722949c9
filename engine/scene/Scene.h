#pragma once
#include "engine/scene/Node.h"

namespace eng {

/// The root of what the runner shows: a node of the window's size whose
/// position places its bottom-left corner. Its lifecycle callbacks are
/// reported to the runner's scene observer (the harness's scene log).
/// Reference-counted; the runner retains the running scene.
class Scene : public Node {
public:
    static Scene* create() { return make<Scene>(); }
    /// Content size = the window's design size.
    bool init();

    void onEnter() override;
    void onEnterFinished() override;
    void onExitStart() override;
    void onExit() override;
    void cleanup() override;
};

}  // namespace eng
