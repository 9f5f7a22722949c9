// The login screen without a game connection: the saved roles table, a
// role's deletion, the channel button without a channel account, the way
// back without a chosen server, and a device login that met no connection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Card/CardHeadNode.h"
#include "View/Login/LoginLayer.h"
#include "View/Login/PlayerNode.h"
#include "View/Login/PlayerNodeRow.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/platform/FakeChannelSdk.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Menu.h"
#include "engine/ui/TableCell.h"
#include "models/LocalPlayer.h"
#include "models/LocalPlayerModel.h"
#include "models/MainGameModel.h"
#include "models/Server.h"
#include "scenes/ClearController.h"
#include "scenes/LoginController.h"
#include "scenes/MainMenuController.h"
#include "support/Harness.h"
#include "support/Layouts.h"
#include "support/Widgets.h"
#include "support/game/GameTestEnv.h"
#include "util/GameConstants.h"
#include "util/LJUserDelegate.h"

namespace {

// Opens the login screen through its own controller and checks what it shows and does when no
// connection exists. Tests first fill the shared models, with choose for the server and saveRole
// for the saved roles, and then call open, which builds the scene from them. Taps are fired as
// selectors, and their effects are read from the nodes, the fake channel SDK, the log and the
// settings. The models and the SDK are shared objects, so they are reset around the tests.
class LoginScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fake SDK is one shared object that counts calls, and the tests compare exact counts,
        // so counts left by an earlier test would break them.
        eng::FakeChannelSdk::headless().reset();
        // Drops the shared list of roles, so that the rows a test sees are the ones it saved
        // itself.
        LocalPlayerModel::purgeLocalPlayerModel();
    }
    void TearDown() override { LocalPlayerModel::purgeLocalPlayerModel(); }
    // Call it before open. The type matters as well as the id: it decides which content node shows
    // and the colour of this server's roles.
    void choose(int id, int type)
    {
        Server* server = Server::create();
        server->setServerId(id);
        server->setServerName(eng::Text::create("Luoyang"));
        server->setServerIp(eng::Text::create("127.0.0.1"));
        server->setServerPort(1);
        server->setServerType(type);
        MainGameModel::sharedMainGameModel()->setServer(server);
    }
    // Adds the role to the list in memory and does not write the settings itself. The order of the
    // calls is the saved order that the table starts from.
    void saveRole(const std::string& id, int serverId, int level, int headPic = -1)
    {
        LocalPlayer* role = LocalPlayer::create();
        role->setPlayerId(eng::Text::create(id));
        role->setPlayerName(eng::Text::create("Role " + id));
        role->setServerId(serverId);
        role->setServerName(eng::Text::create("S" + std::to_string(serverId)));
        role->setPlayerLevel(level);
        role->setHeadPic(headPic);
        LocalPlayerModel::sharedLocalPlayerModel()->getLocalPlayerList()->push(role);
    }
    // Starts the scene and runs one frame. Whatever the screen should show has to be in the models
    // by then. It also sets login, which alert() needs.
    LoginLayer* open()
    {
        login = LoginController::create();
        eng::SceneRunner::shared().start(login);
        h.step(1);
        return login->getLoginLayer();
    }
    // Finds a role by its place in the table: the cell of the row, the row node inside it by its
    // tag, then the child at the column. It gives null for a row that is not visible and for a
    // column the row does not fill.
    PlayerNode* roleAt(LoginLayer* screen, int row, int column)
    {
        eng::TableCell* cell = screen->getTableView()->visibleCell(row);
        if (cell == nullptr) return nullptr;
        auto* nodes = dynamic_cast<PlayerNodeRow*>(cell->childByTag(LoginLayer::kRowTag));
        if (nodes == nullptr || static_cast<int>(nodes->childCount()) <= column) return nullptr;
        return dynamic_cast<PlayerNode*>(nodes->children()[static_cast<std::size_t>(column)]);
    }
    AlertBoxLayer* alert() const { return dynamic_cast<AlertBoxLayer*>(login->childByTag(BaseController::kAlertTag)); }

    eng::test::Harness h;
    eng::test::GameTestEnv env;
    LoginController* login = nullptr;
};

