// The arena sign-up screen in a session against the fake game server: what
// it shows in each sign-up state and stage, the title bar's buttons, the
// sign-up (901) behind its confirmation, the team change (915) and its
// alerts, the charts and reports it opens, and the team strip: a drag
// reorders the team, a short move is a tap that opens the team screen for
// its slot, a team longer than ten cards shows its first ten.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Classes/View/Arena/ArenaSignUpFixture.h"
#include "View/Arena/ArenaCardConfigLayer.h"
#include "View/Arena/ArenaCardGroupNode.h"
#include "View/Arena/ArenaChartsLayer.h"
#include "View/Arena/ArenaSignUpLayer.h"
#include "View/Card/CardNode.h"
#include "View/Pk/PvpReportLayer.h"
#include "View/TitleLayer.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/Menu.h"
#include "engine/ui/SpriteItem.h"
#include "models/PkModel.h"
#include "net/Command.h"
#include "support/Layouts.h"
#include "support/TableTest.h"

namespace {

using eng::test::Body;

// Joins the session helpers of ArenaScreens, which is no test class itself, with gtest's fixture.
// A test first calls `enter`, then sets the arena state and the team, and only then opens the
// screen, so that the screen is built from the state under test.
class ArenaSignUpTest : public ::testing::Test, public eng::test::ArenaScreens {
protected:
    // Goes through the current screen's own switch. Null when that screen is no BaseLayer or when
    // another screen is showing after the slide-in.
    ArenaSignUpLayer* openSignUp() { return open<ArenaSignUpLayer>("ArenaSignUpLayer", "arenaSignUpLayer.ccbi"); }
    // Slots count from 0. The centre is converted to world coordinates because the harness takes
    // its touches there.
    static eng::Point slotCentre(const ArenaCardGroupNode* strip, int slot)
    {
        return strip->localToWorld(strip->_tableCard[slot]->rectInParent().center());
    }
    TitleLayer* bar() const { return main->getTitleLayer(); }
};

// --- what the screen shows ---------------------------------------------------

// Columns: the arena's state (signed up, stage, kind looked at) and the
// player's results (best and previous, famous and gold); then what shows:
// the panels, the two buttons (null: as the layout has it), the hint (a text
// key, a layout key with "ccb_", or null when not checked), the two result
// labels as "type key/value" and the title bar's two captions (null: hidden).
struct StateRow {
    std::string name;
    bool signedUp;
    int stage;
    int kind;
    int bestFamous, preFamous, bestGold, preGold;
    bool signedPanel;
    bool unSignPanel;
    // Only the signed-up cases set this; without a value the visibility of the change button and
    // its caption is not compared.
    std::optional<bool> changeShown;
    bool signUpShown;
    bool signUpEnabled;
    std::optional<std::string> hint;
    // An empty key stands for a label without a type, as a player who has not signed up sees it;
    // the label then begins with the slash, for example "/7".
    std::string bestType;
    int bestValue;
    std::string preType;
    int preValue;
    std::string title;
    std::optional<std::string> leftCaption;
    std::string rightCaption;
};

class ArenaSignUpStates : public ArenaSignUpTest, public ::testing::WithParamInterface<StateRow> {};

TEST_P(ArenaSignUpStates, ShowTheResultsButtonsAndTitleBarOfTheState)
{
    const StateRow& row = GetParam();
    // The assertions inside `enter` only leave `enter` itself. The wrapper makes the test stop
    // too, instead of going on without a main scene.
    ASSERT_NO_FATAL_FAILURE(enter(eng::test::arenaCards(3, kThreeStars)));
    // Swaps the wording for a bare pattern, so the two result labels can be compared as type and
    // number without depending on the real sentence.
    setText("title_arena_signup_label_rank", "<type>/<rank>");
    setArena(row.signedUp, row.stage, row.kind);
    arena()->setHistoryBestFamous(row.bestFamous);
    arena()->setPreScoreFamous(row.preFamous);
    arena()->setHistoryBestGold(row.bestGold);
    arena()->setPreScoreGold(row.preGold);
    // One card is enough here; the team's content plays no part in what this test compares.
    setTeam({"pc-1"});
    ArenaSignUpLayer* screen = openSignUp();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_titleSignedNode->isVisible(), row.signedPanel);
    EXPECT_EQ(screen->_titleUnSignNode->isVisible(), row.unSignPanel);
    // The button and its caption are separate nodes and must be shown or hidden together.
    if (row.changeShown) {
        EXPECT_EQ(screen->_changePlayerMenuItem->isVisible(), *row.changeShown);
        EXPECT_EQ(screen->_changePlayerTTF->isVisible(), *row.changeShown);
    }
    EXPECT_EQ(screen->_signUpMenuItem->isVisible(), row.signUpShown);
    EXPECT_EQ(screen->_signUpMenuItem->isEnabled(), row.signUpEnabled);
    if (row.hint) {
        const std::string& key = *row.hint;
        // Hint texts come from two lookups: keys beginning with "ccb_" go through the layout text
        // lookup, the others through the normal text table.
        const std::string expected =
            key.rfind("ccb_", 0) == 0 ? ConfigDataModel::shareConfigDataModel()->getTextCcb(key) : text(key.c_str());
        EXPECT_EQ(screen->_leftTextLabel->text(), expected);
    }
    // Keeps the empty key away from the text table, so an untyped result compares as an empty
    // type.
    const auto typed = [](const std::string& key) { return key.empty() ? std::string() : text(key.c_str()); };
    EXPECT_EQ(screen->_hisRankLabel->text(), typed(row.bestType) + "/" + std::to_string(row.bestValue));
    EXPECT_EQ(screen->_preScoreLabel->text(), typed(row.preType) + "/" + std::to_string(row.preValue));
    // Both panels carry the title of the arena looked at, including the one that is hidden in this
    // state.
    EXPECT_EQ(screen->_titleSignedLabel->text(), text(row.title.c_str()));
    EXPECT_EQ(screen->_titleUnSignLabel->text(), text(row.title.c_str()));
    ASSERT_NE(bar(), nullptr);
    EXPECT_EQ(bar()->_titleLabel->text(), text("title_arena"));
    EXPECT_EQ(bar()->_leftMenu->isVisible(), row.leftCaption.has_value());
    // Compared only where the left button is visible; the caption of a hidden button is left open.
    if (row.leftCaption) EXPECT_EQ(bar()->_leftMenuItemLabel->text(), text(row.leftCaption->c_str()));
    EXPECT_EQ(bar()->_rightMenuItemLabel->text(), text(row.rightCaption.c_str()));
    // The help number is the same in each of the states.
    EXPECT_EQ(screen->onClickHelp(), 14);
}

