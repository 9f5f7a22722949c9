// The scene controllers' dialog helpers: z orders and tags, stacking, the
// gates of the share box and the tutorial overlays, unreadable layouts, and
// the game connection's wait-overlay seam, the running controller and the
// models' scene seam.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Arena/ArenaRuleContentLayer.h"
#include "View/Arena/ArenaRuleLayer.h"
#include "View/Card/CardDetailLayer.h"
#include "View/CardGroup/CardGroupFettersLayer.h"
#include "View/GuideLayer.h"
#include "View/Home/ShareSnsLayer.h"
#include "View/LoadingLayer.h"
#include "View/Nanban/NanbanRuleContentLayer.h"
#include "View/Shop/PreviewInfoLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/Int.h"
#include "engine/core/Log.h"
#include "engine/draw/NineSlice.h"
#include "engine/draw/TextLabel.h"
#include "engine/files/Files.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/ScrollView.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/Guide/GuideSceneData.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/SceneHooks.h"
#include "models/StageModel.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "scenes/ClearController.h"
#include "support/Harness.h"
#include "support/TableTest.h"
#include "support/game/GameTestEnv.h"

namespace {

// Keeps clear of ::testing::Test on purpose: test classes combine it with either ::testing::Test
// or TestWithParam, which brings in Test itself. Deriving from Test here as well would give those
// classes two Test bases.
class ControllerFixture {
protected:
    // The members h and env are constructed before this body runs, so the controller is made and
    // started with the harness and the game environment already in place. The step lets the runner
    // make the controller current, so each test begins with it running.
    ControllerFixture()
    {
        scene = eng::make<BaseController>();
        eng::SceneRunner::shared().start(scene);
        h.step();
        player = MainGameModel::sharedMainGameModel()->getPlayer();
    }

    // Collects the direct children that are a T or derive from it, in child order. Grandchildren
    // are not searched, so a dialog nested in another layer would be missed. The pointers are
    // borrowed from the scene.
    template <class T>
    std::vector<T*> all() const
    {
        std::vector<T*> out;
        for (eng::Node* child : scene->children()) {
            if (auto* typed = dynamic_cast<T*>(child)) out.push_back(typed);
        }
        return out;
    }

    // Declared before env, so it is constructed first and destroyed last; swapping the two lines
    // would reverse both orders.
    eng::test::Harness h;
    eng::test::GameTestEnv env;
    // A plain pointer that keeps nothing alive. Tests that replace the running scene no longer
    // dereference it afterwards, nor call all(), which reads it.
    BaseController* scene = nullptr;
    Player* player = nullptr;
};

// --- where each dialog sits ----------------------------------------------------

// Columns: the helper call, the class it adds, the z order and tag it gets,
// and a check of its set-up.
struct PlacementRow {
    std::string name;
    std::function<void(BaseController*)> show;
    // Gives the node back when it is of the row's class and null otherwise. Hiding the class
    // behind a function lets rows for different dialogs share one struct.
    std::function<eng::Node*(eng::Node*)> cast;
    int z;
    int tag;
    // Gets a node that cast has already accepted, so a row's check may static_cast to its class.
    // Rows with nothing more to check leave the default, which accepts.
    std::function<bool(eng::Node*)> setUp = [](eng::Node*) { return true; };
};

// Builds the cast column for one dialog class. The result goes back to eng::Node*, so every
// instantiation has the same function type.
template <class T>
std::function<eng::Node*(eng::Node*)> as()
{
    return [](eng::Node* n) -> eng::Node* { return dynamic_cast<T*>(n); };
}

class DialogPlacement : public ControllerFixture, public ::testing::TestWithParam<PlacementRow> {};

// Finds the dialog by its class rather than by its tag, so a wrong tag shows up as a tag mismatch
// and not as a missing dialog. No frame is stepped after the helper call, so the set-up checks see
// the dialog in its starting state.
TEST_P(DialogPlacement, SitsAtItsZOrderAndTag)
{
    const PlacementRow& row = GetParam();
    row.show(scene);
    eng::Node* dialog = nullptr;
    // With more than one match the last child wins; each row is expected to add one dialog.
    for (eng::Node* child : scene->children()) {
        if (row.cast(child) != nullptr) dialog = child;
    }
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->zOrder(), row.z);
    EXPECT_EQ(dialog->tag(), row.tag);
    EXPECT_TRUE(row.setUp(dialog));
}

