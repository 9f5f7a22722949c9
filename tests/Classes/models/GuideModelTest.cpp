// The tutorial progress held by the guide model: the guide tag it starts
// from, the pending battle result and its saved form, the step back after a
// failed wait, the picture flags, and the teaching progress.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/ResultInfo.h"
#include "net/Command.h"
#include "support/Harness.h"
#include "support/TableTest.h"
#include "support/game/GameTestEnv.h"

namespace {

// Every test starts from a new harness and game environment, with the shared player given the id
// "p-1" that ends each settings key used below. Tests put stored state into the player or the
// settings first and then call fresh(), since those two places decide what a new model starts
// from. After that they drive the model through its own methods or by posting notifications it
// observes. Outcomes are read from the model's getters, from the player and from the settings, in
// some tests after a reload from the file. The table-driven suites derive from the same fixture,
// so their rows run under identical conditions.
class GuideModelFixture {
protected:
    GuideModelFixture()
    {
        player = MainGameModel::sharedMainGameModel()->getPlayer();
        player->setPlayerId(eng::Text::create("p-1"));
    }

    /// The model as the first use after a login builds it.
    GuideModel* fresh()
    {
        // The purge has to come first: the shared accessor hands back an existing instance, and a
        // test that has just changed the settings would then see old state. Pointers from an
        // earlier fresh() must not be used after this.
        GuideModel::purgeGuideModel();
        return GuideModel::sharedGuideModel();
    }

    // The fallback "unset" tells a key that was never written from one stored as empty text, a
    // difference that the test for clearing the result relies on.
    static std::string setting(const std::string& key) { return eng::Settings::shared().getString(key, "unset"); }

    // Members are built in this order, before the constructor body runs, so the harness and the
    // environment are in place by the time the body asks for the shared player.
    eng::test::Harness h;
    eng::test::GameTestEnv env;
    Player* player = nullptr;
};

// --- construction ------------------------------------------------------------

// Columns: the server's stored step, the saved "guide_p-1" (none: absent),
// the guide tag the model starts with.
struct StartRow {
    std::string name;
    int maxGuideId;
    // An absent value leaves the key unwritten, while "" writes an empty one; the two cases have
    // separate rows.
    std::optional<std::string> saved;
    int tag;
};

class GuideModelStart : public GuideModelFixture, public ::testing::TestWithParam<StartRow> {};

TEST_P(GuideModelStart, TakesTheLargerStoredStepAndAtLeastOne)
{
    const StartRow& row = GetParam();
    // Both sources must be filled before fresh(), because the tag is compared straight after the
    // model is built.
    player->setMaxGuideId(row.maxGuideId);
    if (row.saved) eng::Settings::shared().setString("guide_p-1", *row.saved);
    EXPECT_EQ(fresh()->getGuideTag(), row.tag);
}

// The expected tag is the largest of 1, the server's step and the saved number. With 32 and "14"
// the server wins; with 32 and "40" the setting does. Text that is no number adds nothing, so 5
// with "abc" stays 5, and 0 with "" falls to the floor of 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuideModelStart,
    ::testing::Values(StartRow{"newPlayer", 0, std::nullopt, 1}, StartRow{"serverAheadOfTheSetting", 32, "14", 32},
                      StartRow{"settingAheadOfTheServer", 32, "40", 40}, StartRow{"settingOnly", 0, "14", 14},
                      StartRow{"settingNotANumber", 5, "abc", 5}, StartRow{"emptySettingNewPlayer", 0, "", 1}),
    eng::test::RowName());

class GuideModelTest : public GuideModelFixture, public ::testing::Test {};

TEST_F(GuideModelTest, StartsFromTheRolesTeachingProgressWithNothingPending)
{
    player->setTeachStep(2);
    player->setTeachPassed(1);
    GuideModel* guide = fresh();
    EXPECT_EQ(guide->getTeachStep(), 2);
    EXPECT_TRUE(guide->getTeachPassed());
    EXPECT_FALSE(guide->getIsNextLayerShowGuide());
    EXPECT_FALSE(guide->getIsNextLayerShowNothing());
    EXPECT_EQ(guide->getSuperIOGuild(), 0);
    EXPECT_EQ(guide->getSuperGuideTag(), 0);
    EXPECT_EQ(guide->getResultInfo(), nullptr);
    EXPECT_EQ(guide->getCurResultinfo(), nullptr);
}

