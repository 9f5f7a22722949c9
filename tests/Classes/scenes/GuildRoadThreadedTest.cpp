// The guild road end to end, as a player walks it: from the hub's guild
// button, with no guild yet (321), to the guild list (320), the creation
// screen with a typed name and emblem 2, the confirmed creation (322) and
// its alert, the own guild fetched (321); through the guild tabs to the
// members (330), the donation of silver (336) and the technologies (348),
// the first technology's upgrade raised by the guild (346), and Return
// screen by screen to the hub. Real layouts and sample tables, the fake
// game server on loopback with scripted answers and exact request bytes,
// taps through the touch dispatcher, the stepped clock through the real
// frame loop.
#include <gtest/gtest.h>

#include <string>

#include "View/AlertBoxLayer.h"
#include "View/BaseLayer.h"
#include "View/Guild/GuildCreatLayer.h"
#include "View/Guild/GuildDonateLayer.h"
#include "View/Guild/GuildInfoLayer.h"
#include "View/Guild/GuildListLayer.h"
#include "View/Guild/GuildMemberLayer.h"
#include "View/Guild/GuildTabs.h"
#include "View/Guild/GuildTechLayer.h"
#include "View/Guild/GuildTechUnitNode.h"
#include "View/Guild/GuildTechUpgradeLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/ScreenList.h"
#include "View/Social/SocialFriendUnitNode.h"
#include "View/TitleLayer.h"
#include "View/TitleMenuLayer.h"
#include "engine/core/List.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/SpriteItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/ConfigDataModel.h"
#include "models/Guild/GuildInfo.h"
#include "models/Guild/GuildTech.h"
#include "models/GuildModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/Layouts.h"
#include "support/StepUntil.h"
#include "support/TreeDump.h"
#include "support/Widgets.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/GuildRecords.h"
#include "support/game/MainScenePages.h"
#include "util/GameConstants.h"
#include "util/TripleTableView.h"

