// The reward mailbox and the coupon screen of a session logged in against
// the fake game server, on their real layouts: the mailbox's rows, taking
// one entry (the reward popup titled with its name) and then all (the
// alert), its Return targets; the coupon screen's two kinds of code, the
// inviter rule and the coupon reward popup.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Social/CouponLayer.h"
#include "View/Social/RewardListLayer.h"
#include "View/Social/SocialFriendUnitNode.h"
#include "View/Social/SocialLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/SpriteItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/ConfigDataModel.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/SocialReward.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/Harness.h"
#include "support/TableTest.h"
#include "support/Widgets.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/GameTestEnv.h"
#include "support/game/MainScenePages.h"

namespace {

using eng::test::Body;
using eng::test::mainScene;
using eng::test::shown;

// Expected texts are looked up by key in the same config model, so a change of wording does not
// break the tests.
std::string text(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getText(key);
}

// Alert texts have a getter of their own, so their keys do not go through text().
std::string alertInfo(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getAlertInfo(key);
}

// Gives the bytes of one entry without any count; the caller writes the count and appends the
// entries with raw(). The type decides how the description is shown: 1 puts it into a config text,
// 0 shows it as it stands.
std::string mailEntry(const std::string& id, const std::string& name, const std::string& desc, int type)
{
    return Body().str(id).i32(2).str(name).str(desc).i32(type).i32(1767225600);
}

/// Push 9002 of one silver reward, not for the campaign's reward page.
std::string silverPush(int count)
{
    return Body().i16(1).u8(1).i32(0).i32(count).u8(0).i16(0);
}

// Logs a session in before each test and holds the steps that the mailbox, Return and coupon tests
// share.
class MailboxScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps gtest from running the test body, so no test starts
        // without a session.
        ASSERT_TRUE(game.enterGame());
        // Request 270 is awaited and half a second more passes before a test touches the screens.
        ASSERT_TRUE(game.waitForCommand(270));
        game.harness().advance(0.5);
    }

    TitleLayer* bar() const { return mainScene()->getTitleLayer(); }
    Player* me() const { return MainGameModel::sharedMainGameModel()->getPlayer(); }

    /// The social page, then its mailbox row with answer 32 listing two entries.
    RewardListLayer* openMailbox()
    {
        mainScene()->changeLayerToSocial();
        // Null when the social page does not come; the tests assert on the returned pointer.
        if (eng::test::arriveAt<SocialLayer>(game.harness(), "the social page") == nullptr) return nullptr;
        // The touch on the mailbox row sends 32 and the scripted answer fills the list. The two
        // entries differ in type, so both ways of showing a description are covered.
        const std::string sent = game.ask(32,
                                          Body()
                                              .i16(2)
                                              .raw(mailEntry("m-1", "Welcome gift", "500", 1))
                                              .raw(mailEntry("m-2", "Compensation", "Sorry for the wait", 0)),
                                          [] { shown<SocialLayer>()->touchKind(SocialLayer::kMailbox); });
        EXPECT_EQ(sent, Body().str("p-1").bytes());
        // Touching the mailbox row also has to leave its reward type in FriendModel.
        EXPECT_EQ(FriendModel::sharedFriendModel()->getRewardType(), 2);
        return eng::test::arriveAt<RewardListLayer>(game.harness(), "the mailbox");
    }

    // The row sits in its cell under tag 123. A cell that is not visible, or a child of another
    // class, gives null.
    SocialFriendUnitNode* row(RewardListLayer* screen, int idx)
    {
        eng::TableCell* cell = screen->getTableView()->visibleCell(idx);
        return cell != nullptr ? dynamic_cast<SocialFriendUnitNode*>(cell->childByTag(123)) : nullptr;
    }

    // The parent is a parameter because the popup hangs on the main scene for the mailbox and on
    // the coupon screen's parent for a code.
    BattleRewardLayer* rewardPopup(eng::Node* on) const
    {
        return dynamic_cast<BattleRewardLayer*>(on->childByTag(BaseController::kRewardPopupTag));
    }

    // With no alert up this gives an empty string, which is how the coupon tests check that none
    // was raised.
    std::string alertText() const
    {
        auto* alert = dynamic_cast<AlertBoxLayer*>(mainScene()->childByTag(BaseController::kAlertTag));
        return alert != nullptr ? alert->infoText() : std::string();
    }

    // Sends a push and has the client take it in. The result must be asserted, since checks made
    // after a failed delivery would look at the old state.
    [[nodiscard]] bool push(short command, const std::string& body)
    {
        game.server().push(command, body);
        return game.deliver();
    }

    eng::test::GameSession game;
};

