// Outlined labels: one outline child behind the label, a picture of 24
// copies of the text, the label itself left as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/draw/RenderTarget.h"
#include "engine/draw/TextLabel.h"
#include "models/DeviceModel.h"
#include "support/Harness.h"
#include "support/TableTest.h"
#include "util/StrokeUtil.h"

namespace {

// Each test gets a fresh label, 14 points high in its font, at (40, 60) under a parent node and in
// a colour that no outline here uses. A position or colour left over from the drawing therefore
// shows up in the checks.
class StrokeUtilTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        label = eng::TextLabel::create("Guan Yu", "FZCuYuan-M03S.ttf", 14);
        label->setPosition(40, 60);
        label->setColor({250, 240, 10});
        parent->add(label);
    }
    // One test turns on the scale flag of the shared device model. Purging the model here keeps
    // that flag from widening the outlines of the tests that follow.
    void TearDown() override { DeviceModel::purgeDeviceModel(); }

    // Declared first, so the harness is constructed before the nodes below and destroyed after
    // them.
    eng::test::Harness h;
    // The parent is held by a Ref for the whole test, while label is a plain pointer to the node
    // added under it.
    eng::Ref<eng::Node> parent = eng::Node::create();
    eng::TextLabel* label = nullptr;
};

TEST_F(StrokeUtilTest, HangsOnePictureOf24CopiesBehindTheLabelAndRestoresIt)
{
    // Read before the call, because the drawing must leave the label's arrival number as it found
    // it.
    const unsigned long long arrival = label->orderOfArrival();
    eng::RenderTarget* outline = StrokeUtil::createStroke(label, 1.0f, {0, 0, 0});
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(label->childByTag(StrokeUtil::kStrokeTag), outline);
    EXPECT_EQ(outline->zOrder(), -1);
    const eng::Size text = label->textureSize();
    // The text width is cut to a whole number before the outline width is added on both sides:
    // 47.5 would give 47 + 2 * 1 = 49.
    EXPECT_EQ(outline->contentSize().width, static_cast<int>(text.width) + 2);
    EXPECT_EQ(outline->contentSize().height, static_cast<int>(text.height) + 2);
    // The position is in the label's own space, so the label standing at x = 40 plays no part in
    // it.
    EXPECT_FLOAT_EQ(outline->positionX(), text.width / 2);
    std::size_t copies = 0;
    // A record adds 1 only if it was painted by this label with this text, so other paints would
    // not be counted among the 24.
    for (const eng::PaintRecord& r : outline->records()) copies += r.node == label && r.detail == "Guan Yu";
    EXPECT_EQ(copies, 24u);
    // The label itself is moved, recoloured and blended differently for the copies, so each of
    // these has to be put back afterwards.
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
    // Counts over all children, since a lookup by tag would return one outline even if the first
    // were still there.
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
    // On scaled art a width of 10 counts as 11 on each side, which adds 22 where unscaled art
    // would add 20.
    EXPECT_EQ(outline->contentSize().width, static_cast<int>(label->textureSize().width) + 22);
    // An invisible label still gets an outline of full size, but none of the copies leaves a paint
    // record in it.
    EXPECT_TRUE(outline->records().empty());
}

// A label that remembers where, in which colour and blend each of its
// paints happened: the copies the outline is drawn from.
class PaintedLabel : public eng::TextLabel {
public:
    struct Copy {
        eng::Point at;
        eng::Rgb color;
        eng::BlendFunc blend;
    };
    // The state is stored at the moment of painting, because createStroke restores the label
    // before it returns and nothing could be read from it afterwards.
    void paint() override
    {
        copies.push_back({position(), color(), blend()});
        eng::TextLabel::paint();
    }
    std::vector<Copy> copies;
};

// Columns: the outline width, the label's anchor.
struct CopyRow {
    std::string name;
    float width;
    eng::Point anchor;
};

class StrokeCopies : public ::testing::TestWithParam<CopyRow> {
protected:
    eng::test::Harness h;
};

// The label has no parent here, so createStroke must also work on a label that is not in any tree.
TEST_P(StrokeCopies, CircleTheTextInTheOutlineColourAddedOnTopAndTheOutlineIsCentredOnTheText)
{
    const CopyRow& row = GetParam();
    eng::Ref<PaintedLabel> label = eng::make<PaintedLabel>("Zhang Fei", "FZCuYuan-M03S.ttf", 16);
    label->setAnchorPoint(row.anchor);
    label->setColor({10, 20, 30});
    eng::RenderTarget* outline = StrokeUtil::createStroke(label.get(), row.width, {255, 46, 67});
    ASSERT_NE(outline, nullptr);
    const eng::Size text = label->textureSize();
    EXPECT_EQ(outline->contentSize().width, static_cast<int>(text.width) + 2 * row.width);
    EXPECT_FLOAT_EQ(outline->positionX(), text.width * 0.5f);
    EXPECT_FLOAT_EQ(outline->positionY(), text.height * 0.5f);
    // Stops the test on a wrong count. With no copies at all the loop below would check nothing
    // and pass.
    ASSERT_EQ(label->copies.size(), 24u);
    // The centre of the circle in the picture's space. Adding the anchor's share of the text puts
    // the text's lower left corner at (width, width) for any anchor: anchor (0, 0) with width 1
    // gives (1, 1).
    const eng::Point base(text.width * row.anchor.x + row.width, text.height * row.anchor.y + row.width);
    for (std::size_t k = 0; k < label->copies.size(); ++k) {
        const PaintedLabel::Copy& copy = label->copies[k];
        // 24 copies at 15 degrees each make one full turn. Copy 0 lies straight above the centre,
        // since sin 0 = 0 and cos 0 = 1, and copy 6, at 90 degrees, lies to its right.
        const double radians = static_cast<double>(k) * 15 * 0.0174533;
        EXPECT_NEAR(copy.at.x, base.x + std::sin(radians) * row.width, 1e-4) << k;
        EXPECT_NEAR(copy.at.y, base.y + std::cos(radians) * row.width, 1e-4) << k;
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // argument.
        EXPECT_TRUE((copy.color == eng::Rgb{255, 46, 67})) << k;
        EXPECT_TRUE(copy.blend == eng::BlendFunc::alphaAdditive()) << k;
    }
    EXPECT_TRUE((label->color() == eng::Rgb{10, 20, 30}));
}

// With width 0 all 24 copies fall on the same point and the picture is no larger than the text.
INSTANTIATE_TEST_SUITE_P(Widths, StrokeCopies,
                         ::testing::Values(CopyRow{"centred", 2.0f, {0.5f, 0.5f}},
                                           CopyRow{"bottomLeftAnchor", 1.0f, {0.0f, 0.0f}},
                                           CopyRow{"noWidthLiesBehindTheText", 0.0f, {0.5f, 0.5f}}),
                         eng::test::RowName());

TEST_F(StrokeUtilTest, TheOutlineIsAPictureOfTheTextAtTheCallUntilCalledAgain)
{
    StrokeUtil::createStroke(label, 1.0f, {0, 0, 0});
    label->setText("Zhao Yun");
    // Looked up by tag after the text change, which shows that the old outline is still attached
    // and was not dropped by setText.
    auto* outline = dynamic_cast<eng::RenderTarget*>(label->childByTag(StrokeUtil::kStrokeTag));
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->records().front().detail, "Guan Yu");
    // The pointer is taken anew because a second call replaces the outline, so the earlier one
    // must not be used any more.
    outline = StrokeUtil::createStroke(label, 1.0f, {0, 0, 0});
    EXPECT_EQ(outline->records().front().detail, "Zhao Yun");
}

}  // namespace
