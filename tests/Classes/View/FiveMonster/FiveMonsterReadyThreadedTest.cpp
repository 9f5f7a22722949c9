// The tournament's team room in a session logged in against the fake game
// server, reached from the entry screen by the team answer 652 as a player
// reaches it: the line-up, members, placements, id and key it shows, the
// action button in its three states, the sign-up and its answer, a touch on
// a card slot, the title bar's buttons, the popups it opens, and the
// observers that redraw it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Card/CardNode.h"
#include "View/FiveMonster/FiveMonsterEncourageLayer.h"
#include "View/FiveMonster/FiveMonsterInfoNode.h"
#include "View/FiveMonster/FiveMonsterMainLayer.h"
#include "View/FiveMonster/FiveMonsterReadyLayer.h"
#include "View/FiveMonster/FiveMonsterRound1Layer.h"
#include "View/FiveMonster/FiveMonsterRound2Layer.h"
#include "View/FiveMonster/FiveMonsterRound3Layer.h"
#include "View/Home/BottomBarLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/SpriteItem.h"
#include "models/ConfigDataModel.h"
#include "models/Five/Fives.h"
#include "models/FiveMonsterModel.h"
#include "models/GuideModel.h"
#include "models/ModelPosts.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "support/Layouts.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "support/game/PkRecords.h"
#include "support/game/Records.h"
#include "util/ScreenText.h"

namespace {

using eng::test::arriveAt;
using eng::test::Body;
using eng::test::listOf;
using eng::test::mainScene;
using Room = FiveMonsterReadyLayer;

// The role id of the session's own player. The requests checked here start with it, and a team led
// by this id makes the player the leader.
constexpr const char* kSelf = "p-1";

FiveMonsterModel* five()
{
    return FiveMonsterModel::sharedFiveMonsterModel();
}

std::string configText(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getText(key);
}

std::string alertInfo(const std::string& text)
{
    return ConfigDataModel::shareConfigDataModel()->getAlertInfo(text);
}

// The parts of a member's row that tests vary. The displayed name is derived from the id, and the
// remaining fields are fixed in TeamView::body().
struct Member {
    std::string id;
    int encourage = 0;
};

/// Answer 652: my team as the server sends it.
struct TeamView {
    // The defaults describe a team of two that the player leads, with three cards and no sign-up
    // or placements yet. A test then changes only the fields it is about.
    bool signedUp = false;
    int best = 0;
    int last = 0;
    int cards = 3;
    int teamId = 44;
    std::string key = "k44";
    std::string leader = kSelf;
    std::vector<Member> members = {{kSelf, 2}, {"m-2", 4}};