/// The popup's panel scales in from 0 (and its mask fades in).
bool panelEnters(eng::Node* panel)
{
    // Holds only before the entry action has moved the panel: the one action is attached, but the
    // scale is still at its start value. A missing panel counts as a failure instead of crashing
    // the check.
    return panel != nullptr && panel->actionCount() == 1 && panel->scale() == 0;
}

/// The dimmed panel of the rules and fetters popups fades in.
bool dimFades(eng::Node* dim)
{
    // The same start-state check as for the panel, on opacity: one action attached and nothing
    // visible yet.
    return dim != nullptr && dim->actionCount() == 1 && dim->opacity() == 0;
}

// The z order and the tag are separate values and need not agree: the card detail has z 990 and
// tag 980, the rules have z 990 and tag 960. Code that looks a dialog up must use the tag, the
// second number.
INSTANTIATE_TEST_SUITE_P(
    Helpers, DialogPlacement,
    ::testing::Values(
        PlacementRow{"alert", [](BaseController* s) { s->showAlertBox("alert_info_1", nullptr); }, as<AlertBoxLayer>(),
                     1001, 1001},
        PlacementRow{"wait", [](BaseController* s) { s->showLoading("cmd5"); }, as<LoadingLayer>(), 1000, 1000},
        PlacementRow{"cardDetail", [](BaseController* s) { s->showCardDetail(Card::create()); }, as<CardDetailLayer>(),
                     990, 980,
                     [](eng::Node* n) {
                         // Both card detail rows require a current card, so a layer that was added
                         // but never given its card fails here.
                         auto* detail = static_cast<CardDetailLayer*>(n);
                         return detail->getCurCard() != nullptr && panelEnters(detail->_contentNode);
                     }},
        PlacementRow{"cardDetailData", [](BaseController* s) { s->showCardDetailData(CardData::create()); },
                     as<CardDetailLayer>(), 990, 980,
                     [](eng::Node* n) {
                         auto* detail = static_cast<CardDetailLayer*>(n);
                         // This helper is given only a CardData, yet the layer must end up with a
                         // card to show. Level 0 marks that card as one without a level of its
                         // own.
                         return detail->getCurCard() != nullptr && detail->getCurCard()->getLevel() == 0 &&
                                panelEnters(detail->_contentNode);
                     }},
        PlacementRow{"arenaRules", [](BaseController* s) { s->showArenaRules(); }, as<ArenaRuleLayer>(), 990, 960,
                     [](eng::Node* n) {
                         auto* rules = static_cast<ArenaRuleLayer*>(n);
                         // The arena and nanban rules open the same layer class, so the class of
                         // the scroll view's container is what tells the two helpers apart. The
                         // cast also gives null for a missing container, which fails the check.
                         return rules->scrollView() != nullptr &&
                                dynamic_cast<ArenaRuleContentLayer*>(rules->scrollView()->container()) != nullptr &&
                                dimFades(rules->_ruleSprite);
                     }},
        PlacementRow{"nanbanRules", [](BaseController* s) { s->showNanbanRules(); }, as<ArenaRuleLayer>(), 990, 960,
                     [](eng::Node* n) {
                         auto* rules = static_cast<ArenaRuleLayer*>(n);
                         return rules->scrollView() != nullptr &&
                                dynamic_cast<NanbanRuleContentLayer*>(rules->scrollView()->container()) != nullptr &&
                                dimFades(rules->_ruleSprite);
                     }},
        PlacementRow{"fetters", [](BaseController* s) { s->showCardGroupFetters(); }, as<CardGroupFettersLayer>(), 990,
                     960, [](eng::Node* n) { return dimFades(static_cast<CardGroupFettersLayer*>(n)->_ruleSprite); }},
        PlacementRow{"superItem", [](BaseController* s) { s->showSuperItemAlert(); }, as<PreviewInfoLayer>(), 1001,
                     1001},
        PlacementRow{"newHomeButtons", [](BaseController* s) { s->showNewHomeBtn(); }, as<PreviewInfoLayer>(), 1001,
                     1001},
        PlacementRow{"shareForTheSocialScreens",
                     [](BaseController* s) {
                         // Must come before the call: without this flag the social share box is
                         // not added, and the search for the dialog would find nothing.
                         MainGameModel::sharedMainGameModel()->getPlayer()->setQuindleSuperIO(true);
                         s->showSnsBox4Social(eng::Int::create(4));
                     },
                     as<ShareSnsLayer>(), 991, 991,
                     [](eng::Node* n) { return static_cast<ShareSnsLayer*>(n)->getKind() == 4; }}),
    eng::test::RowName());