namespace {

using eng::test::alertOk;
using eng::test::Body;
using eng::test::FakeGameServer;
using eng::test::mainScene;
using eng::test::shown;

constexpr const char* kMe = "p-1";
// The guild button opens past this level.
constexpr int kGuildOpenLevel = 203;
constexpr const char* kGuildName = "Oath";
constexpr int kEmblem = 2;
constexpr const char* kDonation = "20000";
// What the donation brings, as the server reckons it.
constexpr int kExpGained = 6000;
constexpr int kFundsGained = 300;
constexpr int kNewCapacity = 32;
// The first technology: at guild level 2, own level 1; raising it costs 300.
constexpr int kTechId = 1;
constexpr int kUpgradeCost = 300;
constexpr int kRaisedLevel = 3;
constexpr float kEdgeInset = 4;

std::string text(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getText(key);
}

std::string alertInfo(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getAlertInfo(key);
}

std::string withPid(const std::string& rest = std::string())
{
    return Body().str(kMe).raw(rest);
}

/// The guild the role founds, as the server sends it back: level 4, funds
/// 900, experience 4500, the role its only member.
eng::test::GuildRow foundedGuild()
{
    eng::test::GuildRow row;
    row.id = "g-46";
    row.name = kGuildName;
    row.rank = 46;
    row.pic = kEmblem;
    row.member = 1;
    row.desc.clear();
    row.leader = "Hero";
    return row;
}

/// The first menu item tagged `tag` under `root` (depth first), or null.
eng::MenuItem* itemTagged(eng::Node* root, int tag)
{
    if (root == nullptr) return nullptr;
    for (eng::Node* child : root->children()) {
        auto* item = dynamic_cast<eng::MenuItem*>(child);
        if (item != nullptr && item->tag() == tag) return item;
        if (eng::MenuItem* deeper = itemTagged(child, tag)) return deeper;
    }
    return nullptr;
}

TitleMenuLayer* guildTabs()
{
    return dynamic_cast<TitleMenuLayer*>(mainScene()->childByTag(BaseLayer::kTitleMenuTag));
}

class GuildRoadEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.enterGame());
        h.advance(1.0);
        MainGameModel::sharedMainGameModel()->getPlayer()->setMaxLevelId(kGuildOpenLevel);
        ASSERT_EQ(h.runningScene(), mainScene());
        ASSERT_NE(shown<HomeLayer>(), nullptr);
    }

    static GuildModel* guilds() { return GuildModel::sharedGuildModel(); }
    static TitleLayer* title() { return mainScene()->getTitleLayer(); }
    template <class T>
    T* arriveAt(const char* what)
    {
        T* screen = eng::test::arriveAt<T>(h, what);
        EXPECT_EQ(h.runningScene(), mainScene()) << what;
        return screen;
    }
    /// The requests of `command` sent so far, as the server got them:
    /// exactly `count` of them, the last one returned.
    std::string sentLast(short command, std::size_t count = 1)
    {
        EXPECT_TRUE(game.flushRequests());
        const auto requests = game.requestsOf(command);
        EXPECT_EQ(requests.size(), count) << command;
        return requests.empty() ? std::string() : requests.back().bytes;
    }
    static std::string alertText()
    {
        auto* alert = dynamic_cast<AlertBoxLayer*>(mainScene()->childByTag(BaseController::kAlertTag));
        return alert != nullptr ? alert->infoText() : std::string();
    }
    /// Waits for the alert reading `expected`, lets it open, taps its OK
    /// and waits until it has gone or
    /// another has taken its place.
    void tapAlertOk(const std::string& expected, const char* what)
    {
        ASSERT_TRUE(eng::test::stepUntil(h, [] { return alertOk() != nullptr; })) << what;
        h.advance(0.5);
        EXPECT_EQ(alertText(), expected) << what;
        h.step(h.tapNode(alertOk()));
        // The answer the OK asked for may open the next alert at once.
        ASSERT_TRUE(eng::test::stepUntil(h, [&expected] { return alertText() != expected; })) << what;
    }
    /// The title bar's top button opens the guild tabs; once they have
    /// stopped sliding, the entry `tab` is tapped.
    void chooseTab(int tab)
    {
        // The tabs closing after the last choice are still on the scene for a moment.
        ASSERT_TRUE(eng::test::stepUntil(h, [] { return guildTabs() == nullptr; }));
        ASSERT_TRUE(title()->_topButton->isVisible());
        h.step(h.tapNode(title()->_topButton));
        ASSERT_TRUE(eng::test::stepUntil(h, [] {
            TitleMenuLayer* tabs = guildTabs();
            return tabs != nullptr && !tabs->getIsMoving();
        }));
        h.advance(0.2);
        eng::MenuItem* entry = itemTagged(guildTabs(), tab);
        ASSERT_NE(entry, nullptr) << tab;
        h.step(h.tapNode(entry));
    }
    /// Taps the title bar's Return and waits for `T`.
    template <class T>
    T* goBack(const char* what)
    {
        eng::Node* back = title()->_backMenu;
        EXPECT_TRUE(back->isVisible()) << what;
        if (back->children().empty()) return nullptr;
        h.step(h.tapNode(back->children().front()));
        return arriveAt<T>(what);
    }

    /// The hub's guild button asks for the own guild (321); there is none,
    /// so the guild list is asked for (320) and shown.
    GuildListLayer* openTheGuildList()
    {
        auto* hub = shown<HomeLayer>();
        if (hub == nullptr || hub->_guildItem == nullptr) return nullptr;
        game.server().answer(kCmdMyGuild, Body().u8(0));
        game.server().answer(kCmdGuildList, eng::test::guildListBody(1, 3));
        h.step(h.tapNode(hub->_guildItem));
        auto* list = arriveAt<GuildListLayer>("the guild list");
        EXPECT_EQ(sentLast(kCmdMyGuild), FakeGameServer::frame(kCmdMyGuild, withPid(Body().str(""))));
        EXPECT_EQ(sentLast(kCmdGuildList), FakeGameServer::frame(kCmdGuildList, withPid(Body().i32(0).i32(60))));
        if (list == nullptr) return nullptr;
        EXPECT_EQ(title()->getTitle()->str(), text(kTitleGuildList));
        EXPECT_EQ(list->pagedList()->getTotalUnitCount(), 3);
        EXPECT_EQ(guilds()->getMyGuild(), nullptr);
        return list;
    }

    /// The title bar's create button → the creation screen: the name typed,
    /// emblem 2 touched, create → the confirmation's OK → exactly one 322.
    void foundTheGuild()
    {
        ASSERT_EQ(title()->_leftMenuItemLabel->text(), text(kTitleGuildCreate));
        h.step(h.tapNode(title()->_leftMenuItem));
        auto* create = arriveAt<GuildCreatLayer>("the creation screen");
        ASSERT_NE(create, nullptr);
        EXPECT_EQ(title()->getTitle()->str(), text(kTitleGuildCreate));
        EXPECT_EQ(create->getEmblem(), 1);
        ASSERT_NE(create->getInput(), nullptr);
        eng::test::typeInto(create->getInput(), kGuildName);
        create->getInput()->closeKeyboard();
        ASSERT_TRUE(eng::test::tapMember(h, create, "_guildIcon2"));
        EXPECT_EQ(create->getEmblem(), kEmblem);
        EXPECT_EQ(create->_guildIconLight->position(), create->_guildIcon2->position());
        EXPECT_EQ(create->_guildName2->text(), "O");

        ASSERT_EQ(title()->_rightMenuItemLabel->text(), text(kTitleGuildCreate));
        h.step(h.tapNode(title()->_rightMenuItem));
        game.server().answer(kCmdGuildCreate, Body().u8(1));
        ASSERT_NO_FATAL_FAILURE(tapAlertOk(alertInfo(kAlertInfo73), "the creation's confirmation"));
        EXPECT_EQ(sentLast(kCmdGuildCreate),
                  FakeGameServer::frame(kCmdGuildCreate, withPid(Body().str(kGuildName).i32(kEmblem))));
    }

    /// The creation's alert → its OK asks for the own guild (a second 321),
    /// whose answer opens it with the role as its leader.
    GuildInfoLayer* openTheNewGuild()
    {
        game.server().answer(
            kCmdMyGuild,
            Body().u8(1).raw(eng::test::guildRecord(foundedGuild())).i32(0).i32(0).i32(GuildModel::kPostLeader));
        EXPECT_NO_FATAL_FAILURE(tapAlertOk(alertInfo(kAlertInfo46), "the creation's alert"));
        auto* info = arriveAt<GuildInfoLayer>("the own guild");
        EXPECT_EQ(sentLast(kCmdMyGuild, 2), FakeGameServer::frame(kCmdMyGuild, withPid(Body().str(""))));
        if (info == nullptr) return nullptr;
        EXPECT_FALSE(info->isPopup());
        EXPECT_EQ(title()->getTitle()->str(), text(kTitleMyGuild));
        EXPECT_EQ(info->_guildNameLabel->text(), kGuildName);
        EXPECT_EQ(info->_leaderNameLabel->text(), "Hero");
        EXPECT_EQ(info->_memberLabel->text(), "1/30");
        EXPECT_EQ(info->_descLabel->text(), text(kEditBoxInfo3));
        GuildInfo* mine = guilds()->getMyGuild();
        EXPECT_NE(mine, nullptr);
        if (mine != nullptr) EXPECT_EQ(mine->getGuildId()->str(), "g-46");
        EXPECT_EQ(guilds()->getMyPost(), GuildModel::kPostLeader);
        return info;
    }

    /// The members tab asks for them (330); the role is the only one.
    void readTheMembers()
    {
        game.server().answer(kCmdGuildMemberList,
                             Body().i16(1).raw(eng::test::memberForm(kMe, "Hero", 0, GuildModel::kPostLeader)));
        ASSERT_NO_FATAL_FAILURE(chooseTab(GuildTabs::kMembers));
        auto* members = arriveAt<GuildMemberLayer>("the members");
        EXPECT_EQ(sentLast(kCmdGuildMemberList),
                  FakeGameServer::frame(kCmdGuildMemberList, withPid(Body().str("g-46").i32(0).i32(120))));
        ASSERT_NE(members, nullptr);
        EXPECT_EQ(title()->getTitle()->str(), text(kTitleGuildMemberList));
        EXPECT_EQ(members->total(), 1);
        eng::TableView* page = members->pagedList()->tableWithTag(TripleTableView::kCurTableTag);
        ASSERT_NE(page, nullptr);
        eng::TableCell* cell = page->visibleCell(0);
        ASSERT_NE(cell, nullptr);
        auto* row = dynamic_cast<SocialFriendUnitNode*>(cell->childByTag(ScreenList::kRowTag));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->_nameLabel->text(), "Hero");
        EXPECT_EQ(row->_timeLabel->text(), text(kGuildPost1));
    }

    /// The donation tab → the left title button (silver) → the amount typed
    /// → OK → the confirmation's OK → exactly one 336; its answer grows the
    /// guild on the screen and in the model and thanks the role.
    void donateSilver()
    {
        ASSERT_NO_FATAL_FAILURE(chooseTab(GuildTabs::kDonation));
        auto* donate = arriveAt<GuildDonateLayer>("the donation");
        ASSERT_NE(donate, nullptr);
        EXPECT_EQ(title()->getTitle()->str(), text(kTitleGuildDonate));
        EXPECT_EQ(donate->_moneyLabel->text(), "900");
        EXPECT_EQ(donate->_levelLabel->text(), "4");
        EXPECT_EQ(donate->_memberLabel->text(), "1/30");

        ASSERT_EQ(title()->_leftMenuItemLabel->text(), text(kMenu24));
        h.step(h.tapNode(title()->_leftMenuItem));
        EXPECT_EQ(donate->getKind(), 2);
        ASSERT_NE(donate->getInput(), nullptr);
        EXPECT_EQ(donate->_title->text(), text(kTextInfo26));
        eng::test::typeInto(donate->getInput(), kDonation);
        EXPECT_EQ(donate->getSearchID(), kDonation);

        eng::MenuItem* ok = eng::test::menuItemFor(donate, "onClickOK");
        ASSERT_NE(ok, nullptr);
        // Near its top left corner: the Cancel button beside it overlaps its
        // right half and the title bar's low left button its bottom left.
        const eng::Rect button = eng::test::worldRectOf(ok);
        h.step(h.tap(button.minX() + kEdgeInset, button.maxY() - kEdgeInset));
        game.server().answer(kCmdGuildDonate, Body().u8(1).i32(kExpGained).i32(kFundsGained).i32(kNewCapacity));
        ASSERT_NO_FATAL_FAILURE(tapAlertOk(eng::text::replaceFirst(text(kTextInfo28), "<money>", kDonation),
                                           "the donation's confirmation"));
        EXPECT_EQ(sentLast(kCmdGuildDonate),
                  FakeGameServer::frame(kCmdGuildDonate, withPid(Body().u8(2).i32(std::stoi(kDonation)))));

        std::string thanks = text(kTextInfo75);
        for (const char* key : {"<val2>", "<val4>"})
            thanks = eng::text::replaceFirst(thanks, key, std::to_string(kExpGained));
        for (const char* key : {"<val1>", "<val3>"})
            thanks = eng::text::replaceFirst(thanks, key, std::to_string(kFundsGained));
        ASSERT_NO_FATAL_FAILURE(tapAlertOk(thanks, "the donation's thanks"));
        GuildInfo* mine = guilds()->getMyGuild();
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(mine->getGuildMoney(), 900 + kFundsGained);
        EXPECT_EQ(mine->getGuildTotalMember(), kNewCapacity);
        EXPECT_EQ(mine->getGuildLevel(), 5);
        EXPECT_EQ(guilds()->getMyGuildExp(), 4500 + kExpGained);
        EXPECT_EQ(guilds()->getMyDonate(), kExpGained);
        EXPECT_EQ(guilds()->getMyPrestige(), kFundsGained);
        EXPECT_EQ(donate->_moneyLabel->text(), std::to_string(900 + kFundsGained));
        EXPECT_EQ(donate->_levelLabel->text(), "5");
        EXPECT_EQ(donate->_memberLabel->text(), "1/" + std::to_string(kNewCapacity));
        EXPECT_EQ(donate->getSearchID(), "");
        EXPECT_EQ(shown<GuildDonateLayer>(), donate);
    }

    /// The technology tab asks for the list (348); one technology comes.
    GuildTechLayer* openTheTechnologies()
    {
        game.server().answer(kCmdGuildTechList, Body().i16(1).i32(kTechId).i32(2).i32(1));
        EXPECT_NO_FATAL_FAILURE(chooseTab(GuildTabs::kTechnology));
        auto* techs = arriveAt<GuildTechLayer>("the technologies");
        EXPECT_EQ(sentLast(kCmdGuildTechList), FakeGameServer::frame(kCmdGuildTechList, withPid(Body().str("g-46"))));
        if (techs == nullptr || techs->table() == nullptr) return nullptr;
        EXPECT_EQ(title()->getTitle()->str(), text(kTitleGuildTech));
        EXPECT_EQ(techs->numberOfCellsInTableView(techs->table()), 1);
        eng::TableCell* cell = techs->table()->visibleCell(0);
        auto* row = cell != nullptr ? dynamic_cast<GuildTechUnitNode*>(cell->childByTag(ScreenList::kRowTag)) : nullptr;
        EXPECT_NE(row, nullptr);
        if (row != nullptr) {
            EXPECT_EQ(row->_label1->text(), text(kTextInfo69) + "2");
            EXPECT_EQ(row->_label2->text(), text(kTextInfo70) + "1");
        }
        return techs;
    }

    /// The first row opens its upgrade; the guild-upgrade button sends
    /// exactly one 346, whose answer shows the new level.
    void raiseTheFirstTechnology(GuildTechLayer* techs)
    {
        ASSERT_TRUE(eng::test::tapCell(h, techs->table(), 0));
        auto* upgrade = arriveAt<GuildTechUpgradeLayer>("the technology's upgrade");
        ASSERT_NE(upgrade, nullptr);
        EXPECT_EQ(title()->getTitle()->str(), text(kTitleGuildTech));
        GuildTech* tech = guilds()->getCurGuildTech();
        ASSERT_NE(tech, nullptr);
        EXPECT_EQ(tech->getTechId(), kTechId);
        EXPECT_EQ(upgrade->_leftInfo1->text(), text(kTextInfo69) + " 2");
        ASSERT_TRUE(upgrade->_leftBtn->isEnabled()) << "the leader may raise it";

        game.server().answer(kCmdGuildTechUpgrade, Body().u8(1).i32(kUpgradeCost).i32(kTechId).i32(kRaisedLevel));
        h.step(h.tapNode(upgrade->_leftBtn));
        ASSERT_NO_FATAL_FAILURE(tapAlertOk(text(kTextInfo76) + std::to_string(kRaisedLevel), "the upgrade's alert"));
        EXPECT_EQ(sentLast(kCmdGuildTechUpgrade),
                  FakeGameServer::frame(kCmdGuildTechUpgrade, withPid(Body().i32(kTechId))));
        EXPECT_EQ(guilds()->getCurGuildTech()->getTechLev(), kRaisedLevel);
        EXPECT_EQ(guilds()->getMyGuild()->getGuildMoney(), 900 + kFundsGained - kUpgradeCost);
        EXPECT_EQ(upgrade->_leftInfo1->text(), text(kTextInfo69) + " " + std::to_string(kRaisedLevel));
        EXPECT_EQ(shown<GuildTechUpgradeLayer>(), upgrade);
    }

    eng::test::GameSession game;
    eng::test::Harness& h = game.harness();
};