    // Writes the fields in the order in which the client reads them, so a change in the order here
    // has to go with one in the reader. The two lists are encoded beforehand and put in as raw
    // bytes.
    std::string body() const
    {
        std::vector<std::string> cardRows;
        // Card ids count from one, "five-1" to "five-3" by default. With cards at 0 the loop does
        // not run and the list goes out empty, which gives a room without a line-up.
        for (int n = 1; n <= cards; ++n) {
            eng::test::CardRow card;
            card.playerCardId = "five-" + std::to_string(n);
            cardRows.push_back(eng::test::cardRecord(card));
        }
        std::vector<std::string> memberRows;
        // Only the id, the name made from it and the encourage level differ between rows.
        for (const Member& m : members)
            memberRows.push_back(Body().str(m.id).i32(7).u8(1).str("Name " + m.id).i32(30).i32(m.encourage).i16(0));
        return Body()
            .u8(signedUp ? 1 : 0)
            .i32(best)
            .i32(last)
            .raw(listOf(cardRows))
            .i32(teamId)
            .str(key)
            .str(leader)
            .raw(listOf(memberRows));
    }
};

class FiveReady : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.enterGame());
        game.harness().advance(0.5);
        for (int picture : {13, 14, 15}) GuideModel::sharedGuideModel()->setIsGuidePic(picture, true);
        // With status 1 the leader is offered the sign-up. Tests that need a tournament under way
        // set 3 before they open the room again.
        five()->setFiveMatchStatus(1);
    }
    /// From the entry screen, as its team-room button does: answer 652
    /// arrives and the room opens.
    Room* open(const TeamView& view)
    {
        // The route always passes through the entry screen, even when a room is already open. A
        // test can therefore call this twice, but must take the new pointer, since the earlier
        // room has been left.
        auto* screen = dynamic_cast<BaseLayer*>(mainScene()->getCurLayer());
        if (screen == nullptr) return nullptr;
        screen->changeLayerWithAction("FiveMonsterMainLayer", "fiveMonsterMainLayer.ccbi");
        if (arriveAt<FiveMonsterMainLayer>(game.harness(), "the tournament's entry screen") == nullptr) return nullptr;
        // Pushed only once the entry screen has arrived, because that screen turns the answer into
        // the change to the room.
        if (!push(kCmdFiveApplyView, view.body())) return nullptr;
        return arriveAt<Room>(game.harness(), "the team room");
    }
    AlertBoxLayer* alert() const
    {
        return dynamic_cast<AlertBoxLayer*>(mainScene()->childByTag(BaseController::kAlertTag));
    }
    // The placeholder makes "no alert" an ordinary expected text.
    std::string alertText() const { return alert() != nullptr ? alert()->infoText() : "<no alert>"; }
    void closeAlert()
    {
        // Only removes the box; confirming is a separate call to onClickAlertOK.
        if (alert() != nullptr) mainScene()->removeByTag(BaseController::kAlertTag);
    }
    [[nodiscard]] bool push(short command, const std::string& body)
    {
        game.server().push(command, body);
        return game.deliver();
    }
    /// Requests of `command` the server has, once a heartbeat sent after
    /// them has arrived.
    std::size_t sent(short command)
    {
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(command).size();
    }
    // Touches the slot itself instead of calling a handler. A sprite's position is given in its
    // parent's coordinates, so it is the parent that converts it to world coordinates for the tap.
    void tapSlot(Room* room, int slot)
    {
        eng::Sprite* sprite = room->_tableCard[static_cast<std::size_t>(slot)];
        game.harness().step(game.harness().tap(sprite->parent()->localToWorld(sprite->position())));
        game.harness().step();
    }
    // Counts only direct children that are card widgets, so anything else attached to a slot does
    // not make it look filled.
    static int cardWidgets(eng::Sprite* slot)
    {
        int widgets = 0;
        for (eng::Node* child : slot->children()) widgets += dynamic_cast<CardNode*>(child) != nullptr ? 1 : 0;
        return widgets;
    }

    eng::test::GameSession game;
};

// One case of placementText: the expected result is the number followed by the configuration text
// for the key. A null key means that no text follows.
struct PlacementRow {
    const char* name;
    int placement;
    std::string number;  ///< the number shown before the text, or "---"
    const char* key;     ///< the text after it, or null
};

class FiveReadyPlacement : public ::testing::TestWithParam<PlacementRow> {};

TEST_P(FiveReadyPlacement, ShowsItsOwnTextANumberOrNone)
{
    // placementText needs no room, yet each row enters a session first, because the expected
    // wording is read from the configuration model.
    eng::test::GameSession game;
    ASSERT_TRUE(game.enterGame());
    const PlacementRow& row = GetParam();
    EXPECT_EQ(Room::placementText(row.placement), row.number + (row.key != nullptr ? configText(row.key) : ""));
}

// The rows sit on the edges of the ranges: 1 and 2 have texts of their own without a number, 3 to
// 63 show the number and a shared text, and 0, negative values and 64 give "---".
INSTANTIATE_TEST_SUITE_P(
    Placements, FiveReadyPlacement,
    ::testing::Values(PlacementRow{"first", 1, "", "text_info_165"}, PlacementRow{"second", 2, "", "text_info_164"},
                      PlacementRow{"third", 3, "3", "text_info_163"},
                      PlacementRow{"seventeenth", 17, "17", "text_info_163"},
                      PlacementRow{"last_numbered", 63, "63", "text_info_163"}, PlacementRow{"none", 0, "---", nullptr},
                      PlacementRow{"negative", -4, "---", nullptr}, PlacementRow{"beyond", 64, "---", nullptr}),
    eng::test::RowName());

