// Outlined labels: one outline child behind the label, a picture of 24
// copies of the text, the label itself left as it was.
#include <gtest/gtest.h>

#include "engine/draw/RenderTarget.h"
#include "engine/draw/TextLabel.h"
#include "models/DeviceModel.h"
#include "support/Harness.h"
#include "util/StrokeUtil.h"

namespace {

class StrokeUtilTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        label = eng::TextLabel::create("Guan Yu", "FZCuYuan-M03S.ttf", 14);
        label->setPosition(40, 60);
        label->setColor({250, 240, 10});
        parent->add(label);
    }
    void TearDown() override { DeviceModel::purgeDeviceModel(); }

    eng::test::Harness h;
    eng::Ref<eng::Node> parent = eng::Node::create();
    eng::TextLabel* label = nullptr;
};

TEST_F(StrokeUtilTest, HangsOnePictureOf24CopiesBehindTheLabelAndRestoresIt)
{
    const unsigned long long arrival = label->orderOfArrival();
    eng::RenderTarget* outline = StrokeUtil::createStroke(label, 1.0f, {0, 0, 0});
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(label->childByTag(StrokeUtil::kStrokeTag), outline);
    EXPECT_EQ(outline->zOrder(), -1);
    const eng::Size text = label->textureSize();
    EXPECT_EQ(outline->contentSize().width, static_cast<int>(text.width) + 2);
    EXPECT_EQ(outline->contentSize().height, static_cast<int>(text.height) + 2);
    EXPECT_FLOAT_EQ(outline->positionX(), text.width / 2);
    std::size_t copies = 0;
    for (const eng::PaintRecord& r : outline->records()) copies += r.node == label && r.detail == "Guan Yu";
    EXPECT_EQ(copies, 24u);
    EXPECT_FLOAT_EQ(label->positionX(), 40);
    EXPECT_FLOAT_EQ(label->positionY(), 60);
    EXPECT_EQ(label->color().r, 250);
    EXPECT_TRUE(label->blend() == eng::BlendFunc::normal());
    EXPECT_EQ(label->orderOfArrival(), arrival);
}

TEST_F(StrokeUtilTest, ASecondCallReplacesTheFirstOutline)
{
    StrokeUtil::createStroke(label, 1.0f, {0, 0, 0});
    eng::RenderTarget* second = StrokeUtil::createStroke(label, 2.0f, {255, 0, 0});
    std::size_t outlines = 0;
    for (eng::Node* child : label->children()) outlines += child->tag() == StrokeUtil::kStrokeTag;
    EXPECT_EQ(outlines, 1u);
    EXPECT_EQ(label->childByTag(StrokeUtil::kStrokeTag), second);
}

TEST_F(StrokeUtilTest, ScaledArtWidensTheOutlineAndAnInvisibleLabelDrawsNothing)
{
    DeviceModel::sharedDeviceModel()->setIsScale(true);
    label->setVisible(false);
    eng::RenderTarget* outline = StrokeUtil::createStroke(label, 10.0f, {0, 0, 0});
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->contentSize().width, static_cast<int>(label->textureSize().width) + 22);
    EXPECT_TRUE(outline->records().empty());
}

}  // namespace