TEST_F(LoginScreen, ShowsTheChosenServerAndAsksTheChannelForAnAccount)
{
    choose(7, 1);
    LoginLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(LoginController::sharedLoginController(), login);
    EXPECT_EQ(eng::test::labelText(screen, "_serverNameLabel"), "[Luoyang]");
    EXPECT_FALSE(screen->_contentNodeDefault->isVisible());
    EXPECT_TRUE(screen->_contentNodeIds->isVisible());
    // Opening the screen with a server of type 1 already asks the channel once, so later tests
    // count on from one.
    EXPECT_EQ(eng::FakeChannelSdk::headless().count("login"), 1u);
    EXPECT_EQ(screen->getTableView()->tag(), LoginLayer::kTableTag);
    EXPECT_EQ(screen->getTableView()->viewSize(), eng::Size(286, 185));
}

TEST_F(LoginScreen, ThisServersRolesComeFirstTwoToARow)
{
    choose(7, 1);
    saveRole("a", 3, 40);
    saveRole("b", 7, 30);
    saveRole("c", 5, 20);
    saveRole("d", 7, 10);
    saveRole("e", 3, 5, 1001);
    LoginLayer* screen = open();
    // Five roles at two to a row need three rows, the last of them half empty.
    ASSERT_EQ(screen->getTableView()->cellCount(), 3);
    std::vector<std::string> order;
    for (eng::Object* entry : *screen->getPlayerArr())
        order.push_back(static_cast<LocalPlayer*>(entry)->getPlayerId()->str());
    // The chosen server is 7, so b and d move to the front, and a, c and e follow. Within both
    // groups the saved order stays.
    EXPECT_EQ(order, (std::vector<std::string>{"b", "d", "a", "c", "e"}));

    PlayerNode* first = roleAt(screen, 0, 0);
    PlayerNode* second = roleAt(screen, 0, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->_playerNameLabel->text(), "Role b");
    EXPECT_EQ(second->_playerNameLabel->text(), "Role d");
    EXPECT_EQ(first->_serverNameLabel->text(), "[S7]");
    EXPECT_EQ(first->_serverNameLabel->color(), (eng::Rgb{87, 248, 101}));
    // The second node starts where the first one ends, plus the gap.
    EXPECT_EQ(second->positionX(), first->contentSize().width + PlayerNodeRow::kGap);
    EXPECT_FALSE(first->_idsNicknameLabel->isVisible());
    EXPECT_FALSE(first->_logoPic->isVisible());

    // Row 1 begins with the third entry of the sorted list, role a of server 3, so it takes the
    // colour for other servers.
    PlayerNode* other = roleAt(screen, 1, 0);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->_serverNameLabel->text(), "[S3]");
    EXPECT_EQ(other->_serverNameLabel->color(), PlayerNode::kOtherServerColor);
    // The head: an avatar number shows as "Lv.<level>" without menu or frame.
    auto* head = first->_headPlaceholder->childCount() == 1
                     ? dynamic_cast<CardHeadNode*>(first->_headPlaceholder->children()[0])
                     : nullptr;
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->_levelLabel->text(), "Lv.30");
    EXPECT_FALSE(head->_headMenu->isVisible());
    EXPECT_FALSE(head->_avatarFrame->isVisible());
    // Role b was saved with the default head picture of -1, and this is the frame shown for it.
    EXPECT_EQ(head->_cardAvatar->frameName(), "player_1.png");
    // The last row holds just the fifth role, e, so its second column has no node.
    EXPECT_EQ(roleAt(screen, 2, 1), nullptr);
}

TEST_F(LoginScreen, DeletingTheLastRoleAsksFirstAndLeavesNoRows)
{
    choose(7, 0);
    saveRole("only", 7, 12);
    LoginLayer* screen = open();
    ASSERT_EQ(screen->getTableView()->cellCount(), 1);
    PlayerNode* role = roleAt(screen, 0, 0);
    ASSERT_NE(role, nullptr);
    // Same server, but of type 0, so the colour differs from the one that type 1 gives in the test
    // above.
    EXPECT_EQ(role->_serverNameLabel->color(), (eng::Rgb{254, 249, 94}));
    ASSERT_TRUE(eng::test::fireSelector(role, "onClickDelete"));
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), "Delete this saved role from the device?");
    EXPECT_TRUE(alert()->_menu2Node->isVisible());
    // The role stays in the table until the alert is answered; the delete tap alone removes
    // nothing.
    EXPECT_EQ(screen->getTableView()->cellCount(), 1);
    ASSERT_TRUE(eng::test::fireSelector(alert(), "onClickOK"));
    EXPECT_EQ(screen->getTableView()->cellCount(), 0);
    EXPECT_TRUE(LocalPlayerModel::sharedLocalPlayerModel()->getLocalPlayerList()->empty());
    // Reads the settings again from storage, so the check covers what was saved and not a value
    // still in memory. An emptied list is stored as an empty array.
    eng::Settings::shared().reload();
    EXPECT_EQ(eng::Settings::shared().getString(kLocalPlayerList), "[]");
}

