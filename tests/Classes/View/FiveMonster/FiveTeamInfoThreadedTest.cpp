// The tournament's team-info popup, player popup and applications screen in
// a session logged in against the fake game server: the popup the team
// answers open through the scene hook, its apply and vote modes, the
// leave, kick and decide rules of the player popup with their answers, and
// the applications list the decisions shorten.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/BaseLayer.h"
#include "View/Card/CardHeadNode.h"
#include "View/FiveMonster/FiveMonsterApplyLayer.h"
#include "View/FiveMonster/FiveMonsterInfoNode.h"
#include "View/FiveMonster/FiveMonsterMainLayer.h"
#include "View/FiveMonster/FiveMonsterPCLNode.h"
#include "View/FiveMonster/FiveMonsterTeamInfoLayer.h"
#include "View/Social/SocialFriendUnitNode.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/ConfigDataModel.h"
#include "models/Five/FiveTeam.h"
#include "models/Five/Fives.h"
#include "models/FiveMonsterModel.h"
#include "models/ModelPosts.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "support/game/PkRecords.h"
#include "support/game/Records.h"

namespace {

using eng::test::Body;
using eng::test::listOf;
using eng::test::mainScene;

// Doubles as the player's own role id: it opens the bodies of the apply, vote, leave, kick and
// decide requests, and naming it as leader in answer 652 makes the session lead its team.
constexpr char kSelf[] = "p-1";
constexpr char kTeamKey[] = "other-team-key-731";
constexpr int kTeamId = 31;

FiveMonsterModel* five()
{
    return FiveMonsterModel::sharedFiveMonsterModel();
}

std::string configText(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getText(key);
}

// Alert texts need two lookups: the key first becomes a text through configText, and that text
// then goes through getAlertInfo. Comparing an alert with configText alone would skip the second
// step.
std::string alertInfo(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getAlertInfo(configText(key));
}

// The order of the fields is the wire order of one member record, so it must change together with
// the parser. memberRow("a", 2, 6) gives the name "Member a", level 33, encouragement 6 and the
// cards "a-card-1" and "a-card-2"; the popups then show "(+6)" and "33".
std::string memberRow(const std::string& id, int cards, int encourage = 4)
{
    std::vector<std::string> rows;
    for (int n = 1; n <= cards; ++n) {
        eng::test::CardRow card;
        card.playerCardId = id + "-card-" + std::to_string(n);
        rows.push_back(eng::test::cardRecord(card));
    }
    return Body().str(id).i32(7).u8(1).str("Member " + id).i32(33).i32(encourage).raw(listOf(rows));
}

// Keeps the list's order, so comparing the result with a vector checks the order as well as the
// membership. The cast is unchecked: pass only lists that hold Fives objects.
std::vector<std::string> memberIds(eng::List* list)
{
    std::vector<std::string> ids;
    for (eng::Object* object : *list) ids.push_back(static_cast<Fives*>(object)->getRoleID()->str());
    return ids;
}

// Looks at direct children only and returns the first match. With two popups of one type on the
// scene it could hand back the older one, so tests close a popup before they open the next.
template <class T>
T* popupOnMainScene()
{
    for (eng::Node* child : mainScene()->children()) {
        if (auto* popup = dynamic_cast<T*>(child)) return popup;
    }
    return nullptr;
}

// Children of other types are passed over, so a slot may hold other nodes without changing the
// count.
std::size_t headsIn(eng::Node* slot)
{
    std::size_t heads = 0;
    for (eng::Node* child : slot->children()) heads += dynamic_cast<CardHeadNode*>(child) != nullptr ? 1 : 0;
    return heads;
}

// Kept apart from ::testing::Test so that the plain and the parameterized test classes can both
// mix it in; TestWithParam already derives from Test, and a second Test base would clash.
class FiveTeamInfoFixture {
protected:
    // Returns void because the ASSERT macros need it. A failure here leaves only this function,
    // which is why each SetUp wraps the call in ASSERT_NO_FATAL_FAILURE; a fatal failure in SetUp
    // keeps the test body from running.
    void enter()
    {
        ASSERT_TRUE(game.enterGame());
        game.harness().advance(0.5);
        // The result is dropped on purpose: the call reaches the shared model before any test
        // pushes an answer.
        five();
    }
    // Needs no request beforehand, so a test can also deliver an answer that nothing asked for and
    // check that it is ignored. The result tells of the delivery, not of whether the game accepted
    // the content.
    [[nodiscard]] bool answer(short command, const std::string& body)
    {
        game.server().push(command, body);
        return game.deliver();
    }
    /// The team answer (670, or 671 from a round view) for a team of
    /// `members`; the popup it opens, after its opening.
    FiveMonsterTeamInfoLayer* openTeam(const std::vector<std::string>& members, short command = kCmdFiveTeamInfo)
    {
        // The current team has to be in the model before the answer is delivered, since without
        // one no popup opens. Its id 31 is what the popup shows and what the requests carry; the
        // key is planted so that a test can search the log and the label for it.
        FiveTeam* team = FiveTeam::create();
        team->setId(kTeamId);
        team->setKey(eng::Text::create(kTeamKey));
        five()->setCurTeam(team);
        // A leading byte of 1 marks success; 0 or a missing byte opens nothing. A failed delivery
        // returns null just as a popup that did not open does, so callers need a single null
        // check.
        if (!answer(command, Body().u8(1).i32(0).raw(listOf(members)))) return nullptr;
        game.harness().advance(0.2);
        return popupOnMainScene<FiveMonsterTeamInfoLayer>();
    }
    /// My team from answer 652: led by `leader`, with `members`.
    void haveTeam(const std::string& leader, const std::vector<std::string>& members, bool signedUp = false)
    {
        // The ids that matter later are 44 and "k44": getTeamID gives 44 until a leave is
        // accepted, then 0. The first byte is the signed-up flag, which blocks a kick in the exit
        // tests.
        ASSERT_TRUE(answer(kCmdFiveApplyView, Body()
                                                  .u8(signedUp ? 1 : 0)
                                                  .i32(0)
                                                  .i32(0)
                                                  .raw(listOf(std::vector<std::string>{}))
                                                  .i32(44)
                                                  .str("k44")
                                                  .str(leader)
                                                  .raw(listOf(members))));
    }
    // Hands back the model's own object and not a copy, so a test can compare it by pointer with
    // the member a popup holds. An id outside the team gives null.
    Fives* mate(const std::string& id) const
    {
        for (eng::Object* object : *five()->getTeamMate()) {
            auto* member = static_cast<Fives*>(object);
            if (member->getRoleID()->str() == id) return member;
        }
        return nullptr;
    }
    // Flushing first matters for the zero cases: a request still waiting in the queue would
    // otherwise be missed, and "nothing was sent" would pass wrongly.
    std::size_t sent(short command)
    {
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(command).size();
    }
    std::string lastBody(short command) const
    {
        const auto requests = game.requestsOf(command);
        return requests.empty() ? std::string("<none>") : requests.back().body;
    }
    AlertBoxLayer* alert() const
    {
        return dynamic_cast<AlertBoxLayer*>(mainScene()->childByTag(BaseController::kAlertTag));
    }
    std::string alertText() const { return alert() != nullptr ? alert()->infoText() : "<no alert>"; }
    void closeAlert()
    {
        if (alert() != nullptr) mainScene()->removeByTag(BaseController::kAlertTag);
    }
    // `from` is a position taken with postCount() just before the step under test, so earlier
    // posts of the same name are left out. With from at 12 and 15 posts in all, entries 12, 13 and
    // 14 are examined.
    std::size_t postsOf(const std::string& name, std::size_t from)
    {
        std::size_t n = 0;
        const auto& posts = game.harness().posts();
        for (std::size_t k = from; k < posts.size(); ++k)
            if (posts[k].name == name) ++n;
        return n;
    }
    std::size_t postCount() { return game.harness().posts().size(); }

