// The campaign model under the answers that reach it: the level pass (234)
// over the sample campaign (chapter 1: levels 101 → 102 → 103; chapter 2
// after it; dungeons 1 and 2 in group 1, opened by level 103) and the
// hub-feature push (9005).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "View/Shop/PreviewInfoLayer.h"
#include "engine/core/Int.h"
#include "engine/core/Notifications.h"
#include "engine/scene/SceneRunner.h"
#include "models/Dungeon/Floor.h"
#include "models/GuideModel.h"
#include "models/Inform.h"
#include "models/InformModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/Stage/StageReward.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "scenes/BattleController.h"
#include "scenes/MainGameController.h"
#include "support/game/Body.h"
#include "support/game/CampaignRecords.h"
#include "support/game/GameSession.h"
#include "support/game/GameTestEnv.h"

namespace {

using eng::test::Body;

// This is a function pointer, so default arguments of the helper do not apply and each call passes
// all three values: level id, status and stars. level(102, 5, 3) is level 102 at status 5 with
// three stars.
constexpr auto level = &eng::test::levelRecord;

// Levels keep the order they are given. The tests pass the highest id first because the model puts
// a newly opened level at index 0, so a chapter played through reads 103, 102, 101.
Stage* chapter(int id, int status, std::vector<Level*> levels)
{
    Stage* s = Stage::create();
    s->setStageId(id);
    s->setStageName(eng::Text::create(id == 1 ? "Yellow Turban Rebellion" : "chapter"));
    s->setStageStatus(status);
    for (Level* l : levels) s->getLevelList()->push(l);
    // Three star tiers with reward ids 300, 301 and 302, the first tier at index 0. Their status
    // is not set here; the tests expect the model to turn it to 1 as a tier is reached.
    for (int tier = 0; tier < 3; ++tier) {
        StageReward* reward = StageReward::create();
        reward->setRewardId(300 + tier);
        s->getRewardList()->push(reward);
    }
    return s;
}

// Keeps the list's own order, so comparing the result checks each level's position as well as its
// presence.
std::vector<int> levelIds(Stage* s)
{
    std::vector<int> ids;
    for (eng::Object* l : *s->getLevelList()) ids.push_back(static_cast<Level*>(l)->getLevelId());
    return ids;
}

// Each test gets a new fixture. The game session is declared first, so it is built before the
// other members and destroyed after them, and the model is fetched only in SetUp, once the session
// exists.
class StageModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The highest level id starts at 100, just below the first sample level, so that passing
        // 101 has to raise it.
        model = StageModel::sharedStageModel();
        MainGameModel::sharedMainGameModel()->getPlayer()->setMaxLevelId(100);
    }
    // Stands in for the server: it posts the answer under the command's notification name, with
    // one byte for the result and 32 bits for the level id. No request is sent first, and the
    // tests read the model right after the call, so the handler must finish inside the post.
    void pass(int result, int levelId)
    {
        eng::Notifications::shared().post(commandName(kCmdLevelPass),
                                          eng::Text::create(Body().u8(result).i32(levelId)));
    }
    // Counts exact name matches over all posts the harness has recorded. The count does not reset
    // between two passes in one test, so an unchanged number means the second pass posted nothing.
    int posted(const std::string& name)
    {
        const auto& posts = game.harness().posts();
        return static_cast<int>(
            std::count_if(posts.begin(), posts.end(), [&](const eng::PostRecord& p) { return p.name == name; }));
    }
    // Flattens each notice to "type title: text" in list order, so a single comparison covers the
    // number of notices, their order and their wording.
    std::vector<std::string> notices() const
    {
        std::vector<std::string> out;
        for (eng::Object* o : *InformModel::sharedInformModel()->getInformList()) {
            auto* inform = static_cast<Inform*>(o);
            out.push_back(std::to_string(inform->getType()) + " " + inform->getTitle()->str() + ": " +
                          inform->getDesc()->str());
        }
        return out;
    }

    eng::test::GameSession game;
    eng::test::GameTestEnv screens;
    StageModel* model = nullptr;
};