// --- save points ---------------------------------------------------------------

TEST_F(GuideModelTest, ASavePointStoresTheStepButLeavesTheTag)
{
    GuideModel* guide = fresh();
    guide->setGuideTag(12);
    guide->update(14);
    EXPECT_EQ(guide->getGuideTag(), 12);
    // Asking the shared accessor again shows that the save did not replace the instance or its
    // tag.
    EXPECT_EQ(GuideModel::sharedGuideModel()->getGuideTag(), 12);
    EXPECT_EQ(setting("guide_p-1"), "14");
    // Written through to the file at once.
    eng::Settings::shared().reload();
    EXPECT_EQ(setting("guide_p-1"), "14");
}

TEST_F(GuideModelTest, TheAnswerToASavePointChangesNothing)
{
    GuideModel* guide = fresh();
    guide->setGuideTag(20);
    // One answer carries a single byte and the other no content. Neither may move the tag from 20
    // or write the setting, which is why the key still reads "unset" at the end.
    eng::Notifications::shared().post(commandName(kCmdSaveGuideStep), eng::Text::create(std::string("\x01", 1)));
    eng::Notifications::shared().post(commandName(kCmdSaveGuideStep), eng::Text::create());
    EXPECT_EQ(guide->getGuideTag(), 20);
    EXPECT_EQ(setting("guide_p-1"), "unset");
}

// --- the pending battle result -----------------------------------------------

ResultInfo* result(int levelId, int levelStatus, int value)
{
    ResultInfo* info = ResultInfo::create();
    info->setLevelId(levelId);
    info->setLevelStatus(levelStatus);
    info->setResult(value);
    return info;
}

TEST_F(GuideModelTest, ABattleResultIsKeptSavedAndRaisesTheHighestLevel)
{
    GuideModel* guide = fresh();
    player->setMaxLevelId(104);
    ResultInfo* info = result(105, 1, 1);
    eng::Notifications::shared().post(kPostBattleResult, info);
    // Pointer equality: the model keeps the posted object itself, not a copy of its values.
    EXPECT_EQ(guide->getResultInfo(), info);
    EXPECT_EQ(player->getMaxLevelId(), 105);
    // The saved form is level, status and result, each followed by a blank, so the text ends in
    // one.
    EXPECT_EQ(setting("guide_result_p-1"), "105 1 1 ");

    // A lower level leaves the highest level alone.
    eng::Notifications::shared().post(kPostBattleResult, result(103, 2, 0));
    // The highest level works as a maximum, so 103 leaves 105 standing, yet the saved text is
    // replaced whole by the newer result.
    EXPECT_EQ(player->getMaxLevelId(), 105);
    EXPECT_EQ(setting("guide_result_p-1"), "103 2 0 ");
}

// Level 105 lies above the stored 104, so it would raise the highest level if it were handled.
// That nothing changes shows that the result value 2 stops all three effects: the pending object,
// the level and the saved text.
TEST_F(GuideModelTest, AResultOfTwoIsIgnored)
{
    GuideModel* guide = fresh();
    player->setMaxLevelId(104);
    eng::Notifications::shared().post(kPostBattleResult, result(105, 1, 2));
    EXPECT_EQ(guide->getResultInfo(), nullptr);
    EXPECT_EQ(player->getMaxLevelId(), 104);
    EXPECT_EQ(setting("guide_result_p-1"), "unset");
}

// Columns: the saved text, then the restored level, status and result
// (none: nothing pending).
struct RestoreRow {
    std::string name;
    std::string saved;
    std::optional<std::array<int, 3>> restored;
};

class GuideModelRestore : public GuideModelFixture, public ::testing::TestWithParam<RestoreRow> {};