    eng::test::GameSession game;
};

class FiveTeamInfo : public FiveTeamInfoFixture, public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

// --- the team-info popup ---------------------------------------------------

TEST_F(FiveTeamInfo, TheTeamAnswerOpensThePopupThroughTheHookWithItsMembers)
{
    ASSERT_TRUE(answer(kCmdFiveTeamInfo, Body().u8(1).i32(0).raw(listOf({memberRow("x", 0)}))));
    EXPECT_EQ(popupOnMainScene<FiveMonsterTeamInfoLayer>(), nullptr) << "no current team: nothing opens";

    // Marks where the log stands before the popup opens, so the search for the key below covers
    // just the lines written from here on.
    const std::size_t logged = eng::Log::shared().lines().size();
    // The card counts 2, 7 and 0 give a partly filled row, a full row and an empty one. Three
    // members also leave the last two of the five slots hidden.
    FiveMonsterTeamInfoLayer* popup = openTeam({memberRow("a", 2, 6), memberRow("b", 7), memberRow("c", 0)});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->zOrder(), FiveMonsterTeamInfoLayer::kZ);
    EXPECT_EQ(popup->touchPriority(), FiveMonsterTeamInfoLayer::kTouchPriority);
    EXPECT_EQ(popup->_alertMenu1->priority(), FiveMonsterTeamInfoLayer::kMenuPriority);
    EXPECT_EQ(popup->_mask->opacity(), 160);
    EXPECT_FLOAT_EQ(popup->_mainNode->scale(), 1.0f);
    EXPECT_EQ(popup->_idLabel->text(), std::to_string(kTeamId));
    for (int k = 0; k < FiveMonsterTeamInfoLayer::kSlots; ++k)
        EXPECT_EQ(popup->_tbg[k]->isVisible(), k < 3) << "slot " << k + 1;

