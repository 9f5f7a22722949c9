// The server's campaign raise against the client's own: the client's stage
// model reads the server's chapters and levels of a role, both take the same
// wins (the server its rules, the client the server's level-pass pushes),
// and the server's chapters and levels afterwards are what the client built.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CampaignRecords.h"
#include "CampaignRules.h"
#include "GameData.h"
#include "GameService.h"
#include "ServiceFixture.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Stage/Level.h"
#include "models/Stage/Stage.h"
#include "models/Stage/StageReward.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/GameTestEnv.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"

#ifndef TK_DEVSERVER_RESOURCES
#error "TK_DEVSERVER_RESOURCES must name the sample resources folder"
#endif

namespace devserver::test {
namespace {

using eng::test::Body;

/// Fills a chapter of the client's model from the server's answer 211, field
/// by field as the answer is laid out.
void readLevels(Stage* chapter, const std::string& bytes)
{
    // The fatal checks in this helper leave only the helper itself. The failure is recorded, but
    // the calling test goes on.
    eng::Text* body = eng::Text::create();
    body->assign(bytes);
    // Each row must be read in the order in which it was written: the id, the status, the stars. A
    // row that ends early is reported by returning false before a reward is created.
    ASSERT_TRUE(readList(*body, "rewards", [chapter](eng::Text& b) {
        int rewardId = 0;
        unsigned char status = 0;
        unsigned char stars = 0;
        if (!ParseUtil::readInt(b, rewardId) || !ParseUtil::readByte(b, status) || !ParseUtil::readByte(b, stars))
            return false;
        StageReward* reward = StageReward::create();
        reward->setRewardId(rewardId);
        reward->setRewardStatus(status);
        reward->setRewardStars(stars);
        chapter->getRewardList()->push(reward);
        return true;
    }));
    ASSERT_TRUE(readList(*body, "levels", [chapter](eng::Text& b) {
        int levelId = 0;
        unsigned char status = 0;
        if (!ParseUtil::readInt(b, levelId) || !ParseUtil::readByte(b, status)) return false;
        Level* level = Level::create();
        level->setLevelId(levelId);
        level->setLevelStatus(status);
        // The answer carries no stars for a level, so they are worked out from the status: 3 gives
        // one star and 5 gives three. Statuses up to 2 are levels without a star, and the
        // subtraction alone would make them negative.
        level->setLevelStar(status <= 2 ? 0 : status - 2);
        level->updateLevel();
        chapter->getLevelList()->push(level);
        return true;
    }));
    // The chapter's star total follows both lists. The start value of -1 is no possible total.
    int stars = -1;
    ASSERT_TRUE(ParseUtil::readInt(*body, stars));
    chapter->setCurStageStars(stars);
    // Bytes left over would mean that the server writes more than this reader knows of, and that
    // the comparison would miss something.
    EXPECT_EQ(body->size(), 0u);
}

/// The client's chapters written back in the layout of answer 210.
std::string clientChapters(eng::List* stages)
{
    // Writes the row count first and then the chapters in the client's own order, so a difference
    // in order shows up as a difference in bytes.
    Body body;
    body.i16(static_cast<short>(stages->size()));
    for (eng::Object* o : *stages) {
        auto* stage = static_cast<Stage*>(o);
        // The reward flag is written as exactly 1 or 0, since the result is compared byte for byte
        // with the server's answer.
        body.i32(stage->getStageId())
            .u8(stage->getStageStatus())
            .u8(stage->getHasNewReward() ? 1 : 0)
            .i32(stage->getCurStageStars());
    }
    return body;
}

/// One client chapter written back in the layout of answer 211.
std::string clientLevels(Stage* stage)
{
    // The counterpart of readLevels: rewards, levels, then the chapter's stars. A level's own
    // stars are left out because they follow from its status.
    Body body;
    body.i16(static_cast<short>(stage->getRewardList()->size()));
    for (eng::Object* o : *stage->getRewardList()) {
        auto* reward = static_cast<StageReward*>(o);
        body.i32(reward->getRewardId()).u8(reward->getRewardStatus()).u8(reward->getRewardStars());
    }
    body.i16(static_cast<short>(stage->getLevelList()->size()));
    for (eng::Object* o : *stage->getLevelList()) {
        auto* level = static_cast<Level*>(o);
        body.i32(level->getLevelId()).u8(level->getLevelStatus());
    }
    body.i32(stage->getCurStageStars());
    return body;
}

// Holds two copies of one campaign: `campaign` is raised by the server's rules, `model` by the
// client's code. The tests start both from the same state and compare them only in the form of
// encoded answers.
class CampaignRaise : public ::testing::Test {
protected:
    void SetUp() override
    {
        data = GameData::load(TK_DEVSERVER_RESOURCES);
        // Fatal because the tables are dereferenced on the next line and in the tests.
        ASSERT_TRUE(data);
        campaign = CampaignRules::fresh(*data);
        // The client raises from its own copy of the tables (the built
        // config archive).
        ASSERT_NE(ConfigDataModel::shareConfigDataModel()->getLevelData("1011"), nullptr);
        model = StageModel::sharedStageModel();
    }

