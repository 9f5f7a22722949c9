// The screen base on the main scene: entry and exit geometry, the slide and
// curtain switches, what the completion of a switch does, and the tutorial
// hand-off.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "View/AlertBoxDelegate.h"
#include "View/BaseLayer.h"
#include "View/GuideLayer.h"
#include "View/Home/BottomBarLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/TitleLayer.h"
#include "View/Upgrade/UpgradeCardSelectLayer.h"
#include "engine/draw/Sprite.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "engine/ui/TableView.h"
#include "models/ConfigDataModel.h"
#include "models/Guide/GuideSceneData.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/ResultInfo.h"
#include "models/SelectModel.h"
#include "scenes/MainGameController.h"
#include "support/Harness.h"
#include "support/Layouts.h"
#include "support/TableTest.h"
#include "support/game/GameTestEnv.h"
#include "util/TripleTableView.h"

namespace {

// The harness is stepped in frames, and 18 frames for 0.3 s means 60 frames a second. Tests stop
// at kSlideFrames - 1 to see a slide still running and take one more step to see it end.
constexpr int kSlideFrames = 18;  // 0.3 s

/// A screen that slides in from its layout, as most screens do.
class ProbeScreen : public BaseLayer, public eng::NodeLoadedListener {
public:
    static ProbeScreen* create() { return eng::make<ProbeScreen>(); }
    bool init() { return BaseLayer::init(); }
    // Starts the entry as part of the read, so a screen fresh from the reader already has its
    // children at their starting places, before it is added to any scene.
    void onNodeLoaded(eng::Node*, eng::NodeLoader*) override { loadLayerWithAction(); }
};

/// A layout of ProbeScreen with one child per (x, tag), at y 240.
std::string probeLayout(const std::vector<std::pair<float, int>>& children)
{
    // The custom class name must match the one the fixture registers, or the reader could not
    // build a ProbeScreen from this text.
    std::string json = R"({"version": 1, "root": {"class": "Layer", "customClass": "ProbeScreen", "children": [)";
    for (std::size_t k = 0; k < children.size(); ++k) {
        // The comma goes before every child but the first, so the list stays valid JSON, and no
        // children gives an empty array. The std::string around the literal is needed because two
        // plain literals cannot be joined with +. A child (60, 1) comes out with position
        // [60.000000, 240] and tag 1.
        json += (k ? "," : "") + std::string(R"({"class": "Node", "properties": {"position": [)") +
                std::to_string(children[k].first) + R"(, 240], "tag": )" + std::to_string(children[k].second) + "}}";
    }
    return json + "]}}";
}

// Holds the set-up that plain and parameterised tests share. It is not a gtest class itself; each
// suite below joins it with Test or TestWithParam.
class ScreenFixture {
protected:
    ScreenFixture()
    {
        // The loader library is shared by the whole process, so the destructor takes this name out
        // again.
        eng::LoaderLibrary::shared().add("ProbeScreen", eng::LayerLoaderFor<ProbeScreen>::loader());
        // The layout that the tests' switches ask for as probe.ccbi, with one child on each side
        // of the middle.
        folder.write("probe", probeLayout({{60, 1}, {250, 2}}));
        main = MainGameController::create();
        eng::SceneRunner::shared().start(main);
        // One frame more than the slide, so that each test starts with the hub at rest.
        h.step(kSlideFrames + 1);  // the hub's curtain has lifted
        player = MainGameModel::sharedMainGameModel()->getPlayer();
        // The id forms the end of the settings key guide_result_p-1, which the last test in this
        // file writes.
        player->setPlayerId(eng::Text::create("p-1"));
    }
    ~ScreenFixture() { eng::LoaderLibrary::shared().remove("ProbeScreen"); }