TEST_F(StageModelTest, AFirstClearOpensTheNextLevelFirstInTheChapter)
{
    Stage* one = chapter(1, 2, {level(101, 1, 0)});
    model->getStageList()->push(one);
    pass(1, 101);

    // The cleared level is read at index 1 because level 102 has been put in front of it. It goes
    // from status 1 with no stars to status 3 with one.
    Level* cleared = one->getLevelList()->at<Level>(1);
    EXPECT_EQ(levelIds(one), (std::vector<int>{102, 101}));
    EXPECT_EQ(cleared->getLevelStatus(), 3);
    EXPECT_EQ(cleared->getLevelStar(), 1);
    // The next tier's row now names the level.
    EXPECT_EQ(cleared->getLevelDesc()->str(), "Tier 2 of Village Raid.");
    Level* opened = one->getLevelList()->at<Level>(0);
    EXPECT_EQ(opened->getLevelStatus(), 1);
    EXPECT_EQ(opened->getLevelName()->str(), "Rebel Camp");
    EXPECT_EQ(model->getPlayStarLevel(), cleared);
    EXPECT_TRUE(model->getIsHaveNewStar());
    EXPECT_EQ(one->getCurStageStars(), 1);
    EXPECT_EQ(one->getCurStageEarning(), 100);
    // The chapter stays at status 2 although 101 was its only listed level, since the pass opened
    // 102 in the same chapter. Only the chapter's last level moves it on, as the next test shows.
    EXPECT_EQ(one->getStageStatus(), 2);
    EXPECT_EQ(MainGameModel::sharedMainGameModel()->getPlayer()->getMaxLevelId(), 101);
    EXPECT_TRUE(notices().empty());
    EXPECT_EQ(posted(kPostStageList), 1);
}

TEST_F(StageModelTest, ClearingTheChaptersLastLevelOpensTheNextChapterItsDungeonsAndTheFirstTier)
{
    // Levels 101 and 102 already have one star and 103 has none, so this one pass both clears the
    // last level and brings each level to one star. That meets the conditions for the next chapter
    // and for the first tier together.
    Stage* one = chapter(1, 2, {level(103, 2, 0), level(102, 3, 1), level(101, 3, 1)});
    model->getStageList()->push(one);
    pass(1, 103);

    // The next chapter comes first, with its three rewards and its first level.
    ASSERT_EQ(model->getStageList()->size(), 2u);
    auto* two = model->getStageList()->at<Stage>(0);
    EXPECT_EQ(two->getStageId(), 2);
    EXPECT_EQ(two->getStageName()->str(), "Coalition against Dong Zhuo");
    EXPECT_EQ(two->getStageStatus(), 1);
    // Nine stars while the list holds only level 201, so the total is not counted from the levels
    // opened so far.
    EXPECT_EQ(two->getCurStageAllStars(), 9);
    EXPECT_EQ(levelIds(two), (std::vector<int>{201}));
    EXPECT_EQ(two->getLevelList()->at<Level>(0)->getLevelStatus(), 1);
    ASSERT_EQ(two->getRewardList()->size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        auto* reward = two->getRewardList()->at<StageReward>(k);
        // The ids run on from the first chapter's 300 to 302, giving 303, 304 and 305.
        EXPECT_EQ(reward->getRewardId(), 303 + static_cast<int>(k));
        EXPECT_EQ(reward->getRewardStars(), 1);
        EXPECT_EQ(reward->getRewardStatus(), 0);
    }
    // Dungeon group 1: both dungeons, the later row first, floors from the table.
    eng::List* dungeons = model->getNightmareStageList();
    ASSERT_EQ(dungeons->size(), 2u);
    auto* vault = dungeons->at<NightmareStage>(0);
    EXPECT_EQ(vault->getStageId(), 2);
    EXPECT_EQ(vault->getStageName()->str(), "Dong Zhuo's Vault");
    EXPECT_EQ(vault->getStageStatus(), 1);
    EXPECT_TRUE(vault->getIsResetAble());
    EXPECT_EQ(vault->getFloorList()->size(), 3u);
    EXPECT_EQ(dungeons->at<NightmareStage>(1)->getStageId(), 1);
    EXPECT_EQ(dungeons->at<NightmareStage>(1)->getFloorList()->at<Floor>(0)->getEnemyList()->size(), 3u);
    // The cleared chapter reaches its first star tier.
    EXPECT_EQ(one->getStageStatus(), 3);
    // Status and star tier move together: status 3 goes with tier 1 here, and status 5 goes with
    // tier 3 in the next test.
    EXPECT_EQ(one->getStageStar(), 1);
    EXPECT_TRUE(one->getHasNewReward());
    EXPECT_EQ(one->getRewardList()->at<StageReward>(0)->getRewardStatus(), 1);
    EXPECT_EQ(one->getRewardList()->at<StageReward>(1)->getRewardStatus(), 0);
    // Two dungeons open but there is one dungeon notice, and it names the one at the front of the
    // list. The chapter's notice and the star notice follow it in that order.
    EXPECT_EQ(notices(), (std::vector<std::string>{
                             "3 Dungeon opened: A new dungeon opened: Dong Zhuo's Vault.",
                             "1 New chapter: A new chapter is open: Coalition against Dong Zhuo.",
                             "2 Chapter stars: Every level of Yellow Turban Rebellion has 1 stars or more.",
                         }));
    EXPECT_TRUE(GuideModel::sharedGuideModel()->getHomeIconAction103());
    EXPECT_FALSE(GuideModel::sharedGuideModel()->getHomeIconAction105());
    EXPECT_EQ(one->getCurStageStars(), 3);
    EXPECT_EQ(one->getCurStageEarning(), 300);
}