    /// The client loads the campaign as a fresh login does: 210, then 211
    /// of every chapter.
    void clientLogin()
    {
        // The answer is posted as a notification under its command's name, the way the client's
        // model receives it, so no connection is needed.
        eng::Notifications::shared().post(commandName(kCmdStageList),
                                          eng::Text::create(CampaignRecords::chapters(campaign)));
        // The model must have taken in every chapter before the loop asks for each one by its
        // index.
        ASSERT_EQ(model->getStageList()->size(), campaign.chapters.size());
        for (std::size_t i = 0; i < campaign.chapters.size(); ++i) {
            readLevels(model->getStageList()->at<Stage>(i), CampaignRecords::levels(campaign.chapters[i]));
        }
    }

    /// The server's rules and the client's level pass take the same win.
    void win(int levelId)
    {
        // The server goes first and must accept the win. A level that is not open would fail here,
        // before the client is told about it.
        ASSERT_TRUE(CampaignRules::pass(campaign, levelId, *data)) << "level " << levelId;
        // The push names only the level. The stars, the reward tiers and the next level are worked
        // out by the client itself, which is what makes the comparison meaningful.
        eng::Notifications::shared().post(commandName(kCmdLevelPass),
                                          eng::Text::create(CampaignRecords::levelPass(levelId)));
    }

