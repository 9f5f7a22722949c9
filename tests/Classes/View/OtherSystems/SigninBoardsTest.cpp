// The sign-in boards as the main scene shows them: which days show signed,
// the reward rows of the first and later cycles, the avatar on the last
// signed day, the tips under a finger, a touch outside closing the board,
// the sign answer (54), and the week board of the 14-day variant.
#include <gtest/gtest.h>

#include <string>

#include "View/OtherSystems/SigninLayer.h"
#include "View/OtherSystems/SigninQXLayer.h"
#include "engine/core/Notifications.h"
#include "engine/draw/Frame.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/SceneRunner.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "net/Command.h"
#include "scenes/MainGameController.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;

// Shows the two sign-in boards over a running main scene and checks what they draw from
// FriendModel. Each test fills the model first and then loads a board from its layout, so the
// order of these steps matters. Touches are handed straight to the board's touch methods, and the
// server's answer is imitated by posting a notification under the command's name. The tag finds
// the board again among the scene's children, which is how the tests see whether it is still open.
constexpr int kBoardTag = 564;

class SigninBoardsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = MainGameController::create();
        eng::SceneRunner::shared().start(main);
        game.harness().step();
        // The tests recognise pictures by frame name, so each name has to be registered before a
        // board is loaded.
        for (const char* name : {"sign_b1.png", "sign_b2.png", "fb_4.png", "sign_bg_title.png"}) picture(name);
        for (int n = 1; n <= 3; ++n) {
            picture(eng::formatString("sign_r%d.png", n));
            picture(eng::formatString("sign_l%d.png", n));
        }
        // The player is created only when the session has none, but the avatar id is set in either
        // case.
        if (MainGameModel::sharedMainGameModel()->getPlayer() == nullptr) {
            MainGameModel::sharedMainGameModel()->setPlayer(Player::create());
        }
        MainGameModel::sharedMainGameModel()->getPlayer()->setAvatarId(4);
    }
    static void picture(const std::string& name)
    {
        // One image serves under all these names. That is enough, because only the name is
        // compared and never the pixels.
        eng::SpriteFrames::shared().add(eng::Frame::create("head_frame.png"), name);
    }
    // The model is filled before the layout is read, so the board finds its state on building
    // itself. If the layout gives no SigninLayer, nothing is added and null is returned, which
    // callers must check first.
    SigninLayer* board(int signDays, bool isSigned)
    {
        FriendModel* friends = FriendModel::sharedFriendModel();
        friends->setsignDays(signDays);
        friends->setIsSigned(isSigned);
        auto* shown = eng::LayoutReader().readAs<SigninLayer>("signinLayer.ccbi");
        if (shown != nullptr) main->add(shown, 975, kBoardTag);
        return shown;
    }
    /// Days 1..16 as "1" (sign_b1) or "2" (sign_b2), in order.
    static std::string slots(SigninLayer* shown)
    {
        std::string out;
        for (int day = 1; day <= SigninLayer::kCycleDays; ++day) {
            // Any picture other than sign_b1 counts as "2", so a wrong picture looks the same as
            // an unsigned day.
            out += shown->slot(day)->frameName() == "sign_b1.png" ? '1' : '2';
        }
        return out;
    }
    /// The day whose slot holds the avatar, or 0.
    static int avatarDay(SigninLayer* shown)
    {
        // Days count from 1, which leaves 0 free to mean that no slot has the avatar. The search
        // ends at the first match and would not notice a second avatar.
        for (int day = 1; day <= SigninLayer::kCycleDays; ++day) {
            if (shown->slot(day)->childByTag(SigninLayer::kAvatarTag) != nullptr) return day;
        }
        return 0;
    }
    // A node's position is in its parent's coordinates, so the parent does the conversion. The
    // node must therefore have a parent.
    static eng::Point centreOf(eng::Node* node) { return node->parent()->localToWorld(node->position()); }

    eng::test::GameSession game;
    MainGameController* main = nullptr;
};

// Columns: name, signDays, signed today, the slots, the avatar's day, the
// later-cycle title shown.
struct BoardCase {
    std::string name;
    // Counts today even before it is signed. With 15 and not signed, 14 days show as signed; with
    // 16 and signed, all 16 do.
    int signDays;
    bool isSigned;
    std::string slots;
    // The last signed day: today once it is signed, otherwise the day before, and 0 when the cycle
    // has no signed day yet.
    int avatarDay;
    bool laterCycle;
};

class SigninBoardDays : public SigninBoardsTest, public ::testing::WithParamInterface<BoardCase> {};