TEST_F(MailboxScreens, ListsEachEntryWithItsNamePictureAndDescription)
{
    // Raised before the mailbox opens, so that its clearing on the way in can be seen below.
    me()->setHasReward(true);
    RewardListLayer* mailbox = openMailbox();
    ASSERT_NE(mailbox, nullptr);
    EXPECT_EQ(bar()->getTitle()->str(), text("title_reward"));
    EXPECT_EQ(bar()->_rightMenuItemLabel->text(), text("menu_17"));
    EXPECT_TRUE(bar()->_rightMenuItem->isEnabled());
    EXPECT_FALSE(me()->getHasReward());
    EXPECT_EQ(mailbox->getTableView()->viewSize().height, 340);
    ASSERT_NE(row(mailbox, 0), nullptr);
    EXPECT_EQ(row(mailbox, 0)->_nameLabel->text(), "Welcome gift");
    // Type 1 is the text of "text_info_21_1" with the description for "<coin>".
    EXPECT_EQ(row(mailbox, 0)->_timeLabel->text(), "500 silver");
    ASSERT_NE(row(mailbox, 1), nullptr);
    // Type 0 passes the description through unchanged.
    EXPECT_EQ(row(mailbox, 1)->_timeLabel->text(), "Sorry for the wait");
}

TEST_F(MailboxScreens, TakingOneShowsItsNamedPopupThenTakingAllAlerts)
{
    RewardListLayer* mailbox = openMailbox();
    ASSERT_NE(mailbox, nullptr);
    // One entry: 33 with its id; the grant follows the answer.
    game.server().answer(33, Body().u8(1));
    // Index 1 is the second entry, so the id expected in the request is m-2.
    mailbox->tableCellTouched(mailbox->getTableView(), mailbox->getTableView()->visibleCell(1));
    ASSERT_TRUE(game.waitForCommand(33));
    EXPECT_EQ(game.requestsOf(33)[0].body, Body().str("p-1").str("m-2").bytes());
    ASSERT_TRUE(game.deliver());
    // The accepted claim takes its entry off the list before the grant has been pushed.
    EXPECT_EQ(mailbox->numberOfCellsInTableView(mailbox->getTableView()), 1);
    ASSERT_TRUE(push(9002, silverPush(500)));
    BattleRewardLayer* popup = rewardPopup(mainScene());
    ASSERT_NE(popup, nullptr);
    // The title is the name of the claimed entry, which has to be remembered after the entry has
    // left the list.
    EXPECT_EQ(popup->_titleLabel1->text(), "Compensation");
    // Removed by hand, or the later check that no popup is shown would find this one.
    mainScene()->remove(popup);

    // All of them: the claimed entry is forgotten, so the grant alerts.
    game.server().answer(35, Body().u8(1));
    // Take all is the title bar's right button; its request carries the role's id and no entry id.
    mailbox->onClickRight();
    ASSERT_TRUE(game.waitForCommand(35));
    EXPECT_EQ(game.requestsOf(35)[0].body, Body().str("p-1").bytes());
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(mailbox->numberOfCellsInTableView(mailbox->getTableView()), 0);
    // With nothing left to take, the button goes dead without the screen being reopened.
    EXPECT_FALSE(bar()->_rightMenuItem->isEnabled());
    // The same push as before. Now that no single entry is being claimed it must end in an alert
    // instead of a popup.
    ASSERT_TRUE(push(9002, silverPush(500)));
    EXPECT_EQ(rewardPopup(mainScene()), nullptr);
    EXPECT_EQ(alertText(), alertInfo("alert_info_27"));
}

