// The notice banner and its queue under the stepped clock: the conditions
// under which a notice opens a banner, the flow of three queued notices,
// the touch band, the stamp on the dungeon scene, and the queue discipline
// (a banner takes off its own notice once, never a second unseen one, and
// never reads an empty queue).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "View/Home/HomeLayer.h"
#include "View/InformLayer.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/SceneRunner.h"
#include "models/GuideModel.h"
#include "models/Inform.h"
#include "models/InformModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "scenes/BaseController.h"
#include "scenes/ClearController.h"
#include "scenes/DungeonController.h"
#include "scenes/MainGameController.h"
#include "support/Harness.h"
#include "support/TableTest.h"
#include "support/game/DungeonMaps.h"
#include "support/game/GameTestEnv.h"

namespace {

// Both points lie at y 360, halfway up the band that the strip test below measures as 310 to 410.
// A tap on either lands in the band, so x alone decides whether it hits the stamp.
constexpr eng::Point kStamp{265, 360};
constexpr eng::Point kBandOffStamp{100, 360};

// Asks for the shared model on each call, so a check made after purgeInformModel reads the list of
// the model that is current then.
eng::List* notices()
{
    return InformModel::sharedInformModel()->getInformList();
}

void queue(const char* title, int type)
{
    InformModel::sharedInformModel()->addInform(eng::Text::create(title), eng::Text::create("desc"), type);
}

// Gives null for a null scene, for no child under the tag and for a child of another type, because
// dynamic_cast of null is null.
InformLayer* bannerOn(eng::Node* scene)
{
    return scene != nullptr ? dynamic_cast<InformLayer*>(scene->childByTag(BaseController::kNoticeBannerTag)) : nullptr;
}

class BannerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The role's flag has to be set for a notice to open a banner, as the flagClear row shows.
        MainGameModel::sharedMainGameModel()->getPlayer()->setQuindleSuperIO(true);
        maps.readyDungeon();
    }

    /// `scene` made the running scene (replacing the one that runs).
    template <class Scene>
    Scene* run(Scene* scene)
    {
        eng::SceneRunner& runner = eng::SceneRunner::shared();
        if (runner.runningScene() == nullptr) {
            runner.start(scene);
        } else {
            runner.replace(scene);
        }
        // One frame has passed when the scene is returned, so a banner that the main scene opens
        // by itself can be looked for at once.
        h.step();
        return scene;
    }

    // Members are built in this order and destroyed in reverse, so the harness exists before the
    // environment and the map folder and outlives both.
    eng::test::Harness h;
    eng::test::GameTestEnv env;
    eng::test::DungeonMapFolder maps;
};

// --- when a notice opens a banner ------------------------------------------

enum class On { Main, Dungeon, OtherScene };

// Columns: the running scene, a banner already up, the role's flag, the
// tutorial flag and step, then whether showInformLayer opens a banner.
struct ConditionRow {
    std::string name;
    On scene;
    bool bannerUp;
    bool superIO;
    int superIOGuild;
    int guideTag;
    bool opens;
};

// BannerTest already brings in ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring a second, ambiguous Test base.
class ConditionTable : public BannerTest, public ::testing::WithParamInterface<ConditionRow> {};

TEST_P(ConditionTable, ANoticeOpensABannerOnlyWhenEveryConditionHolds)
{
    const ConditionRow& row = GetParam();
    BaseController* scene = nullptr;
    switch (row.scene) {
        case On::Main:
            scene = MainGameController::create();
            break;
        case On::Dungeon:
            scene = DungeonController::create();
            break;
        case On::OtherScene:
            scene = eng::make<BaseController>();
            break;
    }
    run(scene);
    const std::size_t before = scene->childCount();
    // The earlier banner opens while the fixture's flag is still set. It needs a notice of its
    // own, because openOn returns null on an empty queue.
    if (row.bannerUp) {
        queue("shown", 1);
        ASSERT_NE(InformLayer::openOn(scene), nullptr);
    }
    // The row's flags are set only now, with the scene running and any earlier banner up, so they
    // bear on the showInformLayer call alone.
    MainGameModel::sharedMainGameModel()->getPlayer()->setQuindleSuperIO(row.superIO);
    GuideModel::sharedGuideModel()->setSuperIOGuild(row.superIOGuild);
    GuideModel::sharedGuideModel()->setGuideTag(row.guideTag);
    InformModel::sharedInformModel()->showInformLayer(eng::Text::create("new"), eng::Text::create("d"), 3);

    // The notice always joins the queue.
    EXPECT_EQ(notices()->at<Inform>(notices()->size() - 1)->getTitle()->str(), "new");
    const std::size_t banners = scene->childCount() - before;
    // The || binds before the ?:, so either flag gives 1. In the bannerAlreadyUp row opens is
    // false, yet the count is 1: the earlier banner stands and no second one joins it.
    EXPECT_EQ(banners, row.opens || row.bannerUp ? 1u : 0u);
    if (row.opens) {
        InformLayer* banner = bannerOn(scene);
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->zOrder(), BaseController::kNoticeBannerZ);
        EXPECT_EQ(banner->_titleLabel->text(), "new");
    }
}