    auto* first = dynamic_cast<FiveMonsterPCLNode*>(popup->_node[0]->children().front());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->_nameLabel->text(), "Member a");
    EXPECT_EQ(first->_addLabel->text(), "(+6)");
    // Two cards fill slots 0 and 1, so index 2 is the first slot that has to stay empty.
    EXPECT_EQ(headsIn(first->_node[0]), 1u);
    EXPECT_EQ(headsIn(first->_node[2]), 0u);
    auto* second = dynamic_cast<FiveMonsterPCLNode*>(popup->_node[1]->children().front());
    ASSERT_NE(second, nullptr);
    // Seven cards must put exactly one head in each slot of the row, with none doubled up.
    for (int k = 0; k < FiveMonsterPCLNode::kSlots; ++k) EXPECT_EQ(headsIn(second->_node[k]), 1u) << k;
    EXPECT_TRUE(popup->_node[3]->children().empty());

    // Another team's join key is neither shown nor logged.
    const auto lines = eng::Log::shared().lines();
    for (std::size_t k = logged; k < lines.size(); ++k)
        EXPECT_EQ(lines[k].message.find(kTeamKey), std::string::npos) << lines[k].message;
    EXPECT_EQ(popup->_leftInfoLabel->text().find(kTeamKey), std::string::npos);

    // Closing takes time to play out, so the popup is looked for only after the clock has moved
    // on.
    popup->onClickCancel(nullptr);
    game.harness().advance(0.2);
    EXPECT_EQ(popupOnMainScene<FiveMonsterTeamInfoLayer>(), nullptr);
}

TEST_F(FiveTeamInfo, MembersPastTheFifthAreNotShown)
{
    std::vector<std::string> members;
    // Six members meet five slots: "m-1" to "m-5" land in slots 0 to 4 in the order of the answer,
    // and "m-6" is dropped without an error.
    for (int k = 1; k <= 6; ++k) members.push_back(memberRow("m-" + std::to_string(k), 0));
    FiveMonsterTeamInfoLayer* popup = openTeam(members);
    ASSERT_NE(popup, nullptr);
    for (int k = 0; k < FiveMonsterTeamInfoLayer::kSlots; ++k) {
        ASSERT_EQ(popup->_node[k]->children().size(), 1u) << "slot " << k + 1;
        auto* row = dynamic_cast<FiveMonsterPCLNode*>(popup->_node[k]->children().front());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->_nameLabel->text(), "Member m-" + std::to_string(k + 1));
        EXPECT_TRUE(popup->_tbg[k]->isVisible());
    }
}

TEST_F(FiveTeamInfo, ARefusedTeamAnswerOpensNothing)
{
    // With a current team set, its absence cannot be the reason why nothing opens; what remains is
    // the refusal byte in the first answer and the empty body, cut before its result byte, in the
    // second.
    five()->setCurTeam(FiveTeam::create());
    ASSERT_TRUE(answer(kCmdFiveSupportTeamInfo, Body().u8(0)));
    ASSERT_TRUE(answer(kCmdFiveTeamInfo, Body()));
    EXPECT_EQ(popupOnMainScene<FiveMonsterTeamInfoLayer>(), nullptr);
}

// `modelMode` is what the model holds when the answer arrives and `mode` is what the popup must
// take from it. `voted` is the model's support flag, and `request` names the one command the left
// button may send.
struct ModeRow {
    std::string name;
    short answerCommand;
    int modelMode;
    bool voted;
    int mode;
    const char* caption;  // a text key, or null for the layout's caption
    bool enabled;
    short request;
};