    /// Reads a ProbeScreen from `layout` (written first) and makes it the
    /// main scene's current screen in place of the hub; its entry runs out.
    ProbeScreen* current(const std::vector<std::pair<float, int>>& children)
    {
        // Written under a name of its own, so the probe layout that the switch reads next stays as
        // the constructor left it.
        folder.write("current", probeLayout(children));
        auto* screen = eng::LayoutReader().readAs<ProbeScreen>("current");
        // The old screen has to leave before setCurLayer, since getCurLayer is the only handle on
        // it used here.
        main->remove(main->getCurLayer());
        main->add(screen);
        main->setCurLayer(screen);
        // Runs the entry to its end, so a later step count measures only the switch under test.
        h.step(kSlideFrames + 1);
        return screen;
    }

    // Members are built from top to bottom and destroyed in reverse, so the harness is there
    // before the game environment and the layout folder and outlives both. The two raw pointers
    // below own nothing.
    eng::test::Harness h;
    eng::test::GameTestEnv env;
    eng::test::LayoutFolder folder;
    MainGameController* main = nullptr;
    Player* player = nullptr;
};

// --- geometry ----------------------------------------------------------------

// Columns: a child's x and tag, where the entry puts it first, where the
// switch sends it.
struct GeometryRow {
    std::string name;
    float x;
    int tag;
    // The rows fit x - 350 on the left half, up to and including 160, and 670 - x beyond it: 160
    // starts at -190 and 161 at 509. Tag 195 starts at -30 - x instead, so 100 gives -130. Tag 566
    // starts at its own place, as does a child outside the screen.
    float entersFrom;
    // On the left half the rows fit -30 - x, on the right 670 - x: 0 goes to -30 and 320 to 350.
    // Tag 195 goes to x - 320, so 100 gives -220. Tag 566, which the entry leaves alone, does
    // leave like any other child: 100 goes to -130.
    float leavesTo;
};

class SwitchGeometry : public ScreenFixture, public ::testing::TestWithParam<GeometryRow> {};

TEST_P(SwitchGeometry, ChildrenEnterAndLeaveBeyondTheNearerEdge)
{
    const GeometryRow& row = GetParam();
    folder.write("current", probeLayout({{row.x, row.tag}}));
    auto* screen = eng::LayoutReader().readAs<ProbeScreen>("current");
    ASSERT_NE(screen, nullptr);
    // The reference keeps the child alive after the switch has removed its screen, because its
    // final position is read then.
    eng::Ref<eng::Node> child(screen->childByTag(row.tag));
    // Checked before the first step: the read alone has put the child at its starting place.
    EXPECT_FLOAT_EQ(child->positionX(), row.entersFrom);
    EXPECT_FLOAT_EQ(child->positionY(), 240);
    main->remove(main->getCurLayer());
    main->add(screen);
    main->setCurLayer(screen);
    // After 17 of the 18 frames the screen must still count as moving; the single step that
    // follows ends the slide and opens the screen to touches.
    h.step(kSlideFrames - 1);
    EXPECT_TRUE(screen->getIsMoving());
    h.step();
    EXPECT_FALSE(screen->getIsMoving());
    EXPECT_TRUE(screen->isTouchEnabled());
    EXPECT_FLOAT_EQ(child->positionX(), row.x);

    screen->changeLayerWithAction("ProbeScreen", "probe.ccbi");
    // Touches are shut off at once, in the same call that starts the switch, not when the slide
    // ends.
    EXPECT_FALSE(screen->isTouchEnabled());
    h.step(kSlideFrames);
    EXPECT_FLOAT_EQ(child->positionX(), row.leavesTo);
    EXPECT_FLOAT_EQ(child->positionY(), 240);
    // The switch completes in the very frame in which the slide out ends.
    EXPECT_NE(main->getCurLayer(), screen);
}

// The rows sit on the borders of the rule: both edges, both sides of the middle, a child outside
// the screen, and the two tags that are treated differently.
INSTANTIATE_TEST_SUITE_P(Cases, SwitchGeometry,
                         ::testing::Values(GeometryRow{"atTheLeftEdge", 0, 1, -350, -30},
                                           GeometryRow{"atTheMiddle", 160, 1, -190, -190},
                                           GeometryRow{"rightOfTheMiddle", 161, 1, 509, 509},
                                           GeometryRow{"atTheRightEdge", 320, 1, 350, 350},
                                           GeometryRow{"shiftedLeftBy320", 100, 195, -130, -220},
                                           GeometryRow{"shiftedLeftFromTheLeft", 10, 195, -40, -310},
                                           GeometryRow{"offScreenStays", 400, 1, 400, 400},
                                           GeometryRow{"editBoxHolderStays", 100, 566, 100, -130}),
                         eng::test::RowName());

class BaseLayerTest : public ScreenFixture, public ::testing::Test {};

TEST_F(BaseLayerTest, AScreenWithNothingOnScreenStillSwitchesAfterASlide)
{
    // Both children lie outside the 0 to 320 width, so neither has a slide to run. The switch must
    // therefore not depend on a child's slide to finish.
    ProbeScreen* screen = current({{-50, 1}, {500, 2}});
    EXPECT_FALSE(screen->getIsMoving());
    screen->changeLayerWithAction("ProbeScreen", "probe.ccbi");
    // Even with nothing to move, the old screen stays current for 17 frames and is replaced on the
    // 18th.
    h.step(kSlideFrames - 1);
    EXPECT_EQ(main->getCurLayer(), screen);
    h.step();
    EXPECT_NE(main->getCurLayer(), screen);
    EXPECT_NE(dynamic_cast<ProbeScreen*>(main->getCurLayer()), nullptr);
}

TEST_F(BaseLayerTest, ASecondSwitchDuringTheFirstIsIgnoredAndLeavesTheTitleBarAlone)
{
    TitleLayer* title = TitleLayer::create();
    title->add(eng::Node::create());
    main->add(title, 2);
    main->setTitleLayer(title);
    ProbeScreen* screen = current({{60, 1}});
    // The last argument is the visibility wanted for the title bar. It is recorded at once, and
    // the bar starts its own refresh in the same call.
    screen->changeLayerWithAction("ProbeScreen", "probe.ccbi", false);
    EXPECT_FALSE(title->getIsLayerVisible());
    EXPECT_TRUE(title->getIsMoving());
    h.step(5);
    // Asks for another target and the opposite visibility while the first switch is five frames
    // in. Neither request may take effect.
    screen->changeLayerWithAction("HomeLayer", "homeLayer.ccbi", true);
    EXPECT_FALSE(title->getIsLayerVisible());
    // The remaining 13 frames complete the first switch on its own schedule, so the ignored call
    // has not restarted the clock.
    h.step(kSlideFrames - 5);
    EXPECT_NE(dynamic_cast<ProbeScreen*>(main->getCurLayer()), nullptr);
    EXPECT_FALSE(title->isVisible());  // applied half-way through its refresh
    // The title bar needs 36 frames in all, 18 out and 18 back, so it is still moving when the
    // screens have changed and comes to rest only now.
    h.step(kSlideFrames);
    EXPECT_FALSE(title->getIsMoving());
}

TEST_F(BaseLayerTest, TheCompletionPlacesTheNewScreenAndTidiesTheMainScene)
{
    // Counts both answers in one number, so a zero proves that the alert was taken away without
    // either button being reported.
    struct Asker : AlertBoxDelegate {
        void onClickAlertOK() override { ++answers; }
        void onClickAlertCancel() override { ++answers; }
        int answers = 0;
    } asker;
    BottomBarLayer* bottomBar = BottomBarLayer::create();
    main->add(bottomBar, 900);
    main->setBottomBarLayer(bottomBar);
    // The bar is driven down and given its full slide first. The completion then has a hidden bar
    // to bring back, as the pending show flag asks.
    main->moveBottomDown();
    main->setIsBottomWillShow(true);
    h.step(kSlideFrames);
    ASSERT_EQ(bottomBar->position(), eng::Point(0, -110));
    // Both selection values are set away from what the completion should leave, true and 1, so the
    // checks below cannot pass on untouched state.
    SelectModel::sharedSelectModel()->setStar3(false);
    SelectModel::sharedSelectModel()->setSelectType(4);

    ProbeScreen* screen = current({{60, 1}});
    // A weak reference does not keep the screen alive, so it turns false once the scene has let go
    // of the last strong one.
    eng::WeakRef<ProbeScreen> leaving(screen);
    main->showAlertBox("alert_info_1", 2, &asker);
    screen->changeLayerWithAction("ProbeScreen", "probe.ccbi");
    h.step(kSlideFrames);

    auto* next = dynamic_cast<ProbeScreen*>(main->getCurLayer());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->parent(), main);
    EXPECT_FALSE(leaving);  // removed, and gone at the frame's end
    EXPECT_EQ(main->childByTag(1001), nullptr);
    EXPECT_EQ(asker.answers, 0);
    EXPECT_TRUE(main->getPreLayerName()->equals("ProbeScreen"));
    EXPECT_TRUE(main->getPreCbbiName()->equals("probe.ccbi"));
    EXPECT_TRUE(SelectModel::sharedSelectModel()->getStar3());
    EXPECT_EQ(SelectModel::sharedSelectModel()->getSelectType(), 1);
    // The state says shown as soon as the switch completes, although the bar itself needs another
    // 18 frames to rise from -110 to 0.
    EXPECT_EQ(main->getBottomBarState(), MainGameController::kBarShown);
    EXPECT_EQ(main->getChangeType(), MainGameController::kChangeSlide);
    h.step(kSlideFrames);
    EXPECT_EQ(bottomBar->position(), eng::Point(0, 0));
}