constexpr const char* kFamousType = "title_arena_signup_label_type_famous";
constexpr const char* kGoldType = "title_arena_signup_label_type_gold";

// Not signed up, the labels show the results of the kind looked at: 7 and 8 for kind 1, 9 and 10
// for kind 2. Signed up, each label takes the larger of both kinds by itself and names it: best 2
// against 9 gives gold 9, previous 30 against 4 gives famous 30. On a tie, 5 against 5, gold is
// named. The signed-up panel appears only outside stage 3, and there the right button leads to the
// reports instead of the team.
INSTANTIATE_TEST_SUITE_P(Cases, ArenaSignUpStates,
                         ::testing::Values(StateRow{"notSignedUpInTheSignUpStage",
                                                    false,
                                                    1,
                                                    1,
                                                    7,
                                                    8,
                                                    9,
                                                    10,
                                                    false,
                                                    true,
                                                    std::nullopt,
                                                    true,
                                                    true,
                                                    "ccb_label_292",
                                                    "",
                                                    7,
                                                    "",
                                                    8,
                                                    "title_arena_signup_title_famous",
                                                    "title_arena_charts",
                                                    "title_arena_deploy_cards"},
                                           StateRow{"notSignedUpLaterForGold",
                                                    false,
                                                    2,
                                                    2,
                                                    7,
                                                    8,
                                                    9,
                                                    10,
                                                    false,
                                                    true,
                                                    std::nullopt,
                                                    true,
                                                    false,
                                                    "text_arena_stage_9",
                                                    "",
                                                    9,
                                                    "",
                                                    10,
                                                    "title_arena_signup_title_gold",
                                                    "title_arena_charts",
                                                    "title_arena_deploy_cards"},
                                           StateRow{"signedUpInTheTeamChangeStage",
                                                    true,
                                                    3,
                                                    1,
                                                    2,
                                                    30,
                                                    9,
                                                    4,
                                                    false,
                                                    true,
                                                    true,
                                                    false,
                                                    true,
                                                    std::nullopt,
                                                    kGoldType,
                                                    9,
                                                    kFamousType,
                                                    30,
                                                    "title_arena_signup_title_famous",
                                                    std::nullopt,
                                                    "title_arena_deploy_cards"},
                                           StateRow{"signedUpInStageFour",
                                                    true,
                                                    4,
                                                    1,
                                                    12,
                                                    3,
                                                    9,
                                                    4,
                                                    true,
                                                    false,
                                                    false,
                                                    true,
                                                    true,
                                                    std::nullopt,
                                                    kFamousType,
                                                    12,
                                                    kGoldType,
                                                    4,
                                                    "title_arena_signup_title_famous",
                                                    std::nullopt,
                                                    "title_arena_report"},
                                           StateRow{"signedUpEqualBestsTakeGold",
                                                    true,
                                                    5,
                                                    2,
                                                    5,
                                                    1,
                                                    5,
                                                    1,
                                                    true,
                                                    false,
                                                    false,
                                                    true,
                                                    true,
                                                    std::nullopt,
                                                    kGoldType,
                                                    5,
                                                    kGoldType,
                                                    1,
                                                    "title_arena_signup_title_gold",
                                                    "title_arena_charts",
                                                    "title_arena_report"}),
                         eng::test::RowName());