// The fixture for tests without a table; the started controller and the player come from
// ControllerFixture.
class BaseControllerTest : public ControllerFixture, public ::testing::Test {};

// A second alert neither replaces nor reuses the first: both stay children of the scene, in the
// order they were shown.
TEST_F(BaseControllerTest, TwoAlertsStackWithTheSameTag)
{
    scene->showAlertBox("alert_info_1", nullptr);
    scene->showAlertBox("alert_info_13", 2, nullptr);
    const std::vector<AlertBoxLayer*> alerts = all<AlertBoxLayer>();
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0]->tag(), 1001);
    EXPECT_EQ(alerts[1]->tag(), 1001);
    // With equal tags the lookup returns the earlier child, so the second alert can't be reached
    // through its tag while the first is there.
    EXPECT_EQ(scene->childByTag(1001), alerts[0]);
    // The overload without a number leaves the second menu hidden, and passing 2 shows it. The two
    // alerts check both cases side by side.
    EXPECT_FALSE(alerts[0]->_menu2Node->isVisible());
    EXPECT_TRUE(alerts[1]->_menu2Node->isVisible());
}

// Unlike alerts, waits are merged: the second call returns the overlay already up and adds its
// command to that overlay's list. One layer therefore stands for two outstanding commands.
TEST_F(BaseControllerTest, TwoWaitsShareOneOverlay)
{
    LoadingLayer* overlay = scene->showLoading("cmd3");
    EXPECT_EQ(scene->showLoading("cmd100"), overlay);
    EXPECT_EQ(all<LoadingLayer>().size(), 1u);
    EXPECT_EQ(overlay->getWaitingCmdList()->size(), 2u);
}

TEST_F(BaseControllerTest, TheNewHomeButtonPreviewTakesTheListAndEmptiesIt)
{
    // This is the model's own list, not a copy, so the ids pushed here are what the preview reads,
    // and the check at the end sees it emptied.
    eng::List* ids = StageModel::sharedStageModel()->getHomeNewBtnList();
    ids->push(eng::Int::create(2));
    ids->push(eng::Int::create(0));
    scene->showNewHomeBtn();
    auto* preview = dynamic_cast<PreviewInfoLayer*>(scene->childByTag(1001));
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->_typeNode6->childCount(), 2u);
    // Row 0 (id 2): icon, name, description; the name and text come from the text lists.
    eng::Node* first = preview->_typeNode6->children()[0];
    ASSERT_EQ(first->childCount(), 3u);
    EXPECT_EQ(static_cast<eng::TextLabel*>(first->children()[1])->text(), "Tower");
    EXPECT_EQ(static_cast<eng::TextLabel*>(first->children()[2])->text(), "Climb the towers.");
    // The rows are centred on the node's origin, 80 apart: with two rows the first lies at 40 and
    // the second at -40.
    EXPECT_FLOAT_EQ(first->positionY(), 40);
    EXPECT_EQ(static_cast<eng::TextLabel*>(preview->_typeNode6->children()[1]->children()[1])->text(), "Campaign");
    EXPECT_FLOAT_EQ(preview->_typeNode6->children()[1]->positionY(), -40);
    // Showing the preview consumes the list, so ids that were already shown are not left in it for
    // the next preview.
    EXPECT_TRUE(ids->empty());
}

