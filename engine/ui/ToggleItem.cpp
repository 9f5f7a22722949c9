/*
 * Each change of the shown sub-item, from init or activate, goes through setSelectedIndex, which
 * swaps the child and takes over its size; once init succeeds, index_ stays below items_.size(),
 * as selectedItem() needs.
 */
#include "engine/ui/ToggleItem.h"

namespace eng {

bool ToggleItem::init(const std::vector<MenuItem*>& items)
{
    if (!MenuItem::init()) return false;
    for (MenuItem* item : items) {
        if (item != nullptr) items_.emplace_back(item);
    }
    if (items_.empty()) return false;
    index_ = items_.size();  // so that the first selection installs item 0
    setSelectedIndex(0);
    return true;
}

void ToggleItem::setSelectedIndex(std::size_t index)
{
    if (index >= items_.size() || index == index_) return;
    // Skipped on the call from init, where index_ equals the size and no sub-item is shown yet.
    if (index_ < items_.size()) remove(items_[index_].get(), false);
    index_ = index;
    MenuItem* shown = items_[index_].get();
    if (shown->parent() != nullptr) shown->detach(false);
    shown->setAnchorPoint(Point(0, 0));
    shown->setPosition(0, 0);
    add(shown);
    setContentSize(shown->contentSize());
}

void ToggleItem::activate()
{
    if (!isEnabled()) return;
    // With two items, index 1 gives (1 + 1) % 2 = 0; a lone item stays shown, yet the base
    // activation still follows.
    setSelectedIndex((index_ + 1) % items_.size());
    MenuItem::activate();
}

void ToggleItem::select()
{
    MenuItem::select();
    selectedItem()->select();
}

void ToggleItem::unselect()
{
    MenuItem::unselect();
    selectedItem()->unselect();
}

void ToggleItem::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    // Hidden sub-items are set too, so a later switch shows one in the same state.
    for (const Ref<MenuItem>& item : items_) item->setEnabled(enabled);
}

}  // namespace eng
