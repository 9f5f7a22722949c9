/*
 * Pins the texts behind the post constants and the guide step names, because observers match a
 * post by its text and a changed one would go unheard.
 */
#include <gtest/gtest.h>

#include <string>

#include "models/ModelPosts.h"
#include "support/TableTest.h"

namespace {

// Columns: row name, the constant, the name the screens observe.
struct PostRow {
    const char* name;
    const char* constant;
    const char* wire;
};

class ModelPostNames : public ::testing::TestWithParam<PostRow> {};

TEST_P(ModelPostNames, KeepTheNamesTheScreensObserve)
{
    // Turned into a string so that the characters are compared, not the two pointers.
    EXPECT_EQ(std::string(GetParam().constant), GetParam().wire);
}

INSTANTIATE_TEST_SUITE_P(ModelPosts, ModelPostNames,
                         ::testing::Values(PostRow{"reloginDone", kPostReloginDone, "got0"},
                                           PostRow{"battleResult", kPostBattleResult, "got18"},
                                           PostRow{"rankListFurther", kPostRankListFurther, "got43"},
                                           PostRow{"configLoaded", kPostConfigLoaded, "got1002"},
                                           PostRow{"timeout", kPostTimeout, "timeout"},
                                           PostRow{"connectWait", kConnectWait, "connect"}),
                         eng::test::RowName());

// The number is appended as it is, without padding, whether it has one digit or four.
TEST(ModelPosts, GuideStepNameIsGuideFollowedByTheStep)
{
    EXPECT_EQ(guideStepName(6), "guide6");
    EXPECT_EQ(guideStepName(18), "guide18");
    EXPECT_EQ(guideStepName(1002), "guide1002");
}

}  // namespace