// --- sign-up and team change ------------------------------------------------

TEST_F(ArenaSignUpTest, AnEmptyTeamSignsUpAndChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(enter(eng::test::arenaCards(3, kThreeStars)));
    setArena(false, 1, 1);
    setTeam({});
    ArenaSignUpLayer* screen = openSignUp();
    ASSERT_NE(screen, nullptr);
    // The three ways to a request are tried in turn: the sign-up button, the save behind its
    // confirmation, and the change button. Each must stop at the same alert.
    screen->onClickSignUp(nullptr);
    EXPECT_EQ(shownAlert(), alertText("alert_info_81"));
    // `shownAlert` reads whatever alert is there, so the old one has to go before the next call;
    // otherwise it could pass for the new one.
    closeAlerts();
    screen->processSave();
    EXPECT_EQ(shownAlert(), alertText("alert_info_81"));
    closeAlerts();
    screen->onClickChange(nullptr);
    EXPECT_EQ(shownAlert(), alertText("alert_info_81"));
    // Lets anything already sent reach the server first, so that the empty lists below really mean
    // no request was made.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdArenaSignUp).empty());
    EXPECT_TRUE(game.requestsOf(kCmdArenaChangeTeam).empty());
}

TEST_F(ArenaSignUpTest, TheConfirmedSignUpSendsTheTeamInSlotOrderAndReturnsToTheHub)
{
    ASSERT_NO_FATAL_FAILURE(enter(eng::test::arenaCards(3, kThreeStars)));
    // Kind 2 is chosen on purpose: it selects the wording of the confirmation and comes back as
    // the byte after the player id in the request.
    setArena(false, 1, 2);
    // Deliberately not in id order, so a request that sorted the cards would be noticed.
    setTeam({"pc-3", "pc-1"});
    ArenaSignUpLayer* screen = openSignUp();
    ASSERT_NE(screen, nullptr);
    // Fires the handler by its selector name, so the binding of that name is covered as well as
    // the handler.
    ASSERT_TRUE(eng::test::fireSelector(screen, "onClickSignUp"));
    auto* box = dynamic_cast<AlertBoxLayer*>(main->childByTag(BaseController::kAlertTag));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->infoText(), text("title_arena_signup_btn_label_gtitle"));
    EXPECT_EQ(box->_leftTextLabel->text(), text("title_arena_signup_btn_label_ok"));
    EXPECT_EQ(box->_rightTextLabel->text(), text("title_arena_signup_btn_label_cancel"));
    // Cancel sends nothing.
    screen->onClickAlertCancel();
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdArenaSignUp).empty());
    // The answer is laid ready before OK is pressed, so that the server has it when the request
    // comes in.
    game.server().answer(kCmdArenaSignUp, Body().u8(1));
    screen->onClickAlertOK();
    ASSERT_TRUE(game.waitForCommand(kCmdArenaSignUp));
    // The body holds the player id, the arena kind as one byte, the number of cards as a 16-bit
    // value and then the card ids from the first slot on.
    EXPECT_EQ(game.requestsOf(kCmdArenaSignUp).front().body,
              std::string(Body().str("p-1").u8(2)) + teamBody({"pc-3", "pc-1"}));
    // Until the answer is delivered the client has only sent its request; the signed-up flag and
    // the next screen are checked after this step.
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(arena()->getIsSignUp(), 1);
    ASSERT_NE(screen->getLayerName(), nullptr);
    // The screen has named its successor. The test checks this name and does not wait for the
    // switch itself.
    EXPECT_EQ(screen->getLayerName()->str(), "ArenaLayer");
}

