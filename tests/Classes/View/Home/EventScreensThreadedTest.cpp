// The event list and the event rewards of a session against the fake game
// server: the rows as the friend model holds them, where Return leads, the
// claim (318) of a claimable reward only, and what the reward push ("got4")
// takes out of the list.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "HubFixture.h"
#include "View/Home/AllRewardLayer.h"
#include "View/Home/EventLayer.h"
#include "View/Home/EventNode.h"
#include "View/Home/EventRewardLayer.h"
#include "View/ScreenList.h"
#include "View/Social/SocialFriendUnitNode.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/draw/Frame.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/FriendModel.h"
#include "models/Social/ActiveReward.h"
#include "net/Command.h"
#include "support/game/Body.h"

namespace {

using eng::test::Body;

constexpr int kClaimableId = 41;
constexpr int kOpenId = 42;

/// A reward of the event reward list as answer 316 would leave it.
ActiveReward* reward(int id, int progress, int goal, const char* name)
{
    // Whether the reward can be claimed is derived from the two numbers: 12 of 10 can, 3 of 10
    // cannot. A progress equal to the goal counts as reached.
    ActiveReward* r = ActiveReward::create();
    r->setTrophyId(id);
    r->setProgress(progress);
    r->setValueY(goal);
    r->setIsGetAble(progress >= goal);
    r->setActiveName(eng::Text::create(name));
    r->setDesc(eng::Text::create("ends soon"));
    r->setDesc2(eng::Text::create("Battles"));
    return r;
}

/// Push 9002 of 500 silver for no reward page.
std::string silverPush()
{
    // The fields are written in the order they are read, 14 bytes in all; the amount of 500 is the
    // second i32.
    return Body().i16(1).u8(1).i32(0).i32(500).u8(0).i16(0).bytes();
}

class EventScreensTest : public eng::test::HubTest {
protected:
    // The session is entered first and the list cleared after it, so exactly two rows are known:
    // index 0 is claimable and index 1 is not. The tests rely on this order.
    void SetUp() override
    {
        HubTest::SetUp();
        eng::List* list = FriendModel::sharedFriendModel()->getEventRewardList();
        list->clear();
        list->push(reward(kClaimableId, 12, 10, "Ten battles"));
        list->push(reward(kOpenId, 3, 10, "Ten more"));
    }
    // The change is asked of the hub, so the hub must still be the layer shown when this is
    // called. The screen does not stand at once; arriveAt steps the harness until it does, and the
    // tests check its result for null.
    EventRewardLayer* openRewards()
    {
        hub()->changeLayerWithAction("EventRewardLayer", "eventRewardLayer.ccbi");
        return eng::test::arriveAt<EventRewardLayer>(game.harness(), "the event rewards");
    }
    // Null when the row has no visible cell or its content is of another type, so a test can
    // assert on it instead of crashing.
    static SocialFriendUnitNode* rewardRow(EventRewardLayer* screen, int idx)
    {
        eng::TableCell* cell = screen->getTableView()->visibleCell(idx);
        return cell != nullptr ? dynamic_cast<SocialFriendUnitNode*>(cell->childByTag(ScreenList::kRowTag)) : nullptr;
    }
    static std::size_t rewardsLeft() { return FriendModel::sharedFriendModel()->getEventRewardList()->size(); }
};

TEST_F(EventScreensTest, RewardRowsShowTheProgressCappedAtTheGoalAndTheClaimableMark)
{
    // Both flags are raised so that finding them false below shows that opening the screen lowered
    // them.
    me()->setHasEventReward(true);
    me()->setHasNewEvent(true);
    EventRewardLayer* screen = openRewards();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getRowCount(), 2);
    EXPECT_FALSE(me()->getHasEventReward());
    EXPECT_FALSE(me()->getHasNewEvent());
    SocialFriendUnitNode* claimable = rewardRow(screen, 0);
    ASSERT_NE(claimable, nullptr);
    // The progress of 12 is capped at the goal of 10, and the text is put together from the second
    // description and the two numbers. The open row below keeps its 3/10, as it is under the goal.
    EXPECT_EQ(claimable->_proLabel->text(), "Battles 10/10");
    EXPECT_EQ(claimable->_nameLabel->text(), "Ten battles");
    EXPECT_EQ(claimable->_timeLabel->text(), "ends soon");
    EXPECT_EQ(claimable->_nameLabel->color(), (eng::Rgb{99, 65, 33}));
    EXPECT_EQ(claimable->_timeLabel->color(), (eng::Rgb{144, 111, 65}));
    EXPECT_TRUE(claimable->_status->isVisible());
    EXPECT_FLOAT_EQ(claimable->_status->scaleX(), 0.8f);
    EXPECT_FALSE(claimable->_lvLabel->isVisible());
    SocialFriendUnitNode* open = rewardRow(screen, 1);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->_proLabel->text(), "Battles 3/10");
    EXPECT_EQ(open->_proLabel->color(), (eng::Rgb{121, 121, 121}));
    EXPECT_FALSE(open->_status->isVisible());
}

