// The plain forms of the campaign's list row, read from its real layout:
// a text row with or without its description, and the background of a row
// that cannot be chosen.
#include <gtest/gtest.h>

#include "View/Stage/StageUnitNode.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "support/Harness.h"
#include "support/game/GameTestEnv.h"

namespace {

class StageUnitNodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        row = eng::LayoutReader().readAs<StageUnitNode>("stageUnitNode.ccbi");
        ASSERT_NE(row, nullptr);
        holder = row;
    }

    eng::test::Harness h;
    eng::test::GameTestEnv env;
    StageUnitNode* row = nullptr;
    eng::Ref<StageUnitNode> holder;
};

TEST_F(StageUnitNodeTest, ATextRowShowsNameAndDescriptionWithoutStars)
{
    row->initWithNameAndDesc("Trials", "Three floors");
    EXPECT_EQ(row->_nameLabel->text(), "Trials");
    EXPECT_EQ(row->getDescLabel()->text(), "Three floors");
    EXPECT_TRUE(row->getDescLabel()->isVisible());
    EXPECT_FALSE(row->_starIcon->isVisible());
    EXPECT_FALSE(row->_starLabel->isVisible());

    row->initWithNameAndDesc0("Trials", "ignored");
    EXPECT_EQ(row->_nameLabel->text(), "Trials");
    EXPECT_FALSE(row->getDescLabel()->isVisible());
    EXPECT_FALSE(row->_starIcon->isVisible());
}

TEST_F(StageUnitNodeTest, ARowThatCannotBeChosenKeepsItsBackgroundWhenTheArtLacksTheFrame)
{
    const std::string before = row->_bg->frameName();
    row->setUnable(true);
    EXPECT_EQ(row->_bg->frameName(), before);
    EXPECT_TRUE(row->_bg->isVisible());
}

}  // namespace