TEST_F(BaseControllerTest, AnUnreadableLayoutGivesNoDialog)
{
    // Leaves a single search path, under which the layout files are not found, so every dialog
    // below fails to load.
    eng::Files::shared().setPaths({"textInfo"});
    scene->showAlertBox("alert_info_1", nullptr);
    // A null result is part of this helper's contract, so a caller that uses the returned overlay
    // has to check it first.
    EXPECT_EQ(scene->showLoading("cmd3"), nullptr);
    scene->showCardDetail(Card::create());
    scene->showArenaRules();
    // No partly built dialog may stay behind: a failed load leaves the scene without children.
    EXPECT_EQ(scene->childCount(), 0u);
    // The failure is logged with the layout's file name, which tells a maintainer which dialog was
    // skipped.
    EXPECT_TRUE(
        eng::Log::shared().contains("BaseController: alertBoxLayer.ccbi could not be read; the dialog is skipped"));
    EXPECT_TRUE(
        eng::Log::shared().contains("BaseController: loadingLayer.ccbi could not be read; the dialog is skipped"));
}

TEST_F(BaseControllerTest, TheConnectionPutsUpTheOverlayOnlyOnAController)
{
    SocketClientHooks& hooks = SocketClient::shareSocketClient()->hooks();
    ASSERT_TRUE(hooks.showLoading);
    hooks.showLoading("cmd7");
    auto* overlay = dynamic_cast<LoadingLayer*>(scene->childByTag(1000));
    ASSERT_NE(overlay, nullptr);
    // The overlay keeps the command with an "l" in front, so "cmd7" is stored as "lcmd7"; a
    // comparison with the bare command name would not match.
    EXPECT_TRUE(overlay->getWaitingCmdList()->at<eng::Text>(0)->equals("lcmd7"));

    // A scene that is not a BaseController. The hook has nowhere to put the overlay then, and must
    // do nothing rather than add it to this scene.
    eng::Scene* plain = eng::Scene::create();
    eng::SceneRunner::shared().replace(plain);
    h.step();
    hooks.showLoading("cmd8");
    EXPECT_EQ(plain->childCount(), 0u);
}

// --- the running controller and the models' scene seam ------------------------

TEST_F(BaseControllerTest, AControllerRunsFromItsEntryToItsExitNotFromItsInit)
{
    EXPECT_EQ(BaseController::running(), scene);
    // Made and initialised but never entered. The Ref keeps it alive through the next check, which
    // shows that construction alone doesn't take over as the running controller.
    eng::Ref<BaseController> made = eng::make<BaseController>();
    EXPECT_EQ(BaseController::running(), scene);

    // The step carries out the replacement, and the old controller's exit clears the running
    // pointer. The new scene is no controller, so nothing takes its place.
    eng::SceneRunner::shared().replace(eng::Scene::create());
    h.step();
    EXPECT_EQ(BaseController::running(), nullptr);
    EXPECT_EQ(BaseController::runningAs<BaseController>(), nullptr);
    // kNone means that no controller is running; a plain scene is on screen at this point.
    EXPECT_EQ(SceneHooks::shared().runningScene(), SceneHooks::Running::kNone);
}

// While the fade lasts, the runner's own scene is the transition object, so a dialog helper that
// cast the runner's scene would find no controller. running() already answers with the incoming
// one.
TEST_F(BaseControllerTest, DuringACrossFadeTheIncomingControllerRuns)
{
    auto* next = eng::make<BaseController>();
    eng::SceneRunner::shared().replaceWithFade(0.2f, next);
    h.step();
    ASSERT_NE(dynamic_cast<eng::FadeTransition*>(eng::SceneRunner::shared().runningScene()), nullptr);
    EXPECT_EQ(BaseController::running(), next);
    // Half a second outlasts the 0.2 s fade, so the runner now holds the incoming scene itself
    // instead of the transition.
    h.advance(0.5);
    EXPECT_EQ(eng::SceneRunner::shared().runningScene(), next);
    EXPECT_EQ(BaseController::running(), next);
    // A bare BaseController counts as running, but as none of the specific scenes, hence kOther
    // and not kNone.
    EXPECT_EQ(SceneHooks::shared().runningScene(), SceneHooks::Running::kOther);
}

TEST_F(BaseControllerTest, TheModelsAlertGoesToTheRunningControllerOnly)
{
    SceneHooks& hooks = SceneHooks::shared();
    ASSERT_TRUE(hooks.showAlert);
    hooks.showAlert("alert_info_1");
    EXPECT_EQ(all<AlertBoxLayer>().size(), 1u);

    // With a plain scene in place, the three dialog hooks are dropped silently, so models may call
    // them without asking first which scene is running.
    eng::Scene* plain = eng::Scene::create();
    eng::SceneRunner::shared().replace(plain);
    h.step();
    hooks.showAlert("alert_info_1");
    hooks.showSuperItemAlert();
    hooks.showNewHomeBtn();
    EXPECT_EQ(plain->childCount(), 0u);
}

