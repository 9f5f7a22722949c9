// The tournament road through the frame loop against the fake game server,
// as a player walks it: the daily-event button and the event hub, the
// tournament view the server pushes (650) and the entry screen, a worship
// (690), the team room (652), a card slot and the line-up choice saved
// (658), the team list (664), a keyed team created (666, then 652), the
// sign-up (660, push 661), the action (679) and the three round popups the
// pushes 680, 682 and 684 open (the second turned to its next page, a team
// of the third asked for (671) and voted for (686)), then back to the entry
// screen, the charm shop (696), a purchase (698, 9002) and the hub.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/FiveMonster/FiveMonsterChooseCardLayer.h"
#include "View/FiveMonster/FiveMonsterCreatLayer.h"
#include "View/FiveMonster/FiveMonsterMainLayer.h"
#include "View/FiveMonster/FiveMonsterReadyLayer.h"
#include "View/FiveMonster/FiveMonsterRound1Layer.h"
#include "View/FiveMonster/FiveMonsterRound2Layer.h"
#include "View/FiveMonster/FiveMonsterRound3Layer.h"
#include "View/FiveMonster/FiveMonsterShopLayer.h"
#include "View/FiveMonster/FiveMonsterTeamInfoLayer.h"
#include "View/FiveMonster/FiveMonsterTeamListLayer.h"
#include "View/Home/BottomBarLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "View/TitleLayer.h"
#include "View/WorldBoss/EventListLayer.h"
#include "engine/core/List.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/MenuItem.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/Five/FiveTeam.h"
#include "models/Five/Fives.h"
#include "models/FiveMonsterModel.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Shop/MysteryShopItem.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "support/Layouts.h"
#include "support/Png.h"
#include "support/StepUntil.h"
#include "support/Widgets.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "support/game/PkRecords.h"
#include "support/game/Records.h"
#include "util/Pagination.h"

