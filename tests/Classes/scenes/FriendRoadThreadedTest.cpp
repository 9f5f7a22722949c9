// The friends road end to end, as a player walks it: from the hub's social
// button to the social page, its requests entry (271) and a request's
// action popup accepting it (274), the search (272) and the friend box
// sending a friend request (273), back to the friend list holding the new
// friend, then the mailbox (32): one entry taken (33) with its reward popup
// titled by its name, the rest taken (35) with the take-all alert, and
// Return to the social page and the hub. Real layouts and sample tables,
// the fake game server on loopback with scripted answers and exact request
// bytes, taps through the touch dispatcher, the stepped clock through the
// real frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/FriendApplyLayer.h"
#include "View/FriendBoxLayer.h"
#include "View/Home/BottomBarLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/ScreenList.h"
#include "View/Social/FindFriendLayer.h"
#include "View/Social/MyFriendsLayer.h"
#include "View/Social/RewardListLayer.h"
#include "View/Social/SocialFriendUnitNode.h"
#include "View/Social/SocialLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/ConfigDataModel.h"
#include "models/FriendModel.h"
#include "models/Social/Friend.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/StepUntil.h"
#include "support/TreeDump.h"
#include "support/Widgets.h"
#include "support/game/Body.h"
#include "support/game/FriendRows.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"