// Columns: opened from the all-rewards page, from the hub, then the Return
// target and whether the right button shows.
struct ReturnRow {
    std::string name;
    // Wins over fromHome: the first row of the table sets both and still returns to the
    // all-rewards page.
    bool fromAllRewards;
    bool fromHome;
    std::string back;
    bool rightButton;
};

// GoogleTest finds this overload by the type of its argument and prints the row's name in
// messages, where it would otherwise dump the bytes of the struct.
void PrintTo(const ReturnRow& row, std::ostream* out)
{
    *out << row.name;
}

class EventRewardReturns : public EventScreensTest, public ::testing::WithParamInterface<ReturnRow> {};

TEST_P(EventRewardReturns, ReturnLeadsWhereTheScreenWasOpenedFrom)
{
    const ReturnRow& row = GetParam();
    // Both flags are set before the screen opens, because it decides then where Return leads.
    FriendModel::sharedFriendModel()->setIsFromAllRewardList(row.fromAllRewards);
    MainGameModel::sharedMainGameModel()->setIsFromHome(row.fromHome);
    EventRewardLayer* screen = openRewards();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getIsFromAllReward(), row.fromAllRewards);
    // The screen has taken the flag over into its own and lowered the one in the model, so the
    // next opening does not inherit this origin.
    EXPECT_FALSE(FriendModel::sharedFriendModel()->getIsFromAllRewardList());
    TitleLayer* bar = eng::test::mainScene()->getTitleLayer();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->getLayerName(), nullptr);
    EXPECT_EQ(bar->getLayerName()->str(), row.back);
    EXPECT_TRUE(bar->isVisible());
    // A null label stands for no right button, which is the case only when the screen came from
    // the all-rewards page.
    EXPECT_EQ(screen->textRightMenuItemLabel() != nullptr, row.rightButton);
}

INSTANTIATE_TEST_SUITE_P(Rows, EventRewardReturns,
                         ::testing::Values(ReturnRow{"fromAllRewards", true, true, "AllRewardLayer", false},
                                           ReturnRow{"fromHome", false, true, "HomeLayer", true},
                                           ReturnRow{"fromTheEventList", false, false, "EventLayer", true}),
                         [](const ::testing::TestParamInfo<ReturnRow>& info) { return info.param.name; });

TEST_F(EventScreensTest, OnlyAClaimableRewardIsClaimedAndItsRewardTakesItOutOfTheList)
{
    EventRewardLayer* screen = openRewards();
    ASSERT_NE(screen, nullptr);
    eng::List* list = FriendModel::sharedFriendModel()->getEventRewardList();
    // Index 1 stands at 3 of 10, so nothing may be sent and no claim remembered. The flush comes
    // before the check, as an empty list of requests proves nothing while one could still be on
    // its way.
    screen->claim(list->at<ActiveReward>(1));
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdClaimEventReward).empty());
    EXPECT_EQ(screen->getClaimed(), nullptr);

    // The answer is laid ready before the claim is sent, so that the server has it when the
    // request comes. A 1 accepts the claim; the test below refuses with 0.
    game.server().answer(kCmdClaimEventReward, Body().u8(1));
    screen->claim(list->at<ActiveReward>(0));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(game.requestsOf(kCmdClaimEventReward)[0].body, Body().str("p-1").i32(kClaimableId).bytes());
    // The accepted claim is only remembered at this point. The reward leaves the list when the
    // reward push arrives, which also clears the memory of it.
    ASSERT_NE(screen->getClaimed(), nullptr);
    game.server().push(kCmdRewardList, silverPush());
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(screen->getClaimed(), nullptr);
    ASSERT_EQ(rewardsLeft(), 1u);
    // Of the two ids, 41 is gone and 42 has moved up to index 0, so the claimed reward was removed
    // and not just any row.
    EXPECT_EQ(list->at<ActiveReward>(0)->getTrophyId(), kOpenId);
    EXPECT_EQ(screen->getRowCount(), 1);
    EXPECT_NE(eng::test::mainScene()->childByTag(BaseController::kRewardPopupTag), nullptr);
}