TEST_F(BaseLayerTest, AfterACurtainEntryTheSwitchFadesTheCurtainOverTheStillScreen)
{
    auto* hub = dynamic_cast<HomeLayer*>(main->getCurLayer());
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(main->getChangeType(), MainGameController::kChangeCurtain);
    // Held by a strong reference because the hub, its parent, is removed by the switch and the
    // opacity is read after that.
    eng::Ref<eng::Sprite> curtain(dynamic_cast<eng::Sprite*>(hub->childByTag(BaseLayer::kCurtainTag)));
    ASSERT_NE(curtain, nullptr);
    // The curtain stays a child of the hub after the entry, fully transparent, and the switch uses
    // the same sprite again.
    EXPECT_EQ(curtain->opacity(), 0);
    EXPECT_EQ(curtain->zOrder(), 2);
    EXPECT_EQ(curtain->position(), eng::Point(160, 240));
    // The positions are taken before the switch to show that a curtain switch moves no child,
    // unlike the slide.
    std::vector<eng::Point> before;
    for (eng::Node* child : hub->children()) before.push_back(child->position());

    hub->changeLayerWithAction("ProbeScreen", "probe.ccbi");
    // At frame 9 of 18 the fade must be strictly between its ends; at frame 18 the curtain is
    // opaque and the new screen is in place.
    h.step(kSlideFrames / 2);
    EXPECT_GT(curtain->opacity(), 0);
    EXPECT_LT(curtain->opacity(), 255);
    std::vector<eng::Point> during;
    for (eng::Node* child : hub->children()) during.push_back(child->position());
    EXPECT_EQ(during, before);
    h.step(kSlideFrames / 2);
    EXPECT_EQ(curtain->opacity(), 255);
    EXPECT_NE(dynamic_cast<ProbeScreen*>(main->getCurLayer()), nullptr);
}