class FiveTeamInfoModes : public FiveTeamInfoFixture, public ::testing::TestWithParam<ModeRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(FiveTeamInfoModes, TheModeIsReadOnceAndPicksTheButtonsRequest)
{
    const ModeRow& row = GetParam();
    // Has to be set before the popup opens, because the popup takes the mode over while opening.
    five()->setTeamInfoMode(row.modelMode);
    five()->setHasSupport(row.voted);
    FiveMonsterTeamInfoLayer* popup = openTeam({memberRow("a", 0)}, row.answerCommand);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getMode(), row.mode);
    // Reading the mode puts the model back to normal, so a team opened later from the list does
    // not inherit the vote mode.
    EXPECT_EQ(five()->getTeamInfoMode(), FiveMonsterModel::kTeamInfoNormal);
    const std::string caption = row.caption != nullptr
                                    ? configText(row.caption)
                                    : ConfigDataModel::shareConfigDataModel()->getTextCcb("ccb_five_apply");
    EXPECT_EQ(popup->_leftInfoLabel->text(), caption);
    EXPECT_EQ(popup->_leftBtn->isEnabled(), row.enabled);

    // The handler is called directly and not through a touch, so the row with the disabled button
    // expects its request too. What holds back a second vote is the button's state, not this
    // handler.
    popup->onClickOK(nullptr);
    // Checking the other command as well proves that the mode picks one request and does not
    // merely add one.
    const short other = row.request == kCmdFiveApply ? kCmdFiveSupport : kCmdFiveApply;
    EXPECT_EQ(sent(row.request), 1u);
    EXPECT_EQ(sent(other), 0u);
    EXPECT_EQ(lastBody(row.request), Body().str(kSelf).i32(kTeamId).bytes());
}

// The second and fourth rows both have a vote cast, yet only the fourth expects a disabled button:
// the support flag counts in vote mode and is ignored in apply mode.
INSTANTIATE_TEST_SUITE_P(
    Modes, FiveTeamInfoModes,
    ::testing::Values(ModeRow{"fromTheTeamList", kCmdFiveTeamInfo, 1, false, 1, nullptr, true, kCmdFiveApply},
                      ModeRow{"normalAfterVoting", kCmdFiveTeamInfo, 1, true, 1, nullptr, true, kCmdFiveApply},
                      ModeRow{"fromARoundView", kCmdFiveSupportTeamInfo, 2, false, 2, "text_info_167", true,
                              kCmdFiveSupport},
                      ModeRow{"fromARoundViewAfterVoting", kCmdFiveSupportTeamInfo, 2, true, 2, "text_info_167", false,
                              kCmdFiveSupport}),
    eng::test::RowName());

TEST_F(FiveTeamInfo, AVoteKeepsThePopupAndTheNextRoundViewTeamStaysVoted)
{
    five()->setTeamInfoMode(FiveMonsterModel::kTeamInfoSupport);
    FiveMonsterTeamInfoLayer* popup = openTeam({memberRow("a", 0)}, kCmdFiveSupportTeamInfo);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(answer(kCmdFiveSupport, Body().u8(1)));
    EXPECT_FALSE(five()->getHasSupport()) << "an answer to no vote of this popup changes nothing";

    popup->onClickOK(nullptr);
    // The request has to be out before its answer is pushed; otherwise the answer would count as
    // one nobody asked for and be ignored, as the one above was.
    ASSERT_TRUE(game.waitForCommand(kCmdFiveSupport));
    ASSERT_TRUE(answer(kCmdFiveSupport, Body().u8(0)));
    EXPECT_FALSE(five()->getHasSupport());
    // A refused vote leaves the button usable, which is what allows the second try below.
    EXPECT_TRUE(popup->_leftBtn->isEnabled());
    EXPECT_EQ(alertText(), "<no alert>");

    popup->onClickOK(nullptr);
    // The 2 counts the vote requests of the whole session, so this waits for the second click's
    // request and is not satisfied by the first.
    ASSERT_TRUE(game.waitForCommand(kCmdFiveSupport, 2));
    ASSERT_TRUE(answer(kCmdFiveSupport, Body().u8(1)));
    EXPECT_TRUE(five()->getHasSupport());
    EXPECT_FALSE(popup->_leftBtn->isEnabled());
    EXPECT_EQ(alertText(), alertInfo("alert_info_117"));
    game.harness().advance(0.2);
    EXPECT_EQ(popupOnMainScene<FiveMonsterTeamInfoLayer>(), popup);
    closeAlert();
    // A vote, unlike an accepted application, leaves the popup open. It must be closed by hand
    // here, or the lookup in openTeam could return this one instead of the next.
    popup->onClickCancel(nullptr);
    game.harness().advance(0.2);

    // Needed again because the first popup set the mode back to normal when it read it.
    five()->setTeamInfoMode(FiveMonsterModel::kTeamInfoSupport);
    FiveMonsterTeamInfoLayer* next = openTeam({memberRow("b", 0)}, kCmdFiveSupportTeamInfo);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->_leftBtn->isEnabled());
    next->onClickCancel(nullptr);
    game.harness().advance(0.2);

    // No mode is set this time: the reset by the previous popup must be enough to give apply mode,
    // and the vote still on record must not disable the button.
    FiveMonsterTeamInfoLayer* fromList = openTeam({memberRow("c", 0)});
    ASSERT_NE(fromList, nullptr);
    EXPECT_EQ(fromList->getMode(), FiveMonsterTeamInfoLayer::kModeApply);
    EXPECT_TRUE(fromList->_leftBtn->isEnabled());
}