// The push is shown to the player in either case, but it takes out a row only when an accepted
// claim is waiting. First no claim was made, then one was refused; both times the two rows stay.
TEST_F(EventScreensTest, ARewardPushWithoutAClaimOrAfterARefusalRemovesNothing)
{
    EventRewardLayer* screen = openRewards();
    ASSERT_NE(screen, nullptr);
    game.server().push(kCmdRewardList, silverPush());
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(rewardsLeft(), 2u);
    EXPECT_NE(eng::test::mainScene()->childByTag(BaseController::kRewardPopupTag), nullptr);

    game.server().answer(kCmdClaimEventReward, Body().u8(0));
    screen->claim(FriendModel::sharedFriendModel()->getEventRewardList()->at<ActiveReward>(0));
    ASSERT_TRUE(game.deliver());
    // A refusal must forget the claim. If it were kept, the unrelated push that follows would
    // remove a reward the player never received.
    EXPECT_EQ(screen->getClaimed(), nullptr);
    game.server().push(kCmdRewardList, silverPush());
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(rewardsLeft(), 2u);
    EXPECT_EQ(screen->getRowCount(), 2);
}

// --- the event list --------------------------------------------------------------------

class EventListTest : public EventScreensTest {
protected:
    void SetUp() override
    {
        EventScreensTest::SetUp();
        eng::List* events = FriendModel::sharedFriendModel()->getEventList();
        events->clear();
        events->push(event(7, 2, "Spring feast"));
        events->push(event(8, 5, "No banner"));
        // Only the frame for picture 2 is registered, with any image that is at hand. Picture 5 of
        // the second event finds none, which makes it the row without a banner.
        eng::SpriteFrames::shared().add(eng::Frame::create("head_frame.png"), "banner_02.png");
    }
    // The frames are shared by the whole process, so they are cleared here or the next test would
    // still find the banner.
    void TearDown() override { eng::SpriteFrames::shared().clear(); }
    static ActiveReward* event(int id, int pic, const char* name)
    {
        ActiveReward* e = ActiveReward::create();
        e->setTrophyId(id);
        e->setPic(pic);
        e->setActiveName(eng::Text::create(name));
        e->setDesc(eng::Text::create("all week"));
        return e;
    }
    EventLayer* openEvents()
    {
        hub()->changeLayerWithAction("EventLayer", "eventLayer.ccbi");
        return eng::test::arriveAt<EventLayer>(game.harness(), "the event list");
    }
    static EventNode* eventRow(EventLayer* screen, int idx)
    {
        eng::TableCell* cell = screen->getTableView()->visibleCell(idx);
        return cell != nullptr ? dynamic_cast<EventNode*>(cell->childByTag(ScreenList::kRowTag)) : nullptr;
    }
};

TEST_F(EventListTest, ABannerRowShowsItsTextsAndARowWithoutItsPictureShowsNone)
{
    EventLayer* screen = openEvents();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getRowCount(), 2);
    EventNode* shown = eventRow(screen, 0);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->_nameLabel->text(), "Spring feast");
    EXPECT_EQ(shown->_descLabel->text(), "all week");
    EXPECT_EQ(shown->_nameLabel->color(), (eng::Rgb{255, 240, 199}));
    EventNode* bare = eventRow(screen, 1);
    ASSERT_NE(bare, nullptr);
    // The second event does have a name, "No banner", but without its picture the row leaves the
    // label empty.
    EXPECT_EQ(bare->_nameLabel->text(), "");
    EXPECT_EQ(bare->_descLabel->color(), (eng::Rgb{99, 65, 33}));
}

TEST_F(EventListTest, TheRightButtonAsksForTheRewardsAndTheirArrivalOpensThem)
{
    EventLayer* screen = openEvents();
    ASSERT_NE(screen, nullptr);
    EXPECT_STREQ(screen->textRightMenuItemLabel(), "Event reward");
    // The answer holds a count of zero. Since the set-up put two rewards into the list, the 0 rows
    // at the end show that the answer replaced them and that the screen opened after it was read.
    game.server().answer(kCmdEventRewardList, Body().i16(0));
    // The click only sends the request; the reward screen follows when the answer has come, so the
    // delivery must be run before waiting for it.
    screen->onClickRight();
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(game.requestsOf(kCmdEventRewardList)[0].body, Body().str("p-1").bytes());
    EventRewardLayer* rewards = eng::test::arriveAt<EventRewardLayer>(game.harness(), "the event rewards");
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(rewards->getRowCount(), 0);
}

}  // namespace