// Columns: the 915 result and the alert it brings.
struct ChangeRow {
    std::string name;
    int result;
    std::string alert;
};

class ArenaSignUpChanges : public ArenaSignUpTest, public ::testing::WithParamInterface<ChangeRow> {};

// The change goes out straight from the button, without the confirmation that stands before a
// sign-up. Either answer leaves the player on this screen; only the alert differs.
TEST_P(ArenaSignUpChanges, SendTheTeamAndTellTheAnswer)
{
    const ChangeRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter(eng::test::arenaCards(3, kThreeStars)));
    // Signed up and in stage 3, the one state of the table above in which the change button is
    // expected to be visible.
    setArena(true, 3, 1);
    setTeam({"pc-2", "pc-3"});
    ArenaSignUpLayer* screen = openSignUp();
    ASSERT_NE(screen, nullptr);
    game.server().answer(kCmdArenaChangeTeam, Body().u8(row.result));
    ASSERT_TRUE(eng::test::fireSelector(screen, "onClickChange"));
    ASSERT_TRUE(game.waitForCommand(kCmdArenaChangeTeam));
    // Unlike the sign-up, this request carries no arena kind: the team list follows the player id
    // directly.
    EXPECT_EQ(game.requestsOf(kCmdArenaChangeTeam).front().body,
              std::string(Body().str("p-1")) + teamBody({"pc-2", "pc-3"}));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(shownAlert(), alertText(row.alert.c_str()));
    EXPECT_EQ(current<ArenaSignUpLayer>(), screen);
    // No next screen may be named, so a refused team can be corrected on the spot and a saved one
    // stays in view.
    EXPECT_EQ(screen->getLayerName(), nullptr);
}

// Result 1 is the success case; 0 must bring a different alert, so a refusal is not reported as
// saved.
INSTANTIATE_TEST_SUITE_P(Cases, ArenaSignUpChanges,
                         ::testing::Values(ChangeRow{"saved", 1, "alert_info_140"},
                                           ChangeRow{"refused", 0, "alert_info_141"}),
                         eng::test::RowName());

// --- the title bar's buttons ------------------------------------------------

TEST_F(ArenaSignUpTest, TheChartsButtonAsksForTheChartsWhichOpenTheChartsScreen)
{
    ASSERT_NO_FATAL_FAILURE(enter(eng::test::arenaCards(3, kThreeStars)));
    // Stage 5 with kind 2 is a signed-up state in which the left button is shown with the charts
    // caption.
    setArena(true, 5, 2);
    setTeam({"pc-1"});
    ArenaSignUpLayer* screen = openSignUp();
    ASSERT_NE(screen, nullptr);
    // A list of one row, its count in front. The charts screen must report that same total of 1.
    game.server().answer(kCmdArenaCharts,
                         Body().i16(1).str("r-1").str("Top").i32(40).i32(7).i32(1).i32(900).i32(120).i32(33));
    screen->onClickLeft();
    ASSERT_TRUE(game.waitForCommand(kCmdArenaCharts));
    // After the player id come the kind looked at, here 2, and then 0 and 60.
    EXPECT_EQ(game.requestsOf(kCmdArenaCharts).front().body, std::string(Body().str("p-1").i32(2).i32(0).i32(60)));
    ASSERT_TRUE(game.deliver());
    // The screen opens only once the answer is in, so the test steps until it appears, for at most
    // 120 steps, and then lets the slide-in finish. Null if it does not come.
    ArenaChartsLayer* charts = arrive<ArenaChartsLayer>();
    ASSERT_NE(charts, nullptr);
    EXPECT_EQ(charts->total(), 1);
    EXPECT_EQ(charts->kind(), 2);
}

