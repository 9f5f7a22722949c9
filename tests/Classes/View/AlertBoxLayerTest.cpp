// The alert box read from its shipped layout: captions, one answer per box,
// opening and closing in 0.1 s, the tutorial's OK, and touches.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "View/AlertBoxDelegate.h"
#include "View/AlertBoxLayer.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "models/ModelPosts.h"
#include "models/ShopModel.h"
#include "scenes/BaseController.h"
#include "scenes/ClearController.h"
#include "scenes/MainGameController.h"
#include "support/Harness.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameTestEnv.h"

namespace {

using Log = std::vector<std::string>;

/// A screen that asks: it records the answers and may rename the buttons.
class Asker : public AlertBoxDelegate {
public:
    // The log is held by reference, so it must outlive the asker. The name goes in front of each
    // answer, which keeps several askers apart in one shared log: an asker named "first " records
    // "first ok".
    explicit Asker(Log& log, std::string name = "") : log_(log), name_(std::move(name)) {}
    void onClickAlertOK() override { log_.push_back(name_ + "ok"); }
    void onClickAlertCancel() override { log_.push_back(name_ + "cancel"); }
    // Null stands for "no caption of my own". Otherwise the pointer leads into the optional's
    // string, so it holds only until that member is changed or the asker is gone.
    const char* textAlertLeftMenuItemLabel() override { return left ? left->c_str() : nullptr; }
    const char* textAlertRightMenuItemLabel() override { return right ? right->c_str() : nullptr; }
    const char* textAlertCenterMenuItemLabel() override { return center ? center->c_str() : nullptr; }

    // Filled in before the box is shown, because the captions test reads the labels straight after
    // showing, with no frame stepped in between.
    std::optional<std::string> left, right, center;

private:
    Log& log_;
    std::string name_;
};

// Does not derive from a gtest class: the plain tests combine it with Test and the table tests
// with TestWithParam, and a Test base here would give both of them two.
class AlertFixture {
protected:
    AlertFixture()
    {
        // The harness and the game environment are members, so they are already built when this
        // body makes the scene. The first frame is stepped here so that the tests start on a
        // running scene.
        scene = eng::make<BaseController>();
        eng::SceneRunner::shared().start(scene);
        h.step();
    }

    /// The newest alert box on the scene.
    AlertBoxLayer* newest() const
    {
        // The last match wins. This relies on children of equal z order being listed in the order
        // they were added, as the boxes share z order 1001.
        AlertBoxLayer* last = nullptr;
        for (eng::Node* child : scene->children()) {
            if (auto* alert = dynamic_cast<AlertBoxLayer*>(child)) last = alert;
        }
        return last;
    }

    int alertCount() const
    {
        int n = 0;
        for (eng::Node* child : scene->children()) n += dynamic_cast<AlertBoxLayer*>(child) != nullptr;
        return n;
    }

    /// The button of the shown form bound to `selector`.
    static eng::MenuItem* button(AlertBoxLayer* alert, const std::string& selector)
    {
        // Both forms exist in the layout and only one node is shown, so the menu is chosen by what
        // is visible, not by the type that was asked for.
        eng::Menu* menu = alert->_menu2Node->isVisible() ? alert->_alertMenu2 : alert->_alertMenu1;
        for (eng::Node* child : menu->children()) {
            auto* item = dynamic_cast<eng::MenuItem*>(child);
            if (item == nullptr) continue;
            // Tag 1 marks OK. A selector other than "onClickOK" therefore matches the first item
            // whose tag is not 1, and a menu without such an item gives null.
            const bool ok = item->tag() == 1;
            if ((selector == "onClickOK") == ok) return item;
        }
        return nullptr;
    }

