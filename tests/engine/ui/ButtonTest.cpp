/*
 * Puts a 100x40 button in a running scene, sends it made-up touches and compares the control
 * events it reports. The fixture's handler turns each event into a word and appends it to a log,
 * so a whole touch sequence is checked as one list. Touches are followed by a step of the harness
 * before the results are read.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/Button.h"
#include "support/Harness.h"

namespace {

using eng::Button;
using eng::ControlEvent;
using eng::Point;
using eng::Size;

// The switch has no default, so compilers that warn about unhandled enum values can point out a
// newly added event.
std::string name(ControlEvent e)
{
    switch (e) {
        case ControlEvent::TouchDown:
            return "down";
        case ControlEvent::DragInside:
            return "inside";
        case ControlEvent::DragOutside:
            return "outside";
        case ControlEvent::TouchUpInside:
            return "up-inside";
        case ControlEvent::TouchUpOutside:
            return "up-outside";
        case ControlEvent::TouchCancel:
            return "cancel";
    }
    return "?";
}

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Node* background = eng::Node::create();
        background->setContentSize(Size(100, 40));
        button = Button::create(background);
        // Touches count from x 110 to 210 and y 220 to 260, as the position is the button's
        // centre.
        button->setPosition(160, 240);
        // A sender other than the button adds "?" to the word, which makes the list comparison
        // fail.
        button->onEvents(
            [this](eng::Object* sender, ControlEvent e) { log.push_back(name(e) + (sender == button ? "" : "?")); },
            ControlEvent::TouchDown | ControlEvent::DragInside | ControlEvent::DragOutside |
                ControlEvent::TouchUpInside | ControlEvent::TouchUpOutside | ControlEvent::TouchCancel);
        eng::Scene* scene = eng::Scene::create();
        scene->add(button);
        eng::SceneRunner::shared().start(scene);
    }
    eng::test::Harness h;
    Button* button = nullptr;
    std::vector<std::string> log;
};

TEST_F(ButtonTest, ReportsTheFingersWayInOrder)
{
    EXPECT_EQ(button->contentSize(), Size(100, 40));
    EXPECT_EQ(button->touchPriority(), Button::kDefaultPriority);
    h.step(h.tapNode(button));
    h.touchDown(1, 200, 250);
    h.touchMove(1, 230, 250);
    h.step(2);
    // x = 230 is 20 past the right edge. The highlight goes while the finger is outside and
    // returns when it moves back in.
    EXPECT_FALSE(button->isHighlighted());
    h.touchMove(1, 200, 250);
    h.step(1);
    EXPECT_TRUE(button->isHighlighted());
    h.touchMove(1, 260, 250);
    h.touchUp(1, 260, 250);
    h.touchDown(2, 160, 240);
    h.touchCancel(2);
    h.touchDown(3, 300, 400);  // not on the button: never claimed
    h.touchUp(3, 160, 240);
    h.step(1);
    // The third touch adds nothing although it ends over the button: a touch belongs to the button
    // only if it goes down on it.
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up-inside", "down", "outside", "inside", "outside", "up-outside",
                                             "down", "cancel"}));
}

TEST_F(ButtonTest, SelectorHandlersAndTheConditionsToClaim)
{
    struct Owner : eng::Object {
        bool init() { return true; }
        std::vector<ControlEvent> seen;
        void onPress(eng::Object*, ControlEvent e) { seen.push_back(e); }
    };
    eng::Ref<Owner> owner = eng::make<Owner>();
    button->clearHandlers();
    // The mask holds a single event, so the touch-down of a tap is not recorded.
    button->onEvents(owner.get(), &Owner::onPress, static_cast<unsigned>(ControlEvent::TouchUpInside));
    h.step(h.tapNode(button));
    button->setEnabled(false);
    h.step(h.tapNode(button));
    button->setEnabled(true);
    button->setVisible(false);
    h.step(h.tapNode(button));
    button->setVisible(true);
    h.step(h.tap(160 + 51, 240));  // just beside it
    // Four taps, one event: the others meet a disabled button, an invisible one, and x = 211, one
    // past the right edge.
    EXPECT_EQ(owner->seen, (std::vector<ControlEvent>{ControlEvent::TouchUpInside}));
}

TEST_F(ButtonTest, TitleSitsAtTheCentre)
{
    eng::Node* title = eng::Node::create();
    title->setContentSize(Size(30, 10));
    button->setTitle(title);
    EXPECT_EQ(title->parent(), button);
    // Half of 100x40 in the button's own coordinates; the title's anchor at its middle centres it
    // there whatever its size.
    EXPECT_EQ(title->position(), Point(50, 20));
    EXPECT_EQ(title->anchorPoint(), Point(0.5f, 0.5f));
}

}  // namespace