namespace {

using eng::test::Body;
using eng::test::listOf;

// A card of three stars: the line-up takes it.
constexpr int kThreeStars = 1014;
// One more than the five cards the test picks for the line-up, so the chooser still holds an
// unpicked candidate.
constexpr int kCards = 6;
// The id the create answer hands out; teamView() and round1() repeat it, and the sign-up request
// must send it back.
constexpr int kTeam = 77;
// Differs from the "77" the test types when it creates the team, so finding this text in the room
// proves that the label shows the server's key and not the typed one.
constexpr const char* kKey = "k77";
// Heads of the knockout's teams: 100 + the team's id.
constexpr int kFirstPicture = 100;
// The second round's teams: four groups of four.
constexpr int kRound2Teams = 32;

FiveMonsterModel* five()
{
    return FiveMonsterModel::sharedFiveMonsterModel();
}

std::string configText(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getText(key);
}

// Two lookups: the text configured under the key is itself passed to getAlertInfo(), and confirm()
// compares the alert with that result.
std::string alertInfo(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getAlertInfo(configText(key));
}

/// Push 650: two featured players whose worship is open, the sign-up phase.
std::string tournamentView(int now)
{
    // The last field lies a minute in the past, and the worship button is expected enabled; the
    // worship answer later carries now + 600, after which the button must be disabled.
    auto featured = [now](const std::string& id, const std::string& name, int cnt) {
        return Body().str(id).i32(12).u8(2).str(name).i32(40).i32(cnt).i32(now - 60);
    };
    // The body carries no field names, so the order and width of the values must match what the
    // client reads. The 40 and 50 near the end are the charm and highest charm the entry screen is
    // expected to show.
    return Body()
        .raw(listOf({featured("f-1", "Guan Yu", 3), featured("f-2", "Zhang Fei", 2)}))
        .i32(15)
        .i32(now + 3600)
        .i32(2)
        .u8(0)
        .i32(40)
        .i32(50)
        .i32(2);
}

// Shared by the bodies of 652, 680 and 671. An empty `cards` still goes through listOf() instead
// of being left out, so the row keeps the same fields.
std::string memberRow(const std::string& id, const std::string& name, int encourage,
                      const std::vector<std::string>& cards)
{
    std::vector<std::string> rows;
    for (const std::string& card : cards) {
        // Only the two ids are set; the other fields keep the defaults of CardRow.
        eng::test::CardRow row;
        row.playerCardId = card;
        row.cardId = kThreeStars;
        rows.push_back(eng::test::cardRecord(row));
    }
    return Body().str(id).i32(7).u8(1).str(name).i32(30).i32(encourage).raw(listOf(rows));
}

/// Answer 652: the line-up `cards`, then the team `team` (0: none) led by
/// the role with the role alone in it.
std::string teamView(const std::vector<std::string>& cards, int team, const std::string& key)
{
    // The line-up is built whether or not there is a team, since a role can save its cards before
    // joining one.
    std::vector<std::string> lineUp;
    for (const std::string& card : cards) {
        eng::test::CardRow row;
        row.playerCardId = card;
        row.cardId = kThreeStars;
        lineUp.push_back(eng::test::cardRecord(row));
    }
    std::vector<std::string> members;
    // The single member carries the same cards as the line-up, and the leader id below names the
    // same role. Without a team both the member list and the leader id are empty, which is how the
    // room's first visit is scripted.
    if (team != 0) members.push_back(memberRow("p-1", "Me", 0, cards));
    return Body()
        .u8(0)
        .i32(0)
        .i32(0)
        .raw(listOf(lineUp))
        .i32(team)
        .str(key)
        .str(team != 0 ? "p-1" : "")
        .raw(listOf(members));
}

/// Answer 664: two teams without keys.
std::string teamList()
{
    auto team = [](int id, const std::string& name) {
        return Body().i32(id).str("about " + name).i32(3).str("").i32(9).u8(1).i32(20).str(name);
    };
    // These two rows are what getMaxTeamCnt() must return once the list has arrived.
    return listOf({team(11, "Tigers"), team(12, "Dragons")});
}

/// Push 680: my team 77 ranked 5th, one round under way, two winners.
std::string round1(int now)
{
    // The two times enclose `now`: begun 600 seconds ago, over in 3000, so the round counts as
    // under way for as long as the test runs.
    const std::string round = Body().i32(1).i32(2).i32(10).i32(41).i32(now - 600).i32(now + 3000);
    // The winners travel as two separate member lists. The test reads the first one back through
    // getFirstTeam() and expects w-1 alone, so a mix-up of the lists would show.
    return Body()
        .i32(kTeam)
        .i32(5)
        .raw(listOf({round}))
        .raw(listOf({memberRow("w-1", "Winner One", 1, {})}))
        .raw(listOf({memberRow("w-2", "Winner Two", 2, {})}));
}

/// Push 682: team 500 + k in group k / 4 with score 50 - k.
std::string round2()
{
    // Rows are sent lowest score first: k = 31 gives team 531 in group 7 with score 19, and k = 0
    // ends the list with team 500 in group 0 with score 50. The client therefore can't rely on the
    // arrival order being the ranking.
    std::vector<std::string> rows;
    for (int k = kRound2Teams - 1; k >= 0; --k)
        rows.push_back(Body()
                           .i32(500 + k)
                           .i32(k / 4)
                           .i32(50 - k)
                           .i32(k % 5 + 1)
                           .i32(kFirstPicture + k)
                           .u8(0)
                           .i32(9)
                           .str("Team " + std::to_string(k)));
    return Body().raw(listOf(rows)).u8(0);
}

/// Push 684: the knockout of teams 1 to 16; every attacker wins 2:1, the
/// final 3:0, so team 1 is the champion.
std::string round3()
{
    // The attacker wins each match, so the last field repeats `att`. Head pictures are 100 + id,
    // which SetUp() has written as files; team 9 uses 109.
    auto match = [](int att, int def, bool final) {
        return Body()
            .i32(3)
            .i32(att)
            .i32(kFirstPicture + att)
            .u8(1)
            .i32(20)
            .i32(final ? 3 : 2)
            .i32(def)
            .i32(kFirstPicture + def)
            .u8(2)
            .i32(21)
            .i32(final ? 0 : 1)
            .i32(att);
    };
    std::vector<int> teams;
    for (int id = 1; id <= 16; ++id) teams.push_back(id);
    std::vector<std::string> rows;
    // Each pass plays one stage and keeps the first of each pair, in order: 1 to 16, then the odd
    // ids, then 1, 5, 9, 13, then 1 and 9, then 1. That makes 8 + 4 + 2 + 1 = 15 matches, sent
    // from the first stage to the final.
    while (teams.size() > 1) {
        std::vector<int> winners;
        for (std::size_t k = 0; k + 1 < teams.size(); k += 2) {
            // Two teams remain only in the last pass, so the 3:0 score marks the final, 1 against
            // 9, and no other match.
            rows.push_back(match(teams[k], teams[k + 1], teams.size() == 2));
            winners.push_back(teams[k]);
        }
        teams = winners;
    }
    return Body().raw(listOf(rows)).u8(0);
}

/// Answer 696: an unlimited seal and a horse of which two are left.
std::string shopList()
{
    // Price and count drive the purchase at the end of the test: the horse costs 30 and has 2
    // left, so 70 charm must become 40 and the count 1.
    auto goods = [](int id, const std::string& name, int price, int cnt) {
        return Body().i32(id).str(name).str("about " + name).i32(price).u8(5).i32(0).str("shop_icon").u8(1).i32(cnt);
    };
    return listOf({goods(7, "Seal", 5, -1), goods(8, "Horse", 30, 2)});
}

// Role ids in list order. The list must not be null and must hold only Fives, as the cast is
// unchecked.
std::vector<std::string> memberIdsOf(const eng::List* members)
{
    std::vector<std::string> ids;
    for (eng::Object* member : *members) ids.push_back(static_cast<Fives*>(member)->getRoleID()->str());
    return ids;
}

// Looks only at the direct children of the running scene and returns the first of type T. Null
// means there is no such popup, which the test also uses to prove that one has closed; advance the
// clock first so that opening or closing has finished.
template <class T>
T* popup()
{
    eng::Scene* scene = eng::SceneRunner::shared().runningScene();
    if (scene == nullptr) return nullptr;
    for (eng::Node* child : scene->children()) {
        if (auto* found = dynamic_cast<T*>(child)) return found;
    }
    return nullptr;
}

// Two ways to make the server speak: answer() replies only after the client has asked, push()
// sends a message nobody asked for. Both deliver it before returning, so the test can check the
// screen and the models on the next line.
class TournamentRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<eng::test::CardRow> cards;
        for (int n = 1; n <= kCards; ++n) {
            eng::test::CardRow card;
            card.playerCardId = "pc-" + std::to_string(n);
            card.cardId = kThreeStars;
            cards.push_back(card);
        }
        ASSERT_TRUE(game.enterGame(eng::test::RoleRow(), cards));
        // The upper bound is inclusive, giving heads 100 to 132. This covers the 100 to 131 of
        // round2() and the 101 to 116 of round3().
        for (int p = kFirstPicture; p <= kFirstPicture + kRound2Teams; ++p)
            folder.writeFile(std::to_string(p) + "_head.png", eng::test::pngBytes(40, 40));
        folder.writeFile("cross.png", eng::test::pngBytes(16, 16));
        // The frame goes into a shared cache that outlives this fixture, so TearDown() has to take
        // it out again or later tests would still find it.
        eng::SpriteFrames::shared().add(eng::Frame::create("cross.png", eng::Rect(0, 0, 16, 16)),
                                        FiveMonsterRound3Layer::kCrossFrame);
        // The tournament's guide pages were read on an earlier day.
        for (int picture : {13, 14, 15}) GuideModel::sharedGuideModel()->setIsGuidePic(picture, true);
        game.harness().advance(1.0);
        MainGameModel::sharedMainGameModel()->getPlayer()->setMaxLevelId(201);
        MainGameModel::sharedMainGameModel()->getPlayer()->setLevel(30);
    }
    void TearDown() override { eng::SpriteFrames::shared().remove(FiveMonsterRound3Layer::kCrossFrame); }

    // Waits for a request that has not been answered yet, then sends `body` under the same
    // command. False means that the request never came or the reply was not delivered.
    [[nodiscard]] bool answer(short command, const std::string& body)
    {
        // The count is raised before the wait, starting from 0 for a new command. The second
        // answer to kCmdFiveApplyView thus waits for two requests, and the one already answered
        // can't satisfy it.
        if (!game.waitForCommand(command, ++asked_[command])) return false;
        game.server().push(command, body);
        return game.deliver();
    }
    // Leaves asked_ alone, so commands that are only pushed take no part in the request count at
    // the end.
    [[nodiscard]] bool push(short command, const std::string& body)
    {
        game.server().push(command, body);
        return game.deliver();
    }
    // Without a request the placeholder makes the comparison fail with a readable text, where
    // back() on an empty list would be undefined.
    std::string lastBody(short command) const
    {
        const auto requests = game.requestsOf(command);
        return requests.empty() ? std::string("<none>") : requests.back().body;
    }
    eng::test::Harness& h() { return game.harness(); }
    // Steps the frames the tap needs, so the touch has been delivered on return. A null node ends
    // only this helper and marks the test as failed.
    void tap(eng::Node* node)
    {
        ASSERT_NE(node, nullptr);
        h().step(h().tapNode(node));
    }
    /// Taps the alert's OK and lets it close; with a text key, the alert
    /// must say that text.
    void confirm(const char* key = nullptr)
    {
        // The alert needs time to open before it takes touches; the same wait after the tap keeps
        // it from covering the next one.
        h().advance(0.3);
        ASSERT_NE(eng::test::alertOk(), nullptr);
        auto* alert = dynamic_cast<AlertBoxLayer*>(eng::test::mainScene()->childByTag(BaseController::kAlertTag));
        ASSERT_NE(alert, nullptr);
        // Without a key only the presence of the alert is checked, as after the vote and before
        // the purchase.
        if (key != nullptr) EXPECT_EQ(alert->infoText(), alertInfo(key));
        tap(eng::test::alertOk());
        h().advance(0.3);
    }
    static TitleLayer* bar() { return eng::test::mainScene()->getTitleLayer(); }

    eng::test::GameSession game;
    eng::test::LayoutFolder folder;
    // How many requests of each command the test has answered; answer() raises it and the end of
    // the test compares it with what the server received.
    std::map<short, std::size_t> asked_;
};