TEST_F(FiveTeamInfo, AnAcceptedApplicationAlertsAndCloses)
{
    FiveMonsterTeamInfoLayer* popup = openTeam({memberRow("a", 0)});
    ASSERT_NE(popup, nullptr);
    popup->onClickOK(nullptr);
    ASSERT_TRUE(game.waitForCommand(kCmdFiveApply));
    ASSERT_TRUE(answer(kCmdFiveApply, Body()));  // cut: no result byte
    // Neither the cut answer nor this refusal may close the popup or raise an alert, so the player
    // can apply again from the same popup.
    ASSERT_TRUE(answer(kCmdFiveApply, Body().u8(0)));
    game.harness().advance(0.2);
    EXPECT_EQ(popupOnMainScene<FiveMonsterTeamInfoLayer>(), popup);
    EXPECT_EQ(alertText(), "<no alert>");

    popup->onClickOK(nullptr);
    ASSERT_TRUE(game.waitForCommand(kCmdFiveApply, 2));
    ASSERT_TRUE(answer(kCmdFiveApply, Body().u8(1)));
    EXPECT_EQ(alertText(), alertInfo("alert_info_111"));
    game.harness().advance(0.2);
    EXPECT_EQ(popupOnMainScene<FiveMonsterTeamInfoLayer>(), nullptr);
}

// --- the player popup ------------------------------------------------------

struct LookRow {
    std::string name;
    // The viewer is kSelf in each row. `leader` is the id the team answer names, and `shown` is
    // the member whose popup is opened.
    std::string leader;
    std::string shown;
    bool enabled;
    const char* caption;
};

class FiveMemberLooks : public FiveTeamInfoFixture, public ::testing::TestWithParam<LookRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(FiveMemberLooks, TheExitButtonFollowsWhoLooksAtWhom)
{
    const LookRow& row = GetParam();
    // Card counts of 7, 1 and 0 make the number of heads tell which member the popup is showing.
    ASSERT_NO_FATAL_FAILURE(haveTeam(row.leader, {memberRow(kSelf, 7), memberRow("m-2", 1), memberRow("p-9", 0)}));
    FiveMonsterInfoNode* popup = FiveMonsterInfoNode::openForMember(mate(row.shown));
    ASSERT_NE(popup, nullptr);
    game.harness().advance(0.2);
    EXPECT_EQ(popup->zOrder(), FiveMonsterInfoNode::kZ);
    EXPECT_EQ(popup->touchPriority(), FiveMonsterInfoNode::kTouchPriority);
    EXPECT_EQ(popup->_alertMenu1->priority(), FiveMonsterInfoNode::kMenuPriority);
    EXPECT_EQ(popup->_mask->opacity(), 160);
    EXPECT_EQ(popup->getCurFives(), mate(row.shown));
    EXPECT_EQ(popup->_nameLabel->text(), "Member " + row.shown);
    EXPECT_EQ(popup->_levelLabel->text(), "33");
    EXPECT_EQ(popup->_exitBtn->isEnabled(), row.enabled);
    EXPECT_EQ(popup->_leftText->text(), configText(row.caption));
    EXPECT_TRUE(popup->_menuNode1->isVisible());
    EXPECT_FALSE(popup->_menuNode2->isVisible());
    // The popup has room for five heads, so kSelf's seven cards are cut to 5; "m-2" shows its 1
    // and "p-9" none.
    const std::size_t heads = row.shown == kSelf ? 5 : (row.shown == "m-2" ? 1 : 0);
    std::size_t shownHeads = 0;
    for (eng::Node* slot : popup->_pos) shownHeads += headsIn(slot);
    EXPECT_EQ(shownHeads, heads);
}

// The button is live when players look at themselves or when the leader looks at someone else.
// Caption text_info_161 belongs to that second case alone; a disabled button keeps text_info_162.
INSTANTIATE_TEST_SUITE_P(Looks, FiveMemberLooks,
                         ::testing::Values(LookRow{"meAsAMember", "p-9", kSelf, true, "text_info_162"},
                                           LookRow{"meAsTheLeader", kSelf, kSelf, true, "text_info_162"},
                                           LookRow{"theLeaderAtAnother", kSelf, "m-2", true, "text_info_161"},
                                           LookRow{"aMemberAtAnother", "p-9", "m-2", false, "text_info_162"},
                                           LookRow{"aMemberAtTheLeader", "p-9", "p-9", false, "text_info_162"}),
                         eng::test::RowName());

// A row expects a request with its exact body, or an alert, or neither of them; no row expects
// both.
struct ExitRow {
    std::string name;
    std::string leader;
    std::vector<std::string> members;
    std::string shown;
    bool signedUp;
    short request;      // 0: nothing is sent
    const char* alert;  // null: no alert
    std::string body;
};