TEST_F(MailboxScreens, ARefusedClaimKeepsTheListAndAnEmptyMailboxDisablesTakeAll)
{
    RewardListLayer* mailbox = openMailbox();
    ASSERT_NE(mailbox, nullptr);
    // An answer of 0 refuses the claim: both entries stay and take all remains enabled.
    game.server().answer(33, Body().u8(0));
    mailbox->tableCellTouched(mailbox->getTableView(), mailbox->getTableView()->visibleCell(0));
    ASSERT_TRUE(game.waitForCommand(33));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(mailbox->numberOfCellsInTableView(mailbox->getTableView()), 2);
    EXPECT_TRUE(bar()->_rightMenuItem->isEnabled());

    // The list is emptied in the model and the screen opened anew, so the button's state on entry
    // is tested, not its change after a claim.
    FriendModel::sharedFriendModel()->getRewardList()->clear();
    mailbox->changeLayerWithAction("RewardListLayer", "rewardListLayer.ccbi");
    ASSERT_NE(eng::test::arriveAt<RewardListLayer>(game.harness(), "the empty mailbox"), nullptr);
    EXPECT_FALSE(bar()->_rightMenuItem->isEnabled());
}

// Columns: the marks set before the mailbox opens and the Return target.
struct ReturnRow {
    // Labels the case. It is kept to letters, as gtest accepts only letters, digits and
    // underscores in a test name.
    std::string name;
    bool fromAllRewards;
    bool fromHome;
    // The layer name the title bar must hold for its Return button.
    std::string target;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// base beside the one of MailboxScreens.
class MailboxReturn : public MailboxScreens, public ::testing::WithParamInterface<ReturnRow> {};

TEST_P(MailboxReturn, GoesBackWhereTheMailboxWasOpenedFrom)
{
    const ReturnRow& r = GetParam();
    // Both marks are set before the layer change because the mailbox picks its Return target on
    // entry.
    FriendModel::sharedFriendModel()->setIsFromAllRewardList(r.fromAllRewards);
    MainGameModel::sharedMainGameModel()->setIsFromHome(r.fromHome);
    auto* current = dynamic_cast<BaseLayer*>(mainScene()->getCurLayer());
    ASSERT_NE(current, nullptr);
    // Goes straight from the current layer and not through openMailbox(), so no visit to the
    // social page comes between the marks and the mailbox.
    current->changeLayerWithAction("RewardListLayer", "rewardListLayer.ccbi");
    ASSERT_NE(eng::test::arriveAt<RewardListLayer>(game.harness(), "the mailbox"), nullptr);
    EXPECT_EQ(bar()->getLayerName()->str(), r.target);
    // A mark left standing would send a later Return to the all-rewards screen as well.
    EXPECT_FALSE(FriendModel::sharedFriendModel()->getIsFromAllRewardList()) << "the mark is spent";
}

// The rows fix the order of precedence. With both marks set the all-rewards screen wins, the home
// mark alone leads to the hub, and with neither the social page is the fallback.
INSTANTIATE_TEST_SUITE_P(Targets, MailboxReturn,
                         ::testing::Values(ReturnRow{"allRewardsFirst", true, true, "AllRewardLayer"},
                                           ReturnRow{"thenTheHub", false, true, "HomeLayer"},
                                           ReturnRow{"elseTheSocialPage", false, false, "SocialLayer"}),
                         eng::test::RowName());

// --- the coupon screen -------------------------------------------------------------------

class CouponScreen : public MailboxScreens {
protected:
    // The base login runs first, because me() needs the player it loads.
    void SetUp() override
    {
        MailboxScreens::SetUp();
        // The sample role comes with an inviter; these cases start without one.
        me()->setInviteId(eng::Text::create(""));
    }