// Each row that expects no banner breaks one condition of the mainScene row. The tutorial blocks
// only by flag and step together: flag 1 with step 48 blocks, while flag 1 with step 49 and flag 0
// with step 48 both open.
INSTANTIATE_TEST_SUITE_P(Rows, ConditionTable,
                         ::testing::Values(ConditionRow{"mainScene", On::Main, false, true, 0, 1, true},
                                           ConditionRow{"dungeonScene", On::Dungeon, false, true, 0, 1, true},
                                           ConditionRow{"otherScene", On::OtherScene, false, true, 0, 1, false},
                                           ConditionRow{"bannerAlreadyUp", On::Main, true, true, 0, 1, false},
                                           ConditionRow{"flagClear", On::Main, false, false, 0, 1, false},
                                           ConditionRow{"forcedTutorialStep48", On::Main, false, true, 1, 48, false},
                                           ConditionRow{"tutorialPastStep48", On::Main, false, true, 1, 49, true},
                                           ConditionRow{"step48WithoutTheTutorialFlag", On::Main, false, true, 0, 48,
                                                        true}),
                         eng::test::RowName());

// The main scene looks at the queue by itself, without showInformLayer or openOn. With flag 1 and
// step 30 it leaves the notice queued, so the next main scene can still show it.
TEST_F(BannerTest, TheMainSceneOpensTheBannerForQueuedNoticesUnlessTheTutorialForbidsIt)
{
    queue("waiting", 5);
    GuideModel::sharedGuideModel()->setSuperIOGuild(1);
    GuideModel::sharedGuideModel()->setGuideTag(30);
    MainGameController* early = run(MainGameController::create());
    EXPECT_EQ(bannerOn(early), nullptr);
    EXPECT_EQ(notices()->size(), 1u);

    GuideModel::sharedGuideModel()->setSuperIOGuild(0);
    MainGameController* main = run(MainGameController::create());
    InformLayer* banner = bannerOn(main);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->zOrder(), BaseController::kNoticeBannerZ);
    EXPECT_EQ(banner->_titleLabel->text(), "waiting");
}

TEST_F(BannerTest, AnEmptyQueueOpensNoBanner)
{
    MainGameController* main = run(MainGameController::create());
    EXPECT_EQ(bannerOn(main), nullptr);
    EXPECT_EQ(InformLayer::openOn(main), nullptr);
}

// --- the flow ------------------------------------------------------------

TEST_F(BannerTest, ThreeNoticesShowOneAfterAnotherEachForItsThreeSecondsAndItsGoing)
{
    queue("first", 1);
    queue("second", 7);
    queue("third", 5);
    MainGameController* main = run(MainGameController::create());

    // Frames at which each banner first showed its notice.
    std::vector<std::pair<std::string, int>> shown;
    const InformLayer* last = nullptr;
    // At 60 frames a second this watches 15 s, or 900 frames. Three banners of 210 frames need
    // about 630, and the rest of the run shows that nothing opens after the third.
    for (int frame = 0; frame < 60 * 15; ++frame) {
        InformLayer* banner = bannerOn(main);
        if (banner != nullptr && banner != last) {
            shown.emplace_back(banner->_titleLabel->text(), frame);
            last = banner;
        }
        h.step();
    }
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].first, "first");
    EXPECT_EQ(shown[1].first, "second");
    EXPECT_EQ(shown[2].first, "third");
    // Shown 3.0 s, gone in 0.5 s: 3.5 s apart, give or take a frame.
    EXPECT_NEAR(shown[1].second - shown[0].second, 210, 2);
    EXPECT_NEAR(shown[2].second - shown[1].second, 210, 2);
    EXPECT_EQ(bannerOn(main), nullptr);
    EXPECT_EQ(notices()->size(), 0u);
}