    // The order matters: the harness is built before the game environment and torn down after it.
    eng::test::Harness h;
    eng::test::GameTestEnv env;
    BaseController* scene = nullptr;
};

// --- captions ----------------------------------------------------------------

// Columns: the delegate's left, right and centre captions (none: keep the
// layout's), and the three button captions shown.
struct CaptionRow {
    std::string name;
    // An empty optional makes the asker return null, which is different from a caption that is an
    // empty string.
    std::optional<std::string> left, right, center;
    std::string shownLeft, shownRight, shownCenter;
};

class AlertCaptions : public AlertFixture, public ::testing::TestWithParam<CaptionRow> {};

TEST_P(AlertCaptions, TheDelegateRenamesTheButtons)
{
    const CaptionRow& row = GetParam();
    Log log;
    // Declared after the log, so it is destroyed first. The box is still on the scene at that
    // moment, which works because a box loses its delegate pointer when the delegate dies.
    Asker asker(log);
    asker.left = row.left;
    asker.right = row.right;
    asker.center = row.center;
    // Type 2 shows the two-button form, yet the single button's label is checked below as well:
    // the captions are set on both forms, whichever one is visible.
    scene->showAlertBox("alert_info_13", 2, &asker);
    AlertBoxLayer* alert = newest();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->_leftTextLabel->text(), row.shownLeft);
    EXPECT_EQ(alert->_rightTextLabel->text(), row.shownRight);
    EXPECT_EQ(alert->_centerTextLabel->text(), row.shownCenter);
}

// The single button takes the centre caption, else the left one, else the layout's. With left
// "Buy" alone it shows "Buy"; with "Fine" as centre too it shows "Fine", while the left button
// keeps "Buy".
INSTANTIATE_TEST_SUITE_P(
    Cases, AlertCaptions,
    ::testing::Values(CaptionRow{"noneKeepsTheLayouts", {}, {}, {}, "OK", "Cancel", "OK"},
                      CaptionRow{"leftAlsoNamesTheSingleButton", "Buy", {}, {}, "Buy", "Cancel", "Buy"},
                      CaptionRow{"rightOnly", {}, "Later", {}, "OK", "Later", "OK"},
                      CaptionRow{"centreOnly", {}, {}, "Fine", "OK", "Cancel", "Fine"},
                      CaptionRow{"centreWinsOverLeft", "Buy", "Later", "Fine", "Buy", "Later", "Fine"}),
    eng::test::RowName());

class AlertBoxTest : public AlertFixture, public ::testing::Test {};

TEST_F(AlertBoxTest, AKeyShowsItsAlertTextAndAReadyTextShowsAsItIs)
{
    // The same argument carries a key or a finished text: a key that has an alert text is replaced
    // by it, and a string that is no key is shown unchanged.
    scene->showAlertBox("alert_info_13", nullptr);
    EXPECT_EQ(newest()->_infoLabel->text(), "Cannot connect to the server.");
    scene->showAlertBox("The gate is shut.", nullptr);
    EXPECT_EQ(newest()->infoText(), "The gate is shut.");
}

TEST_F(AlertBoxTest, LoadsHiddenOpensInATenthAndBlocksWhatIsUnder)
{
    // Without a type the box takes the single-button form, which the two visibility checks below
    // confirm. No frame has run yet, so priorities, z order and tag must be set by the time the
    // call returns.
    scene->showAlertBox("alert_info_24", nullptr);
    AlertBoxLayer* alert = newest();
    EXPECT_EQ(alert->_alertMenu1->priority(), AlertBoxLayer::kButtonPriority);
    EXPECT_EQ(alert->_alertMenu2->priority(), AlertBoxLayer::kButtonPriority);
    EXPECT_EQ(alert->touchPriority(), AlertBoxLayer::kTouchPriority);
    EXPECT_TRUE(alert->swallowsTouches());
    EXPECT_TRUE(alert->_menu1Node->isVisible());
    EXPECT_FALSE(alert->_menu2Node->isVisible());
    EXPECT_EQ(alert->zOrder(), 1001);
    EXPECT_EQ(alert->tag(), 1001);
    // At 60 frames a second 0.1 s is six frames. After five, the scale and the mask must still be
    // short of their end values; the sixth brings both there together.
    h.step(5);
    EXPECT_LT(alert->_alertNode->scale(), 1.0f);
    EXPECT_LT(alert->_mask->opacity(), 160);
    h.step();
    EXPECT_FLOAT_EQ(alert->_alertNode->scale(), 1.0f);
    EXPECT_EQ(alert->_mask->opacity(), 160);
}

// --- one answer per box ----------------------------------------------------------

// Columns: the form (1 or 2), the presses in order, each followed by the
// frames stepped after it, and the answers the delegate hears.
struct Press {
    std::string selector;
    // Zero means that the next press falls in the same frame, before the box has had time to move
    // on.
    int framesAfter;
};
struct AnswerRow {
    std::string name;
    int type;
    std::vector<Press> presses;
    Log answers;
};

class AlertAnswers : public AlertFixture, public ::testing::TestWithParam<AnswerRow> {};