TEST_F(FiveReady, ShowsTheLineUpMembersPlacementsIdAndKey)
{
    TeamView view;
    view.best = 1;
    view.last = 17;
    // An empty key is shown as "---", the same mark as for a missing placement.
    view.key = "";
    Room* room = open(view);
    ASSERT_NE(room, nullptr);
    // The default view has three cards, which fill slots 0 to 2 from the front; the slots after
    // them must hold no widget.
    for (int k = 0; k < Room::kSlots; ++k) EXPECT_EQ(cardWidgets(room->_tableCard[k]), k < 3 ? 1 : 0) << "slot " << k;
    EXPECT_TRUE(room->_node[0]->isVisible());
    EXPECT_TRUE(room->_node[1]->isVisible());
    // The team has two members, so the third block is hidden.
    EXPECT_FALSE(room->_node[2]->isVisible());
    EXPECT_EQ(room->_name[1]->text(), "Name m-2");
    EXPECT_EQ(room->_add[0]->text(), "+2");
    EXPECT_EQ(room->_add[1]->text(), "+4");
    // Best placement 1 has a text of its own, while the last placement, 17, is written as the
    // number with the shared text behind it.
    EXPECT_EQ(room->_label1->text(), configText("text_info_165"));
    EXPECT_EQ(room->_label2->text(), "17" + configText("text_info_163"));
    EXPECT_EQ(room->_idLabel->text(), "44");
    EXPECT_EQ(room->_keyLabel->text(), "---");
    // The leader, before signing up: the layout's caption and menu.
    EXPECT_TRUE(room->_menu1Node->isVisible());
    EXPECT_EQ(room->_btnName->text(), ConfigDataModel::shareConfigDataModel()->getTextCcb("ccb_five_sign_up"));
    TitleLayer* bar = mainScene()->getTitleLayer();
    EXPECT_EQ(bar->_leftMenuItemLabel->text(), configText("title_five_4"));
    EXPECT_EQ(bar->_rightMenuItemLabel->text(), configText("title_five_5"));
    // On because the line-up holds cards; TitleButtonsNeedALineUpAndARoomToEncourage covers the
    // empty one.
    EXPECT_TRUE(bar->_rightMenuItem->isEnabled());
}

TEST_F(FiveReady, TheActionFollowsTheLeaderAndThePhase)
{
    TeamView view;
    // Someone else leads, so at status 1 the player has no action to take and the menu is hidden.
    view.leader = "m-2";
    Room* room = open(view);
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(room->_menu1Node->isVisible());

    // Under way: the current round, asked without a question.
    five()->setFiveMatchStatus(3);
    // The same view is opened again under the new status, and the room pointer is replaced along
    // with it.
    ASSERT_NE(room = open(view), nullptr);
    // Leadership no longer matters once the tournament is under way: the player is still not the
    // leader here.
    EXPECT_TRUE(room->_menu1Node->isVisible());
    EXPECT_EQ(room->_btnName->text(), configText("text_info_166"));
    room->onClickGo(nullptr);
    EXPECT_EQ(alertText(), "<no alert>");
    ASSERT_TRUE(game.waitForCommand(kCmdFiveCurrentRound));
    EXPECT_EQ(game.requestsOf(kCmdFiveCurrentRound).front().body, Body().str(kSelf).bytes());
    // Its answer carries nothing the room reads.
    ASSERT_TRUE(push(kCmdFiveCurrentRound, ""));
    // The very same room is still shown, so the empty answer neither closed nor rebuilt it.
    EXPECT_EQ(eng::test::shown<Room>(), room);
    EXPECT_EQ(sent(kCmdFiveSignUp), 0u);
}