TEST_F(BannerTest, TheStripWipesInBehindADarkBandAndFlashes)
{
    queue("first", 7);
    MainGameController* main = run(MainGameController::create());
    InformLayer* banner = bannerOn(main);
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->_mainNode->isVisible());
    auto* wipe = dynamic_cast<eng::ProgressBar*>(banner->childByTag(InformLayer::kWipeTag));
    ASSERT_NE(wipe, nullptr);
    EXPECT_EQ(wipe->kind(), eng::ProgressKind::Bar);
    // A midpoint at the left end with a change rate of 1 across and 0 up makes the bar grow from
    // left to right at full height.
    EXPECT_EQ(wipe->midpoint(), eng::Point(0, 0.5f));
    EXPECT_EQ(wipe->barChangeRate(), eng::Point(1, 0));
    EXPECT_TRUE(wipe->sprite()->isFlippedY());
    auto* band = dynamic_cast<eng::ColorLayer*>(banner->childByTag(InformLayer::kBackingTag));
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->position(), eng::Point(0, 310));
    EXPECT_EQ(band->contentSize(), eng::Size(320, 100));
    // After 0.27 s, about 16 frames, the wipe is full and the dark band has its opacity. The flash
    // is only checked for being above zero, since its exact value is not fixed here.
    h.advance(0.27);
    EXPECT_EQ(wipe->percent(), 100);
    EXPECT_EQ(band->opacity(), 80);
    EXPECT_TRUE(banner->_bg1->isVisible());
    EXPECT_GT(banner->_bg1->opacity(), 0);
    // The avatar of a trophy notice; a plain stamp without the blink.
    EXPECT_EQ(banner->_avatar->frameName(), "push_01.png");
    EXPECT_EQ(banner->_zhang->frameName(), "zhang4.png");
    EXPECT_FALSE(banner->_zhangBlink->isVisible());
}

// Columns: notice type, the stamp frame, whether the blink copy shows, the
// avatar frame (type 9 keeps the layout's).
struct StampRow {
    std::string name;
    int type;
    std::string stamp;
    bool blinks;
    std::string avatar;
};

class StampTable : public BannerTest, public ::testing::WithParamInterface<StampRow> {};

// No time is advanced after run returns, so the pictures have to be in place by the end of the
// scene's first frame.
TEST_P(StampTable, PicturesFollowTheNoticeType)
{
    const StampRow& row = GetParam();
    queue("n", row.type);
    InformLayer* banner = bannerOn(run(MainGameController::create()));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->_zhang->frameName(), row.stamp);
    EXPECT_EQ(banner->_zhangBlink->isVisible(), row.blinks);
    EXPECT_EQ(banner->_avatar->frameName(), row.avatar);
}

// Types 6 and 8 have their own stamps and are the only ones with the blink copy; the others share
// zhang4.png. Type 9 shows push_01.png, the same frame as type 7, because the layout holds it, not
// because the type picked it.
INSTANTIATE_TEST_SUITE_P(Types, StampTable,
                         ::testing::Values(StampRow{"news1", 1, "zhang4.png", false, "push_06.png"},
                                           StampRow{"news2", 2, "zhang4.png", false, "push_02.png"},
                                           StampRow{"news3", 3, "zhang4.png", false, "push_06.png"},
                                           StampRow{"news4", 4, "zhang4.png", false, "push_05.png"},
                                           StampRow{"gold5", 5, "zhang4.png", false, "push_03.png"},
                                           StampRow{"levelUp6", 6, "zhang2.png", true, "push_04.png"},
                                           StampRow{"trophy7", 7, "zhang4.png", false, "push_01.png"},
                                           StampRow{"rewards8", 8, "zhang1.png", true, "push_02.png"},
                                           StampRow{"unknown9", 9, "zhang4.png", false, "push_01.png"}),
                         eng::test::RowName());

// --- touches ---------------------------------------------------------------

TEST_F(BannerTest, OnTheHubTheBannerTakesTouchesAtItsOwnPriority)
{
    queue("n", 1);
    MainGameController* main = run(MainGameController::create());
    ASSERT_NE(dynamic_cast<HomeLayer*>(main->getCurLayer()), nullptr);
    InformLayer* banner = bannerOn(main);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isTouchRegistered());
    EXPECT_EQ(banner->touchPriority(), InformLayer::kHubTouchPriority);
    EXPECT_TRUE(banner->swallowsTouches());

    DungeonController* dungeon = run(DungeonController::create());
    queue("d", 1);
    InformLayer* other = InformLayer::openOn(dungeon);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->touchPriority(), InformLayer::kTouchPriority);
}