TEST_P(GuideModelRestore, ReadsThePendingResultBackFromTheSettings)
{
    const RestoreRow& row = GetParam();
    eng::Settings::shared().setString("guide_result_p-1", row.saved);
    ResultInfo* info = fresh()->getCurResultinfo();
    // Returning here keeps the code below from dereferencing an empty optional.
    if (!row.restored) {
        EXPECT_EQ(info, nullptr);
        return;
    }
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getLevelId(), (*row.restored)[0]);
    EXPECT_EQ(info->getLevelStatus(), (*row.restored)[1]);
    EXPECT_EQ(info->getResult(), (*row.restored)[2]);
    // A second call gives the same object, so callers may hold on to the pointer while the result
    // is pending.
    EXPECT_EQ(GuideModel::sharedGuideModel()->getCurResultinfo(), info);
}

using R3 = std::array<int, 3>;
// All three numbers are required: "105 1" has two and restores nothing. Any run of blanks or tabs
// separates them, and the trailing blank of the saved form is optional when reading.
INSTANTIATE_TEST_SUITE_P(Cases, GuideModelRestore,
                         ::testing::Values(RestoreRow{"savedForm", "105 1 1 ", R3{105, 1, 1}},
                                           RestoreRow{"anyBlanks", "  201\t3 0", R3{201, 3, 0}},
                                           RestoreRow{"empty", "", std::nullopt},
                                           RestoreRow{"tooFewNumbers", "105 1", std::nullopt},
                                           RestoreRow{"notNumbers", "a b c", std::nullopt}),
                         eng::test::RowName());

TEST_F(GuideModelTest, ClearingThePendingResultClearsItsSavedForm)
{
    GuideModel* guide = fresh();
    eng::Notifications::shared().post(kPostBattleResult, result(105, 1, 1));
    guide->clearCurResultinfo();
    EXPECT_EQ(guide->getCurResultinfo(), nullptr);
    // The reload makes the check read the file. The key remains with empty text instead of being
    // removed, and the "empty" row above shows that such text restores to no pending result.
    eng::Settings::shared().reload();
    EXPECT_EQ(setting("guide_result_p-1"), "");
}

// --- the step back after a failed wait ---------------------------------------

// Columns: the guide tag, whether the overlay is up, the tag after.
struct TagResetRow {
    std::string name;
    int tag;
    bool overlayUp;
    int after;
};

class GuideModelTagReset : public GuideModelFixture, public ::testing::TestWithParam<TagResetRow> {};

TEST_P(GuideModelTagReset, StepsBackOnlyWithTheOverlayUpAndNotOnTheKeptSteps)
{
    const TagResetRow& row = GetParam();
    eng::Scene* scene = eng::Scene::create();
    eng::SceneRunner::shared().start(scene);
    h.step(1);
    // A plain node is enough to stand for the overlay: it is added with 992 as both z-order and
    // tag, and its type plays no part.
    if (row.overlayUp) scene->add(eng::Node::create(), 992, 992);
    GuideModel* guide = fresh();
    guide->setGuideTag(row.tag);
    guide->TagReset();
    EXPECT_EQ(guide->getGuideTag(), row.after);
}

// With the overlay up the tag drops by one, as in 45 to 44 or 12 to 11, except on 41, 44, 46, 53,
// 55 and 77. Since 44 and 77 are kept, a repeated failure after 45 or 78 goes back one step and
// then stays there.
INSTANTIATE_TEST_SUITE_P(Cases, GuideModelTagReset,
                         ::testing::Values(TagResetRow{"stepsBack", 45, true, 44}, TagResetRow{"kept44", 44, true, 44},
                                           TagResetRow{"kept77", 77, true, 77}, TagResetRow{"after77", 78, true, 77},
                                           TagResetRow{"early", 12, true, 11}, TagResetRow{"kept41", 41, true, 41},
                                           TagResetRow{"kept46", 46, true, 46}, TagResetRow{"kept53", 53, true, 53},
                                           TagResetRow{"kept55", 55, true, 55},
                                           TagResetRow{"noOverlay", 45, false, 45}),
                         eng::test::RowName());

// --- pictures ------------------------------------------------------------------