TEST_F(LoginScreen, WithoutAChannelAccountTheAccountButtonOpensTheChannelLogin)
{
    choose(7, 1);
    LoginLayer* screen = open();
    ASSERT_TRUE(eng::test::fireSelector(screen, "onClickIdsLogin"));
    // One call came from opening the screen and the second from this tap.
    EXPECT_EQ(eng::FakeChannelSdk::headless().count("login"), 2u);
    EXPECT_FALSE(screen->isLoginSent());
    // A device login without a connection would leave "command 2 dropped" in the log, so its
    // absence shows that no login was even tried.
    EXPECT_FALSE(eng::Log::shared().contains("command 2"));
}

TEST_F(LoginScreen, AChannelAccountShowsItsNameATenthOfASecondLater)
{
    choose(7, 1);
    LoginLayer* screen = open();
    // Switched off by hand, so that finding it enabled at the end proves that the channel's answer
    // switched it on.
    screen->_idsMenuItem->setEnabled(false);
    LJUserDelegate::sharedLJUserDelegate()->init();
    eng::ChannelUser user;
    user.userId = "sdk-1";
    user.username = "Cao Cao";
    eng::FakeChannelSdk::headless().fireLoginSuccess(user);
    // The name does not appear during the callback itself; the frames run next carry it past the
    // delay.
    EXPECT_EQ(screen->_idsNicknameLabel->text(), "");
    h.step(8);
    EXPECT_EQ(screen->_idsNicknameLabel->text(), "Cao Cao");
    EXPECT_TRUE(screen->_idsMenuItem->isEnabled());
}

TEST_F(LoginScreen, SwitchingAccountsLogsTheChannelOutToLogInAgain)
{
    choose(7, 1);
    LoginLayer* screen = open();
    ASSERT_TRUE(eng::test::fireSelector(screen, "onClickIdsView"));
    EXPECT_EQ(eng::FakeChannelSdk::headless().count("logout"), 1u);
}

TEST_F(LoginScreen, WithoutAChosenServerItGoesBackToTheTitle)
{
    // The chosen server is cleared after a failed connection.
    MainGameModel::sharedMainGameModel()->setServer(nullptr);
    // Begins in a plain scene and gets to the login through a fade and the clearing scene, so the
    // login scene decides to leave while it is itself being brought in. open() is not used, and
    // login stays null here.
    eng::SceneRunner::shared().start(eng::make<BaseController>());
    eng::SceneRunner::shared().replaceWithFade(0.2f, ClearController::createWithTargetController(2));
    // Limits the wait to 120 frames, so a login scene that never comes fails the assertion below
    // and does not hang the test.
    int frames = 0;
    while (LoginController::sharedLoginController() == nullptr && frames++ < 120) h.step(1);
    ASSERT_NE(LoginController::sharedLoginController(), nullptr);
    h.advance(1.5);
    EXPECT_NE(dynamic_cast<MainMenuController*>(eng::SceneRunner::shared().runningScene()), nullptr);
}

TEST_F(LoginScreen, ADeviceLoginThatMetNoConnectionLeavesTheButtonUsable)
{
    choose(7, 1);
    LoginLayer* screen = open();
    ASSERT_TRUE(eng::test::fireSelector(screen, "onClickLogin"));
    // The request is logged as dropped, not kept for later, so the screen must not stay waiting
    // for an answer.
    EXPECT_TRUE(eng::Log::shared().contains("command 2 dropped"));
    EXPECT_FALSE(screen->isLoginSent());
    EXPECT_TRUE(screen->_macMenu->isEnabled());
    // The login type is saved even though the request was dropped. The default of -1 tells a
    // stored 0 from no entry at all.
    EXPECT_EQ(eng::Settings::shared().getInt(kLoginType, -1), 0);
}

TEST(LoginBodies, TheChannelFormSendsNoneForAnEmptyName)
{
    const std::string body = LoginLayer::channelLoginBody("mac", "uid", "tok", "pc", "ch", "", 7);
    EXPECT_NE(body.find("none"), std::string::npos);
    // An empty name and the literal "none" have to give the same bytes, so the server sees one
    // form for both.
    EXPECT_EQ(body, LoginLayer::channelLoginBody("mac", "uid", "tok", "pc", "ch", "none", 7));
}

}  // namespace
