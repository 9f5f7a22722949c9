// A battle participant's hit points on a real progress bar and real labels:
// the reset before a battle (defence mode and the others), the resume, the
// clamped change with its running action, and the head picture before and
// after the tutorial's avatar steps, with the evolve tag through the seam.
#include <gtest/gtest.h>

#include <string>

#include "engine/actions/Action.h"
#include "engine/actions/Actions.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/RenderTarget.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "models/BattleModel.h"
#include "models/CardData.h"
#include "models/GuideModel.h"
#include "models/Player.h"
#include "scenes/BaseController.h"
#include "support/Layouts.h"
#include "support/Png.h"
#include "support/TableTest.h"
#include "support/game/GameSession.h"

namespace {

// Checks how a Player drives a progress bar and two labels that the fixture owns. The fixture
// hands the three widgets to the player once; the hit point tests then choose a battle type and
// values through fight, call a reset or a change, and read the outcome back from the widgets. The
// battle type sits in the shared BattleModel, so it must be set before the reset that depends on
// it. The head picture tests reuse the same player but steer it through the guide tag in the
// shared GuideModel and a reinforcement card.
class BattleHp : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::RenderTarget* picture = eng::RenderTarget::create(100, 10);
        bar = eng::ProgressBar::create(eng::Sprite::fromTexture(picture->texture()));
        bar->setKind(eng::ProgressKind::Bar);
        hpLabel = eng::TextLabel::create("", "FZCuYuan-M03S.ttf", 12);
        maxHpLabel = eng::TextLabel::create("", "FZCuYuan-M03S.ttf", 12);
        player = Player::create();
        // The player gets plain pointers and does not keep the widgets alive; the Ref members of
        // this fixture do.
        player->setHpBar(bar.get());
        player->setHpLabel(hpLabel.get());
        player->setMaxHpLabel(maxHpLabel.get());
    }
    // Writes the inputs only. Nothing is shown until a reset or a change runs, so call this first.
    void fight(int battleType, int hp, int curHp)
    {
        BattleModel::shareBattleModel()->setBattleType(battleType);
        player->setHp(hp);
        player->setCurHp(curHp);
    }
    // Compares the whole message, not a part of it, and looks through all log entries the harness
    // returns.
    bool logged(const std::string& line)
    {
        for (const auto& entry : game.harness().logs()) {
            if (entry.message == line) return true;
        }
        return false;
    }

    // Declared first, so it is destroyed last: the references below are released while the session
    // still exists.
    eng::test::GameSession game;
    eng::Ref<eng::ProgressBar> bar;
    eng::Ref<eng::TextLabel> hpLabel;
    eng::Ref<eng::TextLabel> maxHpLabel;
    eng::Ref<Player> player;
};

// --- before a battle: a table ---------------------------------------------------

struct ResetRow {
    std::string name;
    int battleType;
    int hp;
    int curHp;
    // Expected in both the getter and the label. It differs from curHp where the reset refills the
    // player: 10 of 300 becomes 300 in a campaign.
    int shownCurHp;
    // The share is curHp * 100 / hp, so 50 of 200 gives 25. A full player shows 99.999 here, not
    // 100.
    float percent;
    bool zeroLogged;
};

class BattleHpReset : public BattleHp, public ::testing::WithParamInterface<ResetRow> {};

TEST_P(BattleHpReset, ShowsTheBarAndBothLabels)
{
    const ResetRow& row = GetParam();
    // A value no other row expects, so a bar the reset left alone can be told from one it emptied
    // or filled.
    bar->setPercent(42);
    fight(row.battleType, row.hp, row.curHp);
    player->resetBattleData();
    EXPECT_EQ(player->getCurHp(), row.shownCurHp);
    // The tolerance is smaller than the 0.001 between 99.999 and 100, so a bar set to exactly 100
    // fails.
    EXPECT_NEAR(bar->percent(), row.percent, 0.0001);
    EXPECT_EQ(hpLabel->text(), std::to_string(row.shownCurHp));
    EXPECT_EQ(maxHpLabel->text(), std::to_string(row.hp));
    EXPECT_EQ(logged("the hp can not is zero"), row.zeroLogged);
}