    // Null when the current layer is not a BaseLayer, since the change is started from that layer.
    CouponLayer* openCoupons()
    {
        auto* current = dynamic_cast<BaseLayer*>(mainScene()->getCurLayer());
        if (current == nullptr) return nullptr;
        current->changeLayerWithAction("CouponLayer", "couponLayer.ccbi");
        return eng::test::arriveAt<CouponLayer>(game.harness(), "the coupon screen");
    }

    /// Types `code`, presses `press` and lets answer `result` come.
    void redeem(CouponLayer* screen, const std::string& code, void (CouponLayer::*press)(eng::Object*), int result)
    {
        // Earlier answers are dropped, so that this press meets the given result. The button comes
        // in as a member pointer, which lets both kinds of code share these steps.
        game.server().clearScript();
        game.server().answer(42, Body().u8(result));
        eng::test::typeInto(screen->getInput(), code);
        (screen->*press)(nullptr);
        // The request must have reached the server before its answer can be delivered, hence this
        // order.
        ASSERT_TRUE(game.waitForCommand(42));
        ASSERT_TRUE(game.deliver());
    }
};

TEST_F(CouponScreen, EntersWithItsFieldTitleAndReturn)
{
    CouponLayer* coupons = openCoupons();
    ASSERT_NE(coupons, nullptr);
    EXPECT_EQ(bar()->getTitle()->str(), text("title_coupon"));
    EXPECT_EQ(bar()->getLayerName()->str(), "SocialLayer");
    ASSERT_NE(coupons->getInput(), nullptr);
    EXPECT_EQ(coupons->getInput()->parent(), coupons->_posNode);
    EXPECT_EQ(coupons->getInput()->hint(), text("editBox_info_5"));
    EXPECT_EQ(coupons->getInput()->maxLength(), 30);
    // Kept out of the slide, and shown once it has ended.
    EXPECT_EQ(coupons->_editNode->tag(), BaseLayer::kEditBoxHolderTag);
    EXPECT_TRUE(coupons->_editNode->isVisible());
    // Enabled because SetUp has removed the sample role's inviter.
    EXPECT_TRUE(coupons->_onClickOK2->isEnabled());
}

TEST_F(CouponScreen, AGiftCodeSendsKindOneAndShowsOnlyTheCouponPopup)
{
    CouponLayer* coupons = openCoupons();
    ASSERT_NE(coupons, nullptr);
    redeem(coupons, "DEVGIFT", &CouponLayer::onClickOK, 1);
    // The last byte is the kind of code: 1 from onClickOK for a gift, 2 from onClickOK2 for an
    // invitation.
    EXPECT_EQ(game.requestsOf(42)[0].body, Body().str("p-1").str("DEVGIFT").u8(1).bytes());
    // An accepted gift code raises no alert; the popup of the following push is its sign of
    // success.
    EXPECT_EQ(alertText(), "");
    // A gift code does not make anyone the inviter, so the invitation button stays usable.
    EXPECT_TRUE(coupons->_onClickOK2->isEnabled());
    ASSERT_TRUE(push(9002, silverPush(100)));
    // Looked for on the coupon screen's parent, and titled with the general present text since no
    // mailbox entry gives it a name.
    BattleRewardLayer* popup = rewardPopup(coupons->parent());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->zOrder(), BaseController::kRewardPopupZ);
    EXPECT_EQ(popup->_titleLabel1->text(), text("title_reward_present"));
}