namespace {

using eng::test::alertOk;
using eng::test::Body;
using eng::test::FakeGameServer;
using eng::test::friendRow;
using eng::test::mainScene;
using eng::test::requestRow;
using eng::test::shown;

// The social page's rows.
constexpr int kRequestsRow = 0;
constexpr int kFriendsRow = 1;
constexpr int kMailboxRow = 2;
// The bottom bar's social button, the last of its five.
constexpr std::size_t kSocialButton = 4;
// A tap on the reward popup left of its list and above the bottom bar: it closes.
const eng::Point kBlankSpot(10, 300);
constexpr float kEdgeInset = 4;
// Right of the search field, left of the title bar's help button.
constexpr float kSearchInsetX = 70;

std::string text(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getText(key);
}

std::string alertInfo(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getAlertInfo(key);
}

std::string mailEntry(const std::string& id, const std::string& name, const std::string& desc, int type)
{
    return Body().str(id).i32(3).str(name).str(desc).i32(type).i32(1767225600);
}

/// Push 9002 of one silver reward, not for the campaign's reward page.
std::string silverPush(int count)
{
    return Body().i16(1).u8(1).i32(0).i32(count).u8(0).i16(0);
}

/// The first menu item under `root` (depth first), or null.
eng::MenuItem* firstItem(eng::Node* root)
{
    if (root == nullptr) return nullptr;
    for (eng::Node* child : root->children()) {
        if (auto* item = dynamic_cast<eng::MenuItem*>(child)) return item;
        if (eng::MenuItem* deeper = firstItem(child)) return deeper;
    }
    return nullptr;
}

std::vector<std::string> shownIds(FriendListScreen* screen)
{
    std::vector<std::string> ids;
    for (eng::Object* o : *screen->getTempFriendList()) ids.push_back(static_cast<Friend*>(o)->getFriendId()->str());
    return ids;
}

class FriendRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.enterGame());
        // The friend list asked for at login: none yet.
        ASSERT_TRUE(game.waitForCommand(kCmdMyFriendList));
        game.server().push(kCmdMyFriendList, Body().i16(0));
        ASSERT_TRUE(game.deliver());
        h.advance(1.0);
        ASSERT_EQ(h.runningScene(), mainScene());
        ASSERT_NE(shown<HomeLayer>(), nullptr);
    }

    TitleLayer* title() const { return mainScene()->getTitleLayer(); }
    template <class T>
    T* arriveAt(const char* what)
    {
        return eng::test::arriveAt<T>(h, what);
    }
    /// The one request of `command` sent so far, as the server got it.
    std::string sentOnce(short command)
    {
        EXPECT_TRUE(game.flushRequests());
        const auto requests = game.requestsOf(command);
        EXPECT_EQ(requests.size(), 1u) << command;
        return requests.empty() ? std::string() : requests.back().bytes;
    }
    std::string alertText() const
    {
        auto* alert = dynamic_cast<AlertBoxLayer*>(mainScene()->childByTag(BaseController::kAlertTag));
        return alert != nullptr ? alert->infoText() : std::string();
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
    /// Taps `item` near its left edge: the buttons of a popup's row overlap,
    /// and the one on the right would take a tap at the centre.
    int tapLeftOf(const eng::Node* item)
    {
        const eng::Rect area = eng::test::worldRectOf(item);
        return h.tap(area.minX() + kEdgeInset, area.center().y);
    }
    /// Taps row `row` of the social page.
    void tapSocialRow(SocialLayer* social, int row) { ASSERT_TRUE(eng::test::tapCell(h, social->getTableView(), row)); }

    SocialLayer* openTheSocialPage()
    {
        eng::Menu* bottom = mainScene()->getBottomBarLayer()->_bottomMenu;
        if (bottom->children().size() <= kSocialButton) return nullptr;
        h.step(h.tapNode(bottom->children()[kSocialButton]));
        SocialLayer* social = arriveAt<SocialLayer>("the social page");
        if (social != nullptr) EXPECT_EQ(title()->getTitle()->str(), text("title_social"));
        return social;
    }

    /// The requests entry asks for them (271); two come.
    FindFriendLayer* openTheRequests(SocialLayer* social)
    {
        game.server().answer(kCmdFriendRequestList,
                             Body().i16(2).raw(requestRow("r-0", "Ma Chao")).raw(requestRow("r-1", "Huang Zhong")));
        tapSocialRow(social, kRequestsRow);
        FindFriendLayer* search = arriveAt<FindFriendLayer>("the friend requests");
        EXPECT_EQ(sentOnce(kCmdFriendRequestList), FakeGameServer::frame(kCmdFriendRequestList, Body().str("p-1")));
        return search;
    }

    /// The second request's popup accepts it (274): the requester becomes a friend.
    void acceptTheSecondRequest(FindFriendLayer* search)
    {
        ASSERT_EQ(shownIds(search), (std::vector<std::string>{"r-0", "r-1"}));
        ASSERT_TRUE(eng::test::tapCell(h, search->getTableView(), 1));
        h.advance(0.3);
        FriendApplyLayer* popup = FriendApplyLayer::shown();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->_nameLabel->text(), "Huang Zhong");
        game.server().answer(kCmdFriendReqAnswer,
                             Body().u8(1).u8(1).raw(Body().i16(1).raw(friendRow("r-1", "Huang Zhong")).bytes()));
        h.step(tapLeftOf(firstItem(popup->_alertMenu1)));
        ASSERT_TRUE(game.deliver());
        EXPECT_EQ(sentOnce(kCmdFriendReqAnswer),
                  FakeGameServer::frame(kCmdFriendReqAnswer, Body().str("p-1").u8(1).i16(1).str("r-1")));
        ASSERT_TRUE(eng::test::stepUntil(h, [] { return FriendApplyLayer::shown() == nullptr; }));
        h.advance(0.3);
        EXPECT_EQ(shownIds(search), std::vector<std::string>{"r-0"});
    }

    /// The search field and button find "S-7" (272); the friend box opens
    /// and its OK sends the friend request (273), then comes back.
    FindFriendLayer* searchAndAsk(FindFriendLayer* search)
    {
        eng::test::typeInto(search->getInput(), "S-7");
        game.server().answer(kCmdSearchFriend, Body().u8(1).raw(friendRow("f-7", "Zhang Liao")));
        eng::Menu* searchMenu = nullptr;
        for (eng::Node* child : search->children()) {
            if (auto* menu = dynamic_cast<eng::Menu*>(child)) searchMenu = menu;
        }
        EXPECT_NE(searchMenu, nullptr);
        if (searchMenu == nullptr) return nullptr;
        // Low on the button: the title bar's help button covers its top right.
        const eng::Rect button = eng::test::worldRectOf(firstItem(searchMenu));
        h.step(h.tap(button.minX() + kSearchInsetX, button.minY() + kEdgeInset));
        auto* box = arriveAt<FriendBoxLayer>("the friend box of the player found");
        EXPECT_EQ(sentOnce(kCmdSearchFriend), FakeGameServer::frame(kCmdSearchFriend, Body().str("p-1").str("S-7")));
        if (box == nullptr) return nullptr;
        EXPECT_EQ(box->_nameLabel->text(), "Zhang Liao");
        EXPECT_TRUE(FriendModel::sharedFriendModel()->getIsSearchFriend());

        game.server().answer(kCmdFriendRequest, Body().u8(0));
        h.step(tapLeftOf(firstItem(box->_menu1Node)));
        FindFriendLayer* back = arriveAt<FindFriendLayer>("the friend search after the request");
        EXPECT_EQ(sentOnce(kCmdFriendRequest), FakeGameServer::frame(kCmdFriendRequest, Body().str("p-1").str("f-7")));
        return back;
    }

    /// The mailbox entry asks for the mailbox (32); two entries come.
    RewardListLayer* openTheMailbox(SocialLayer* social)
    {
        game.server().answer(kCmdFriendRewardList, Body()
                                                       .i16(2)
                                                       .raw(mailEntry("m-1", "Welcome gift", "500", 1))
                                                       .raw(mailEntry("m-2", "Compensation", "For the wait", 0)));
        tapSocialRow(social, kMailboxRow);
        RewardListLayer* mailbox = arriveAt<RewardListLayer>("the mailbox");
        EXPECT_EQ(sentOnce(kCmdFriendRewardList), FakeGameServer::frame(kCmdFriendRewardList, Body().str("p-1")));
        if (mailbox == nullptr) return nullptr;
        EXPECT_EQ(title()->getTitle()->str(), text("title_reward"));
        EXPECT_EQ(mailbox->numberOfCellsInTableView(mailbox->getTableView()), 2);
        return mailbox;
    }

    /// The first entry's row takes it (33); its grant shows the popup titled
    /// with its name, which a tap closes.
    void takeTheFirstEntry(RewardListLayer* mailbox)
    {
        game.server().answer(kCmdTakeMailReward, Body().u8(1));
        ASSERT_TRUE(eng::test::tapCell(h, mailbox->getTableView(), 0));
        ASSERT_TRUE(game.deliver());
        EXPECT_EQ(sentOnce(kCmdTakeMailReward),
                  FakeGameServer::frame(kCmdTakeMailReward, Body().str("p-1").str("m-1")));
        EXPECT_EQ(mailbox->numberOfCellsInTableView(mailbox->getTableView()), 1);
        game.server().push(kCmdRewardList, silverPush(500));
        ASSERT_TRUE(game.deliver());
        h.advance(0.3);
        auto* popup = dynamic_cast<BattleRewardLayer*>(mainScene()->childByTag(BaseController::kRewardPopupTag));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->_titleLabel1->text(), "Welcome gift");
        h.step(h.tap(kBlankSpot));
        ASSERT_TRUE(eng::test::stepUntil(
            h, [] { return mainScene()->childByTag(BaseController::kRewardPopupTag) == nullptr; }));
    }

    /// The title bar's right button takes the rest (35); the grant alerts.
    void takeTheRest(RewardListLayer* mailbox)
    {
        ASSERT_TRUE(title()->_rightMenuItem->isVisible());
        ASSERT_TRUE(title()->_rightMenuItem->isEnabled());
        EXPECT_EQ(title()->_rightMenuItemLabel->text(), text("menu_17"));
        game.server().answer(kCmdTakeAllMail, Body().u8(1));
        h.step(h.tapNode(title()->_rightMenuItem));
        ASSERT_TRUE(game.deliver());
        EXPECT_EQ(sentOnce(kCmdTakeAllMail), FakeGameServer::frame(kCmdTakeAllMail, Body().str("p-1")));
        EXPECT_EQ(mailbox->numberOfCellsInTableView(mailbox->getTableView()), 0);
        EXPECT_FALSE(title()->_rightMenuItem->isEnabled());
        game.server().push(kCmdRewardList, silverPush(500));
        ASSERT_TRUE(game.deliver());
        h.advance(0.3);
        EXPECT_EQ(mainScene()->childByTag(BaseController::kRewardPopupTag), nullptr);
        EXPECT_EQ(alertText(), alertInfo("alert_info_27"));
        eng::MenuItem* ok = alertOk();
        ASSERT_NE(ok, nullptr);
        h.step(h.tapNode(ok));
        ASSERT_TRUE(
            eng::test::stepUntil(h, [] { return mainScene()->childByTag(BaseController::kAlertTag) == nullptr; }));
    }

    eng::test::GameSession game;
    eng::test::Harness& h = game.harness();
};