TEST_F(TournamentRoad, FromTheHubThroughTheTeamTheRoundsAndTheCharmShopBackToTheHub)
{
    // Read once, so that all scripted times relate to the same moment on the server's clock.
    const int now = static_cast<int>(MainGameModel::sharedMainGameModel()->getServerTime());

    // The hub's daily events, then the tournament the server opens.
    auto* home = eng::test::shown<HomeLayer>();
    ASSERT_NE(home, nullptr);
    tap(home->_dailyItem);
    ASSERT_TRUE(answer(kCmdBossTime, Body().i32(now - 60).i32(now + 86400)));
    ASSERT_NE(eng::test::arriveAt<EventListLayer>(h(), "the event hub"), nullptr);
    ASSERT_TRUE(push(kCmdFiveView, tournamentView(now)));
    auto* entry = eng::test::arriveAt<FiveMonsterMainLayer>(h(), "the tournament's entry screen");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->_fivesNode->isVisible());
    EXPECT_EQ(entry->_n[0]->text(), "Guan Yu");
    EXPECT_EQ(entry->_n[1]->text(), "Zhang Fei");
    EXPECT_EQ(entry->_add[1]->text(), "2");
    EXPECT_EQ(entry->_charmLabel->text(), "40");
    EXPECT_EQ(entry->_maxCharmLabel->text(), "50");
    EXPECT_EQ(entry->_lastCntLabel->text(), "2");

    // Worship the second featured player.
    ASSERT_TRUE(entry->_btn[1]->isEnabled());
    tap(entry->_btn[1]);
    // The answer holds no remaining count, so the client itself must lower it from 2 to 1. The new
    // charm of 70 exceeds the old highest of 50, so both labels must show 70.
    ASSERT_TRUE(answer(kCmdFiveWorship, Body().u8(1).i32(now + 600).i32(70)));
    EXPECT_EQ(lastBody(kCmdFiveWorship), Body().str("p-1").str("f-2").bytes());
    EXPECT_EQ(entry->_add[1]->text(), "1");
    EXPECT_FALSE(entry->_btn[1]->isEnabled());
    EXPECT_EQ(entry->_charmLabel->text(), "70");
    EXPECT_EQ(entry->_maxCharmLabel->text(), "70");
    ASSERT_NO_FATAL_FAILURE(confirm("alert_info_119"));

    // The team room, without a team or a line-up yet.
    tap(bar()->_rightMenuItem);
    // Team 0 with an empty key: the room shows the id as "0", the key as dashes and no member.
    ASSERT_TRUE(answer(kCmdFiveApplyView, teamView({}, 0, "")));
    auto* room = eng::test::arriveAt<FiveMonsterReadyLayer>(h(), "the team room");
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(room->_node[0]->isVisible());
    EXPECT_EQ(room->_idLabel->text(), "0");
    EXPECT_EQ(room->_keyLabel->text(), "---");

    // A card slot opens the line-up choice: five cards, then save.
    eng::Sprite* slot = room->_tableCard[0];
    // The slot is a plain sprite whose position is in its parent's space, so the parent converts
    // it to the world point to tap.
    h().step(h().tap(slot->parent()->localToWorld(slot->position())));
    auto* chooser = eng::test::arriveAt<FiveMonsterChooseCardLayer>(h(), "the line-up choice");
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->getCandidateCount(), kCards);
    for (int k = 0; k < 5; ++k) ASSERT_TRUE(eng::test::tapPickerRowBar(h(), chooser, k)) << k;
    EXPECT_EQ(chooser->getChosenList()->size(), 5u);
    ASSERT_TRUE(bar()->_rightMenuItem->isEnabled());
    tap(bar()->_rightMenuItem);
    ASSERT_TRUE(answer(kCmdFiveChangeCards, Body().u8(1)));
    // The expected request is built from the line-up the model now holds: role id, count as 16
    // bits, then the card ids in order. This proves that model and request agree, and `chosen`
    // serves again below as the cards of the team view.
    std::vector<std::string> chosen;
    Body saved;
    saved.str("p-1").i16(5);
    for (eng::Object* card : *five()->getMyCards()) {
        chosen.push_back(static_cast<Card*>(card)->getPlayerCardId()->str());
        saved.str(chosen.back());
    }
    ASSERT_EQ(chosen.size(), 5u);
    EXPECT_EQ(lastBody(kCmdFiveChangeCards), saved.bytes());
    room = eng::test::arriveAt<FiveMonsterReadyLayer>(h(), "the team room with its line-up");
    ASSERT_NE(room, nullptr);
    for (int k = 0; k < FiveMonsterReadyLayer::kSlots; ++k)
        EXPECT_FALSE(room->_tableCard[k]->children().empty()) << "slot " << k;

    // The team list, then a keyed team of my own.
    tap(bar()->_leftMenuItem);
    ASSERT_TRUE(answer(kCmdFiveTeamList, teamList()));
    EXPECT_EQ(lastBody(kCmdFiveTeamList), Body().str("p-1").i32(0).i32(60).bytes());
    auto* list = eng::test::arriveAt<FiveMonsterTeamListLayer>(h(), "the team list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(five()->getMaxTeamCnt(), 2);
    // The title bar is shared by the screens and its buttons change meaning: the left one opened
    // the list from the room, and here it opens the creation form.
    tap(bar()->_leftMenuItem);
    auto* creat = eng::test::arriveAt<FiveMonsterCreatLayer>(h(), "the team's creation");
    ASSERT_NE(creat, nullptr);
    eng::test::typeInto(creat->getNameInput(), "Wolves");
    eng::test::typeInto(creat->getKeyInput(), "77");
    tap(eng::test::menuItemFor(creat, "onClickOK"));
    // The create answer brings only success and the team's id. The client then asks for the team
    // view a second time, and that reply fills the room.
    ASSERT_TRUE(answer(kCmdFiveCreateTeam, Body().u8(1).i32(kTeam)));
    ASSERT_TRUE(answer(kCmdFiveApplyView, teamView(chosen, kTeam, kKey)));
    room = eng::test::arriveAt<FiveMonsterReadyLayer>(h(), "the team room of my team");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->_idLabel->text(), std::to_string(kTeam));
    EXPECT_EQ(room->_keyLabel->text(), kKey);
    EXPECT_TRUE(room->_node[0]->isVisible());
    EXPECT_EQ(room->_name[0]->text(), "Me");
    EXPECT_FALSE(room->_node[1]->isVisible());

    // The sign-up, asked first, then the server's word that the team is in.
    ASSERT_TRUE(room->_menu1Node->isVisible());
    tap(eng::test::menuItemFor(room, "onClickGo"));
    // The request waits for this OK; answering 660 before confirming would time out.
    ASSERT_NO_FATAL_FAILURE(confirm("text_info_171"));
    ASSERT_TRUE(answer(kCmdFiveSignUp, Body().u8(1)));
    EXPECT_EQ(lastBody(kCmdFiveSignUp), Body().str("p-1").i32(kTeam).bytes());
    EXPECT_EQ(room->_btnName->text(), configText("text_info_166"));
    ASSERT_NO_FATAL_FAILURE(confirm("alert_info_115"));
    // The answer to 660 changed the button's text; it is this separate push that must leave the
    // model marked as signed up.
    ASSERT_TRUE(push(kCmdFiveTeamApply, Body().u8(1)));
    EXPECT_TRUE(five()->getHasSignUp());

    // The action asks for the current round; the pushes open the popups.
    tap(eng::test::menuItemFor(room, "onClickGo"));
    // The reply is empty: the popups come from the pushes below, not from this answer.
    ASSERT_TRUE(answer(kCmdFiveCurrentRound, ""));
    EXPECT_EQ(lastBody(kCmdFiveCurrentRound), Body().str("p-1").bytes());

    ASSERT_TRUE(push(kCmdFiveRound1, round1(now)));
    h().advance(0.3);
    auto* first = popup<FiveMonsterRound1Layer>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(five()->getTeamRank(), 5);
    EXPECT_EQ(memberIdsOf(five()->getFirstTeam()->getFives()), std::vector<std::string>{"w-1"});
    h().step(h().tap(160, 240));
    h().advance(0.3);
    EXPECT_EQ(popup<FiveMonsterRound1Layer>(), nullptr);

    ASSERT_TRUE(push(kCmdFiveRound2, round2()));
    h().advance(0.3);
    auto* second = popup<FiveMonsterRound2Layer>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getCurrentPage(), 0);
    // A drag of 200 points to the left turns to the next page, and the page dots must follow the
    // popup's own page number.
    h().step(h().drag({300, 100}, {100, 100}, 10));
    h().advance(0.3);
    EXPECT_EQ(second->getCurrentPage(), 1);
    EXPECT_EQ(second->pagination()->getCurPage(), 1);
    h().step(h().tap(200, 100));
    h().advance(0.3);
    EXPECT_EQ(popup<FiveMonsterRound2Layer>(), nullptr);

    ASSERT_TRUE(push(kCmdFiveRound3, round3()));
    h().advance(0.3);
    auto* third = popup<FiveMonsterRound3Layer>();
    ASSERT_NE(third, nullptr);
    // Only the final ends 3:0 in round3(), so this text shows that the last match reached its
    // label.
    EXPECT_EQ(third->_s[29]->text(), "3:0");
    // The finals' second team (head 22) is team 9.
    tap(third->_card[22]);
    // Two members are sent, so the second member's row must be visible and the third hidden.
    ASSERT_TRUE(answer(
        kCmdFiveSupportTeamInfo,
        Body().u8(1).i32(9).raw(listOf({memberRow("t9-a", "Lu Bu", 3, {}), memberRow("t9-b", "Diao Chan", 0, {})}))));
    EXPECT_EQ(lastBody(kCmdFiveSupportTeamInfo), Body().str("p-1").i32(9).bytes());
    h().advance(0.3);
    auto* info = popup<FiveMonsterTeamInfoLayer>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getMode(), FiveMonsterTeamInfoLayer::kModeVote);
    EXPECT_EQ(info->_idLabel->text(), "9");
    EXPECT_EQ(info->_leftInfoLabel->text(), configText("text_info_167"));
    EXPECT_TRUE(info->_tbg[1]->isVisible());
    EXPECT_FALSE(info->_tbg[2]->isVisible());
    ASSERT_TRUE(info->_leftBtn->isEnabled());
    tap(info->_leftBtn);
    ASSERT_TRUE(answer(kCmdFiveSupport, Body().u8(1)));
    EXPECT_EQ(lastBody(kCmdFiveSupport), Body().str("p-1").i32(9).bytes());
    EXPECT_TRUE(five()->getHasSupport());
    EXPECT_FALSE(info->_leftBtn->isEnabled());
    ASSERT_NO_FATAL_FAILURE(confirm());
    // Cancel closes the team's popup alone; the knockout popup beneath it must still be there.
    tap(eng::test::menuItemFor(info, "onClickCancel"));
    h().advance(0.3);
    EXPECT_EQ(popup<FiveMonsterTeamInfoLayer>(), nullptr);
    EXPECT_NE(popup<FiveMonsterRound3Layer>(), nullptr);
    h().step(h().tap(5, 5));
    h().advance(0.3);
    EXPECT_EQ(popup<FiveMonsterRound3Layer>(), nullptr);
    // Compares the pointer, not just the type: the popups lay over the team room, and the same
    // room must still be on show.
    EXPECT_EQ(eng::test::shown<FiveMonsterReadyLayer>(), room);

    // Back to the entry screen, then the charm shop.
    tap(eng::test::menuItemFor(bar(), "onClickReturn"));
    entry = eng::test::arriveAt<FiveMonsterMainLayer>(h(), "the entry screen again");
    ASSERT_NE(entry, nullptr);
    // No new 650 was pushed since the worship, so the 70 has to come from the model.
    EXPECT_EQ(entry->_charmLabel->text(), "70");
    tap(bar()->_leftMenuItem);
    ASSERT_TRUE(answer(kCmdFiveShopList, shopList()));
    auto* shop = eng::test::arriveAt<FiveMonsterShopLayer>(h(), "the charm shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getShopCount(), 2);
    EXPECT_EQ(bar()->_leftInfoLabel->text(), configText("text_info_168") + "70");

    // The horse: asked, bought, granted.
    ASSERT_TRUE(eng::test::tapCell(h(), shop->table(), 1));
    ASSERT_NO_FATAL_FAILURE(confirm());
    // The row picked is index 1, the horse, whose id 8 the request must carry.
    ASSERT_TRUE(answer(kCmdFiveShopBuy, Body().u8(1)));
    EXPECT_EQ(lastBody(kCmdFiveShopBuy), Body().str("p-1").i32(8).bytes());
    ASSERT_TRUE(push(kCmdRewardList, Body().i16(1).u8(7).i32(0).i32(3).u8(0).i16(0)));
    // Neither message states the new balance or stock, so the client works them out: 70 - 30 = 40
    // charm and 2 - 1 = 1 horse left.
    EXPECT_EQ(five()->getCharm(), 40);
    EXPECT_EQ(five()->getShopList()->at<MysteryShopItem>(1)->getCnt(), 1);
    EXPECT_EQ(bar()->_leftInfoLabel->text(), configText("text_info_168") + "40");
    // The goods granted show in the reward popup; a tap beside its list closes it.
    h().advance(0.3);
    auto* granted =
        dynamic_cast<BattleRewardLayer*>(eng::test::mainScene()->childByTag(BaseController::kRewardPopupTag));
    ASSERT_NE(granted, nullptr);
    EXPECT_EQ(granted->_titleLabel1->text(), configText("title_mystery_shop"));
    h().step(h().tap(10, 300));
    ASSERT_TRUE(eng::test::stepUntil(
        h(), [] { return eng::test::mainScene()->childByTag(BaseController::kRewardPopupTag) == nullptr; }));

    // Back to the entry screen and the hub.
    tap(eng::test::menuItemFor(bar(), "onClickReturn"));
    entry = eng::test::arriveAt<FiveMonsterMainLayer>(h(), "the entry screen after the shop");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->_charmLabel->text(), "40");
    BottomBarLayer* bottom = eng::test::mainScene()->getBottomBarLayer();
    ASSERT_NE(bottom, nullptr);
    tap(eng::test::menuItemFor(bottom, "onClickHome"));
    EXPECT_NE(eng::test::arriveAt<HomeLayer>(h(), "the hub"), nullptr);

    // Every request was answered: none is left after a heartbeat's.
    ASSERT_TRUE(game.flushRequests());
    // Equality also catches requests sent twice: an extra one would raise the server's count above
    // the number answered here.
    for (const auto& [command, count] : asked_)
        EXPECT_EQ(game.requestsOf(command).size(), count) << "command " << command;
}

}  // namespace