TEST_F(BannerTest, ATapInTheBandOffTheStampDismissesAndATapOutsideIsNotTaken)
{
    queue("n", 1);
    queue("m", 1);
    MainGameController* main = run(MainGameController::create());
    InformLayer* banner = bannerOn(main);
    h.advance(0.5);
    h.step(h.tap(100, 200));  // outside the band: the banner stays
    // Only about 1.5 s have passed, half the time a banner stands, so it cannot have timed out and
    // its presence shows that the tap was not taken.
    h.advance(1.0);
    EXPECT_EQ(bannerOn(main), banner);
    h.step(h.tap(kBandOffStamp));
    // The banner stops taking touches and drops its backing in the frame of the tap, before it is
    // gone, so a second tap cannot reach it.
    EXPECT_FALSE(banner->isTouchRegistered());
    EXPECT_EQ(banner->childByTag(InformLayer::kBackingTag), nullptr);
    h.advance(0.55);
    EXPECT_NE(bannerOn(main), banner);
    ASSERT_NE(bannerOn(main), nullptr);
    EXPECT_EQ(bannerOn(main)->_titleLabel->text(), "m");
    // The notice on show stays queued until its banner goes, so the one counted here is "m"
    // itself.
    EXPECT_EQ(notices()->size(), 1u);
}

TEST_F(BannerTest, ATouchThatEndsOutsideTheBandLeavesTheBannerUpUntilItIsTappedAgain)
{
    queue("n", 1);
    queue("m", 1);
    MainGameController* main = run(MainGameController::create());
    InformLayer* banner = bannerOn(main);
    // At 2.5 s the banner is still within its three seconds. The finger goes down in the band at y
    // 360, slides to 200, below the edge at 310, and lifts there, so the touch is taken but does
    // not end as a tap.
    h.advance(2.5);
    h.touchDown(1, 100, 360);
    h.step();
    h.touchMove(1, 100, 200);
    h.step();
    h.touchUp(1, 100, 200);
    h.step();
    // Long past its three seconds, the banner is still up and the next waits.
    h.advance(10);
    EXPECT_EQ(bannerOn(main), banner);
    EXPECT_EQ(notices()->size(), 2u);
    // A tap on the band (off the stamp) dismisses it and the next follows.
    h.step(h.tap(kBandOffStamp));
    h.advance(1.0);
    ASSERT_NE(bannerOn(main), nullptr);
    EXPECT_NE(bannerOn(main), banner);
    EXPECT_EQ(bannerOn(main)->_titleLabel->text(), "m");
}

// --- the stamp on the dungeon scene -------------------------------------------

// Columns: notice type, then the main scene page the transition names (0:
// no transition), and the notices left afterwards.
struct DungeonStampRow {
    std::string name;
    int type;
    int page;
};

class DungeonStampTable : public BannerTest, public ::testing::WithParamInterface<DungeonStampRow> {};

TEST_P(DungeonStampTable, TheStampLeavesForTheMainScenePageWithOnlyTheTappedNoticeGone)
{
    const DungeonStampRow& row = GetParam();
    DungeonController* dungeon = run(DungeonController::create());
    // The showInformLayer call below adds "later" at the back but opens the banner for the front
    // notice, "tapped", which shows which of the three the stamp takes off.
    queue("tapped", row.type);
    queue("unseen", 5);
    InformModel::sharedInformModel()->showInformLayer(eng::Text::create("later"), eng::Text::create("d"), 1);
    InformLayer* banner = bannerOn(dungeon);
    ASSERT_NE(banner, nullptr);
    ASSERT_EQ(banner->_titleLabel->text(), "tapped");
    h.advance(0.5);
    h.step(h.tap(kStamp));
    // The stamp takes the notice off at once, three to two, and the consumed mark records that
    // this has happened.
    EXPECT_TRUE(banner->getConsumed());
    EXPECT_EQ(notices()->size(), 2u);
    EXPECT_EQ(notices()->at<Inform>(0)->getTitle()->str(), "unseen");
    // The going would end here if the scene stood that long: it must not
    // take the unseen notice with it, and it opens that notice's banner.
    eng::Ref<InformLayer> keep(banner);
    // The reference held above keeps the banner alive while this call takes it off the scene.
    // Taking a notice off again here would leave only "later" and lose "unseen" without its being
    // shown.
    banner->actionRemoveDone();
    EXPECT_EQ(notices()->size(), 2u);
    ASSERT_NE(bannerOn(dungeon), nullptr);
    EXPECT_EQ(bannerOn(dungeon)->_titleLabel->text(), "unseen");

    // The change of scene passes through ClearController, which carries the target and the page.
    // The added 0.05 s, three frames, gets past the fade.
    h.advance(ClearController::kFadeSeconds + 0.05);
    auto* clear = dynamic_cast<ClearController*>(h.runningScene());
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->getTargetControllerId(), SceneTarget::kMainGame);
    EXPECT_EQ(clear->getPageId(), row.page);
}