TEST_P(AlertAnswers, TheFirstAnswerClosesTheBoxForBothButtons)
{
    const AnswerRow& row = GetParam();
    Log log;
    Asker asker(log);
    scene->showAlertBox("alert_info_13", row.type, &asker);
    AlertBoxLayer* alert = newest();
    // Lets the opening finish, so that the presses meet a box at rest.
    h.step(6);
    // Held by reference so that the items stay valid whatever the box does while closing. The
    // cancel item is null for type 1, so rows of that type may press only OK.
    eng::Ref<eng::MenuItem> ok(button(alert, "onClickOK"));
    eng::Ref<eng::MenuItem> cancel(row.type == 2 ? button(alert, "onClickCancel") : nullptr);
    for (const Press& press : row.presses) {
        (press.selector == "onClickOK" ? ok : cancel)->activate();
        h.step(press.framesAfter);
    }
    EXPECT_EQ(log, row.answers);
    // Closing takes six frames from the first answer, so six more are enough for every row,
    // however many frames its presses have already used.
    h.step(6);
    EXPECT_EQ(alertCount(), 0);
}

// In "cancelInTheTenthAfterOk" OK is pressed, two of the six closing frames pass, and the cancel
// that follows adds nothing: the log stays at "ok". "bothAtOnce" leaves no frame between the
// presses, so the answer must be marked as given at once and not when the box disappears.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlertAnswers,
    ::testing::Values(AnswerRow{"ok", 1, {{"onClickOK", 0}}, {"ok"}},
                      AnswerRow{"okAgainWhileClosing", 1, {{"onClickOK", 3}, {"onClickOK", 0}}, {"ok"}},
                      AnswerRow{"cancel", 2, {{"onClickCancel", 0}}, {"cancel"}},
                      AnswerRow{"cancelInTheTenthAfterOk", 2, {{"onClickOK", 2}, {"onClickCancel", 0}}, {"ok"}},
                      AnswerRow{"okInTheTenthAfterCancel", 2, {{"onClickCancel", 5}, {"onClickOK", 0}}, {"cancel"}},
                      AnswerRow{"bothAtOnce", 2, {{"onClickOK", 0}, {"onClickCancel", 0}}, {"ok"}}),
    eng::test::RowName());

TEST_F(AlertBoxTest, TheBoxGoesATenthAfterTheAnswer)
{
    Log log;
    Asker asker(log);
    scene->showAlertBox("alert_info_13", &asker);
    AlertBoxLayer* alert = newest();
    h.step(6);
    button(alert, "onClickOK")->activate();
    // The delegate hears the answer inside activate(), before any frame is stepped; only the
    // closing takes time.
    EXPECT_EQ(log, (Log{"ok"}));
    EXPECT_TRUE(alert->isAnswered());
    // Five frames leave the box on the scene and the sixth takes it off, the same length as the
    // opening.
    h.step(5);
    EXPECT_EQ(alertCount(), 1);
    h.step();
    EXPECT_EQ(alertCount(), 0);
}

TEST_F(AlertBoxTest, ABoxWhoseDelegateIsGoneCallsNothing)
{
    Log log;
    // Owned by a pointer so that the test can destroy the delegate while its box is still open.
    auto asker = std::make_unique<Asker>(log);
    scene->showAlertBox("alert_info_13", 2, asker.get());
    AlertBoxLayer* alert = newest();
    EXPECT_EQ(alert->getDelegate(), asker.get());
    asker.reset();
    // The box must notice the delegate's end by itself, since nobody tells it; a stale pointer
    // here would be called by the press below.
    EXPECT_EQ(alert->getDelegate(), nullptr);
    h.step(6);
    button(alert, "onClickOK")->activate();
    EXPECT_TRUE(log.empty());
    // The answer has no listener, but it still starts the closing.
    h.step(6);
    EXPECT_EQ(alertCount(), 0);
}

TEST_F(AlertBoxTest, ABoxWithoutDelegateClosesSilently)
{
    scene->showAlertBox("alert_info_13", 2, nullptr);
    h.step(6);
    button(newest(), "onClickCancel")->activate();
    h.step(6);
    EXPECT_EQ(alertCount(), 0);
}