TEST_P(SigninBoardDays, TheSignedDaysAndTheAvatarFollowTheState)
{
    const BoardCase& row = GetParam();
    SigninLayer* shown = board(row.signDays, row.isSigned);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(slots(shown), row.slots);
    EXPECT_EQ(avatarDay(shown), row.avatarDay);
    // The titles need their own column because the slots cannot tell the cycles apart: days 1 and
    // 17, both unsigned, give the same sixteen "2"s but different titles.
    EXPECT_EQ(shown->_st2->isVisible(), row.laterCycle);
    EXPECT_EQ(shown->_st1->isVisible(), !row.laterCycle);
    EXPECT_EQ(shown->_st1_2->isVisible(), !row.laterCycle);
}

INSTANTIATE_TEST_SUITE_P(States, SigninBoardDays,
                         ::testing::Values(BoardCase{"FifteenNotSigned", 15, false, "1111111111111122", 14, false},
                                           BoardCase{"SixteenSigned", 16, true, "1111111111111111", 16, false},
                                           BoardCase{"SeventeenIsDayOneOfALaterCycle", 17, false, "2222222222222222", 0,
                                                     true},
                                           BoardCase{"OneNotSignedHasNoAvatar", 1, false, "2222222222222222", 0, false},
                                           BoardCase{"OneSigned", 1, true, "1222222222222222", 1, false}),
                         eng::test::RowName());

TEST_F(SigninBoardsTest, TheFirstCycleReadsItsOwnRowsAndLaterCyclesTheDays)
{
    // Day 16 is the last of a cycle and stays 16, while 17 wraps round to 1.
    EXPECT_EQ(SigninLayer::dayOf(16), 16);
    EXPECT_EQ(SigninLayer::dayOf(17), 1);
    // The first argument chooses the cycle and the second is the day on the board. Within the
    // first 16 days 1000 is added, so day 3 reads row 1003; from 17 on it reads row 3.
    EXPECT_EQ(SigninLayer::rewardRowOf(15, 3), 1003);
    EXPECT_EQ(SigninLayer::rewardRowOf(17, 3), 3);
}

TEST_F(SigninBoardsTest, TheTipsShowTheDayUnderTheFingerAndAnOutsideTouchCloses)
{
    SigninLayer* shown = board(3, false);
    ASSERT_NE(shown, nullptr);
    // The touch is made in world coordinates, hence centreOf. The Ref keeps it alive for both the
    // began and the ended call.
    eng::Ref<eng::Touch> onDayTwo(eng::Touch::create(1, centreOf(shown->slot(2))));
    EXPECT_TRUE(shown->ccTouchBegan(onDayTwo.get()));
    EXPECT_TRUE(shown->_tipsNode->isVisible());
    EXPECT_EQ(shown->_tipsNode->position(), shown->slot(2)->position());
    EXPECT_EQ(shown->_tipsLabel->text(), "Day 2\n2000 silver");
    shown->ccTouchEnded(onDayTwo.get());
    EXPECT_FALSE(shown->_tipsNode->isVisible());
    // Lifting the finger from a day hides the tips but must not close the board.
    EXPECT_EQ(main->childByTag(kBoardTag), shown);

    eng::Ref<eng::Touch> outside(eng::Touch::create(2, eng::Point(2, 2)));
    // The board claims a touch outside as well, otherwise it would not get the end of it. Closing
    // waits for that end.
    EXPECT_TRUE(shown->ccTouchBegan(outside.get()));
    EXPECT_FALSE(shown->_tipsNode->isVisible());
    shown->ccTouchEnded(outside.get());
    EXPECT_EQ(main->childByTag(kBoardTag), nullptr);
}

TEST_F(SigninBoardsTest, AGrantedSignInMarksTodayAndARefusalChangesNothing)
{
    SigninLayer* shown = board(5, false);
    ASSERT_NE(shown, nullptr);
    Player* me = MainGameModel::sharedMainGameModel()->getPlayer();
    // Set beforehand so that the grant below has something to clear.
    me->setHasRewardSign(true);
    // A leading 0 byte is the refusal. Nothing follows it, so the board must not depend on a day
    // number in that case.
    eng::Notifications::shared().post(commandName(kCmdSignIn), eng::Text::create(Body().u8(0)));
    EXPECT_FALSE(FriendModel::sharedFriendModel()->getIsSigned());
    EXPECT_EQ(slots(shown), "1111222222222222");
    // Checked before the granted answer is posted, because that answer does post this
    // notification.
    EXPECT_FALSE(eng::Notifications::shared().wasPosted(kPostSignedIn));

    // A leading 1 byte grants the sign-in, and the number after it is the day signed. It ends up
    // in getLastSignDays, and the slots go from four signed days to five.
    eng::Notifications::shared().post(commandName(kCmdSignIn), eng::Text::create(Body().u8(1).i32(5)));
    EXPECT_TRUE(FriendModel::sharedFriendModel()->getIsSigned());
    EXPECT_EQ(FriendModel::sharedFriendModel()->getLastSignDays(), 5);
    EXPECT_FALSE(me->getHasRewardSign());
    EXPECT_EQ(slots(shown), "1111122222222222");
    EXPECT_EQ(avatarDay(shown), 5);
    EXPECT_TRUE(eng::Notifications::shared().wasPosted(kPostSignedIn));
    // The board stays open, today signed.
    EXPECT_EQ(main->childByTag(kBoardTag), shown);
}

