// Outlined labels: one outline per label, its size and place, the label
// restored, and an invisible label drawing nothing.
#include "util/StrokeUtil.h"

#include <gtest/gtest.h>

#include "engine/draw/RenderTarget.h"
#include "engine/draw/TextLabel.h"
#include "support/Harness.h"
#include "support/game/GameTestEnv.h"

namespace {

class Stroke : public ::testing::Test {
protected:
    eng::test::Harness h;
    eng::test::GameTestEnv env;
};

TEST_F(Stroke, DrawsTheTextAroundACircleBehindTheLabel)
{
    eng::TextLabel* label = eng::TextLabel::create("Luoyang", "FZCuYuan-M03S.ttf", 16);
    label->setPosition(40, 30);
    label->setColor(eng::Rgb{255, 255, 255});
    const eng::Size text = label->textureSize();
    eng::RenderTarget* outline = StrokeUtil::createStroke(label, 1.0f, eng::Rgb{0, 0, 0});
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(label->childByTag(StrokeUtil::kStrokeTag), outline);
    EXPECT_EQ(outline->zOrder(), -1);
    EXPECT_EQ(outline->contentSize(), eng::Size(static_cast<int>(text.width + 2), static_cast<int>(text.height + 2)));
    EXPECT_EQ(outline->position(), eng::Point(text.width / 2, text.height / 2));
    ASSERT_EQ(outline->records().size(), 24u);
    EXPECT_EQ(outline->records().front().detail, "Luoyang");
    EXPECT_EQ(label->position(), eng::Point(40, 30));
    EXPECT_EQ(label->color(), (eng::Rgb{255, 255, 255}));
    EXPECT_EQ(label->blend(), eng::BlendFunc::normal());
}

TEST_F(Stroke, ASecondCallReplacesTheFirstOutline)
{
    eng::TextLabel* label = eng::TextLabel::create("Wei", "FZCuYuan-M03S.ttf", 16);
    StrokeUtil::createStroke(label, 1.0f, eng::Rgb{0, 0, 0});
    label->setText("Shu Han");
    eng::RenderTarget* second = StrokeUtil::createStroke(label, 2.0f, eng::Rgb{0, 0, 0});
    EXPECT_EQ(label->childCount(), 1u);
    EXPECT_EQ(label->childByTag(StrokeUtil::kStrokeTag), second);
    EXPECT_EQ(second->records().front().detail, "Shu Han");
}

TEST_F(Stroke, AnInvisibleLabelLeavesItsOutlineEmpty)
{
    eng::TextLabel* label = eng::TextLabel::create("Wu", "FZCuYuan-M03S.ttf", 16);
    label->setVisible(false);
    eng::RenderTarget* outline = StrokeUtil::createStroke(label, 1.0f, eng::Rgb{0, 0, 0});
    ASSERT_NE(outline, nullptr);
    EXPECT_TRUE(outline->records().empty());
    EXPECT_EQ(StrokeUtil::createStroke(nullptr, 1.0f, eng::Rgb{0, 0, 0}), nullptr);
}

}  // namespace