TEST_F(StageModelTest, AStarTierMovesOneStepPerPass)
{
    // Tier 1 is done; a third star on the last level would satisfy tiers 2 and 3 at once.
    Stage* one = chapter(1, 3, {level(103, 4, 2), level(102, 5, 3), level(101, 5, 3)});
    model->getStageList()->push(one);
    // Level 103 goes from two stars to three, so all nine stars are in, yet the chapter only moves
    // from 3 to 4 and the third reward stays at 0.
    pass(1, 103);
    EXPECT_EQ(one->getLevelList()->at<Level>(0)->getLevelStatus(), 5);
    EXPECT_EQ(one->getStageStatus(), 4);
    EXPECT_EQ(one->getRewardList()->at<StageReward>(1)->getRewardStatus(), 1);
    EXPECT_EQ(one->getRewardList()->at<StageReward>(2)->getRewardStatus(), 0);
    // The level can gain nothing more, but the pass still checks the tiers and takes the step left
    // over from the first one, from 4 to 5.
    pass(1, 103);
    EXPECT_EQ(one->getStageStatus(), 5);
    EXPECT_EQ(one->getStageStar(), 3);
    EXPECT_EQ(one->getRewardList()->at<StageReward>(2)->getRewardStatus(), 1);
    // Neither pass was a first clear of a chapter still open: nothing opened.
    EXPECT_EQ(model->getStageList()->size(), 1u);
    EXPECT_TRUE(model->getNightmareStageList()->empty());
}

TEST_F(StageModelTest, ReplayingAThreeStarLevelChangesNothingButStillAnswers)
{
    Stage* one = chapter(1, 5, {level(102, 5, 3), level(101, 5, 3)});
    model->getStageList()->push(one);
    pass(1, 101);
    EXPECT_FALSE(model->getIsHaveNewStar());
    EXPECT_EQ(one->getLevelList()->at<Level>(1)->getLevelStatus(), 5);
    EXPECT_EQ(levelIds(one), (std::vector<int>{102, 101}));
    // The test never sets this total, so 6 has to come from the two listed levels with three stars
    // each.
    EXPECT_EQ(one->getCurStageStars(), 6);
    EXPECT_EQ(posted(kPostStageList), 1);
}

TEST_F(StageModelTest, ANotPassedResultOnlyAnswersAndAnUnknownLevelDoesNotAnswer)
{
    Stage* one = chapter(1, 2, {level(101, 1, 0)});
    model->getStageList()->push(one);
    // Set to true beforehand so that the false below proves the answer cleared the flag, and not
    // merely that it began as false.
    model->setIsHaveNewStar(true);
    pass(0, 101);
    EXPECT_FALSE(model->getIsHaveNewStar());
    EXPECT_EQ(one->getLevelList()->size(), 1u);
    EXPECT_EQ(posted(kPostStageList), 1);

    // No chapter holds level 999, so the post count stays at 1. The player's highest level id
    // still rises to 999, so that update does not depend on finding the level.
    pass(1, 999);
    EXPECT_EQ(posted(kPostStageList), 1);
    EXPECT_EQ(MainGameModel::sharedMainGameModel()->getPlayer()->getMaxLevelId(), 999);
}

TEST_F(StageModelTest, UnlockedHubButtonsWaitDuringABattleAndShowOnTheMainScene)
{
    // With a battle as the running scene the unlocked ids only collect in the model's list. They
    // are stored as boxed integers, hence the cast when reading them.
    eng::SceneRunner::shared().start(BattleController::create());
    eng::Notifications::shared().post(commandName(kCmdHomeNewBtn), eng::Text::create(Body().i32(308).i32(20)));
    std::vector<long long> ids;
    for (eng::Object* o : *model->getHomeNewBtnList()) ids.push_back(static_cast<eng::Int*>(o)->intValue());
    EXPECT_EQ(ids, (std::vector<long long>{3, 5, 16, 7, 8}));

    MainGameController* main = MainGameController::create();
    eng::SceneRunner::shared().start(main);
    game.harness().step();
    // With the main scene running, the call shows the collected ids in one preview layer, found by
    // the alert tag, with one child for each of the five ids, and empties the list so they are not
    // shown twice.
    model->showHomeNewBtn(0, 1);
    auto* preview = dynamic_cast<PreviewInfoLayer*>(main->childByTag(BaseController::kAlertTag));
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->_typeNode6, nullptr);
    EXPECT_EQ(preview->_typeNode6->childCount(), 5u);
    EXPECT_TRUE(model->getHomeNewBtnList()->empty());
}

}  // namespace