// The Nanban rows keep the current hit points they are given, while the Stage row throws its 10
// away and starts again at 300. Only the row with a full value of 0 logs the message.
INSTANTIATE_TEST_SUITE_P(
    Types, BattleHpReset,
    ::testing::Values(ResetRow{"DefenceAtFull", BattleModel::kBattleTypeNanban, 200, 200, 200, 99.999f, false},
                      ResetRow{"DefenceBelowFull", BattleModel::kBattleTypeNanban, 200, 50, 50, 25.0f, false},
                      // The bar keeps what it showed: nothing to divide by.
                      ResetRow{"DefenceWithNoFullHp", BattleModel::kBattleTypeNanban, 0, 30, 30, 42.0f, true},
                      ResetRow{"CampaignRestartsAtFull", BattleModel::kBattleTypeStage, 300, 10, 300, 99.999f, false}),
    eng::test::RowName());

// Unlike resetBattleData, a resume keeps the current hit points in a campaign battle too: 100 of
// 400 stays 100 and shows 25 percent.
TEST_F(BattleHp, AResumeShowsTheCurrentShareOrANearlyFullBar)
{
    fight(BattleModel::kBattleTypeStage, 400, 100);
    player->resetResumeBattleData();
    EXPECT_EQ(player->getCurHp(), 100);
    EXPECT_NEAR(bar->percent(), 25.0f, 0.0001);
    EXPECT_EQ(hpLabel->text(), "100");
    EXPECT_EQ(maxHpLabel->text(), "400");
    player->setCurHp(400);
    player->resetResumeBattleData();
    EXPECT_NEAR(bar->percent(), 99.999f, 0.0001);
}

// --- a change of hit points: a table --------------------------------------------

struct ChangeRow {
    std::string name;
    int hp;
    int curHp;
    int delta;
    // The sum curHp + delta held between 0 and hp: 30 - 50 = -20 becomes 0, and 90 + 50 = 140
    // becomes 100. With hp 0 the upper bound is 0 as well, so +20 changes nothing.
    int after;
    // The bar's end value after the action. A change may reach exactly 100, where a reset stops at
    // 99.999.
    float percent;
};

class BattleHpChange : public BattleHp, public ::testing::WithParamInterface<ChangeRow> {};

TEST_P(BattleHpChange, ClampsAndRunsTheBarAndTheLabelToTheNewValue)
{
    const ChangeRow& row = GetParam();
    fight(BattleModel::kBattleTypeStage, row.hp, row.curHp);
    player->resetResumeBattleData();
    // Sets the start value again, so the change is counted from the row's number whatever the
    // resume left there.
    player->setCurHp(row.curHp);
    hpLabel->setText(std::to_string(row.curHp));
    // The Ref keeps the action alive after it has finished, because done() is still read then. The
    // player's value is already final at this point; only the display takes time.
    eng::Ref<eng::Action> action = player->updateHp(row.delta);
    EXPECT_EQ(player->getCurHp(), row.after);
    ASSERT_TRUE(action);
    // updateHp builds the action but does not start it. The caller has to run it on the bar, and
    // the label follows from the same run.
    eng::Actions::shared().add(action.get(), bar.get(), false);
    game.harness().advance(0.3);
    EXPECT_TRUE(action->done());
    EXPECT_NEAR(bar->percent(), row.percent, 0.0001);
    EXPECT_EQ(hpLabel->text(), std::to_string(row.after));
}

INSTANTIATE_TEST_SUITE_P(Deltas, BattleHpChange,
                         ::testing::Values(ChangeRow{"DownToZero", 100, 30, -50, 0, 0.0f},
                                           ChangeRow{"UpToFull", 100, 90, 50, 100, 100.0f},
                                           ChangeRow{"WithinRange", 200, 100, -50, 50, 25.0f},
                                           // Nothing to divide by: the bar empties.
                                           ChangeRow{"NoFullHp", 0, 0, 20, 0, 0.0f}),
                         eng::test::RowName());

