// The hub's guild button and the top bar's settings button and
// reinforcement head, in a session logged in against the fake game server:
// the own-guild request and its two answers, the tutorial's press, the lock,
// cut answers, and the head refresh after a confirmed reinforcement choice.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "View/AlertBoxLayer.h"
#include "View/Card/CardHeadNode.h"
#include "View/Card/SelectUnitNode.h"
#include "View/Config/ConfigLayer.h"
#include "View/Guild/GuildInfoLayer.h"
#include "View/Guild/GuildListLayer.h"
#include "View/Home/ChooseReinforceLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Home/TopBarLayer.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "engine/ui/SpriteItem.h"
#include "models/Card.h"
#include "models/Guild/GuildInfo.h"
#include "models/GuildModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Social/Friend.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/Layouts.h"
#include "support/TableTest.h"
#include "support/WaitUntil.h"
#include "support/Widgets.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;

// A guild record as the server writes it.
std::string guildRecord(const std::string& id, const std::string& name, int rank)
{
    // The order of the fields is the wire order, and the tests compare them one by one after
    // parsing. The last two are four-byte numbers, which the cut-answer test relies on when it
    // trims bytes off the end.
    return Body()
        .str(id)
        .str(name)
        .i32(4)   // level
        .i32(3)   // emblem
        .i32(18)  // members
        .i32(30)  // member limit
        .i32(rank)
        .str("Train at dawn")
        .str("Zhao Yun")
        .i32(2)      // scale level
        .i32(900)    // funds
        .i32(4500);  // experience
}

// Each test owns a fresh session through the game member. The accessors look their objects up
// again on every call, so they follow screen switches instead of holding on to a layer that has
// gone.
class GuildHubTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so the bodies may use hub() and
        // me() right away.
        ASSERT_TRUE(game.enterGame());
        game.harness().advance(1.0);
        ASSERT_NE(hub(), nullptr);
        // One above 202, the highest level at which the guild button is still locked, so the
        // button works unless a test lowers it.
        me()->setMaxLevelId(203);
    }

    MainGameController* main() const { return MainGameController::sharedMainGameController(); }
    Player* me() const { return MainGameModel::sharedMainGameModel()->getPlayer(); }
    // The cast gives null as soon as another screen is current. A test can therefore use hub() to
    // check that no switch happened, but must not dereference it after one.
    HomeLayer* hub() const { return dynamic_cast<HomeLayer*>(main()->getCurLayer()); }
    GuildModel* guilds() const { return GuildModel::sharedGuildModel(); }
    std::string alertText() const
    {
        auto* alert = dynamic_cast<AlertBoxLayer*>(main()->childByTag(BaseController::kAlertTag));
        return alert != nullptr ? alert->infoText() : std::string();
    }
    /// The first request of `command` the server got ("" after a bounded wait).
    std::string sent(short command)
    {
        // This expectation is not fatal, so the empty check below is still needed before front()
        // when no request came.
        EXPECT_TRUE(game.waitForCommand(command));
        const auto requests = game.requestsOf(command);
        return requests.empty() ? std::string() : requests.front().body;
    }
    bool nothingSent(short command)
    {
        // Flushing comes first, because an empty list read too early could just mean that a
        // request was still on its way.
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(command).empty();
    }
    /// Delivers the scripted answer and lets a screen switch slide in.
    void deliverAndSettle()
    {
        // A fatal failure in a helper leaves only the helper. The calling test runs on, so callers
        // check pointers again before they use them.
        ASSERT_TRUE(game.deliver());
        game.harness().advance(1.0);
    }

    eng::test::GameSession game;
};

// --- the guild button's road ----------------------------------------------------------

struct GuildRoadRow {
    std::string name;
    // Body scripted for command 321: a leading 1 is followed by a guild record and the role's
    // standing, a leading 0 stands alone.
    std::string answer321;
    bool listAsked;  // the guild list (320) must be fetched first
    bool guildHeld;  // the role's own guild is known afterwards
    bool infoOpens;  // GuildInfoLayer opens, else GuildListLayer
};

// gtest finds this by argument lookup and prints the row's name in messages instead of its raw
// bytes.
void PrintTo(const GuildRoadRow& row, std::ostream* out)
{
    *out << row.name;
}

class GuildRoad : public GuildHubTest, public ::testing::WithParamInterface<GuildRoadRow> {};