// A model's request doesn't build the target directly. It fades into a ClearController that
// carries the target's id, and that scene is the one to lead on.
TEST_F(BaseControllerTest, TheModelsSceneSwitchCrossFadesIntoTheTransitionScene)
{
    SceneHooks& hooks = SceneHooks::shared();
    ASSERT_TRUE(hooks.switchScene);
    hooks.switchScene(SceneTarget::kTitle, 0);
    // A single step starts the fade without finishing it, so the transition is still there to be
    // asked for its incoming scene.
    h.step();
    auto* fade = dynamic_cast<eng::FadeTransition*>(eng::SceneRunner::shared().runningScene());
    ASSERT_NE(fade, nullptr);
    auto* transition = dynamic_cast<ClearController*>(fade->incoming());
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->getTargetControllerId(), SceneTarget::kTitle);
}

// --- the share box's gate ----------------------------------------------------------

// Columns: the player's share switch, the tutorial's suppression, the
// player's super flag, the kind asked for, whether the box shows, and the
// player's three share counts afterwards.
struct ShareRow {
    std::string name;
    bool open;
    bool suppressed;
    bool super;
    int kind;
    bool shown;
    // In the order of getSysCntType1, 2 and 3. These are the totals after the test's two calls, so
    // a counted kind has 2 and not 1.
    int counts[3];
};

class ShareGate : public ControllerFixture, public ::testing::TestWithParam<ShareRow> {};

// Asks for the box twice to show that boxes stack instead of being reused and that each showing
// counts. For kindOneCounts this gives two boxes and the counts 2, 0, 0; a refused request leaves
// no box and no count.
TEST_P(ShareGate, ShowsAndCountsOnlyWhenAllowed)
{
    const ShareRow& row = GetParam();
    player->setIsOpenShare(row.open);
    player->setQuindleSuperIO(row.super);
    GuideModel::sharedGuideModel()->setDontShowSyn(row.suppressed);
    scene->showSnsBox(eng::Int::create(row.kind));
    scene->showSnsBox(eng::Int::create(row.kind));
    const std::vector<ShareSnsLayer*> boxes = all<ShareSnsLayer>();
    EXPECT_EQ(boxes.size(), row.shown ? 2u : 0u);
    if (!boxes.empty()) {
        EXPECT_EQ(boxes[0]->getKind(), row.kind);
        EXPECT_EQ(boxes[0]->zOrder(), 991);
        EXPECT_EQ(boxes[0]->tag(), 991);
    }
    EXPECT_EQ(player->getSysCntType1(), row.counts[0]);
    EXPECT_EQ(player->getSysCntType2(), row.counts[1]);
    EXPECT_EQ(player->getSysCntType3(), row.counts[2]);
}

// The last three rows each change one condition of kindTwoCounts, so each gate is seen to refuse
// on its own. Kind 7 has no counter: its box shows and all three counts stay 0.
INSTANTIATE_TEST_SUITE_P(Cases, ShareGate,
                         ::testing::Values(ShareRow{"kindOneCounts", true, false, true, 1, true, {2, 0, 0}},
                                           ShareRow{"kindTwoCounts", true, false, true, 2, true, {0, 2, 0}},
                                           ShareRow{"kindThreeCounts", true, false, true, 3, true, {0, 0, 2}},
                                           ShareRow{"otherKindsShowUncounted", true, false, true, 7, true, {0, 0, 0}},
                                           ShareRow{"switchOff", false, false, true, 2, false, {0, 0, 0}},
                                           ShareRow{"tutorialSuppresses", true, true, true, 2, false, {0, 0, 0}},
                                           ShareRow{"noSuperFlag", true, false, false, 2, false, {0, 0, 0}}),
                         eng::test::RowName());