class FiveMemberExit : public FiveTeamInfoFixture, public ::testing::TestWithParam<ExitRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(FiveMemberExit, TheExitButtonLeavesKicksOrRefuses)
{
    const ExitRow& row = GetParam();
    std::vector<std::string> members;
    for (const std::string& id : row.members) members.push_back(memberRow(id, 0));
    ASSERT_NO_FATAL_FAILURE(haveTeam(row.leader, members, row.signedUp));
    FiveMonsterInfoNode* popup = FiveMonsterInfoNode::openForMember(mate(row.shown));
    ASSERT_NE(popup, nullptr);
    // Calling the handler directly goes round the disabled button of a member looking at another,
    // so the "memberAtAnother" row shows that the handler itself also declines, without an alert.
    popup->onClickOK(nullptr);
    // Both commands are counted for each row, so a kick that also sent a leave would fail, and so
    // would the reverse.
    EXPECT_EQ(sent(kCmdFiveLeave), row.request == kCmdFiveLeave ? 1u : 0u);
    EXPECT_EQ(sent(kCmdFiveKick), row.request == kCmdFiveKick ? 1u : 0u);
    if (row.request != 0) EXPECT_EQ(lastBody(row.request), row.body);
    EXPECT_EQ(alertText(), row.alert != nullptr ? alertInfo(row.alert) : std::string("<no alert>"));
}

// Two pairs of rows differ in one thing each. "signedUpTeam" and "leaderKicks" differ in the
// signed-up flag, which turns the kick into alert 116; "leaderWithMembers" and "leaderAlone"
// differ in the extra member "m-2", which turns the leave into alert 109.
INSTANTIATE_TEST_SUITE_P(
    Exits, FiveMemberExit,
    ::testing::Values(
        ExitRow{"signedUpTeam", kSelf, {kSelf, "m-2"}, "m-2", true, 0, "alert_info_116", ""},
        ExitRow{"leaderWithMembers", kSelf, {kSelf, "m-2"}, kSelf, false, 0, "alert_info_109", ""},
        ExitRow{"leaderAlone", kSelf, {kSelf}, kSelf, false, kCmdFiveLeave, nullptr, Body().str(kSelf).bytes()},
        ExitRow{"leaderKicks",
                kSelf,
                {kSelf, "m-2"},
                "m-2",
                false,
                kCmdFiveKick,
                nullptr,
                Body().str(kSelf).str("m-2").bytes()},
        ExitRow{"memberLeaves", "p-9", {"p-9", kSelf}, kSelf, false, kCmdFiveLeave, nullptr, Body().str(kSelf).bytes()},
        ExitRow{"memberAtAnother", "p-9", {"p-9", kSelf}, "p-9", false, 0, nullptr, ""}),
    eng::test::RowName());

TEST_F(FiveTeamInfo, ALeaderAloneLeavesAndLeadsNoTeamAfter)
{
    ASSERT_NO_FATAL_FAILURE(haveTeam(kSelf, {memberRow(kSelf, 0)}));
    FiveMonsterInfoNode* popup = FiveMonsterInfoNode::openForMember(mate(kSelf));
    ASSERT_NE(popup, nullptr);
    // No leave has been requested yet, so even a success byte must leave team 44 in place.
    ASSERT_TRUE(answer(kCmdFiveLeave, Body().u8(1)));
    EXPECT_EQ(five()->getTeamID(), 44) << "an answer to no leave of this popup changes nothing";

    popup->onClickOK(nullptr);
    ASSERT_TRUE(game.waitForCommand(kCmdFiveLeave));
    ASSERT_TRUE(answer(kCmdFiveLeave, Body().u8(0)));
    EXPECT_EQ(five()->getTeamID(), 44);
    EXPECT_EQ(five()->getTeamMate()->size(), 1u);
    EXPECT_TRUE(five()->isLeader());

    popup->onClickOK(nullptr);
    ASSERT_TRUE(game.waitForCommand(kCmdFiveLeave, 2));
    // Taken after the request and right before the answer, so only posts caused by the answer are
    // counted.
    const std::size_t from = postCount();
    ASSERT_TRUE(answer(kCmdFiveLeave, Body().u8(1)));
    EXPECT_EQ(five()->getTeamID(), 0);
    EXPECT_EQ(five()->getTeamKey()->str(), "");
    EXPECT_EQ(five()->getLeaderId()->str(), "");
    EXPECT_FALSE(five()->isLeader()) << "a role that left leads no team";
    EXPECT_TRUE(five()->getTeamMate()->empty());
    // Checked before the clock moves on: the popup must let go of the member as soon as the team
    // list is emptied, and the popup itself is gone after the advance below.
    EXPECT_EQ(popup->getCurFives(), nullptr);
    EXPECT_EQ(postsOf(kPostFiveTeamLeft, from), 1u);
    game.harness().advance(0.2);
    EXPECT_EQ(popupOnMainScene<FiveMonsterInfoNode>(), nullptr);
}