TEST_F(BaseLayerTest, ACurtainEntryFadesTheCurtainOutAndKeepsIt)
{
    // Reads a second hub instead of using the fixture's, whose entry has already run out, so that
    // the fade can be seen from its first frame.
    eng::Node* next = eng::LayoutReader().read("homeLayer.ccbi");
    auto* hub = dynamic_cast<HomeLayer*>(next);
    ASSERT_NE(hub, nullptr);
    main->add(hub);
    EXPECT_TRUE(hub->getIsMoving());
    auto* curtain = dynamic_cast<eng::Sprite*>(hub->childByTag(BaseLayer::kCurtainTag));
    ASSERT_NE(curtain, nullptr);
    // The entry starts from an opaque curtain, which hides the screen until the fade begins.
    EXPECT_EQ(curtain->opacity(), 255);
    h.step(kSlideFrames);
    EXPECT_EQ(curtain->opacity(), 0);
    EXPECT_FALSE(hub->getIsMoving());
    EXPECT_EQ(hub->childByTag(BaseLayer::kCurtainTag), curtain);
}

TEST_F(BaseLayerTest, TheTitleMenuAndTheFoodPanelLeaveWithTheScreen)
{
    // The menu is a separate layer on the main scene, found by its tag. The switch has to slide it
    // out and remove it along with the screen.
    BaseLayer* menu = BaseLayer::create();
    // Kept by reference, since the menu that holds the row is gone when its position is read.
    eng::Ref<eng::Node> row(eng::Node::create());
    row->setPosition(40, 300);
    menu->add(row.get());
    main->add(menu, 5, BaseLayer::kTitleMenuTag);

    folder.write("select", R"({"version": 1, "root": {"class": "Layer", "customClass": "UpgradeCardSelectLayer",
        "children": [{"class": "Node", "properties": {"position": [160, -20], "tag": 194}}]}})");
    auto* select = eng::LayoutReader().readAs<UpgradeCardSelectLayer>("select");
    ASSERT_NE(select, nullptr);
    main->remove(main->getCurLayer());
    main->add(select);
    main->setCurLayer(select);
    h.step(kSlideFrames);  // the screen's own entry slide ends first
    eng::Ref<eng::Node> panel(select->childByTag(194));
    // The change type decides whether the switch slides the screen or fades a curtain, and the
    // panel's movement can be seen only with a slide.
    main->setChangeType(MainGameController::kChangeSlide);  // the newest entry slid in
    select->changeLayerWithAction("ProbeScreen", "probe.ccbi");
    h.step(kSlideFrames);
    // The panel goes straight down by 70, from -20 to -90, and keeps its x of 160, where an
    // ordinary child would leave sideways.
    EXPECT_EQ(panel->position(), eng::Point(160, -90));
    EXPECT_EQ(main->childByTag(BaseLayer::kTitleMenuTag), nullptr);
    // The row follows the usual rule for the left half: -30 - 40 = -70.
    EXPECT_FLOAT_EQ(row->positionX(), -70);
}