TEST_F(ArenaSignUpTest, SignedUpOutsideTheTeamChangeTheRightButtonOpensTheArenaReports)
{
    ASSERT_NO_FATAL_FAILURE(enter(eng::test::arenaCards(3, kThreeStars)));
    // Signed up in stage 4, where the team is fixed: the right button then stands for the reports.
    setArena(true, 4, 1);
    setTeam({"pc-1"});
    ArenaSignUpLayer* screen = openSignUp();
    ASSERT_NE(screen, nullptr);
    // An answer with no reports in it. The report screen must open all the same.
    game.server().answer(kCmdPkReportList, Body().i32(20).i16(0));
    screen->onClickRight();
    ASSERT_TRUE(game.waitForCommand(kCmdPkReportList));
    EXPECT_EQ(game.requestsOf(kCmdPkReportList).front().body, std::string(Body().str("p-1").i32(20)));
    ASSERT_TRUE(game.deliver());
    ASSERT_NE(arrive<PvpReportLayer>(), nullptr);
    // The 20 sent in the request and repeated in the answer must also be the report type the model
    // keeps, since pvp reports of other types share this screen.
    EXPECT_EQ(PkModel::sharedPkModel()->getReportType(), 20);
}

TEST_F(ArenaSignUpTest, WhileTheTeamMayChangeTheRightButtonOpensTheWholeTeam)
{
    ASSERT_NO_FATAL_FAILURE(enter(eng::test::arenaCards(3, kThreeStars)));
    setArena(false, 2, 1);
    setTeam({"pc-1", "pc-2"});
    // Plants the leftovers of an earlier slot choice. The right button opens the team as a whole,
    // so it has to clear all three values; if they stayed, the team screen could take the visit
    // for the replacement of one card.
    team()->setIsReplace(1);
    team()->setReplaceCard(card("pc-1"));
    team()->setChooseCard(card("pc-2"));
    ArenaSignUpLayer* screen = openSignUp();
    ASSERT_NE(screen, nullptr);
    screen->onClickRight();
    auto* config = arrive<ArenaCardConfigLayer>();
    ASSERT_NE(config, nullptr);
    // Slot mode is what a tap on the strip opens; this way in must not end there.
    EXPECT_FALSE(config->isSlotMode());
    EXPECT_EQ(team()->getIsReplace(), 0);
    EXPECT_EQ(team()->getReplaceCard(), nullptr);
    EXPECT_EQ(team()->getChooseCard(), nullptr);
    ASSERT_TRUE(game.flushRequests());
    // The same button asks for reports in other states, so the test also makes sure that no report
    // request went out.
    EXPECT_TRUE(game.requestsOf(kCmdPkReportList).empty());
}

// --- the team strip ---------------------------------------------------------

// Columns: the stage of a signed-up player (0: not signed up), the finger's
// path from slot 1 (a move by dx, dy, or on to slot `toSlot`), and what
// follows: the team's order, or (tapSlot >= 0) the team screen opened for
// that slot.
struct StripRow {
    std::string name;
    // Doubles as the stage itself: 4 means signed up and in stage 4, while 0 sets both "not signed
    // up" and stage 0.
    int signedUpStage;
    int teamSize;
    // Used only when `toSlot` is negative; with a target slot both values are ignored.
    float dx, dy;
    int toSlot;
    std::vector<std::string> order;
    // A row with -1 expects no screen to open, whether or not the order changes.
    int tapSlot;
};

class ArenaSignUpStrip : public ArenaSignUpTest, public ::testing::WithParamInterface<StripRow> {};

