// The page dots: where each dot sits for a count, and which one is lit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "support/Harness.h"
#include "support/TableTest.h"
#include "support/game/GameTestEnv.h"
#include "util/Pagination.h"

namespace {

// Columns: dots, the lit dot, the dots' x positions (the window is 320
// wide: x = 160 + 20·i − 10·n + 10).
struct DotRow {
    std::string name;
    int count;
    // Zero-based, the same index that getCurPage() returns.
    int lit;
    // Its length is also the expected number of children.
    std::vector<float> xs;
};

class DotTable : public ::testing::TestWithParam<DotRow> {
protected:
    // The dots take their frame from this sheet, so it must be loaded before a row is built. The
    // frame store is shared, hence the clearing afterwards.
    void SetUp() override { eng::SpriteFrames::shared().addSheet("commonIcon.plist"); }
    void TearDown() override { eng::SpriteFrames::shared().clear(); }
    eng::test::Harness h;
    eng::test::GameTestEnv env;
};

TEST_P(DotTable, DotsAreCentredTwentyApartWithOnlyTheCurrentOneLit)
{
    const DotRow& row = GetParam();
    Pagination* dots = Pagination::create(row.count);
    ASSERT_NE(dots, nullptr);
    EXPECT_EQ(dots->getCurPage(), 0);
    // The row is checked after this call, which sets the current page and leaves one child per
    // dot.
    dots->updata(row.lit);
    EXPECT_EQ(dots->getCurPage(), row.lit);
    ASSERT_EQ(dots->childCount(), row.xs.size());
    for (std::size_t i = 0; i < row.xs.size(); ++i) {
        // Opacity alone could be read from a plain node; the frame name needs the sprite type.
        auto* dot = dynamic_cast<eng::Sprite*>(dots->children()[i]);
        ASSERT_NE(dot, nullptr);
        EXPECT_EQ(dot->position(), eng::Point(row.xs[i], 0)) << "dot " << i;
        EXPECT_EQ(dot->frameName(), Pagination::kDotFrame);
        EXPECT_EQ(dot->opacity(), static_cast<int>(i) == row.lit ? 255 : 100) << "dot " << i;
    }
}

// For four dots the first sits at 160 + 0 − 40 + 10 = 130 and the last at 130 + 60 = 190. With no
// dots, updata(0) must still work and leave no children.
INSTANTIATE_TEST_SUITE_P(Rows, DotTable,
                         ::testing::Values(DotRow{"one", 1, 0, {160}}, DotRow{"twoSecondLit", 2, 1, {150, 170}},
                                           DotRow{"three", 3, 0, {140, 160, 180}},
                                           DotRow{"fourThirdLit", 4, 2, {130, 150, 170, 190}},
                                           DotRow{"none", 0, 0, {}}),
                         eng::test::RowName());

TEST_F(DotTable, RedrawingReplacesTheRow)
{
    Pagination* dots = Pagination::create(3);
    dots->updata(1);
    // If the first call's dots stayed, there would be six children and dot 1 would still be lit.
    dots->updata(2);
    EXPECT_EQ(dots->childCount(), 3u);
    EXPECT_EQ(dots->children()[2]->opacity(), 255);
    EXPECT_EQ(dots->children()[1]->opacity(), 100);
}

}  // namespace
