#pragma once
#include <vector>

#include "engine/core/List.h"
#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

namespace eng {

/// A layer holding menu items that takes touches for them: while running
/// it is a targeted handler that swallows what it claims, at the menu
/// priority (−128) unless set otherwise. A touch begins on it only when the
/// menu is enabled, it and all its ancestors are visible, and an enabled,
/// visible item (the topmost when several overlap) contains the touch in
/// its own space; that item is selected. Moving selects the item under the
/// finger (or none); lifting the finger unselects and activates the item
/// under it; a cancel only unselects. Reference-counted; owned by its
/// parent; its items are its children.
class Menu : public Layer {
public:
    static constexpr int kDefaultPriority = -128;

    static Menu* create() { return make<Menu>(std::vector<MenuItem*>{}); }
    static Menu* create(const std::vector<MenuItem*>& items) { return make<Menu>(items); }
    template <class... Items>
    static Menu* create(MenuItem* first, Items*... rest)
    {
        return make<Menu>(std::vector<MenuItem*>{first, rest...});
    }
    /// The MenuItem entries of `items`.
    static Menu* create(const List* items);
    bool init(const std::vector<MenuItem*>& items);

    /// A disabled menu claims no touch.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// As setTouchPriority: a running menu registers anew.
    void setPriority(int priority) { setTouchPriority(priority); }
    int priority() const { return touchPriority(); }

    /// The item a finger is on, or null.
    MenuItem* selectedItem() const { return selected_.get(); }
    /// The enabled, visible item containing the world point (the topmost),
    /// or null. Visibility and enabled state of the menu are not checked.
    MenuItem* itemAt(Point world) const;
    /// True when this menu and all its ancestors are visible.
    bool isShownWithAncestors() const;

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;

    void onExit() override;
    std::string describe() const override;

private:
    void clearSelection();

    bool enabled_ = true;
    bool tracking_ = false;
    WeakRef<MenuItem> selected_;
};

}  // namespace eng
