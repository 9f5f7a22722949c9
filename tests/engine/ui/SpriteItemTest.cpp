/*
 * Checks which of an item's sprites is on show, how the item's size follows its normal picture,
 * and how an item built from file names reacts to activation and to missing files. The fixture
 * writes three 80 by 30 pictures into a temporary folder on the search paths, so the tests load
 * them by bare name. A table of states drives the sprite choice; the two remaining tests walk one
 * item through a series of changes, where each step builds on the state left by the one before.
 */
#include <gtest/gtest.h>

#include "engine/draw/SpriteFrames.h"
#include "engine/ui/PictureItem.h"
#include "engine/ui/SpriteItem.h"
#include "support/Harness.h"
#include "support/Png.h"
#include "support/SearchPaths.h"
#include "support/TableTest.h"
#include "support/TempDir.h"

namespace {

using eng::Size;
using eng::Sprite;
using eng::SpriteItem;

class SpriteItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.write("btn.png", eng::test::pngBytes(80, 30));
        dir.write("btn_on.png", eng::test::pngBytes(80, 30));
        dir.write("btn_off.png", eng::test::pngBytes(80, 30));
    }
    // Members are built in this order and destroyed in reverse: `paths` reads `dir.path()`, so it
    // has to come after `dir`, and the search path is dropped before the folder it points to.
    eng::test::Harness h;
    eng::test::TempDir dir;
    eng::test::ScopedSearchPaths paths{{dir.path()}};
};

// --- which sprite shows: a table -----------------------------------------------------
// Columns: name; whether the item has a selected and a disabled sprite;
// selected; enabled; the sprite on show ('n', 's', 'd').

struct ShownRow {
    std::string name;
    bool hasSelected;
    bool hasDisabled;
    bool selected;
    bool enabled;
    // Use 's' or 'd' only in a row that has that sprite; otherwise the expected sprite would be
    // null.
    char shown;
};

class ShownSprite : public SpriteItemTest, public ::testing::WithParamInterface<ShownRow> {};

TEST_P(ShownSprite, FollowsTheState)
{
    const ShownRow& row = GetParam();
    Sprite* normal = Sprite::create("btn.png");
    Sprite* selected = row.hasSelected ? Sprite::create("btn_on.png") : nullptr;
    Sprite* disabled = row.hasDisabled ? Sprite::create("btn_off.png") : nullptr;
    SpriteItem* item = SpriteItem::create(normal, selected, disabled);
    ASSERT_NE(item, nullptr);
    // Selected first, then enabled or disabled, so that "DisabledWhileSelected" arrives at the
    // disabled sprite from the selected one.
    if (row.selected) item->select();
    item->setEnabled(row.enabled);
    // Being disabled wins over being selected, and a sprite that the item lacks falls back to the
    // normal one: selected and disabled without a disabled sprite shows 'n', even though a
    // selected sprite exists.
    Sprite* expected = row.shown == 'n' ? normal : row.shown == 's' ? selected : disabled;
    EXPECT_EQ(item->shownSprite(), expected);
    // Exactly one sprite may be visible; asking `shownSprite()` alone would not notice a second
    // one left drawn underneath.
    for (Sprite* s : {normal, selected, disabled}) {
        if (s != nullptr) EXPECT_EQ(s->isVisible(), s == expected) << s->frameName();
    }
}

INSTANTIATE_TEST_SUITE_P(
    SpriteItemTest, ShownSprite,
    ::testing::Values(ShownRow{"Idle", true, true, false, true, 'n'}, ShownRow{"Selected", true, true, true, true, 's'},
                      ShownRow{"SelectedWithoutSelectedSprite", false, true, true, true, 'n'},
                      ShownRow{"Disabled", true, true, false, false, 'd'},
                      ShownRow{"DisabledWhileSelected", true, true, true, false, 'd'},
                      ShownRow{"DisabledWithoutDisabledSprite", true, false, false, false, 'n'},
                      ShownRow{"DisabledSelectedWithoutDisabledSprite", true, false, true, false, 'n'}),
    eng::test::RowName());