    eng::test::GameSession game;
    eng::test::GameTestEnv screens;
    std::optional<GameData> data;
    Campaign campaign;
    StageModel* model = nullptr;
};

// Columns: name, the levels won in order, the chapter ids the server then
// lists (newest first).
struct Wins {
    const char* name;
    // A repeated level is a replay, which can raise its stars.
    std::vector<int> levels;
    std::vector<int> chapters;
};

// Found by the test library when it prints a parameter, so failures show the row's name and not
// its raw bytes.
void PrintTo(const Wins& row, std::ostream* os)
{
    *os << row.name;
}

class RaisesAsTheClient : public CampaignRaise, public ::testing::WithParamInterface<Wins> {};

TEST_P(RaisesAsTheClient, SoThatTheNextLoginShowsWhatTheClientBuilt)
{
    // Has to come before the wins, so that both sides start from the same fresh campaign.
    clientLogin();
    for (int levelId : GetParam().levels) win(levelId);

    std::vector<int> chapters;
    for (const ChapterProgress& chapter : campaign.chapters) chapters.push_back(chapter.stageId);
    // Checked against the row as well, because a comparison of the two sides alone would pass if
    // both were wrong in the same way.
    EXPECT_EQ(chapters, GetParam().chapters);
    EXPECT_EQ(CampaignRecords::chapters(campaign), clientChapters(model->getStageList()));
    // Guards the access by index below.
    ASSERT_EQ(model->getStageList()->size(), campaign.chapters.size());
    for (std::size_t i = 0; i < campaign.chapters.size(); ++i) {
        EXPECT_EQ(CampaignRecords::levels(campaign.chapters[i]), clientLevels(model->getStageList()->at<Stage>(i)))
            << "chapter " << campaign.chapters[i].stageId;
    }
    // Compared separately, as neither of the two answers contains the highest level.
    EXPECT_EQ(campaign.maxLevelId, MainGameModel::sharedMainGameModel()->getPlayer()->getMaxLevelId());
}

// A first win gives one star and each replay one more, up to three. Tier n opens once all levels
// of the chapter have n stars: after 101, 101, 102, 102, 103 the last level still has one star,
// and only its replay opens tier two. Winning a chapter's last level opens the next chapter.
INSTANTIATE_TEST_SUITE_P(
    LevelPass, RaisesAsTheClient,
    ::testing::Values(Wins{"aFirstClearOpensTheNextLevel", {101}, {1}},
                      Wins{"replaysRaiseTheStarsToThree", {101, 101, 101}, {1}},
                      Wins{"aReplayAtThreeStarsRaisesNothing", {101, 101, 101, 101}, {1}},
                      Wins{"theLastLevelOpensTheNextChapterAndTierOne", {101, 102, 103}, {2, 1}},
                      Wins{"tierTwoOnceEveryLevelHasTwoStars", {101, 102, 103, 101, 102, 103}, {2, 1}},
                      Wins{"tierThreeOnceEveryLevelHasThree", {101, 102, 103, 101, 102, 103, 101, 102, 103}, {2, 1}},
                      Wins{"theLastLevelsReplayCompletesTierTwo", {101, 101, 102, 102, 103, 103}, {2, 1}},
                      Wins{"theNextChaptersLevels", {101, 102, 103, 201, 202}, {2, 1}},
                      Wins{"theLastChapterOpensNone", {101, 102, 103, 201, 202, 203, 301, 302, 303}, {3, 2, 1}}),
    eng::test::RowName());

// Columns: name, the level new roles start at, the wins the client sees
// to get there.
struct Progress {
    const char* name;
    int levelId;
    // Levels for the client alone. The server reaches the same state in one step from levelId.
    std::vector<int> wins;
};

void PrintTo(const Progress& row, std::ostream* os)
{
    *os << row.name;
}

class ProgressAsTheClient : public CampaignRaise, public ::testing::WithParamInterface<Progress> {};

TEST_P(ProgressAsTheClient, ANewRolesChaptersAndLevelsAreWhatTheClientBuildsByPassingTheLevelsBefore)
{
    World world;
    // The clock is fixed, so nothing in the run depends on the real time.
    GameService service(
        world, *data, nullptr, [] { return std::int64_t{1700000000}; }, 7u);
    // Set before the role is created, because the progress applies to new roles.
    ASSERT_TRUE(service.setProgress(GetParam().levelId));
    Session session;
    // The login must come first: it fills in the session's user id, which the next request sends.
    service.handle(session, WireFrame{kCmdLogin, deviceLogin("mac-a")});
    service.handle(session, WireFrame{kCmdCreatePlayer, Body().str(session.userId).u8(1).str("Hero").u8(1)});
    const Role& role = *world.findByUserId(session.userId)->role;
    const std::vector<WireFrame> chapters =
        service.handle(session, WireFrame{kCmdStageList, Body().str(role.playerId)});
    // Fatal, since the body of the first frame is read further down.
    ASSERT_EQ(commands(chapters), std::vector<short>{kCmdStageList});

    // The client from a fresh campaign, through the level passes of the
    // wins.
    clientLogin();
    // Posted directly and not through win(), because the server's side of this comparison is the
    // role's campaign, which setProgress has already advanced.
    for (int levelId : GetParam().wins) {
        eng::Notifications::shared().post(commandName(kCmdLevelPass),
                                          eng::Text::create(CampaignRecords::levelPass(levelId)));
    }
    // Equal bytes also mean equal chapter counts, so the loop below covers each chapter of both
    // sides.
    EXPECT_EQ(chapters[0].body, clientChapters(model->getStageList()));
    for (std::size_t i = 0; i < model->getStageList()->size(); ++i) {
        Stage* stage = model->getStageList()->at<Stage>(i);
        // Each chapter is requested through the service, so the request's handling is tested along
        // with the campaign rules.
        const std::vector<WireFrame> levels =
            service.handle(session, WireFrame{kCmdLevelList, Body().str(role.playerId).i32(stage->getStageId())});
        ASSERT_EQ(commands(levels), std::vector<short>{kCmdLevelList});
        EXPECT_EQ(levels[0].body, clientLevels(stage)) << "chapter " << stage->getStageId();
    }
    EXPECT_EQ(role.campaign.maxLevelId, MainGameModel::sharedMainGameModel()->getPlayer()->getMaxLevelId());
    EXPECT_NE(CampaignRules::findLevel(role.campaign, GetParam().levelId), nullptr);
    // The starting level is open but not yet won; only the levels before it have been passed.
    EXPECT_EQ(CampaignRules::findLevel(role.campaign, GetParam().levelId)->status, LevelProgress::kNew);
}

// Each level before the start is won three times, because a new role is given three stars on all
// of them. Starting at 103 takes 6 wins, at 201 it takes 9 and at 301 it takes 18.
INSTANTIATE_TEST_SUITE_P(StartLevel, ProgressAsTheClient,
                         ::testing::Values(Progress{"theFirstLevelIsAFreshCampaign", 101, {}},
                                           Progress{"withinTheFirstChapter", 103, {101, 101, 101, 102, 102, 102}},
                                           Progress{
                                               "theSecondChapter", 201, {101, 101, 101, 102, 102, 102, 103, 103, 103}},
                                           Progress{"theThirdChapter",
                                                    301,
                                                    {101, 101, 101, 102, 102, 102, 103, 103, 103, 201, 201, 201, 202,
                                                     202, 202, 203, 203, 203}}),
                         eng::test::RowName());

TEST_F(CampaignRaise, AProgressLevelTheCampaignDoesNotLeadToStopsTheStart)
{
    World world;
    GameService service(
        world, *data, nullptr, [] { return std::int64_t{1700000000}; }, 7u);
    // An unknown level is reported by the return value, which lets the caller stop the start.
    EXPECT_FALSE(service.setProgress(999));
    EXPECT_FALSE(CampaignRules::progressTo(*data, 999));
    // Zero is accepted although it names no level.
    EXPECT_TRUE(service.setProgress(0));
}

TEST_F(CampaignRaise, AWinOnALevelTheRoleHasNotOpenedChangesNothing)
{
    // Both answers joined together serve as a snapshot of what a client could see of the campaign.
    const std::string before = CampaignRecords::chapters(campaign) + CampaignRecords::levels(campaign.chapters[0]);
    // Level 102 is a real one, but it opens only after 101 has been won. The id 999 is refused in
    // the same way.
    EXPECT_FALSE(CampaignRules::pass(campaign, 102, *data));
    EXPECT_FALSE(CampaignRules::pass(campaign, 999, *data));
    EXPECT_EQ(CampaignRecords::chapters(campaign) + CampaignRecords::levels(campaign.chapters[0]), before);
    EXPECT_EQ(campaign.maxLevelId, 0);
}

TEST_F(CampaignRaise, StarTiersAreClaimedInOrderOnlyOnce)
{
    // Two wins on each level give two stars each, which opens tiers one and two but not three.
    for (int levelId : {101, 102, 103, 101, 102, 103}) ASSERT_TRUE(CampaignRules::pass(campaign, levelId, *data));
    // The reference is taken after the wins, because winning 103 puts chapter 2 ahead of this one
    // in the list and could move it.
    ChapterProgress& first = *campaign.findChapter(1);
    // In these entries 0 is a tier not yet reached, 1 one that can be claimed and 2 one already
    // taken.
    ASSERT_EQ(first.rewardStatus, (std::array<int, 3>{1, 1, 0}));
    // A claim names only the chapter. It takes the lowest tier that is waiting and returns its
    // number, or 0 if there is none.
    EXPECT_EQ(CampaignRules::claim(campaign, 1), 1);
    EXPECT_TRUE(first.hasNewReward) << "tier 2 still waits";
    EXPECT_EQ(CampaignRules::claim(campaign, 1), 2);
    EXPECT_FALSE(first.hasNewReward);
    EXPECT_EQ(CampaignRules::claim(campaign, 1), 0);
    // Chapter 2 has just been opened and has no stars, so it has no tier to claim.
    EXPECT_EQ(CampaignRules::claim(campaign, 2), 0);
    EXPECT_EQ(first.rewardStatus, (std::array<int, 3>{2, 2, 0}));
}

TEST(LevelProgress, StarsComeFromTheStatusAsTheClientCountsThem)
{
    std::vector<int> stars;
    // The stars are the status less 2, held between 0 and 3: status 2 gives 0, 4 gives 2, and both
    // 6 and 9 give 3.
    for (int status : {0, 1, 2, 3, 4, 5, 6, 9}) stars.push_back(LevelProgress{101, status}.stars());
    EXPECT_EQ(stars, (std::vector<int>{0, 0, 0, 1, 2, 3, 3, 3}));
}

}  // namespace
}  // namespace devserver::test