TEST_F(GuildRoadEndToEnd, FromTheHubThroughCreationMembersDonationAndTechnologyBackToTheHub)
{
    ASSERT_NE(openTheGuildList(), nullptr);
    ASSERT_NO_FATAL_FAILURE(foundTheGuild());
    ASSERT_NE(openTheNewGuild(), nullptr);
    ASSERT_NO_FATAL_FAILURE(readTheMembers());
    ASSERT_NO_FATAL_FAILURE(donateSilver());
    GuildTechLayer* techs = openTheTechnologies();
    ASSERT_NE(techs, nullptr);
    ASSERT_NO_FATAL_FAILURE(raiseTheFirstTechnology(techs));

    // Each Return goes one screen back: the technologies, the own guild, the hub.
    techs = goBack<GuildTechLayer>("the technologies after the upgrade");
    ASSERT_NE(techs, nullptr);
    EXPECT_EQ(sentLast(kCmdGuildTechList), FakeGameServer::frame(kCmdGuildTechList, withPid(Body().str("g-46"))))
        << "the list held is shown again, not asked for";
    EXPECT_EQ(techs->numberOfCellsInTableView(techs->table()), 1);
    GuildInfoLayer* info = goBack<GuildInfoLayer>("the own guild after the technologies");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(title()->getTitle()->str(), text(kTitleMyGuild));
    EXPECT_EQ(info->_memberLabel->text(), "1/" + std::to_string(kNewCapacity));
    ASSERT_NE(goBack<HomeLayer>("the hub"), nullptr);
    EXPECT_EQ(mainScene()->getPageId(), MainGameController::kPageHome);
    EXPECT_NE(guilds()->getMyGuild(), nullptr) << "the founded guild stays known";
}

}  // namespace