// One finger path is played per row, and the result must be either a tap, which names the team
// screen and marks the slot, or a drag, which at most changes the order. A row never expects both.
TEST_P(ArenaSignUpStrip, DragsReorderTheTeamAndShortMovesOpenTheSlot)
{
    const StripRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter(eng::test::arenaCards(5, kThreeStars)));
    setArena(row.signedUpStage != 0, row.signedUpStage, 1);
    std::vector<std::string> ids;
    for (int k = 1; k <= row.teamSize; ++k) ids.push_back("pc-" + std::to_string(k));
    setTeam(ids);
    ArenaSignUpLayer* screen = openSignUp();
    ASSERT_NE(screen, nullptr);
    ArenaCardGroupNode* strip = screen->getCardGroupNode();
    ASSERT_NE(strip, nullptr);
    // Slot 1 holds the second card, "pc-2", so a move is possible in both directions.
    const eng::Point from = slotCentre(strip, 1);
    const eng::Point to =
        row.toSlot >= 0 ? slotCentre(strip, row.toSlot) : eng::Point(from.x + row.dx, from.y + row.dy);
    game.harness().touchDown(1, from.x, from.y);
    // A first step of 10 goes beyond the 7 that already no longer counts as a tap in the table
    // below, so the finger is dragging before it jumps to the target slot.
    if (row.toSlot >= 0) game.harness().touchMove(1, from.x + 10, from.y);
    game.harness().touchMove(1, to.x, to.y);
    game.harness().touchUp(1, to.x, to.y);
    stepFrames(5);
    // The drag must be over soon after the finger lifts, whatever the path was; a state left
    // behind would disturb the next touch.
    EXPECT_FALSE(screen->isDragging());
    // The order in the model is checked before the slides have ended: it does not wait for the
    // animation.
    EXPECT_EQ(teamIds(), row.order);
    if (row.tapSlot >= 0) {
        ASSERT_NE(screen->getLayerName(), nullptr);
        EXPECT_EQ(screen->getLayerName()->str(), "ArenaCardConfigLayer");
        // The tapped slot is handed to the team screen through the shared team object: the replace
        // flag, the slot and the card in it. The chosen card starts out as the replaced one.
        EXPECT_EQ(team()->getIsReplace(), 1);
        EXPECT_EQ(team()->getReplaceIndex(), row.tapSlot);
        EXPECT_EQ(team()->getReplaceCard(), card(row.order[static_cast<std::size_t>(row.tapSlot)]));
        EXPECT_EQ(team()->getChooseCard(), team()->getReplaceCard());
        // The screen is about to be left, so the checks of the resting strip below do not apply to
        // a tap.
        return;
    }
    EXPECT_EQ(screen->getLayerName(), nullptr);
    // Every card stands in its slot at its own size once the slides end.
    game.harness().advance(0.5);
    eng::List* widgets = strip->getCardNodeList();
    ASSERT_EQ(widgets->size(), row.order.size());
    // Widget list and team must agree position by position. A widget with a stale table index or
    // left at its dragged position, size or depth would look right in the list but answer the next
    // touch wrongly.
    for (std::size_t k = 0; k < widgets->size(); ++k) {
        auto* widget = widgets->at<CardNode>(k);
        EXPECT_EQ(widget->getCard(), card(row.order[k])) << k;
        EXPECT_EQ(widget->getTableIndex(), static_cast<int>(k));
        EXPECT_EQ(widget->position(), strip->getTablePos(static_cast<int>(k))) << k;
        EXPECT_FLOAT_EQ(widget->scale(), 1.0f);
        EXPECT_EQ(widget->zOrder(), ArenaSignUpLayer::kCardZ);
    }
    // The order reaches the server only with the next sign-up or change.
    ASSERT_TRUE(game.flushRequests());
    // Dragging changes only the client's team, so neither of the two sending commands may appear
    // after the flush.
    EXPECT_TRUE(game.requestsOf(kCmdArenaSignUp).empty());
    EXPECT_TRUE(game.requestsOf(kCmdArenaChangeTeam).empty());
}

// The starting order of a team of four, expected again wherever the finger must not change
// anything.
const std::vector<std::string> kFour = {"pc-1", "pc-2", "pc-3", "pc-4"};

// A drop moves the card and closes the gap; it does not swap two cards. "pc-2" taken to slot 3
// gives 1, 3, 4, 2. Slot 8 lies past a team of three, so the card goes to the end: 1, 3, 2. Moves
// of 6 and 6.5 are still taps, while 7 is a drag that ends in its own slot. Stage 3 still allows
// reordering after the sign-up, stage 4 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArenaSignUpStrip,
    ::testing::Values(StripRow{"sixAcrossIsATap", 0, 4, 6, 0, -1, kFour, 1},
                      StripRow{"sixAndAHalfDownIsATap", 0, 4, 0, -6.5f, -1, kFour, 1},
                      StripRow{"sevenAcrossDragsNothingAcross", 0, 4, 7, 0, -1, kFour, -1},
                      StripRow{"toTheFourthSlot", 0, 4, 0, 0, 3, {"pc-1", "pc-3", "pc-4", "pc-2"}, -1},
                      StripRow{"toTheFirstSlot", 3, 4, 0, 0, 0, {"pc-2", "pc-1", "pc-3", "pc-4"}, -1},
                      StripRow{"pastTheLastCardGoesLast", 0, 3, 0, 0, 8, {"pc-1", "pc-3", "pc-2"}, -1},
                      StripRow{"signedUpOutsideTheChangeStageNothingMoves", 4, 4, 0, 0, 3, kFour, -1}),
    eng::test::RowName());