TEST_F(BaseLayerTest, APagedListRunsItsOwnEntryAndEndsTheScreens)
{
    auto* screen = BaseLayer::create();
    TripleTableView* list = TripleTableView::create();
    list->prepareTableView(30);
    list->setPosition(0, 53);
    // The screen recognises the paged list by this tag, so the list must be added before
    // loadLayerWithAction runs.
    screen->add(list, -1, BaseLayer::kPagedTableTag);
    eng::TableView* table = list->tableWithTag(TripleTableView::kCurTableTag);
    ASSERT_NE(table, nullptr);
    main->add(screen);
    // Called by hand because this plain BaseLayer does not come from a layout, so no load callback
    // starts its entry.
    screen->loadLayerWithAction();
    // The list as a whole is not pushed to an edge, yet the screen counts as moving for the usual
    // 18 frames.
    EXPECT_EQ(list->position(), eng::Point(0, 53));
    h.step(kSlideFrames - 1);
    EXPECT_TRUE(screen->getIsMoving());
    h.step();
    EXPECT_FALSE(screen->getIsMoving());
    EXPECT_TRUE(table->isTouchEnabled());
    main->setCurLayer(screen);
    screen->changeLayerWithAction("ProbeScreen", "probe.ccbi");
    // The inner table loses its touches as soon as the switch starts, so the list cannot be
    // scrolled while it leaves.
    EXPECT_FALSE(table->isTouchEnabled());
    EXPECT_EQ(list->position(), eng::Point(0, 53));
}