TEST_F(FiveTeamInfo, AKickRemovesTheShownMember)
{
    ASSERT_NO_FATAL_FAILURE(haveTeam(kSelf, {memberRow(kSelf, 0), memberRow("m-2", 0), memberRow("m-3", 0)}));
    FiveMonsterInfoNode* popup = FiveMonsterInfoNode::openForMember(mate("m-3"));
    ASSERT_NE(popup, nullptr);
    popup->onClickOK(nullptr);
    ASSERT_TRUE(game.waitForCommand(kCmdFiveKick));
    // A refused kick keeps all three members and the popup, so the same popup can ask again.
    ASSERT_TRUE(answer(kCmdFiveKick, Body().u8(0)));
    EXPECT_EQ(five()->getTeamMate()->size(), 3u);

    popup->onClickOK(nullptr);
    ASSERT_TRUE(game.waitForCommand(kCmdFiveKick, 2));
    const std::size_t from = postCount();
    ASSERT_TRUE(answer(kCmdFiveKick, Body().u8(1)));
    // The exact list shows that the member on view was removed, not the first or a neighbour, and
    // that the others kept their order.
    EXPECT_EQ(memberIds(five()->getTeamMate()), (std::vector<std::string>{kSelf, "m-2"}));
    EXPECT_EQ(postsOf(kPostFiveMemberKicked, from), 1u);
    game.harness().advance(0.2);
    EXPECT_EQ(popupOnMainScene<FiveMonsterInfoNode>(), nullptr);
}

// --- the applications screen -----------------------------------------------

class FiveApplications : public FiveTeamInfo {
protected:
    // Walks the way a player would: the team answer leads to the tournament screen, the list
    // answer fills the model, and only then does the layer change, so the table finds its two
    // applicants on opening. A failed delivery or a screen that does not arrive gives null.
    FiveMonsterApplyLayer* open(const std::string& leader)
    {
        haveTeam(leader, {memberRow(leader, 0)});
        // The team's answer on the hub opens the tournament's entry screen.
        if (eng::test::arriveAt<FiveMonsterMainLayer>(game.harness(), "the tournament") == nullptr) return nullptr;
        if (!answer(kCmdFiveApplyList, listOf({memberRow("a-1", 2), memberRow("a-2", 0)}))) return nullptr;
        auto* screen = dynamic_cast<BaseLayer*>(mainScene()->getCurLayer());
        if (screen == nullptr) return nullptr;
        screen->changeLayerWithAction("FiveMonsterApplyLayer", "fiveMonsterApplyLayer.ccbi");
        return eng::test::arriveAt<FiveMonsterApplyLayer>(game.harness(), "the applications screen");
    }
    // Calls the table's touch callback directly, with a cell from visibleCell(), so the row at
    // `index` has to be on view. Null means that no popup opened.
    FiveMonsterInfoNode* touchRow(FiveMonsterApplyLayer* screen, int index)
    {
        screen->tableCellTouched(screen->table(), screen->table()->visibleCell(index));
        game.harness().advance(0.2);
        return popupOnMainScene<FiveMonsterInfoNode>();
    }
};

TEST_F(FiveApplications, RowsShowTheApplicantsAndATouchOpensTheirPopup)
{
    FiveMonsterApplyLayer* screen = open(kSelf);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(mainScene()->getTitleLayer()->_titleLabel->text(), configText("title_five_9"));
    EXPECT_EQ(screen->table()->tag(), 195);
    ASSERT_EQ(screen->numberOfCellsInTableView(screen->table()), 2);
    eng::TableCell* cell = screen->table()->visibleCell(0);
    ASSERT_NE(cell, nullptr);
    // The row node is found by its tag inside the cell, so 123 has to match the tag the screen
    // gives it.
    auto* row = dynamic_cast<SocialFriendUnitNode*>(cell->childByTag(123));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getNameLabel()->text(), "Member a-1");
    EXPECT_EQ(row->getLvLabel()->text(), "Lv.33");
    EXPECT_FALSE(row->getTimeLabel()->isVisible());

    FiveMonsterInfoNode* popup = touchRow(screen, 0);
    ASSERT_NE(popup, nullptr);
    // An applicant is held in the model's getCurFive(), while the popup's own getCurFives() stays
    // null because that is for team members. The two menus follow the same split: the first for
    // members, the second for applicants.
    EXPECT_EQ(five()->getCurFive(), five()->getApplyList()->at<Fives>(0));
    EXPECT_EQ(popup->getCurFives(), nullptr);
    EXPECT_EQ(popup->_nameLabel->text(), "Member a-1");
    EXPECT_FALSE(popup->_menuNode1->isVisible());
    EXPECT_TRUE(popup->_menuNode2->isVisible());
    EXPECT_EQ(popup->_alertMenu2->priority(), FiveMonsterInfoNode::kMenuPriority);
}