// The helper takes its kind as an eng::Int object, which lets CallFunc pass it along as the
// argument of a delayed call.
TEST_F(BaseControllerTest, TheShareBoxAlsoRunsAsADelayedCall)
{
    player->setIsOpenShare(true);
    player->setQuindleSuperIO(true);
    scene->run(eng::Sequence::create(
        {eng::Wait::create(0.5f), eng::CallFunc::create(static_cast<BaseController*>(scene),
                                                        &BaseController::showSnsBox, eng::Int::create(2))}));
    // The wait of 0.5 s spans 30 frames: after 29 there is no box yet, and the 30th step brings
    // it.
    h.step(29);
    EXPECT_TRUE(all<ShareSnsLayer>().empty());
    h.step();
    ASSERT_EQ(all<ShareSnsLayer>().size(), 1u);
    EXPECT_EQ(player->getSysCntType2(), 1);
}

// The share switch is off and the tutorial suppresses sharing, which would both stop showSnsBox.
// Here the box appears as soon as the super flag is set.
TEST_F(BaseControllerTest, TheSocialShareBoxIsGatedByTheSuperFlagAlone)
{
    player->setIsOpenShare(false);
    GuideModel::sharedGuideModel()->setDontShowSyn(true);
    scene->showSnsBox4Social(eng::Int::create(2));
    EXPECT_TRUE(all<ShareSnsLayer>().empty());
    player->setQuindleSuperIO(true);
    scene->showSnsBox4Social(eng::Int::create(2));
    EXPECT_EQ(all<ShareSnsLayer>().size(), 1u);
    // Kind 2 is a counted kind for showSnsBox, but the social variant leaves the count alone.
    EXPECT_EQ(player->getSysCntType2(), 0);
}

// --- the tutorial overlays' gates ------------------------------------------------------

// Columns: the guide scene's level for the current tag (0: no scene), the
// player's max level, whether the overlay shows.
struct GuideRow {
    std::string name;
    // The test adds a guide scene only for values above 0, so 0 stands for a tag without an entry
    // and not for a level.
    int sceneLevel;
    int maxLevel;
    bool shown;
};

class GuideGate : public ControllerFixture, public ::testing::TestWithParam<GuideRow> {};

TEST_P(GuideGate, ShowsWhenThePlayerHasReachedTheScenesLevel)
{
    const GuideRow& row = GetParam();
    // The tag picks the guide scene: the entry below is stored under the same key, 12, and would
    // not be found under another one.
    GuideModel::sharedGuideModel()->setGuideTag(12);
    if (row.sceneLevel > 0) {
        GuideSceneData* guide = GuideSceneData::create();
        guide->setSceneId(12);
        guide->setLevelId(row.sceneLevel);
        ConfigDataModel::shareConfigDataModel()->getGuideSceneDict()->set(12, guide);
    }
    player->setMaxLevelId(row.maxLevel);
    EXPECT_EQ(scene->showGuideLayer(), row.shown);
    auto* overlay = dynamic_cast<GuideLayer*>(scene->childByTag(992));
    EXPECT_EQ(overlay != nullptr, row.shown);
    if (overlay != nullptr) {
        EXPECT_EQ(overlay->zOrder(), 992);
        // Showing the overlay must also set this flag in the guide model, beyond adding the layer.
        EXPECT_TRUE(GuideModel::sharedGuideModel()->getIsNextLayerShowGuide());
        EXPECT_EQ(overlay->touchPriority(), -146);
    }
    // The dictionary belongs to the shared config model, so the entry is removed before another
    // test can meet it. The checks above are EXPECTs, which don't end the test early, so a failed
    // one doesn't skip this line.
    ConfigDataModel::shareConfigDataModel()->getGuideSceneDict()->clear();
}

// The comparison includes equality: at max level 105 a scene of level 104 or 105 shows, and one of
// level 106 does not.
INSTANTIATE_TEST_SUITE_P(Cases, GuideGate,
                         ::testing::Values(GuideRow{"levelReached", 104, 105, true},
                                           GuideRow{"levelJustReached", 105, 105, true},
                                           GuideRow{"levelNotReached", 106, 105, false},
                                           GuideRow{"noGuideScene", 0, 105, false}),
                         eng::test::RowName());

TEST_F(BaseControllerTest, TheSecondTutorialNeverShowsWithoutItsSteps)
{
    // A level this high rules out the level gate as the reason for the refusal, which leaves the
    // missing steps.
    player->setMaxLevelId(999);
    EXPECT_FALSE(scene->showSuperGuideLayer());
    EXPECT_EQ(scene->childByTag(992), nullptr);
}

}  // namespace