TEST_F(BaseLayerTest, APopupSlidesAwayAndRemovesItself)
{
    BaseLayer* popup = BaseLayer::create();
    // Body and curtain are held by reference because the popup destroys itself at the end and
    // takes its own hold on them along.
    eng::Ref<eng::Node> body(eng::Node::create());
    body->setPosition(200, 240);
    popup->add(body.get());
    eng::Ref<eng::Sprite> curtain(eng::Sprite::create("di.png"));
    popup->add(curtain.get(), 2, BaseLayer::kCurtainTag);
    main->add(popup, 5);
    // Watches the popup without holding it, so the test can tell that it was really freed and not
    // just detached.
    eng::WeakRef<BaseLayer> alive(popup);
    popup->releaseLayerWithAction();
    h.step(kSlideFrames - 1);
    EXPECT_EQ(popup->parent(), main);
    // One frame before the end a straight fade from 255 would leave 255 / 18, about 14, well under
    // the limit of 30.
    EXPECT_LT(curtain->opacity(), 30);                 // fading with the slide
    EXPECT_EQ(curtain->position(), eng::Point(0, 0));  // not slid
    h.step();
    EXPECT_FALSE(alive);
    // The body was right of the middle and leaves by that side: 670 - 200 = 470.
    EXPECT_FLOAT_EQ(body->positionX(), 470);
}

TEST_F(BaseLayerTest, TheRefreshSlidesOutAppliesTheVisibilityAndComesBack)
{
    BaseLayer* title = BaseLayer::create();
    eng::Node* left = eng::Node::create();
    left->setPosition(100, 450);
    eng::Node* right = eng::Node::create();
    right->setPosition(200, 450);
    title->add(left);
    title->add(right);
    main->add(title, 2);
    // Only stores the wish. The refresh applies it at its turning point, when the children are out
    // of sight.
    title->setIsLayerVisible(false);
    title->reloadLayerWithAction();
    h.step(kSlideFrames);
    // The refresh sends the left child to -10 - 100 = -110, not to the -130 of a screen switch.
    // The right child has the same target as in a switch, 670 - 200 = 470.
    EXPECT_FLOAT_EQ(left->positionX(), -110);
    EXPECT_FLOAT_EQ(right->positionX(), 470);
    EXPECT_FALSE(title->isVisible());
    // Half of the refresh is still to come, so the layer counts as moving although the slide out
    // is over.
    EXPECT_TRUE(title->getIsMoving());
    h.step(kSlideFrames);
    // The children return to their original places even though the layer is now invisible.
    EXPECT_FLOAT_EQ(left->positionX(), 100);
    EXPECT_FLOAT_EQ(right->positionX(), 200);
    EXPECT_FALSE(title->getIsMoving());
}

TEST_F(BaseLayerTest, ANextScreenThatCannotBeReadGivesWayToTheHub)
{
    ProbeScreen* screen = current({{60, 1}});
    screen->changeLayerWithAction("StageTypeLayer", "stageTypeLayer.ccbi");
    // The leaving screen still runs its full slide; the hub takes the place of the unreadable
    // target at the moment of completion.
    h.step(kSlideFrames);
    EXPECT_NE(dynamic_cast<HomeLayer*>(main->getCurLayer()), nullptr);
    // The recorded name is that of the screen which really came up, not the StageTypeLayer that
    // was asked for.
    EXPECT_TRUE(main->getPreLayerName()->equals("HomeLayer"));
}

// --- the tutorial hand-off ----------------------------------------------------------