TEST_F(FiveReady, TheLeaderSignsUpAfterAsking)
{
    Room* room = open(TeamView());
    ASSERT_NE(room, nullptr);
    room->onClickGo(nullptr);
    EXPECT_EQ(alertText(), alertInfo(configText("text_info_171")));
    // The confirmation is played in two steps: the box is taken away, then the handler its button
    // would reach is called directly.
    closeAlert();
    room->onClickAlertOK();
    ASSERT_TRUE(game.waitForCommand(kCmdFiveSignUp));
    // The sign-up names the player first and then the team, 44 from the default view.
    EXPECT_EQ(game.requestsOf(kCmdFiveSignUp).front().body, Body().str(kSelf).i32(44).bytes());

    // A leading 0 refuses the sign-up: the flag stays off and nothing is announced.
    ASSERT_TRUE(push(kCmdFiveSignUp, Body().u8(0)));
    EXPECT_FALSE(five()->getHasSignUp());
    EXPECT_EQ(alertText(), "<no alert>");
    ASSERT_TRUE(push(kCmdFiveSignUp, ""));  // cut: nothing changes
    EXPECT_FALSE(five()->getHasSignUp());

    ASSERT_TRUE(push(kCmdFiveSignUp, Body().u8(1)));
    EXPECT_TRUE(five()->getHasSignUp());
    // The caption changes as soon as the answer is in, without opening the room again.
    EXPECT_EQ(room->_btnName->text(), configText("text_info_166"));
    EXPECT_EQ(alertText(), alertInfo(configText("alert_info_115")));
    // Signed up, the button asks for the round.
    closeAlert();
    // The status is still 1, so it is the sign-up flag that switches the button from asking for a
    // sign-up to requesting the round.
    room->onClickGo(nullptr);
    ASSERT_TRUE(game.waitForCommand(kCmdFiveCurrentRound));
}

TEST_F(FiveReady, TheActionButtonTakesATapAtItsCentreAboveTheBottomBar)
{
    Room* room = open(TeamView());
    ASSERT_NE(room, nullptr);
    ASSERT_NE(mainScene()->getBottomBarLayer(), nullptr);
    ASSERT_TRUE(mainScene()->getBottomBarLayer()->isVisible());
    // The button is looked up by the name of its handler, so renaming onClickGo in the layout or
    // the class has to be followed here.
    eng::MenuItem* go = eng::test::menuItemFor(room, "onClickGo");
    ASSERT_NE(go, nullptr);
    game.harness().step(game.harness().tapNode(go));
    game.harness().advance(0.3);
    EXPECT_EQ(alertText(), alertInfo(configText("text_info_171")));
    // Had the tap fallen through to the bottom bar, another page could have opened; the room must
    // still be the one shown.
    EXPECT_EQ(eng::test::shown<Room>(), room);
}

TEST_F(FiveReady, ACardSlotTouchOpensTheCardChoiceUntilSignedUp)
{
    TeamView view;
    view.signedUp = true;
    Room* room = open(view);
    ASSERT_NE(room, nullptr);
    // Slot 4 is empty, since the view has three cards, and still answers with the alert: the lock
    // applies to the whole line-up.
    tapSlot(room, 4);
    EXPECT_EQ(alertText(), alertInfo(configText("alert_info_116")));
    // No change of page may have begun behind the alert.
    EXPECT_FALSE(room->getIsMoving());
    closeAlert();

    // Changed in the model while the room stays open: the flag is looked at on each touch, not
    // remembered from the opening.
    five()->setHasSignUp(false);
    tapSlot(room, 0);
    EXPECT_EQ(alertText(), "<no alert>");
    // The name of the page being changed to is enough here, so the test does not wait for the card
    // choice to arrive. It is checked for null before its text is read.
    ASSERT_NE(room->getLayerName(), nullptr);
    EXPECT_EQ(room->getLayerName()->str(), "FiveMonsterChooseCardLayer");
}

