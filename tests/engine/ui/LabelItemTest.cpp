/*
 * Checks two menu items that wrap other nodes: one sized and coloured through its label, the other
 * switching between several items. Both are driven by direct calls with no scene or touches, so
 * the results come from the items' own state. The harness is still created first in each test,
 * before any node.
 */
#include <gtest/gtest.h>

#include "engine/draw/TextLabel.h"
#include "engine/ui/LabelItem.h"
#include "engine/ui/ToggleItem.h"
#include "support/Harness.h"

namespace {

using eng::Size;

TEST(LabelItemTest, TakesTheLabelsSizeAndGreysWhenDisabled)
{
    eng::test::Harness h;
    eng::TextLabel* caption = eng::TextLabel::create("OK", "font.ttf", 12);
    caption->setColor(eng::Rgb{255, 241, 212});
    eng::LabelItem* item = eng::LabelItem::create(caption);
    ASSERT_NE(item, nullptr);
    // The expected widths come to 6 a character at font size 12: "OK" gives 12 and "Cancel" gives
    // 36, so setText() has to measure the item again.
    EXPECT_EQ(item->contentSize(), Size(12, 15));
    item->setText("Cancel");
    EXPECT_EQ(item->text(), "Cancel");
    EXPECT_EQ(item->contentSize(), Size(36, 15));
    item->setEnabled(false);
    EXPECT_EQ(caption->color(), eng::LabelItem::kDisabledColor);
    // Enabling must bring back the caption's own colour, set before the item was made, not a fixed
    // default.
    item->setEnabled(true);
    EXPECT_EQ(caption->color(), (eng::Rgb{255, 241, 212}));
    EXPECT_EQ(eng::LabelItem::create(eng::Node::create()), nullptr);  // no label
}

TEST(ToggleItemTest, CyclesThroughItsItemsBeforeTheHandler)
{
    eng::test::Harness h;
    auto item = [](float w) {
        eng::MenuItem* i = eng::MenuItem::create();
        i->setContentSize(Size(w, 10));
        return i;
    };
    eng::MenuItem* on = item(20);
    eng::MenuItem* off = item(30);
    // Only the selected item is a child of the toggle. The other has no parent while it waits, yet
    // it must stay alive to be selected again.
    eng::ToggleItem* toggle = eng::ToggleItem::create({on, off});
    ASSERT_NE(toggle, nullptr);
    std::vector<std::size_t> seen;
    toggle->setHandler(
        [&](eng::Object* sender) { seen.push_back(static_cast<eng::ToggleItem*>(sender)->selectedIndex()); });
    EXPECT_EQ(toggle->selectedItem(), on);
    EXPECT_EQ(on->parent(), toggle);
    EXPECT_EQ(toggle->contentSize(), Size(20, 10));
    toggle->activate();
    EXPECT_EQ(toggle->selectedItem(), off);
    EXPECT_EQ(on->parent(), nullptr);
    EXPECT_EQ(off->parent(), toggle);
    EXPECT_EQ(toggle->contentSize(), Size(30, 10));
    toggle->activate();
    // The index moves before the handler runs: the first activation reports 1, the second wraps
    // round to 0.
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 0}));
    toggle->select();
    EXPECT_TRUE(on->isSelected());
    toggle->unselect();
    toggle->setEnabled(false);
    // Disabling reaches the item that is not selected too, and a disabled toggle neither moves on
    // nor calls its handler.
    EXPECT_FALSE(off->isEnabled());
    toggle->activate();
    EXPECT_EQ(seen.size(), 2u);
    toggle->setSelectedIndex(9);  // out of range: ignored
    EXPECT_EQ(toggle->selectedIndex(), 0u);
    EXPECT_EQ(eng::ToggleItem::create({}), nullptr);
}

}  // namespace