// Runs the whole road from the tap to the opened screen. The press drops the old data and sends
// 321; its answer either opens the own guild or leads to a second request, 320, whose answer opens
// the list.
TEST_P(GuildRoad, AsksForTheOwnGuildAndOpensTheScreenItsAnswerNames)
{
    const GuildRoadRow& row = GetParam();
    // Whatever was held from before is dropped before asking.
    GuildInfo* stale = GuildInfo::create();
    // The guild, one member and one applicant are planted so that the empty checks after the tap
    // prove a clearing and not just an untouched model.
    stale->setGuildId(eng::Text::create("g-old"));
    guilds()->setMyGuild(stale);
    guilds()->getMemberList()->push(Friend::create());
    guilds()->getApplyList()->push(Friend::create());
    game.server().answer(321, row.answer321);
    // The record of rank 2 is sent before that of rank 1 on purpose, so that arrival order and
    // rank disagree.
    game.server().answer(320, Body().i16(2).raw(guildRecord("g-2", "Wei", 2)).raw(guildRecord("g-1", "Shu", 1)));

    ASSERT_TRUE(eng::test::tapMember(game.harness(), hub(), "_guildItem"));
    // These checks come before the answer is delivered: the lock on the button and the dropped
    // data belong to the press, not to the reply.
    EXPECT_FALSE(hub()->_guildItem->isEnabled());
    EXPECT_EQ(guilds()->getMyGuild(), nullptr);
    EXPECT_TRUE(guilds()->getMemberList()->empty());
    EXPECT_TRUE(guilds()->getApplyList()->empty());
    EXPECT_EQ(sent(321), std::string(Body().str("p-1").str("")));
    // Frames are stepped only until the answer that is waited for has been
    // dispatched, so the guild list cannot slip in unseen.
    ASSERT_TRUE(game.deliver());
    if (row.listAsked) {
        // The list request goes out only once the 321 answer has been handled, so this branch
        // needs a second delivery.
        EXPECT_EQ(sent(320), std::string(Body().str("p-1").i32(0).i32(60)));
        deliverAndSettle();
        ASSERT_EQ(guilds()->getGuildListDict()->size(), 2u);
        // The key is the rank. Shu arrived second but has rank 1, so key 1 must give Shu;
        // numbering by arrival from 1 would give Wei.
        auto* first = dynamic_cast<GuildInfo*>(guilds()->getGuildListDict()->get(1));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getGuildName()->str(), "Shu");
    } else {
        // Only deliver() ran so far, so the screen switch still needs its time before the current
        // layer is checked below.
        game.harness().advance(1.0);
        EXPECT_TRUE(nothingSent(320));
    }
    EXPECT_EQ(guilds()->getMyGuild() != nullptr, row.guildHeld);
    if (row.infoOpens) {
        EXPECT_NE(dynamic_cast<GuildInfoLayer*>(main()->getCurLayer()), nullptr);
    } else {
        EXPECT_NE(dynamic_cast<GuildListLayer*>(main()->getCurLayer()), nullptr);
    }
}

// The first row carries donation 120, prestige 35 and post 1 after the record and must not cause a
// 320. The second is a single 0 byte, so no guild is held and the list is fetched.
INSTANTIATE_TEST_SUITE_P(
    HubGuildButton, GuildRoad,
    ::testing::Values(GuildRoadRow{"inAGuildOpensTheOwnGuild",
                                   Body().u8(1).raw(guildRecord("g-7", "Han", 7)).i32(120).i32(35).i32(1), false, true,
                                   true},
                      GuildRoadRow{"withoutAGuildFetchesTheListFirst", Body().u8(0), true, false, false}),
    eng::test::RowName());

TEST_F(GuildHubTest, TheOwnGuildAnswerIsKeptWithTheRolesStanding)
{
    GuildInfo* shown = GuildInfo::create();
    // Set beforehand so that the null check at the end shows that the road through the button
    // clears the current guild.
    guilds()->setCurGuild(shown);
    game.server().answer(321, Body().u8(1).raw(guildRecord("g-7", "Han", 7)).i32(120).i32(35).i32(1));
    // Calls the handler directly; the tap itself is covered by GuildRoad.
    hub()->onClickGuild(nullptr);
    deliverAndSettle();
    GuildInfo* mine = guilds()->getMyGuild();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->getGuildId()->str(), "g-7");
    EXPECT_EQ(mine->getGuildName()->str(), "Han");
    EXPECT_EQ(mine->getGuildLevel(), 4);
    EXPECT_EQ(mine->getGuildPic(), 3);
    EXPECT_EQ(mine->getGuildMember(), 18);
    EXPECT_EQ(mine->getGuildTotalMember(), 30);
    EXPECT_EQ(mine->getGuildRank(), 7);
    EXPECT_EQ(mine->getGuildDesc()->str(), "Train at dawn");
    EXPECT_EQ(mine->getGuildLeaderName()->str(), "Zhao Yun");
    EXPECT_EQ(mine->getGuildMode(), 2);
    EXPECT_EQ(mine->getGuildMoney(), 900);
    EXPECT_EQ(mine->getGuildExp(), 4500);
    // The experience is held twice, in the guild and in the model, and both must come from the
    // record's last field.
    EXPECT_EQ(guilds()->getMyGuildExp(), 4500);
    // The three numbers after the record are read in the order donation, prestige, post. Their
    // values differ, so a swapped read would fail here.
    EXPECT_EQ(guilds()->getMyDonate(), 120);
    EXPECT_EQ(guilds()->getMyPrestige(), 35);
    EXPECT_EQ(guilds()->getMyPost(), 1);
    EXPECT_EQ(guilds()->getCurGuild(), nullptr);
}

