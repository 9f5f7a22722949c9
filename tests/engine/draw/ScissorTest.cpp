/*
 * Checks that the scissor logs each switching on and off, using a layer that turns clipping on
 * around its own visit. The first test follows one drawn frame from the scene tree to the two
 * records it leaves; the second fills the log past its limit and then resets it. Both work on the
 * one shared Scissor behind a fresh Harness.
 */
#include <gtest/gtest.h>

#include "engine/draw/Scissor.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "support/Harness.h"

namespace {

using eng::Rect;
using eng::Scissor;

/// A clipping window in the manner of the light layer: its origin in world
/// space and its size times every scale on the way up.
struct Window : eng::Layer {
    // Written by the child while it paints, because clipping is off again by the time the test can
    // look.
    bool clippedWhileChildrenPaint = false;
    struct Child : eng::Node {
        Window* window = nullptr;
        void paint() override { window->clippedWhileChildrenPaint = Scissor::shared().isEnabled(); }
    };
    void visit() override
    {
        // A hidden window returns before enable and so leaves no record, which the end of the
        // first test counts on.
        if (!isVisible()) return;
        eng::Point origin = localToWorld(eng::Point());
        eng::Size size = contentSize();
        Scissor::shared().enable(this,
                                 Rect(origin.x, origin.y, size.width * worldScaleX(), size.height * worldScaleY()));
        // The children paint inside this call, so enable has to come before it and disable after
        // it.
        Layer::visit();
        Scissor::shared().disable(this);
    }
};

TEST(ScissorTest, RecordsTheWorldRectangleOfAClippingPass)
{
    eng::test::Harness h;
    eng::Scene* scene = eng::Scene::create();
    eng::Node* holder = eng::Node::create();
    holder->setPosition(20, 30);
    holder->setScaleX(2);
    auto* window = eng::make<Window>();
    window->setContentSize(eng::Size(100, 50));
    window->setPosition(-50, 10);
    window->setScaleY(0.5f);
    auto* child = eng::make<Window::Child>();
    child->window = window;
    window->add(child);
    holder->add(window);
    scene->add(holder);
    eng::SceneRunner::shared().start(scene);
    h.step(1);

    ASSERT_EQ(Scissor::shared().records().size(), 2u);
    const eng::ScissorRecord& on = Scissor::shared().records()[0];
    EXPECT_TRUE(on.enabled);
    EXPECT_EQ(on.node, window);
    EXPECT_EQ(on.frame, 1u);
    // Origin (20 + 2·(−50), 30 + 10); size (100·2, 50·0.5).
    EXPECT_EQ(on.rect, Rect(-80, 40, 200, 25));
    EXPECT_FALSE(Scissor::shared().records()[1].enabled);
    EXPECT_TRUE(window->clippedWhileChildrenPaint);
    EXPECT_FALSE(Scissor::shared().isEnabled());
    EXPECT_EQ(Scissor::shared().lastBy(window), &Scissor::shared().records()[1]);

    window->setVisible(false);
    h.step(1);
    EXPECT_EQ(Scissor::shared().records().size(), 2u);
}

TEST(ScissorTest, KeepsOnlyTheRecentRecords)
{
    eng::test::Harness h;
    for (std::size_t i = 0; i < Scissor::kRecordLimit + 10; ++i) Scissor::shared().enable(nullptr, Rect(0, 0, 1, 1));
    EXPECT_EQ(Scissor::shared().records().size(), Scissor::kRecordLimit);
    EXPECT_EQ(Scissor::shared().rect(), Rect(0, 0, 1, 1));
    Scissor::shared().reset();
    EXPECT_TRUE(Scissor::shared().records().empty());
    // The records above were made with a null node, so this lookup had matches until the reset.
    EXPECT_EQ(Scissor::shared().lastBy(nullptr), nullptr);
}

}  // namespace