TEST_F(AlertBoxTest, TheTutorialsOkClosesEveryUnansweredBox)
{
    Log log;
    Asker first(log, "first ");
    Asker second(log, "second ");
    Asker third(log, "third ");
    scene->showAlertBox("alert_info_13", 2, &first);
    scene->showAlertBox("alert_info_24", 2, &second);
    // Taken before the third box is shown, because newest() would return that one afterwards.
    AlertBoxLayer* answered = newest();
    scene->showAlertBox("alert_info_1", &third);
    h.step(6);
    button(answered, "onClickCancel")->activate();
    // The post works before it returns, with no frame stepped, and reaches the open boxes in the
    // order they were shown. The second box is still on the scene, closing, but has been answered
    // and so adds no "second ok".
    eng::Notifications::shared().post(kPostTutorialAlertOk);
    EXPECT_EQ(log, (Log{"second cancel", "first ok", "third ok"}));
    h.step(6);
    EXPECT_EQ(alertCount(), 0);
}

// --- touches ---------------------------------------------------------------------

/// A layer under the boxes that counts the touches it gets.
class Floor : public eng::Layer {
public:
    static Floor* create() { return eng::make<Floor>(); }
    bool init()
    {
        if (!eng::Layer::init()) return false;
        // One-by-one mode delivers each touch singly to ccTouchBegan, which is where the counting
        // is done.
        setTouchMode(eng::TouchMode::OneByOne);
        setTouchEnabled(true);
        return true;
    }
    bool ccTouchBegan(eng::Touch*) override
    {
        ++touches;
        // Claims the touch, as a real layer under a box would.
        return true;
    }
    int touches = 0;
};

TEST_F(AlertBoxTest, TheUpperOfTwoBoxesTakesTheTapAndNothingUnderThemHearsIt)
{
    Floor* floor = Floor::create();
    scene->add(floor);
    Log log;
    Asker lower(log, "lower ");
    Asker upper(log, "upper ");
    scene->showAlertBox("alert_info_13", &lower);
    scene->showAlertBox("alert_info_24", &upper);
    h.step(6);
    eng::MenuItem* ok = button(newest(), "onClickOK");
    // The tap call gives the number of frames the tap needs, and step() runs them, so the press
    // and the release are both over before the log is read.
    h.step(h.tapNode(ok));
    EXPECT_EQ(log, (Log{"upper ok"}));
    h.step(h.tap(20, 20));  // beside the buttons
    EXPECT_EQ(floor->touches, 0);
    // Long enough for the upper box to go, after which newest() means the lower one.
    h.step(6);
    EXPECT_EQ(alertCount(), 1);
    h.step(h.tapNode(button(newest(), "onClickOK")));
    EXPECT_EQ(log, (Log{"upper ok", "lower ok"}));
    h.step(6);
    // The same point as before, now with no box left. The floor hearing this tap shows that the
    // earlier zero came from the boxes swallowing it, not from the point missing the floor.
    h.step(h.tap(20, 20));
    EXPECT_EQ(floor->touches, 1);
}

TEST_F(AlertBoxTest, TheTradeCountsAnsweredOffTheMainSceneOpenTheMainScenesTradePage)
{
    // Five integers make a full answer. The first is read back below as the free trade time and
    // the last as the price of ten trades.
    const std::string body = eng::test::Body().i32(3600).i32(0).i32(1).i32(20).i32(180);
    AlertBoxLayer::doTradeInfo(eng::Text::create(body));
    h.step();
    EXPECT_EQ(ShopModel::sharedShopModel()->getFreeTradeTimeQX(), 3600);
    EXPECT_EQ(ShopModel::sharedShopModel()->getPrice10Trade(), 180);
    // The switch runs as a fade, so the running scene is the transition; the target and the page
    // are on the scene it brings in.
    auto* fade = dynamic_cast<eng::FadeTransition*>(eng::SceneRunner::shared().runningScene());
    ASSERT_NE(fade, nullptr);
    auto* transition = dynamic_cast<ClearController*>(fade->incoming());
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->getTargetControllerId(), SceneTarget::kMainGame);
    EXPECT_EQ(transition->getPageId(), MainGameController::kPageTrade);
}

TEST_F(AlertBoxTest, ACutTradeAnswerSwitchesNothing)
{
    // Two of the five integers: the answer ends early, and the scene from the fixture must still
    // be the running one.
    AlertBoxLayer::doTradeInfo(eng::Text::create(std::string(eng::test::Body().i32(3600).i32(0))));
    h.step();
    EXPECT_EQ(eng::SceneRunner::shared().runningScene(), scene);
}

}  // namespace
