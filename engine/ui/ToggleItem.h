#pragma once
#include <vector>

#include "engine/ui/MenuItem.h"

namespace eng {

/// A menu item that cycles through sub-items (on / off pictures): it shows
/// the current one, and each activation moves to the next (wrapping) before
/// its handler runs, so the handler reads the new index. Its content size
/// is the current sub-item's. Reference-counted; owned by its menu; it
/// retains its sub-items and holds the current one as its child.
class ToggleItem : public MenuItem {
public:
    /// Null when `items` holds no item.
    static ToggleItem* create(const std::vector<MenuItem*>& items) { return make<ToggleItem>(items); }
    template <class T>
    static ToggleItem* create(const std::vector<MenuItem*>& items, T* target, void (T::*selector)(Object*))
    {
        ToggleItem* item = create(items);
        if (item != nullptr) item->setHandler(target, selector);
        return item;
    }
    bool init(const std::vector<MenuItem*>& items);

    std::size_t selectedIndex() const { return index_; }
    /// Out-of-range indices are ignored.
    void setSelectedIndex(std::size_t index);
    MenuItem* selectedItem() const { return items_[index_].get(); }
    std::size_t itemCount() const { return items_.size(); }

    void activate() override;
    void select() override;
    void unselect() override;
    void setEnabled(bool enabled) override;

private:
    std::vector<Ref<MenuItem>> items_;
    std::size_t index_ = 0;
};

}  // namespace eng
