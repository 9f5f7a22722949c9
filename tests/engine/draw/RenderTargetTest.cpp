/*
 * Checks that a render target records the nodes visited between begin and end, in paint order, and
 * offers its picture as a sprite. With targets nested, a visit goes to the innermost one that is
 * recording; outside such a pair it leaves no record. Records stay after end() and pile up over
 * later passes until beginWithClear() empties them.
 */
#include <gtest/gtest.h>

#include "engine/draw/RenderTarget.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/SceneRunner.h"
#include "support/Harness.h"
#include "support/Png.h"
#include "support/SearchPaths.h"
#include "support/TempDir.h"

namespace {

using eng::RenderTarget;
using eng::Size;

class RenderTargetTest : public ::testing::Test {
protected:
    eng::test::Harness h;
    eng::test::TempDir dir;
    eng::test::ScopedSearchPaths paths{{dir.path()}};
};

// Flattens the records to "kind:detail" in the order they were made, so a whole pass compares as
// one list. The detail is the text of a label or the picture name of a sprite.
std::vector<std::string> kinds(const RenderTarget& rt)
{
    std::vector<std::string> out;
    for (const eng::PaintRecord& r : rt.records()) out.push_back(r.kind + ":" + r.detail);
    return out;
}

TEST_F(RenderTargetTest, RecordsWhatIsPaintedIntoItInPaintOrder)
{
    dir.write("notice.png", eng::test::pngBytes(8, 8));
    RenderTarget* rt = RenderTarget::create(120, 40);
    ASSERT_NE(rt, nullptr);
    eng::Node* main = eng::Node::create();
    eng::TextLabel* title = eng::TextLabel::create("Notice", "font.ttf", 12);
    eng::Sprite* stamp = eng::Sprite::create("notice.png");
    eng::TextLabel* hidden = eng::TextLabel::create("hidden", "font.ttf", 12);
    hidden->setVisible(false);
    eng::TextLabel* behind = eng::TextLabel::create("behind", "font.ttf", 12);
    main->add(title);
    main->add(stamp);
    main->add(hidden);
    // Added last but with order -1, so it must be painted before its siblings, which keep the
    // order they were added in.
    main->add(behind, -1);

    main->visit();  // not recording yet
    EXPECT_TRUE(rt->records().empty());
    rt->beginWithClear(eng::Rgba{0, 0, 0, 0});
    EXPECT_TRUE(rt->isRecording());
    main->visit();
    rt->end();
    main->visit();  // no longer recording
    // Five nodes give three records: the hidden label is skipped, and the plain node `main` paints
    // nothing of its own.
    EXPECT_EQ(kinds(*rt), (std::vector<std::string>{"TextLabel:behind", "TextLabel:Notice", "Sprite:notice.png"}));
    EXPECT_EQ(rt->records()[1].node, title);
    EXPECT_EQ(rt->clearColor(), (eng::Rgba{0, 0, 0, 0}));

    rt->begin();  // without clear: adds to what is there
    title->visit();
    rt->end();
    // The 3 records of the first pass plus the title visited again.
    EXPECT_EQ(rt->records().size(), 4u);
    // Ends at once with no visit, so an empty list can only come from the clearing.
    rt->beginWithClear(eng::Rgba{});
    rt->end();
    EXPECT_TRUE(rt->records().empty());
}

TEST_F(RenderTargetTest, GivesAMirroredSpriteOfItsSize)
{
    eng::SceneRunner::shared().view().setContentScale(2);
    RenderTarget* rt = RenderTarget::create(320, 100);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->contentSize(), Size(320, 100));
    ASSERT_NE(rt->sprite(), nullptr);
    EXPECT_EQ(rt->sprite()->parent(), rt);
    EXPECT_TRUE(rt->sprite()->isFlippedY());
    EXPECT_EQ(rt->sprite()->contentSize(), Size(320, 100));
    // The size is in points and the texture in pixels: 320 × 100 at scale 2 makes 640 × 200. A
    // sprite made from the texture divides by the scale again and comes out at 320 × 100.
    EXPECT_EQ(rt->texture()->pixels(), (eng::PixelSize{640, 200}));
    // Another sprite of the same picture, as screens make for their own use.
    eng::Sprite* copy = eng::Sprite::fromTexture(rt->texture());
    EXPECT_EQ(copy->contentSize(), Size(320, 100));
    EXPECT_EQ(RenderTarget::create(0, 10), nullptr);
}

TEST_F(RenderTargetTest, InnermostTargetRecords)
{
    RenderTarget* outer = RenderTarget::create(10, 10);
    RenderTarget* inner = RenderTarget::create(10, 10);
    eng::TextLabel* a = eng::TextLabel::create("a", "f", 10);
    eng::TextLabel* b = eng::TextLabel::create("b", "f", 10);
    outer->begin();
    a->visit();
    inner->begin();
    b->visit();
    // Hands recording back to the outer target, which has been open all along; begin and end have
    // to nest like brackets.
    inner->end();
    inner->visit();  // the inner target's own sprite, painted into the outer one
    outer->end();
    EXPECT_EQ(kinds(*outer).size(), 2u);
    EXPECT_EQ(kinds(*outer)[0], "TextLabel:a");
    // The inner target shows up in the outer one as a single sprite; label b, painted inside it,
    // appears only in the inner records.
    EXPECT_EQ(outer->records()[1].node, inner->sprite());
    EXPECT_EQ(kinds(*inner), (std::vector<std::string>{"TextLabel:b"}));
}

}  // namespace