TEST_F(FiveApplications, AcceptingMovesTheApplicantAndRefusingOnlyDropsIt)
{
    FiveMonsterApplyLayer* screen = open(kSelf);
    ASSERT_NE(screen, nullptr);
    FiveMonsterInfoNode* popup = touchRow(screen, 0);
    ASSERT_NE(popup, nullptr);
    popup->onClickIn(nullptr);
    ASSERT_TRUE(game.waitForCommand(kCmdFiveDecideApply));
    // The body carries the player, the applicant and the decision: 1 accepts and 0, as in the
    // later refusal, turns the applicant down.
    EXPECT_EQ(lastBody(kCmdFiveDecideApply), Body().str(kSelf).str("a-1").u8(1).bytes());
    ASSERT_TRUE(answer(kCmdFiveDecideApply, Body().u8(0)));
    EXPECT_EQ(memberIds(five()->getApplyList()), (std::vector<std::string>{"a-1", "a-2"}));
    // The refusal above already used up the one pending request, so this success answers nothing
    // and must not move "a-1" into the team.
    ASSERT_TRUE(answer(kCmdFiveDecideApply, Body().u8(1)));
    EXPECT_EQ(memberIds(five()->getApplyList()), (std::vector<std::string>{"a-1", "a-2"}))
        << "the refusal was this popup's answer";

    popup->onClickIn(nullptr);
    ASSERT_TRUE(game.waitForCommand(kCmdFiveDecideApply, 2));
    ASSERT_TRUE(answer(kCmdFiveDecideApply, Body().u8(1)));
    // An accepted applicant joins at the end of the team list and leaves the applications in the
    // same step, before the popup has closed; the table's row count follows at once, from 2 to 1.
    EXPECT_EQ(memberIds(five()->getTeamMate()), (std::vector<std::string>{kSelf, "a-1"}));
    EXPECT_EQ(memberIds(five()->getApplyList()), (std::vector<std::string>{"a-2"}));
    EXPECT_EQ(five()->getCurFive(), nullptr);
    EXPECT_EQ(popup->getOperation(), FiveMonsterInfoNode::kAccept);
    EXPECT_EQ(screen->numberOfCellsInTableView(screen->table()), 1);
    game.harness().advance(0.2);
    EXPECT_EQ(popupOnMainScene<FiveMonsterInfoNode>(), nullptr);

    // With "a-1" gone, "a-2" has moved up to row 0.
    popup = touchRow(screen, 0);
    ASSERT_NE(popup, nullptr);
    popup->onClickOut(nullptr);
    ASSERT_TRUE(game.waitForCommand(kCmdFiveDecideApply, 3));
    EXPECT_EQ(lastBody(kCmdFiveDecideApply), Body().str(kSelf).str("a-2").u8(0).bytes());
    // Here the 1 means that the server took the decision, not that the applicant got in. What was
    // decided comes from the button pressed, so "a-2" leaves the list and the team stays as it
    // was.
    ASSERT_TRUE(answer(kCmdFiveDecideApply, Body().u8(1)));
    EXPECT_EQ(memberIds(five()->getTeamMate()), (std::vector<std::string>{kSelf, "a-1"}));
    EXPECT_TRUE(five()->getApplyList()->empty());
    EXPECT_EQ(screen->numberOfCellsInTableView(screen->table()), 0);
}

TEST_F(FiveApplications, ApplicationsAreOffForANonLeader)
{
    // With "p-9" as leader the player is an ordinary viewer: the screen still opens and its rows
    // still answer a touch, but neither decision may be sent.
    FiveMonsterApplyLayer* screen = open("p-9");
    ASSERT_NE(screen, nullptr);
    FiveMonsterInfoNode* popup = touchRow(screen, 1);
    ASSERT_NE(popup, nullptr);
    // Both handlers are run before the count, so one zero covers accepting and refusing alike, and
    // cancelling must still close the popup afterwards.
    popup->onClickIn(nullptr);
    popup->onClickOut(nullptr);
    EXPECT_EQ(sent(kCmdFiveDecideApply), 0u);
    EXPECT_EQ(memberIds(five()->getApplyList()), (std::vector<std::string>{"a-1", "a-2"}));
    popup->onClickCancel(nullptr);
    game.harness().advance(0.2);
    EXPECT_EQ(popupOnMainScene<FiveMonsterInfoNode>(), nullptr);
}

}  // namespace