TEST_F(FiveReady, TitleButtonsNeedALineUpAndARoomToEncourage)
{
    TeamView view;
    // An empty line-up blocks both title buttons in different ways: the right one is turned off,
    // while the left one stays clickable but answers with an alert and sends no request.
    view.cards = 0;
    Room* room = open(view);
    ASSERT_NE(room, nullptr);
    for (eng::Sprite* slot : room->_tableCard) EXPECT_EQ(cardWidgets(slot), 0);
    EXPECT_FALSE(mainScene()->getTitleLayer()->_rightMenuItem->isEnabled());
    room->onClickLeft();
    EXPECT_EQ(alertText(), alertInfo(configText("alert_info_114")));
    EXPECT_EQ(sent(kCmdFiveTeamList), 0u);

    // My encourage level is the table's last: nothing higher to buy.
    view.cards = 2;
    // The player stands second in the list with level 5, so the room has to find the own level by
    // id and not take the first row.
    view.members = {{"m-2", 1}, {kSelf, 5}};
    ASSERT_NE(room = open(view), nullptr);
    EXPECT_TRUE(mainScene()->getTitleLayer()->_rightMenuItem->isEnabled());
    room->onClickRight();
    EXPECT_EQ(alertText(), alertInfo(configText("text_info_139")));
    closeAlert();

    // The team list: request 664, and its answer switches to the list.
    room->onClickLeft();
    ASSERT_TRUE(game.waitForCommand(kCmdFiveTeamList));
    ASSERT_TRUE(push(kCmdFiveTeamList, Body().i16(0)));
    // An empty list is enough to start the change of page.
    ASSERT_NE(room->getLayerName(), nullptr);
    EXPECT_EQ(room->getLayerName()->str(), "FiveMonsterTeamListLayer");
}

TEST_F(FiveReady, ObserversRedrawTheMembersAndTheBonuses)
{
    TeamView view;
    // Three members, so that removing the middle one shows whether the later one moves up.
    view.members = {{kSelf, 2}, {"m-2", 4}, {"m-3", 1}};
    Room* room = open(view);
    ASSERT_NE(room, nullptr);

    // A member removed (655, "got75"): the blocks drawn afresh.
    ASSERT_TRUE(push(kCmdFiveKickOther, Body().str("m-2")));
    // m-3 has moved from the third block into the second, and the third is hidden instead of
    // keeping its old contents.
    EXPECT_TRUE(room->_node[1]->isVisible());
    EXPECT_EQ(room->_name[1]->text(), "Name m-3");
    EXPECT_FALSE(room->_node[2]->isVisible());

    // The encourage popup raised my level ("got72").
    five()->getTeamMate()->at<Fives>(0)->setEncourage(3);
    // The post carries no data: the room reads the new level from the model, so the model has to
    // be changed before posting.
    eng::Notifications::shared().post(kPostFiveEncouraged);
    EXPECT_EQ(room->_add[0]->text(), "+3");

    // Leaving the team from the member popup ("got73").
    five()->setTeamID(51);
    // Again the model comes first. The room shows the team id it finds there, 51, in place of 44.
    eng::Notifications::shared().post(kPostFiveTeamLeft);
    EXPECT_EQ(room->_idLabel->text(), "51");

    // I was removed (657): told, then an empty team.
    ASSERT_TRUE(push(kCmdFiveBeKick, ""));
    EXPECT_EQ(alertText(), alertInfo(configText("alert_info_113")));
    // After the removal the model describes no team: every member block is hidden, the id reads 0
    // and the key falls back to "---".
    for (eng::Node* block : room->_node) EXPECT_FALSE(block->isVisible());
    EXPECT_EQ(room->_idLabel->text(), "0");
    EXPECT_EQ(room->_keyLabel->text(), "---");
    // The placements and line-up stay as they were.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(cardWidgets(room->_tableCard[k]), 1);
}

