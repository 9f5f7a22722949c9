/*
 * Checks how layers take their size and position and when they register for touches. A recording
 * registrar replaces the real one for each test and writes down the layer's tag, priority and
 * swallowing at the moment of registration. Layers register when they start running and unregister
 * when they stop, so the tests build a tree first and then start, change or detach it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "engine/scene/TouchRegistrar.h"
#include "support/Harness.h"

namespace {

using eng::Layer;

/// Records what layers register, in order, with the settings they carry.
struct RecordingRegistrar : eng::TouchRegistrar {
    std::vector<std::string> calls;
    void registerLayer(Layer& layer) override
    {
        calls.push_back("register " + std::to_string(layer.tag()) + " priority " +
                        std::to_string(layer.touchPriority()) + (layer.swallowsTouches() ? " swallows" : ""));
    }
    void unregisterLayer(Layer& layer) override { calls.push_back("unregister " + std::to_string(layer.tag())); }
};

class LayerTest : public ::testing::Test {
protected:
    void SetUp() override { eng::TouchRegistrar::install(&registrar); }
    // The registrar is a member of the fixture, so it is uninstalled before it is destroyed.
    void TearDown() override { eng::TouchRegistrar::install(nullptr); }
    eng::test::Harness h;
    RecordingRegistrar registrar;
};

TEST_F(LayerTest, FillsTheWindowAndIgnoresItsAnchorForPosition)
{
    // Set before create, because the layer takes its size from the design size when it is made.
    eng::SceneRunner::shared().view().setDesignSize(eng::View::kTallDesignSize);
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->contentSize(), eng::Size(320, 568));
    EXPECT_TRUE(layer->ignoresAnchorForPosition());
    EXPECT_EQ(layer->anchorPoint(), eng::Point(0, 0));
    layer->setAnchorPoint(eng::Point(0.5f, 0.5f));
    layer->setPosition(10, 20);
    // If the anchor counted, the rectangle would start at (10 - 160, 20 - 284), that is (-150,
    // -264). The layer ignores it, so the corner is the position itself.
    EXPECT_EQ(layer->rectInParent(), eng::Rect(10, 20, 320, 568));
}

TEST_F(LayerTest, ColorLayerTakesItsFillAndSize)
{
    eng::ColorLayer* mask = eng::ColorLayer::create(eng::Rgba{0, 0, 0, 160});
    EXPECT_EQ(mask->contentSize(), eng::Size(320, 480));
    // The alpha of the fill becomes the layer's opacity.
    EXPECT_EQ(mask->opacity(), 160);
    EXPECT_EQ(mask->fill(), (eng::Rgba{0, 0, 0, 160}));
    eng::ColorLayer* bar = eng::ColorLayer::create(eng::Rgba{255, 0, 0, 255}, 320, 100);
    EXPECT_EQ(bar->contentSize(), eng::Size(320, 100));
    // Each setter leaves the other side alone: 320x100 becomes 320x40 and then 200x40.
    bar->setHeight(40);
    bar->setWidth(200);
    EXPECT_EQ(bar->contentSize(), eng::Size(200, 40));
    EXPECT_EQ(bar->color(), (eng::Rgb{255, 0, 0}));
}

TEST_F(LayerTest, RegistersWhileRunningAndBeforeItsChildren)
{
    eng::Scene* scene = eng::Scene::create();
    Layer* dialog = Layer::create();
    dialog->setTag(1);
    dialog->setTouchEnabled(true);
    dialog->setTouchPriority(-149);
    dialog->setSwallowsTouches(true);
    dialog->setTouchMode(eng::TouchMode::OneByOne);
    Layer* menu = Layer::create();
    menu->setTag(2);
    menu->setTouchEnabled(true);
    menu->setTouchPriority(-150);
    dialog->add(menu);
    scene->add(dialog);
    EXPECT_TRUE(registrar.calls.empty());  // not running yet
    eng::SceneRunner::shared().start(scene);
    // The dialog comes before the menu inside it although both start running in the same pass. The
    // settings made before the start caused no calls of their own.
    EXPECT_EQ(registrar.calls,
              (std::vector<std::string>{"register 1 priority -149 swallows", "register 2 priority -150"}));
    EXPECT_TRUE(dialog->isTouchRegistered());
    registrar.calls.clear();
    // On a running layer the switch acts at once, giving one unregister and one register.
    // Detaching the dialog then unregisters the parent before its child.
    menu->setTouchEnabled(false);
    menu->setTouchEnabled(true);
    dialog->detach();
    EXPECT_EQ(registrar.calls,
              (std::vector<std::string>{"unregister 2", "register 2 priority -150", "unregister 1", "unregister 2"}));
    EXPECT_FALSE(dialog->isTouchRegistered());
}

TEST_F(LayerTest, ScreensOverrideTheirRegistration)
{
    struct Screen : Layer {
        bool init()
        {
            if (!Layer::init()) return false;
            // The screen is not running during init, so this only marks it; the registration
            // follows when it is added to the running scene.
            setTouchEnabled(true);
            return true;
        }
        void registerWithTouchDispatcher() override
        {
            // Priority and swallowing must be set before the base call, which is where the
            // registrar reads them.
            setTouchPriority(-146);
            setSwallowsTouches(true);
            Layer::registerWithTouchDispatcher();
        }
    };
    eng::Scene* scene = eng::Scene::create();
    eng::SceneRunner::shared().start(scene);
    Screen* screen = eng::make<Screen>();
    // The tag is set before add, since adding to a running scene registers the screen at once and
    // the registrar records its tag.
    screen->setTag(9);
    scene->add(screen);
    EXPECT_EQ(registrar.calls, (std::vector<std::string>{"register 9 priority -146 swallows"}));
}

}  // namespace