TEST_F(ArenaSignUpTest, ATapOnAnEmptySlotOpensTheTeamScreenToAppend)
{
    ASSERT_NO_FATAL_FAILURE(enter(eng::test::arenaCards(5, kThreeStars)));
    setArena(false, 1, 1);
    setTeam({"pc-1", "pc-2", "pc-3"});
    ArenaSignUpLayer* screen = openSignUp();
    ASSERT_NE(screen, nullptr);
    // Slot 7 lies well past the three cards, so the tapped slot and the first free one can be told
    // apart.
    stepFrames(game.harness().tap(slotCentre(screen->getCardGroupNode(), 7)));
    auto* config = arrive<ArenaCardConfigLayer>();
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->isSlotMode());
    EXPECT_EQ(team()->getIsReplace(), 1);
    // The index is the team's size, 3, not the tapped slot 7: a new card joins directly behind the
    // last one and leaves no gap.
    EXPECT_EQ(team()->getReplaceIndex(), 3);
    // No card stands in an empty slot, so there is nothing to replace and nothing chosen
    // beforehand.
    EXPECT_EQ(team()->getReplaceCard(), nullptr);
    EXPECT_EQ(team()->getChooseCard(), nullptr);
}

TEST_F(ArenaSignUpTest, SignedUpOutsideTheChangeStageATapOpensNothing)
{
    ASSERT_NO_FATAL_FAILURE(enter(eng::test::arenaCards(3, kThreeStars)));
    setArena(true, 6, 1);
    setTeam({"pc-1"});
    ArenaSignUpLayer* screen = openSignUp();
    ASSERT_NE(screen, nullptr);
    // Slot 0 does hold a card, so only the stage can be the reason that the tap opens nothing.
    stepFrames(game.harness().tap(slotCentre(screen->getCardGroupNode(), 0)));
    EXPECT_EQ(screen->getLayerName(), nullptr);
    // The replace flag must stay unset as well; otherwise the next visit to the team screen would
    // find a slot marked.
    EXPECT_EQ(team()->getIsReplace(), 0);
}

TEST_F(ArenaSignUpTest, ATeamOfTwelveFromTheServerShowsItsFirstTenAndKeepsAll)
{
    ASSERT_NO_FATAL_FAILURE(enter(eng::test::arenaCards(12, kThreeStars)));
    Body answer;
    // The 16-bit 12 is the number of card ids that follow and has to match the loop below.
    answer.i32(1).i32(2).i32(3).i32(4).u8(1).u8(1).i16(12);
    for (int k = 1; k <= 12; ++k) answer.str("pc-" + std::to_string(k));
    EXPECT_NE(game.ask(kCmdArenaSignUpView, answer, [] { ArenaModel::sharedArenaModel()->arenaSignUpView(1); }),
              "<no answer>");
    // In stage 3 even a signed-up player may reorder the team, which the drag further down needs.
    arena()->setStage(3);
    ASSERT_EQ(team()->getCardList()->size(), 12u);
    ArenaSignUpLayer* screen = openSignUp();
    ASSERT_NE(screen, nullptr);
    eng::List* widgets = screen->getCardGroupNode()->getCardNodeList();
    // The strip has ten places, so only ten widgets are made; the team in the model keeps its
    // twelve cards.
    ASSERT_EQ(widgets->size(), 10u);
    for (std::size_t k = 0; k < 10; ++k) {
        EXPECT_EQ(widgets->at<CardNode>(k)->getCard(), card("pc-" + std::to_string(k + 1))) << k;
    }
    // A drag past the tenth slot ends in the tenth; the two cards beyond it
    // stay where they were.
    ArenaCardGroupNode* strip = screen->getCardGroupNode();
    // The card goes from the first place to the tenth, the last one on view.
    stepFrames(game.harness().drag(slotCentre(strip, 0), slotCentre(strip, 9), 4));
    // "pc-1" lands at index 9, directly before "pc-11", and not at the end of the whole list.
    // Cards 2 … 10 each move up by one place.
    const std::vector<std::string> expected = {"pc-2", "pc-3", "pc-4",  "pc-5", "pc-6",  "pc-7",
                                               "pc-8", "pc-9", "pc-10", "pc-1", "pc-11", "pc-12"};
    EXPECT_EQ(teamIds(), expected);
}

}  // namespace