TEST_F(FiveReady, ALeftRoomHearsNothingMore)
{
    Room* room = open(TeamView());
    ASSERT_NE(room, nullptr);
    // The room is left in the ordinary way, by a change of page, so that its own clean-up is what
    // gets tested.
    room->changeLayerWithAction("FiveMonsterMainLayer", "fiveMonsterMainLayer.ccbi");
    ASSERT_NE(arriveAt<FiveMonsterMainLayer>(game.harness(), "the entry screen again"), nullptr);
    game.harness().step(2);  // the room is gone
    // Every name the room observed: a room still listening would be reached
    // after its destruction.
    eng::Notifications& centre = eng::Notifications::shared();
    for (const char* name : {kPostFiveTeamList, kPostFiveEncouraged, kPostFiveTeamLeft, kPostFiveMemberKicked,
                             kPostFiveTeamMates, kPostFiveRound1, kPostFiveRound2, kPostFiveRound3})
        centre.post(name);
    // The two answers that an open room handles are pushed as well, since they reach it by command
    // and not through the posts above.
    ASSERT_TRUE(push(kCmdFiveSignUp, Body().u8(1)));
    ASSERT_TRUE(push(kCmdFiveCurrentRound, ""));
    // With a room open, this same answer sets the flag, as TheLeaderSignsUpAfterAsking shows. That
    // it stays off means nobody took the answer.
    EXPECT_FALSE(five()->getHasSignUp());
    EXPECT_NE(eng::test::shown<FiveMonsterMainLayer>(), nullptr);
}

}  // namespace

namespace {

/// The popup of class T on the running scene and its z, or null.
template <class T>
std::pair<T*, int> popupOnScene()
{
    // Looks only at the scene's direct children and returns the first match, so a popup nested
    // deeper counts as absent.
    for (eng::Node* child : mainScene()->children()) {
        if (auto* popup = dynamic_cast<T*>(child)) return {popup, child->zOrder()};
    }
    return {nullptr, 0};
}

TEST_F(FiveReady, OpensTheMemberEncourageAndRoundPopups)
{
    Room* room = open(TeamView{});
    ASSERT_NE(room, nullptr);
    // Gives the room a second to settle before popups are opened over it.
    game.harness().advance(1.0);

    // The second button belongs to the second member, m-2.
    room->onClickBtn2(nullptr);
    game.harness().advance(0.2);
    auto [member, memberZ] = popupOnScene<FiveMonsterInfoNode>();
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(memberZ, 975);
    // Each popup is taken off the scene before the next is opened, so one does not stand in the
    // way of the other.
    member->detach(true);

    // The player's level is 2 here, so there is a higher one to buy and the popup opens; at level
    // 5 the same click only gives an alert.
    room->onClickRight();
    game.harness().advance(0.2);
    auto [encourage, encourageZ] = popupOnScene<FiveMonsterEncourageLayer>();
    ASSERT_NE(encourage, nullptr);
    EXPECT_EQ(encourageZ, Room::kEncourageZ);
    encourage->detach(true);

    // The round pushes, each with nothing in it.
    ASSERT_TRUE(push(kCmdFiveRound1, Body().i32(44).i32(5).i16(0).i16(0).i16(0)));
    EXPECT_EQ(popupOnScene<FiveMonsterRound1Layer>().second, Room::kRound1Z);
    ASSERT_TRUE(push(kCmdFiveRound2, Body().i16(0).u8(0)));
    // The popups of the second and third round share one z, while the first round's has a constant
    // of its own.
    EXPECT_EQ(popupOnScene<FiveMonsterRound2Layer>().second, Room::kRoundZ);
    ASSERT_TRUE(push(kCmdFiveRound3, Body().i16(0).u8(0)));
    EXPECT_EQ(popupOnScene<FiveMonsterRound3Layer>().second, Room::kRoundZ);
    // The later rounds' popups open on top of the first one and do not replace it.
    EXPECT_NE(popupOnScene<FiveMonsterRound1Layer>().first, nullptr);
}

}  // namespace