// Once the fixture drops its references, the player's getters give null. Its hit point methods
// must still work without widgets: 100 - 40 leaves 60, and an action is returned all the same.
TEST_F(BattleHp, TheWidgetsAreHeldWeakly)
{
    fight(BattleModel::kBattleTypeStage, 100, 100);
    bar = nullptr;
    hpLabel = nullptr;
    maxHpLabel = nullptr;
    game.harness().step();
    EXPECT_EQ(player->getHpBar(), nullptr);
    EXPECT_EQ(player->getHpLabel(), nullptr);
    player->resetBattleData();
    eng::Action* action = player->updateHp(-40);
    EXPECT_EQ(player->getCurHp(), 60);
    EXPECT_NE(action, nullptr);
    // Nothing to compare here: the check is that the call returns with no label set.
    player->updateHpLabel(5);
}

// --- the head picture -----------------------------------------------------------

struct HeadRow {
    std::string name;
    // Decides which picture is shown: up to 69 the player's avatar, from 70 the reinforcement
    // card's head.
    int guideTag;
    std::string picture;
    bool evolveTag;
};

class BattleHead : public BattleHp, public ::testing::WithParamInterface<HeadRow> {
protected:
    void SetUp() override
    {
        // Must come first, since it creates the player that gets the avatar and the card below.
        BattleHp::SetUp();
        BaseController::installHooks();
        // The file names carry the ids set below: avatar 3 gives player_3.png and card resource
        // 704 gives 704_head.png.
        folder.writeFile("player_3.png", eng::test::pngBytes(20, 20));
        folder.writeFile("704_head.png", eng::test::pngBytes(30, 30));
        folder.writeFile("frames.png", eng::test::pngBytes(64, 64));
        eng::SpriteFrames::shared().add(eng::Frame::create("frames.png", eng::Rect(0, 0, 16, 16)), "head_tag_81.png");
        player->setAvatarId(3);
        Card* reinforcement = Card::create();
        CardData* data = CardData::create();
        data->setCardRes(704);
        reinforcement->setCardData(data);
        reinforcement->setEvolveStatus(2);
        player->setReinforceCard(reinforcement);
    }
    // The frame cache is shared by the whole process, so the frame added in SetUp would otherwise
    // leak into later tests.
    void TearDown() override { eng::SpriteFrames::shared().remove("head_tag_81.png"); }

    eng::test::LayoutFolder folder;
};

TEST_P(BattleHead, ShowsTheAvatarOrTheReinforcementHead)
{
    GuideModel::sharedGuideModel()->setGuideTag(GetParam().guideTag);
    eng::Ref<eng::Sprite> head = eng::Sprite::create();
    player->showBattleHead(head.get());
    EXPECT_EQ(head->frameName(), GetParam().picture);
    // Stops the test on a wrong count, because the next step reads the first child and needs one
    // to be there.
    ASSERT_EQ(head->childCount(), GetParam().evolveTag ? 1u : 0u);
    if (GetParam().evolveTag) {
        EXPECT_EQ(static_cast<eng::Sprite*>(head->children().front())->frameName(), "head_tag_81.png");
    }
}

INSTANTIATE_TEST_SUITE_P(GuideTags, BattleHead,
                         ::testing::Values(HeadRow{"LastAvatarStep", 69, "player_3.png", false},
                                           HeadRow{"AfterTheAvatarSteps", 70, "704_head.png", true}),
                         eng::test::RowName());

// Tag 80 is past the avatar steps, so the card's head is wanted, but no picture for resource 999
// was written. The sprite stays blank and gets no evolve tag although the card has an evolve
// status. A player with no card at all leaves it blank too.
TEST_F(BattleHp, AMissingHeadPictureLeavesTheSprite)
{
    BaseController::installHooks();
    GuideModel::sharedGuideModel()->setGuideTag(80);
    Card* reinforcement = Card::create();
    CardData* data = CardData::create();
    data->setCardRes(999);
    reinforcement->setCardData(data);
    reinforcement->setEvolveStatus(1);
    player->setReinforceCard(reinforcement);
    eng::Ref<eng::Sprite> head = eng::Sprite::create();
    player->showBattleHead(head.get());
    EXPECT_EQ(head->frameName(), "");
    EXPECT_EQ(head->childCount(), 0u);
    player->setReinforceCard(nullptr);
    player->showBattleHead(head.get());
    EXPECT_EQ(head->frameName(), "");
}

}  // namespace