TEST_F(GuildHubTest, WithoutAGuildAHeldListOpensAtOnceWithoutAsking)
{
    // One held entry is enough to skip the 320 request that the second GuildRoad row expects.
    guilds()->getGuildListDict()->set(1, GuildInfo::create());
    game.server().answer(321, Body().u8(0));
    hub()->onClickGuild(nullptr);
    deliverAndSettle();
    EXPECT_NE(dynamic_cast<GuildListLayer*>(main()->getCurLayer()), nullptr);
    EXPECT_TRUE(nothingSent(320));
}

TEST_F(GuildHubTest, AHeldGuildIsNotAskedForAgain)
{
    guilds()->setMyGuild(GuildInfo::create());
    // False means that nothing was asked, because the data is already held. The checks below
    // confirm it on the server's side.
    EXPECT_FALSE(guilds()->lazyGuildInfo());
    guilds()->getGuildListDict()->set(1, GuildInfo::create());
    EXPECT_FALSE(guilds()->lazyGuildList());
    EXPECT_TRUE(nothingSent(321));
    EXPECT_TRUE(nothingSent(320));
}

TEST_F(GuildHubTest, TheTutorialsPressWorksTheGuildButton)
{
    game.server().answer(321, Body().u8(1).raw(guildRecord("g-7", "Han", 7)).i32(1).i32(2).i32(3));
    // The post stands in for a tap and must have the same effects: the same 321 body and a locked
    // button.
    eng::Notifications::shared().post("guide46");
    EXPECT_EQ(sent(321), std::string(Body().str("p-1").str("")));
    // Has to be checked before the answer is delivered, while the hub is still the current screen
    // and hub() is not null.
    EXPECT_FALSE(hub()->_guildItem->isEnabled());
    deliverAndSettle();
    EXPECT_NE(dynamic_cast<GuildInfoLayer*>(main()->getCurLayer()), nullptr);
}

TEST_F(GuildHubTest, TheButtonIsLockedUpToLevel202)
{
    // The upper edge of the lock: 202 is refused, while the 203 from SetUp is let through.
    me()->setMaxLevelId(202);
    // The planted member must survive, which shows that a refused press returns before it clears
    // the lists.
    guilds()->getMemberList()->push(Friend::create());
    ASSERT_TRUE(eng::test::tapMember(game.harness(), hub(), "_guildItem"));
    EXPECT_EQ(alertText(), "Guilds open once you clear level 2 of chapter 2.");
    EXPECT_TRUE(hub()->_guildItem->isEnabled());
    EXPECT_EQ(guilds()->getMemberList()->size(), 1u);
    EXPECT_TRUE(nothingSent(321));
}

// A cut answer: the half-read guild is not taken and no screen opens on it.
TEST_F(GuildHubTest, AnAnswerCutInsideTheGuildRecordLeavesTheGuildUnknown)
{
    const std::string whole = Body().u8(1).raw(guildRecord("g-7", "Han", 7));
    // Experience takes the last four bytes and funds the four before. Dropping six removes the
    // experience and half of the funds, so the cut falls inside the record.
    game.server().answer(321, whole.substr(0, whole.size() - 6));
    hub()->onClickGuild(nullptr);
    deliverAndSettle();
    EXPECT_EQ(guilds()->getMyGuild(), nullptr);
    EXPECT_TRUE(eng::Log::shared().contains("answer 321 cut inside the guild record"));
    // Not null means that the hub is still the current screen.
    EXPECT_NE(hub(), nullptr);
    EXPECT_TRUE(nothingSent(320));
}

TEST_F(GuildHubTest, AnAnswerCutInTheStandingKeepsWhatItCouldNotRead)
{
    // The planted values differ from what a reset to zero would leave, so the checks below tell a
    // kept value from a cleared one.
    guilds()->setMyPost(4);
    guilds()->setMyPrestige(9);
    // The record is whole and only the donation follows it. The guild is therefore taken and its
    // screen opens, unlike after a cut inside the record.
    game.server().answer(321, Body().u8(1).raw(guildRecord("g-7", "Han", 7)).i32(120));
    hub()->onClickGuild(nullptr);
    deliverAndSettle();
    ASSERT_NE(guilds()->getMyGuild(), nullptr);
    EXPECT_EQ(guilds()->getMyDonate(), 120);
    EXPECT_EQ(guilds()->getMyPrestige(), 9);
    EXPECT_EQ(guilds()->getMyPost(), 4);
    EXPECT_NE(dynamic_cast<GuildInfoLayer*>(main()->getCurLayer()), nullptr);
}

