// The engine's demo: a small scene with a few nodes running actions,
// stepped for half a second on the virtual clock; prints the tree.
#include <cstdio>

#include "engine/actions/CallFunc.h"
#include "engine/actions/Ease.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Forever.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "engine/scene/TreeDump.h"

namespace {

eng::Node* box(float width, float height, eng::Point at, int tag)
{
    eng::Node* node = eng::Node::create();
    node->setContentSize(eng::Size(width, height));
    node->setAnchorPoint(eng::Point(0.5f, 0.5f));
    node->setPosition(at);
    node->setTag(tag);
    return node;
}

eng::Scene* buildDemoScene()
{
    eng::Scene* scene = eng::Scene::create();
    scene->add(eng::ColorLayer::create(eng::Rgba{20, 24, 40, 255}), -1, 1);
    eng::Layer* layer = eng::Layer::create();
    scene->add(layer, 0, 2);

    // A card flips (scale x to 0 and back) and then lifts.
    eng::Node* card = box(80, 120, eng::Point(160, 240), 10);
    layer->add(card, 1, 10);
    card->run(eng::Sequence::create(
        {eng::ScaleTo::create(0.1f, 0, 1), eng::ScaleTo::create(0.1f, 1, 1),
         eng::Ease::create(eng::EaseKind::SineOut, eng::MoveTo::create(0.2f, eng::Point(160, 280)))}));
    // A title slides in from the right with a back-out ease.
    eng::Node* title = box(200, 40, eng::Point(480, 440), 11);
    layer->add(title, 2, 11);
    title->run(eng::Ease::create(eng::EaseKind::BackOut, eng::MoveTo::create(0.3f, eng::Point(160, 440))));
    // A loading ring turns for ever.
    eng::Node* ring = box(32, 32, eng::Point(290, 30), 12);
    layer->add(ring, 0, 12);
    ring->run(eng::Forever::create(eng::RotateBy::create(1.0f, 360)));
    // A hint fades out and removes itself.
    eng::Node* hint = box(120, 20, eng::Point(160, 60), 13);
    layer->add(hint, 0, 13);
    hint->run(eng::Sequence::create({eng::Wait::create(0.1f), eng::FadeOut::create(0.2f), eng::CallFunc::create([] {
                                         std::printf("hint faded out at frame %llu\n",
                                                     eng::Clock::shared().frameIndex());
                                     }),
                                     eng::RemoveSelf::create()}));
    return scene;
}

}  // namespace

int main()
{
    eng::MainThread::adoptCurrentThread();
    eng::SceneRunner& runner = eng::SceneRunner::shared();
    runner.view().setFrameSize(eng::Size(640, 960));
    runner.view().setContentScale(2);
    runner.setFrameInterval(1.0 / 60);
    runner.start(buildDemoScene());

    const int frames = 30;
    for (int i = 0; i < frames; ++i) runner.step();
    std::printf("frame %llu (%.1f s)\n", eng::Clock::shared().frameIndex(),
                static_cast<double>(eng::Clock::shared().nowMicros()) / 1e6);
    std::fputs(eng::dumpTree(runner.runningScene()).c_str(), stdout);

    runner.end();
    runner.step();
    eng::AutoreleasePool::shared().drain();
    return 0;
}
