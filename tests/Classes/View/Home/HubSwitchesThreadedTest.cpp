// What the hub switches to: each model answer it observes and each button
// that opens a screen by name, with what it sets on the way.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "HubFixture.h"
#include "View/Shop/SuperBuyLayer.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/core/TypeName.h"
#include "models/FiveMonsterModel.h"
#include "models/FriendModel.h"
#include "models/ModelPosts.h"
#include "models/MusouModel.h"
#include "models/PkModel.h"
#include "models/Social/ActiveReward.h"
#include "models/UpgradeModel.h"
#include "net/Command.h"
#include "support/TableTest.h"
#include "support/game/Body.h"

namespace {

using eng::test::Body;
using Fixture = eng::test::HubTest;

void post(const char* name)
{
    eng::Notifications::shared().post(name);
}

// Columns: what is set first, what makes the hub switch, the screen class
// that must arrive, and what must hold afterwards.
struct SwitchRow {
    std::string name;
    // May be left empty. It gets the fixture, and so can reach the player through me().
    std::function<void(Fixture&)> before;
    // Must be set in every row, as the test calls it without checking.
    std::function<void(HomeLayer*)> trigger;
    std::string screen;
    // Takes no arguments, so a row reads its results back from the shared models.
    std::function<void()> after;
};

void PrintTo(const SwitchRow& row, std::ostream* out)
{
    *out << row.name;
}

// Typeid on the dereferenced pointer gives the class of the actual object and not eng::Node. With
// no current screen the result is an empty string, which matches no row.
std::string currentClass()
{
    eng::Node* current = eng::test::mainScene()->getCurLayer();
    return current != nullptr ? eng::typeName(typeid(*current)) : std::string();
}

// The rows come from two tables, one for posted answers and one for button presses, and both run
// through the same test body.
class HubSwitches : public Fixture, public ::testing::WithParamInterface<SwitchRow> {};

TEST_P(HubSwitches, OpenTheirScreen)
{
    const SwitchRow& row = GetParam();
    // Higher than the locks of the hub's buttons, the last of which opens at 207, so a press in
    // the button table is not stopped by a level alert.
    me()->setMaxLevelId(300);
    // An empty std::function tests as false; calling it unchecked would throw.
    if (row.before) row.before(*this);
    row.trigger(hub());
    // The switch needs some steps to finish, so the class name is polled. On failure the message
    // names the screen that was showing instead.
    ASSERT_TRUE(eng::test::stepUntil(game.harness(), [&] { return currentClass() == row.screen; }))
        << "shows " << currentClass();
    // Runs only once the screen has arrived, so it may check what the switch itself set.
    if (row.after) row.after();
}

// Builds a trigger that ignores the hub and posts a name. The lambda keeps the pointer and not a
// copy of the text, so the name must outlive the table, as a constant does.
auto posting(const char* name)
{
    return [name](HomeLayer*) { post(name); };
}

// The rank decides the page the ranking opens on: 1000 still gives mode 1, and 1001 gives mode 2.
auto rankOf(int rank)
{
    return [rank](Fixture&) { PkModel::sharedPkModel()->setMyRank(rank); };
}

// Two rows post the same mailbox answer, and this type alone tells them apart: 1 leads to
// RewardListSignLayer, 2 to RewardListLayer.
auto rewardType(int type)
{
    return [type](Fixture&) { FriendModel::sharedFriendModel()->setRewardType(type); };
}

void modeIs(int mode)
{
    EXPECT_EQ(PkModel::sharedPkModel()->getMode(), mode);
}

// The table is built when the tests are registered, but the lambdas run inside the test, so no
// model is touched before the fixture is up. The last row also checks that a decided battle clears
// the player's last battle id, b-9 before the post.
INSTANTIATE_TEST_SUITE_P(
    Answers, HubSwitches,
    ::testing::Values(
        SwitchRow{"ownGuild", {}, posting(kPostMyGuild), "GuildInfoLayer", {}},
        SwitchRow{"guildList", {}, posting(kPostGuildList), "GuildListLayer", {}},
        SwitchRow{"soloList", {}, posting(kPostSoloList), "PkSoloLayer", {}},
        SwitchRow{"robList", {}, posting(kPostRobList), "PkRobLayer", {}},
        SwitchRow{"rankBeyond1000OnTheOwnPage", rankOf(1001), posting(kPostRankListMine), "PkRankLayer",
                  [] { modeIs(2); }},
        SwitchRow{"rank1000OnTheTopPage", rankOf(1000), posting(kPostRankListFirst), "PkRankLayer", [] { modeIs(1); }},
        SwitchRow{"soloReports",
                  {},
                  posting(kPostSoloReports),
                  "PvpReportLayer",
                  [] { EXPECT_EQ(PkModel::sharedPkModel()->getReportType(), 2); }},
        SwitchRow{"trophies", {}, posting(kPostTrophyList), "TrophyListLayer", {}},
        SwitchRow{"dailyTasks", {}, posting(kPostDailyTrophyList), "TrophyListLayer", {}},
        SwitchRow{"mailboxSignPage", rewardType(1), posting(kPostRewardMailbox), "RewardListSignLayer", {}},
        SwitchRow{"mailbox", rewardType(2), posting(kPostRewardMailbox), "RewardListLayer", {}},
        SwitchRow{"events", {}, posting(kPostEventList), "EventLayer", {}},
        SwitchRow{"eventRewards", {}, posting(kPostEventRewardList), "EventRewardLayer", {}},
        SwitchRow{"vip", {}, posting(kPostVipInfo), "VipLayer", {}},
        SwitchRow{"treasures",
                  {},
                  posting(kPostTreasureList),
                  "TreasureLayer",
                  [] { EXPECT_TRUE(MainGameModel::sharedMainGameModel()->getIsFromHome()); }},
        SwitchRow{"dld", {}, posting(kPostDldList), "DLDLayer", {}},
        SwitchRow{"tournamentView", [](Fixture&) { (void)FiveMonsterModel::sharedFiveMonsterModel(); },
                  [](HomeLayer*) {
                      // Posted under the command's own name with a server body, so the model has
                      // to read it before the hub can switch. The row creates the model first so
                      // that it exists by then. The seventh value, 60, is read back as
                      // getMaxCharm.
                      eng::Notifications::shared().post(
                          commandName(kCmdFiveView),
                          eng::Text::create(Body().i16(0).i32(0).i32(0).i32(2).u8(0).i32(40).i32(60).i32(2)));
                  },
                  "FiveMonsterMainLayer",
                  [] { EXPECT_EQ(FiveMonsterModel::sharedFiveMonsterModel()->getMaxCharm(), 60); }},
        SwitchRow{"bossTime", {}, posting(kPostBossTime), "EventListLayer", {}},
        SwitchRow{"worldBoss", {}, posting(kPostWorldBossInfo), "WorldBossMainLayer", {}},
        SwitchRow{"levelFund", {}, posting(kPostGoldPlans), "GoldSystem1Layer", {}},
        SwitchRow{"goldBig", {}, posting(kPostGoldBigOffer), "GoldSystem2Layer", {}},
        SwitchRow{"towerList",
                  {},
                  [](HomeLayer*) {
                      // A body with a single tower record, which the model must hold as a list of
                      // one by the time the screen arrives.
                      eng::Notifications::shared().post(commandName(kCmdTowerList),
                                                        eng::Text::create(Body().i16(1).i32(3).str("Lu Bu")));
                  },
                  "MusouListLayer",
                  [] { EXPECT_EQ(MusouModel::sharedMusouModel()->getTowerInfoList()->size(), 1u); }},
        SwitchRow{"battleDecided", [](Fixture& f) { f.me()->setLastBattleId(eng::Text::create("b-9")); },
                  posting(kPostBattleDecided), "BattleRewardLayer",
                  [] { EXPECT_EQ(MainGameModel::sharedMainGameModel()->getPlayer()->getLastBattleId()->str(), ""); }}),
    eng::test::RowName());

// These rows call the handlers directly. Some also check a side effect of the press: the tower
// button clears the lost flag set beforehand, and the VIP offer marks the screen as opened from
// the hub.
INSTANTIATE_TEST_SUITE_P(
    Buttons, HubSwitches,
    ::testing::Values(
        SwitchRow{"tower", [](Fixture& f) { f.me()->setIsMusouLose(true); },
                  [](HomeLayer* h) { h->onClickMusou(nullptr); }, "MusouIndexLayer",
                  [] { EXPECT_FALSE(MainGameModel::sharedMainGameModel()->getPlayer()->getIsMusouLose()); }},
        SwitchRow{"evolve",
                  {},
                  [](HomeLayer* h) { h->onClickEvolve(nullptr); },
                  "EvolveListLayer",
                  [] { EXPECT_EQ(UpgradeModel::sharedUpgradeModel()->getListType(), 1); }},
        SwitchRow{"vipOffer",
                  {},
                  [](HomeLayer* h) { h->onClickBtn7(nullptr); },
                  "VipLayer",
                  [] { EXPECT_TRUE(MainGameModel::sharedMainGameModel()->getIsFromHome()); }},
        SwitchRow{"eventsHeld",
                  [](Fixture&) { FriendModel::sharedFriendModel()->getEventList()->push(ActiveReward::create()); },
                  [](HomeLayer* h) { h->onClickEvent(nullptr); },
                  "EventLayer",
                  {}}),
    eng::test::RowName());

// The dot is checked as hidden first, so that its showing can only come from the post. No step
// lies between, so the hub must react while the post is delivered.
TEST_F(Fixture, TheTowerRedDotShowsWhenAPositionIsLost)
{
    ASSERT_NE(hub()->_musouRedNode, nullptr);
    EXPECT_FALSE(hub()->_musouRedNode->isVisible());
    post(kPostMusouLost);
    EXPECT_TRUE(hub()->_musouRedNode->isVisible());
}

TEST_F(Fixture, TheSuperItemOfferOpensItsPopupOverTheMainScene)
{
    hub()->onClickBtn8(nullptr);
    SuperBuyLayer* popup = nullptr;
    // The popup is a child of the main scene and not its current screen, so it has to be searched
    // for by type among the children.
    for (eng::Node* child : eng::test::mainScene()->children()) {
        if (auto* found = dynamic_cast<SuperBuyLayer*>(child)) popup = found;
    }
    ASSERT_NE(popup, nullptr);
    // The draw order is checked against the popup's own constant, since it has to lie over the hub
    // that stays beneath it.
    EXPECT_EQ(popup->zOrder(), SuperBuyLayer::kZOrder);
    // A popup: the hub stays the current screen.
    EXPECT_EQ(currentClass(), "HomeLayer");
}

}  // namespace
