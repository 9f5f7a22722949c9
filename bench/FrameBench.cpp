// One frame of a scene of 2,000 nodes with 1,000 running actions: the goal
// is at most 10 % of a 60 fps frame (1.67 ms).
#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/actions/Forever.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"

namespace {

// Builds one scene tree of layers and nodes, gives some nodes endless actions, and times single
// calls to the shared runner's frame(). The tree is built once per call, outside the timed loop,
// so only frame work is measured. The runner, actions and scheduler are shared state, so they are
// reset on the way out.
void FrameOfABusyScene(benchmark::State& state)
{
    eng::MainThread::adoptCurrentThread();
    eng::SceneRunner& runner = eng::SceneRunner::shared();
    runner.reset();
    eng::Scene* scene = eng::Scene::create();
    // 20 layers of 99 nodes: 2,000 nodes with the scene.
    int withAction = 0;
    for (int l = 0; l < 20; ++l) {
        eng::Layer* layer = eng::Layer::create();
        scene->add(layer, l);
        for (int n = 0; n < 99; ++n) {
            eng::Node* node = eng::Node::create();
            node->setPosition(static_cast<float>(n * 3), static_cast<float>(l * 20));
            node->setContentSize(eng::Size(20, 20));
            layer->add(node, n % 3);
            // Layers 0 to 17 give 50 even-numbered nodes each, 900 actions; layer 18 adds 99 and
            // layer 19 the last one, exactly 1,000.
            if (withAction < 1000 && (n % 2 == 0 || l >= 18)) {
                // Even counts move out and back, odd ones turn full circle; neither drifts, and
                // repeating forever keeps the load constant however many iterations run.
                eng::Action* a = (withAction % 2 == 0)
                                     ? static_cast<eng::Action*>(eng::Forever::create(
                                           eng::Sequence::create({eng::MoveBy::create(0.5f, eng::Point(10, 0)),
                                                                  eng::MoveBy::create(0.5f, eng::Point(-10, 0))})))
                                     : eng::Forever::create(eng::RotateBy::create(1.0f, 360));
                node->run(a);
                ++withAction;
            }
        }
    }
    runner.start(scene);
    // One untimed frame keeps first-frame work out of the measurement.
    runner.frame();
    state.counters["nodes"] = 2000;
    state.counters["actions"] = static_cast<double>(withAction);
    for (auto _ : state) {
        runner.frame();
    }
    runner.reset();
    eng::Actions::shared().reset();
    eng::Scheduler::shared().reset();
    eng::AutoreleasePool::shared().drain();
}

BENCHMARK(FrameOfABusyScene)->Unit(benchmark::kMicrosecond);

}  // namespace