TEST_F(CouponScreen, AnInvitationCodeBecomesTheInviterAndDisablesItsButton)
{
    CouponLayer* coupons = openCoupons();
    ASSERT_NE(coupons, nullptr);
    // Refused first, to show that neither an alert nor the disabled button comes from the press
    // itself.
    redeem(coupons, "S-7", &CouponLayer::onClickOK2, 0);
    EXPECT_EQ(game.requestsOf(42)[0].body, Body().str("p-1").str("S-7").u8(2).bytes());
    EXPECT_EQ(alertText(), "") << "a refusal is explained by the server's own alert";
    EXPECT_TRUE(coupons->_onClickOK2->isEnabled());

    game.server().clearScript();
    game.server().answer(42, Body().u8(1));
    // Nothing is typed again: the refused code has to be still in the field, as S-7 becomes the
    // inviter below.
    coupons->onClickOK2(nullptr);
    // Waits for the second request 42; the refused first one is already on record.
    ASSERT_TRUE(game.waitForCommand(42, 2));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(alertText(), alertInfo("alert_info_70"));
    // The code that was typed is itself stored as the inviter's id, and having one is what
    // disables the button.
    EXPECT_EQ(me()->getInviteId()->str(), "S-7");
    EXPECT_FALSE(coupons->_onClickOK2->isEnabled());
}

TEST_F(CouponScreen, ARoleWithAnInviterCannotEnterAnotherAndAnEmptyFieldSendsNothing)
{
    // Set before the screen opens, because the button's state is settled on entry.
    me()->setInviteId(eng::Text::create("S-1"));
    CouponLayer* coupons = openCoupons();
    ASSERT_NE(coupons, nullptr);
    EXPECT_FALSE(coupons->_onClickOK2->isEnabled());
    coupons->onClickOK(nullptr);
    // Called directly, so the disabled button does not stop it; the handler itself has to send
    // nothing.
    coupons->onClickOK2(nullptr);
    // Without the flush, the check below could pass merely because a request had not yet reached
    // the server.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(42).empty());
}

// --- the layouts ---------------------------------------------------------------------------

struct LayoutRow {
    std::string name;
    std::string file;
    // A function and not a type, since each row casts to another class and may also check members.
    std::function<bool(eng::Node*)> isClass;
};

// Needs no session: a layout is read on its own with just the harness and the test environment.
class MailboxLayouts : public ::testing::TestWithParam<LayoutRow> {
protected:
    // The sheet goes into a shared cache before a layout is read, and TearDown empties that cache
    // for the next test.
    void SetUp() override { eng::SpriteFrames::shared().addSheet("commonIcon.plist"); }
    void TearDown() override { eng::SpriteFrames::shared().clear(); }

    eng::test::Harness h;
    eng::test::GameTestEnv env;
};

TEST_P(MailboxLayouts, ReadIntoTheirClassWithEveryMemberAndSelectorBound)
{
    const LayoutRow& row = GetParam();
    // Marks where the log stands, so that only lines written by this read are judged.
    const std::size_t before = eng::Log::shared().lines().size();
    eng::Ref<eng::Node> root = eng::LayoutReader().read(row.file);
    ASSERT_NE(root.get(), nullptr);
    EXPECT_TRUE(row.isClass(root.get()));
    const auto lines = eng::Log::shared().lines();
    for (std::size_t k = before; k < lines.size(); ++k) {
        // The reader and the bindings report under these two tags, so one such line means that
        // something in the layout did not bind. Its message is printed with the failure.
        EXPECT_FALSE(lines[k].tagged && (lines[k].tag == "layout" || lines[k].tag == "ccb")) << lines[k].message;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, MailboxLayouts,
                         ::testing::Values(LayoutRow{"mailbox", "rewardListLayer.ccbi",
                                                     [](eng::Node* n) {
                                                         return dynamic_cast<RewardListLayer*>(n) != nullptr;
                                                     }},
                                           LayoutRow{"coupons", "couponLayer.ccbi",
                                                     [](eng::Node* n) {
                                                         auto* screen = dynamic_cast<CouponLayer*>(n);
                                                         // The cast alone would succeed with unbound members,
                                                         // so the three that the coupon tests use are checked
                                                         // as well.
                                                         return screen != nullptr && screen->_posNode != nullptr &&
                                                                screen->_editNode != nullptr &&
                                                                screen->_onClickOK2 != nullptr;
                                                     }}),
                         eng::test::RowName());

}  // namespace