TEST_F(GuildHubTest, AListCutInsideARecordKeepsTheWholeOnesAndStillOpens)
{
    const std::string second = guildRecord("g-2", "Wei", 2);
    game.server().answer(321, Body().u8(0));
    // The count promises 3, but one whole record and 9 bytes of the next follow. One entry is
    // kept, and the log names record 2 of 3.
    game.server().answer(320, Body().i16(3).raw(guildRecord("g-1", "Shu", 1)).raw(second.substr(0, 9)));
    hub()->onClickGuild(nullptr);
    // Two answers are due: this one is for 321 and causes the 320 request, whose answer the next
    // call delivers.
    ASSERT_TRUE(game.deliver());
    deliverAndSettle();
    ASSERT_EQ(guilds()->getGuildListDict()->size(), 1u);
    EXPECT_NE(guilds()->getGuildListDict()->get(1), nullptr);
    EXPECT_TRUE(eng::Log::shared().contains("GuildModel answer 320: list cut at record 2 of 3"));
    EXPECT_NE(dynamic_cast<GuildListLayer*>(main()->getCurLayer()), nullptr);
}

// --- the top bar ----------------------------------------------------------------------

TEST_F(GuildHubTest, TheTopBarsSettingsButtonOpensTheSettings)
{
    TopBarLayer* bar = main()->getTopBarLayer();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(eng::test::fireSelector(bar, "onClickConfig"));
    game.harness().advance(1.0);
    EXPECT_NE(dynamic_cast<ConfigLayer*>(main()->getCurLayer()), nullptr);
}

// Gives the head only when the placeholder has exactly one child. A refresh that left the old head
// beside the new one gives null and fails the caller's assertion.
CardHeadNode* reinforcementHead(TopBarLayer* bar)
{
    if (bar == nullptr || bar->_headNodePlaceholder == nullptr) return nullptr;
    if (bar->_headNodePlaceholder->childCount() != 1) return nullptr;
    return dynamic_cast<CardHeadNode*>(bar->_headNodePlaceholder->children().front());
}

struct ReinforceRow {
    std::string name;
    // The single byte the server answers to command 105: 1 accepts the choice, 0 refuses it.
    unsigned char result;
    bool refreshed;
};

void PrintTo(const ReinforceRow& row, std::ostream* out)
{
    *out << row.name;
}

class ReinforceHead : public GuildHubTest, public ::testing::WithParamInterface<ReinforceRow> {};

// Goes through the choice with two tutorial posts, guide15 to pick a card and guide16 to confirm
// it, then compares the top bar's head with the one from before.
TEST_P(ReinforceHead, FollowsTheServersAnswerToTheChoice)
{
    const ReinforceRow& row = GetParam();
    TopBarLayer* bar = main()->getTopBarLayer();
    // After its card is checked, this pointer serves only for comparing addresses, as an accepted
    // choice replaces the node.
    CardHeadNode* before = reinforcementHead(bar);
    ASSERT_NE(before, nullptr);
    Card* old = me()->getReinforceCard();
    ASSERT_EQ(before->getCard(), old);
    hub()->changeLayerWithAction("ChooseReinforceLayer", "chooseReinforceLayer.ccbi");
    game.harness().advance(1.0);
    auto* choice = dynamic_cast<ChooseReinforceLayer*>(main()->getCurLayer());
    ASSERT_NE(choice, nullptr);
    // Scripted before guide16 confirms the choice, so the answer is ready when the request
    // arrives.
    game.server().answer(105, Body().u8(row.result));
    eng::Notifications::shared().post("guide15");
    Card* chosen = choice->getChosenCard();
    ASSERT_NE(chosen, nullptr);
    // If the chosen card were the old one, a refreshed head and a kept one would show the same
    // card and the test would prove nothing.
    ASSERT_NE(chosen, old);
    eng::Notifications::shared().post("guide16");
    deliverAndSettle();
    CardHeadNode* after = reinforcementHead(bar);
    ASSERT_NE(after, nullptr);
    if (row.refreshed) {
        EXPECT_NE(after, before);
        EXPECT_EQ(after->getCard(), chosen);
    } else {
        // A refusal must leave the very same node in place, not a rebuilt one with the same card.
        EXPECT_EQ(after, before);
        EXPECT_EQ(after->getCard(), old);
    }
}

INSTANTIATE_TEST_SUITE_P(TopBar, ReinforceHead,
                         ::testing::Values(ReinforceRow{"acceptedChoiceShowsTheNewCard", 1, true},
                                           ReinforceRow{"refusedChoiceKeepsTheHead", 0, false}),
                         eng::test::RowName());

}  // namespace