TEST_F(SigninBoardsTest, TheWeekBoardDrawsTheSecondWeekOfDayNine)
{
    FriendModel* friends = FriendModel::sharedFriendModel();
    friends->setsignDays(9);
    friends->setIsSigned(true);
    // With this flag the signed day 9 shows the mark for taking again in place of the signed mark.
    friends->setIsGetAgainAble(true);
    auto* week = eng::LayoutReader().readAs<SigninQXLayer>("signinQXLayer.ccbi");
    ASSERT_NE(week, nullptr);
    main->add(week, 975, kBoardTag);
    // The sixteen-day board is not the only one with its own dayOf; here 9 stays 9, and the nodes
    // show days 8 to 14.
    EXPECT_EQ(SigninQXLayer::dayOf(9), 9);
    // The background keeps its picture: day 9 is past the first week.
    EXPECT_NE(week->_bgSprite->frameName(), "sign_bg_title.png");
    // Node 1 is day 8 (signed), node 2 day 9 (today, to take again), node 3 day 10.
    eng::Node* eight = week->_dayNode[0];
    eng::Node* nine = week->_dayNode[1];
    eng::Node* ten = week->_dayNode[2];
    EXPECT_TRUE(eight->childByTag(SigninQXLayer::kSignedTag)->isVisible());
    EXPECT_FALSE(eight->childByTag(SigninQXLayer::kAgainTag)->isVisible());
    // Today carries exactly one of the two marks, so both are checked.
    EXPECT_TRUE(nine->childByTag(SigninQXLayer::kAgainTag)->isVisible());
    EXPECT_FALSE(nine->childByTag(SigninQXLayer::kSignedTag)->isVisible());
    EXPECT_FALSE(ten->childByTag(SigninQXLayer::kSignedTag)->isVisible());
    EXPECT_FALSE(ten->childByTag(SigninQXLayer::kAgainTag)->isVisible());
    // Day 8 (row 1008) has one picture: it moves down, its captions and second picture hide.
    EXPECT_EQ(eight->childByTag(SigninQXLayer::kIconTag)->position(), eng::Point(0, -5));
    EXPECT_FALSE(eight->childByTag(SigninQXLayer::kIconCaptionTag)->isVisible());
    EXPECT_FALSE(eight->childByTag(SigninQXLayer::kIcon1Tag)->isVisible());
    // Day 14 (row 1014) has two.
    eng::Node* fourteen = week->_dayNode[6];
    // In the second week index k stands for day 8 + k, so index 6 is day 14.
    EXPECT_TRUE(fourteen->childByTag(SigninQXLayer::kIcon1Tag)->isVisible());
    auto* caption = dynamic_cast<eng::TextLabel*>(fourteen->childByTag(SigninQXLayer::kIconCaptionTag));
    auto* second = dynamic_cast<eng::TextLabel*>(fourteen->childByTag(SigninQXLayer::kIcon1CaptionTag));
    // The casts give null if the child is absent or is not a label, so both are checked before
    // their text is read.
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(caption->text(), "x14000");
    EXPECT_EQ(second->text(), "x1");
}

TEST_F(SigninBoardsTest, TheWeekBoardOfTheFirstWeekShowsItsTitlePicture)
{
    FriendModel::sharedFriendModel()->setsignDays(3);
    FriendModel::sharedFriendModel()->setIsSigned(false);
    auto* week = eng::LayoutReader().readAs<SigninQXLayer>("signinQXLayer.ccbi");
    ASSERT_NE(week, nullptr);
    main->add(week, 975, kBoardTag);
    // Day 3 lies in the first week, so here the background does change to the title picture, the
    // opposite of day 9.
    EXPECT_EQ(week->_bgSprite->frameName(), "sign_bg_title.png");
    // In the first week index k is day k + 1. Index 2 is today, day 3, still unsigned; index 1 is
    // day 2, already signed.
    EXPECT_FALSE(week->_dayNode[2]->childByTag(SigninQXLayer::kSignedTag)->isVisible());
    EXPECT_TRUE(week->_dayNode[1]->childByTag(SigninQXLayer::kSignedTag)->isVisible());
}

}  // namespace