TEST_F(GuideModelTest, PictureFlagsAreReadFromTheSavedNumbers)
{
    // Three numbers are accepted although there are fifteen flags; those without a number stay
    // false.
    eng::Settings::shared().setString("GuidePic_p-1", "1 0 1");
    GuideModel* guide = fresh();
    EXPECT_TRUE(guide->getIsGuidePic1());
    EXPECT_FALSE(guide->getIsGuidePic2());
    EXPECT_TRUE(guide->getIsGuidePic3());
    for (int n = 4; n <= 15; ++n) EXPECT_FALSE(guide->getIsGuidePic(n)) << n;
}

TEST_F(GuideModelTest, PictureFlagsAreSavedAsFifteenDigitsEachFollowedByABlank)
{
    GuideModel* guide = fresh();
    guide->setIsGuidePic7(true);
    guide->setIsGuidePic15(true);
    guide->saveGuidePic();
    eng::Settings::shared().reload();
    EXPECT_EQ(setting("GuidePic_p-1"), "0 0 0 0 0 0 1 0 0 0 0 0 0 0 1 ");
    // A rebuilt model reads the flag back, so the written form and the reader agree.
    EXPECT_TRUE(fresh()->getIsGuidePic7());
}

// Reading stops at the "x". The first flag is already set by then, and the third stays false
// although its own digit is a valid 1.
TEST_F(GuideModelTest, AMalformedPictureTextLeavesTheRestUnset)
{
    eng::Settings::shared().setString("GuidePic_p-1", "1 x 1");
    GuideModel* guide = fresh();
    EXPECT_TRUE(guide->getIsGuidePic1());
    EXPECT_FALSE(guide->getIsGuidePic3());
}

// --- teaching progress -------------------------------------------------------

// Columns: teachStep and isNextLevel before a win, teachStep after.
struct WinRow {
    std::string name;
    int before;
    bool nextLevel;
    int after;
};

class GuideModelTeachWin : public GuideModelFixture, public ::testing::TestWithParam<WinRow> {};

TEST_P(GuideModelTeachWin, AdvancesOnlyForTheNextLessonUpToThree)
{
    const WinRow& row = GetParam();
    GuideModel* guide = fresh();
    guide->setTeachStep(row.before);
    guide->setIsNextLevel(row.nextLevel);
    // The flag is raised beforehand so that the last check proves a win clears it, even in rows
    // where the step does not move.
    guide->setIsBattleLose(true);
    guide->teachBattleWin();
    EXPECT_EQ(guide->getTeachStep(), row.after);
    EXPECT_FALSE(guide->getIsBattleLose());
}

// A win adds one only when the next lesson was played and the step is below three. A step of 4 is
// left alone, not pulled down to 3, and replaying a lesson at step 1 keeps 1.
INSTANTIATE_TEST_SUITE_P(Cases, GuideModelTeachWin,
                         ::testing::Values(WinRow{"first", 0, true, 1}, WinRow{"third", 2, true, 3},
                                           WinRow{"allWon", 3, true, 3}, WinRow{"claimed", 4, true, 4},
                                           WinRow{"replayedLesson", 1, false, 1}),
                         eng::test::RowName());

TEST_F(GuideModelTest, ALostTeachingBattleIsRemembered)
{
    GuideModel* guide = fresh();
    guide->teachBattleLose();
    EXPECT_TRUE(guide->getIsBattleLose());
}

TEST_F(GuideModelTest, ALogoutDropsTheModelAndItsObservers)
{
    GuideModel* guide = fresh();
    guide->setGuideTag(30);
    GuideModel::purgeGuideModel();
    // The post comes while no model exists. Had the purged one stayed registered, it would have
    // written the result to the settings.
    eng::Notifications::shared().post(kPostBattleResult, result(105, 1, 1));
    EXPECT_EQ(setting("guide_result_p-1"), "unset");
    // The tag 30 was only set, not saved through update(), so the next model begins at 1.
    EXPECT_EQ(GuideModel::sharedGuideModel()->getGuideTag(), 1);
}

}  // namespace