TEST_F(SpriteItemTest, SizeIsTheNormalPicturesAndFramesChangeInPlace)
{
    // The frames cover only 40 by 20 of the 80 by 30 pictures, so a change of frame shows up as a
    // change of the item's size.
    eng::SpriteFrames::shared().add(eng::Frame::create("btn.png", eng::Rect(0, 0, 40, 20)), "mingchenganniu1.png");
    eng::SpriteFrames::shared().add(eng::Frame::create("btn_on.png", eng::Rect(0, 0, 40, 20)), "mingchenganniu2.png");
    SpriteItem* item = SpriteItem::create(Sprite::create("btn.png"), nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->contentSize(), Size(80, 30));
    EXPECT_EQ(item->anchorPoint(), eng::Point(0.5f, 0.5f));
    Sprite* normal = item->normalSprite();
    // The item is anchored at its centre but its sprite at the corner, so the picture fills the
    // item's box from (0, 0).
    EXPECT_EQ(normal->anchorPoint(), eng::Point(0, 0));
    item->setNormalFrame(eng::SpriteFrames::shared().find("mingchenganniu1.png"));
    EXPECT_EQ(item->normalSprite(), normal);  // the same sprite, another frame
    EXPECT_EQ(normal->frameName(), "mingchenganniu1.png");
    EXPECT_EQ(item->contentSize(), Size(40, 20));
    item->setSelectedFrame(eng::SpriteFrames::shared().find("mingchenganniu2.png"));  // made on demand
    ASSERT_NE(item->selectedSprite(), nullptr);
    // A sprite made by `setSelectedFrame` on an unselected item has to start hidden, or it would
    // cover the normal one until the next state change.
    EXPECT_FALSE(item->selectedSprite()->isVisible());
    item->select();
    EXPECT_EQ(item->shownSprite(), item->selectedSprite());
    // A null frame, as a failed lookup might give, leaves the current one in place.
    item->setNormalFrame(nullptr);
    EXPECT_EQ(normal->frameName(), "mingchenganniu1.png");
    // The normal sprite is the one that the item cannot do without: no item is made, whereas a
    // null selected sprite was accepted above.
    EXPECT_EQ(SpriteItem::create(nullptr, nullptr), nullptr);
}

TEST_F(SpriteItemTest, PictureItemFromFiles)
{
    struct Target : eng::Object {
        bool init() { return true; }
        int calls = 0;
        void onClick(eng::Object*) { ++calls; }
    };
    eng::Ref<Target> target = eng::make<Target>();
    eng::PictureItem* item =
        eng::PictureItem::create("btn.png", "btn_on.png", "btn_off.png", target.get(), &Target::onClick);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->contentSize(), Size(80, 30));
    EXPECT_EQ(item->disabledSprite()->frameName(), "btn_off.png");
    item->activate();
    item->setEnabled(false);
    item->activate();  // disabled: nothing
    // Two activations but one call: only the one made while the item was enabled reached the
    // target.
    EXPECT_EQ(target->calls, 1);

    // A missing normal picture means no item at all; a missing selected picture only costs that
    // sprite and leaves a log line, and it can be supplied later.
    EXPECT_EQ(eng::PictureItem::create("gone.png", "btn_on.png"), nullptr);
    eng::PictureItem* partial = eng::PictureItem::create("btn.png", "gone_on.png");
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(partial->selectedSprite(), nullptr);
    EXPECT_TRUE(eng::Log::shared().contains("cannot find the picture gone_on.png"));
    EXPECT_TRUE(partial->setSelectedImage("btn_on.png"));
    // A failed change reports false and keeps the old picture, so the item never ends up without a
    // normal sprite.
    EXPECT_FALSE(partial->setNormalImage("gone.png"));
    EXPECT_EQ(partial->normalSprite()->frameName(), "btn.png");
}

}  // namespace