TEST_F(FriendRoad, FromTheHubThroughRequestsSearchFriendsAndMailboxBackToTheHub)
{
    SocialLayer* social = openTheSocialPage();
    ASSERT_NE(social, nullptr);

    FindFriendLayer* search = openTheRequests(social);
    ASSERT_NE(search, nullptr);
    ASSERT_NO_FATAL_FAILURE(acceptTheSecondRequest(search));
    search = searchAndAsk(search);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(shownIds(search), std::vector<std::string>{"r-0"});

    social = goBack<SocialLayer>("the social page after the search");
    ASSERT_NE(social, nullptr);
    tapSocialRow(social, kFriendsRow);
    auto* friends = arriveAt<MyFriendsLayer>("the friend list");
    ASSERT_NE(friends, nullptr);
    EXPECT_EQ(shownIds(friends), std::vector<std::string>{"r-1"}) << "the accepted requester, not the player asked";
    EXPECT_EQ(game.requestsOf(kCmdMyFriendList).size(), 1u) << "the list held since login is not asked again";

    social = goBack<SocialLayer>("the social page after the friends");
    ASSERT_NE(social, nullptr);
    RewardListLayer* mailbox = openTheMailbox(social);
    ASSERT_NE(mailbox, nullptr);
    ASSERT_NO_FATAL_FAILURE(takeTheFirstEntry(mailbox));
    ASSERT_NO_FATAL_FAILURE(takeTheRest(mailbox));

    EXPECT_EQ(title()->getLayerName()->str(), "SocialLayer");
    ASSERT_NE(goBack<SocialLayer>("the social page after the mailbox"), nullptr);
    ASSERT_NE(goBack<HomeLayer>("the hub"), nullptr);
    EXPECT_EQ(h.runningScene(), mainScene());
}

}  // namespace