// These are the two types whose stamp blinks in the table above: 8 leads to page 25 and 6 to page
// 1.
INSTANTIATE_TEST_SUITE_P(Types, DungeonStampTable,
                         ::testing::Values(DungeonStampRow{"rewardsGoToAllRewards", 8, 25},
                                           DungeonStampRow{"levelUpGoesToCardGroups", 6, 1}),
                         eng::test::RowName());

TEST_F(BannerTest, APlainStampOnTheDungeonOnlyDismisses)
{
    DungeonController* dungeon = run(DungeonController::create());
    // Type 7 has a stamp without the blink, so a tap on it works like one elsewhere in the band:
    // the banner goes and the scene stays.
    queue("plain", 7);
    ASSERT_NE(InformLayer::openOn(dungeon), nullptr);
    h.advance(0.5);
    h.step(h.tap(kStamp));
    h.advance(0.6);
    EXPECT_EQ(h.runningScene(), dungeon);
    EXPECT_EQ(bannerOn(dungeon), nullptr);
    EXPECT_EQ(notices()->size(), 0u);
}

// --- the queue ---------------------------------------------------------------

TEST_F(BannerTest, ABannerTornDownWithItsSceneCountsItsNoticeAsShownOnce)
{
    queue("first", 1);
    queue("second", 1);
    {
        MainGameController* main = run(MainGameController::create());
        ASSERT_NE(bannerOn(main), nullptr);
        // One second is well short of three, so the banner ends only because its scene does.
        h.advance(1.0);
        run(DungeonController::create());  // the main scene goes with its banner
    }
    h.step();
    // Two left would mean that the torn-down banner did not take its notice off, and none that it
    // took the second one as well.
    ASSERT_EQ(notices()->size(), 1u);
    EXPECT_EQ(notices()->at<Inform>(0)->getTitle()->str(), "second");
}

TEST_F(BannerTest, ABannerNeverReadsAnEmptyQueue)
{
    MainGameController* main = run(MainGameController::create());
    // Read directly with nothing queued: it shows nothing and goes.
    auto* lonely = eng::LayoutReader().readAs<InformLayer>(InformLayer::kLayout);
    ASSERT_NE(lonely, nullptr);
    EXPECT_EQ(lonely->getInform(), nullptr);
    main->add(lonely, BaseController::kNoticeBannerZ, BaseController::kNoticeBannerTag);
    h.step(2);
    EXPECT_EQ(bannerOn(main), nullptr);

    // A queue emptied under a banner (a logout) leaves it nothing to take.
    queue("n", 1);
    InformLayer* banner = InformLayer::openOn(main);
    ASSERT_NE(banner, nullptr);
    // The model goes while the banner is up, so at its end the banner must cope with not finding
    // its notice in the list.
    InformModel::purgeInformModel();
    h.advance(3.6);
    EXPECT_EQ(bannerOn(main), nullptr);
    EXPECT_EQ(notices()->size(), 0u);
}

TEST_F(BannerTest, ShowinformLayerTakesTheTextsOfItsType)
{
    // With its small i, showinformLayer is a separate method from showInformLayer: it takes a type
    // and a flag and finds the texts itself. No scene has been run yet, so these two calls only
    // queue.
    InformModel::sharedInformModel()->showinformLayer(8, false);
    InformModel::sharedInformModel()->showinformLayer(9, false);
    ASSERT_EQ(notices()->size(), 2u);
    EXPECT_EQ(notices()->at<Inform>(0)->getTitle()->str(), "Rewards waiting");
    EXPECT_EQ(notices()->at<Inform>(0)->getType(), 8);
    // Type 9 has no title of its own, yet its notice is queued with an empty one, not dropped.
    EXPECT_EQ(notices()->at<Inform>(1)->getTitle()->str(), "");
    EXPECT_EQ(notices()->at<Inform>(1)->getType(), 9);

    MainGameController* main = run(MainGameController::create());
    ASSERT_NE(bannerOn(main), nullptr);
    InformModel::sharedInformModel()->showinformLayer(7, true);  // a banner is up: queued only
    EXPECT_EQ(notices()->size(), 3u);
}

}  // namespace