// Columns: the stored battle result (level, status, result), whether the
// overlay is to stay across switches and is up, the switch target's class
// name, the player's max level, the tutorial switch, the guide tag and the
// level of its guide scene (0: none); then whether the result is still
// stored, whether an overlay is up afterwards, and whether the switch
// landed on the hub.
struct HandOffRow {
    std::string name;
    // Left empty when no battle result is stored. The rows with status 3 or result 2 clear the
    // stored result but hand nothing on.
    std::optional<std::array<int, 3>> result;
    // With no result stored, this flag alone decides about the overlay: false takes down one that
    // is up, true keeps it or puts up a new one, except on the way to FriendBoxLayer.
    bool keepGuide;
    bool overlayUp;
    // FriendBoxLayer and BattleRewardLayer keep the stored result for a later switch; the other
    // targets here use it up.
    std::string target;
    // In each row with a result this equals the level of that result.
    int maxLevel;
    // With 0, level 201 lands on the hub and 203 does not. With 1 the step counts instead: tag 14
    // lands on the hub with level 150, while tag 15 keeps the target even with level 201.
    int superIOGuild;
    int guideTag;
    // The scene must be of the same level as the result. A scene of level 200 for a result of
    // level 201 hands nothing on, and neither does a missing scene.
    int sceneLevel;
    bool resultKept;
    bool overlayAfter;
    bool toHub;
};

class TutorialHandOff : public ScreenFixture, public ::testing::TestWithParam<HandOffRow> {};

TEST_P(TutorialHandOff, FollowsTheStoredResultAndTheGuideFlags)
{
    const HandOffRow& row = GetParam();
    GuideModel* guide = GuideModel::sharedGuideModel();
    // The screen is brought in before any guide state is set, so its entry runs without the row's
    // flags.
    ProbeScreen* screen = current({{60, 1}});
    if (row.overlayUp) {
        // Put up with the z order and tag 992, the same tag by which the check after the switch
        // looks for an overlay.
        auto* overlay = eng::LayoutReader().readAs<GuideLayer>("guideLayer.ccbi");
        main->add(overlay, 992, 992);
    }
    guide->setIsNextLayerShowGuide(row.keepGuide);
    if (row.result) {
        ResultInfo* result = ResultInfo::create();
        result->setLevelId((*row.result)[0]);
        result->setLevelStatus((*row.result)[1]);
        result->setResult((*row.result)[2]);
        guide->setResultInfo(result);
    }
    guide->setSuperIOGuild(row.superIOGuild);
    guide->setGuideTag(row.guideTag);
    player->setMaxLevelId(row.maxLevel);
    // With level 0 no scene is stored, so the lookup by guide tag finds nothing for this row.
    if (row.sceneLevel > 0) {
        GuideSceneData* scene = GuideSceneData::create();
        scene->setSceneId(row.guideTag);
        scene->setLevelId(row.sceneLevel);
        ConfigDataModel::shareConfigDataModel()->getGuideSceneDict()->set(row.guideTag, scene);
    }

    // The class name feeds the hand-off rules, while the layout file is the same in each row. A
    // switch to FriendBoxLayer thus still produces a ProbeScreen, which the last check relies on.
    screen->changeLayerWithAction(row.target.c_str(), "probe.ccbi");
    h.step(kSlideFrames);

    EXPECT_EQ(guide->getCurResultinfo() != nullptr, row.resultKept);
    EXPECT_EQ(main->childByTag(992) != nullptr, row.overlayAfter);
    EXPECT_EQ(dynamic_cast<HomeLayer*>(main->getCurLayer()) != nullptr, row.toHub);
    if (!row.toHub) EXPECT_NE(dynamic_cast<ProbeScreen*>(main->getCurLayer()), nullptr);
    // The config model is shared, so the row's scene is removed before it can affect another test.
    ConfigDataModel::shareConfigDataModel()->getGuideSceneDict()->clear();
}

using R3 = std::array<int, 3>;
// Read the rows in groups: first the overlay without a result, then the targets that keep the
// result, then a result that is handed on, to the hub or the target, then the cases that hand on
// nothing, and last the tutorial switch.
INSTANTIATE_TEST_SUITE_P(
    Cases, TutorialHandOff,
    ::testing::Values(
        HandOffRow{"overlayGoesWhenNotKept", {}, false, true, "ProbeScreen", 105, 0, 12, 0, false, false, false},
        HandOffRow{"keptOverlayStays", {}, true, true, "ProbeScreen", 105, 0, 12, 0, false, true, false},
        HandOffRow{"keptOverlayIsPutUp", {}, true, false, "ProbeScreen", 105, 0, 12, 0, false, true, false},
        HandOffRow{"noOverlayForTheFriendBox", {}, true, false, "FriendBoxLayer", 105, 0, 12, 0, false, false, false},
        HandOffRow{"resultKeptForTheFriendBox", R3{201, 1, 1}, false, true, "FriendBoxLayer", 201, 0, 12, 201, true,
                   false, false},
        HandOffRow{"resultKeptForTheBattleReward", R3{201, 1, 1}, false, false, "BattleRewardLayer", 201, 0, 12, 201,
                   true, false, false},
        HandOffRow{"tutorialLevelLandsOnTheHub", R3{201, 1, 1}, false, false, "ProbeScreen", 201, 0, 12, 201, false,
                   true, true},
        HandOffRow{"otherLevelKeepsTheTarget", R3{203, 1, 1}, false, false, "ProbeScreen", 203, 0, 12, 203, false, true,
                   false},
        HandOffRow{"statusAboveTwoHandsNothing", R3{201, 3, 1}, false, false, "ProbeScreen", 201, 0, 12, 201, false,
                   false, false},
        HandOffRow{"resultTwoHandsNothing", R3{201, 1, 2}, false, false, "ProbeScreen", 201, 0, 12, 201, false, false,
                   false},
        HandOffRow{"sceneOfAnotherLevelHandsNothing", R3{201, 1, 1}, false, false, "ProbeScreen", 201, 0, 12, 200,
                   false, false, false},
        HandOffRow{"noGuideSceneHandsNothing", R3{201, 1, 1}, false, false, "ProbeScreen", 201, 0, 12, 0, false, false,
                   false},
        HandOffRow{"tutorialSwitchOnStep14LandsOnTheHub", R3{150, 1, 1}, false, false, "ProbeScreen", 150, 1, 14, 150,
                   false, true, true},
        HandOffRow{"tutorialSwitchOnAnotherStepKeepsTheTarget", R3{201, 1, 1}, false, false, "ProbeScreen", 201, 1, 15,
                   201, false, true, false}),
    eng::test::RowName());

TEST_F(BaseLayerTest, AResultStoredBeforeARestartIsHandedOnAndCleared)
{
    // The stored text holds level, status and result, separated by spaces, under a key that ends
    // in the player id from the fixture. No result is set on the guide model here, so the hand-off
    // can come only from this setting.
    eng::Settings::shared().setString("guide_result_p-1", "105 1 1 ");
    GuideModel* guide = GuideModel::sharedGuideModel();
    GuideSceneData* scene = GuideSceneData::create();
    // Stored under the guide's current tag with the level of the saved result, since the hand-off
    // needs a scene that matches both.
    scene->setSceneId(guide->getGuideTag());
    scene->setLevelId(105);
    ConfigDataModel::shareConfigDataModel()->getGuideSceneDict()->set(guide->getGuideTag(), scene);
    player->setMaxLevelId(105);
    ProbeScreen* screen = current({{60, 1}});
    screen->changeLayerWithAction("ProbeScreen", "probe.ccbi");
    h.step(kSlideFrames);
    // Level 105 lands on the hub although the switch asked for ProbeScreen, which shows that the
    // saved result was used.
    EXPECT_NE(dynamic_cast<HomeLayer*>(main->getCurLayer()), nullptr);
    EXPECT_EQ(guide->getCurResultinfo(), nullptr);
    EXPECT_EQ(eng::Settings::shared().getString("guide_result_p-1", "unset"), "");
    ConfigDataModel::shareConfigDataModel()->getGuideSceneDict()->clear();
}

}  // namespace
