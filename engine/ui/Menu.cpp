/*
 * Lets one finger choose among the menu's child items. A touch that begins on a usable item is
 * claimed, sliding moves the selection to whichever item lies under the finger, and lifting
 * activates the item there. selected_ and tracking_ carry the state between the callbacks, and
 * clearSelection() resets both.
 */
#include "engine/ui/Menu.h"

#include "engine/input/Touch.h"

namespace eng {

// Objects in the list that are not menu items are skipped; a null list gives an empty menu.
Menu* Menu::create(const List* items)
{
    std::vector<MenuItem*> list;
    if (items != nullptr) {
        for (Object* o : *items) {
            if (auto* item = dynamic_cast<MenuItem*>(o)) list.push_back(item);
        }
    }
    return create(list);
}

bool Menu::init(const std::vector<MenuItem*>& items)
{
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kDefaultPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    for (MenuItem* item : items) {
        if (item != nullptr) add(item);
    }
    return true;
}

bool Menu::isShownWithAncestors() const
{
    for (const Node* n = this; n != nullptr; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

// Searches the children from last to first, so where two items overlap the later child wins.
// Hidden and disabled items are passed over and do not block one beneath them.
MenuItem* Menu::itemAt(Point world) const
{
    const std::vector<Node*>& kids = children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item != nullptr && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world)) return item;
    }
    return nullptr;
}

bool Menu::ccTouchBegan(Touch* touch)
{
    if (tracking_ || !enabled_ || !isShownWithAncestors()) return false;
    MenuItem* item = itemAt(touch->location());
    if (item == nullptr) return false;
    tracking_ = true;
    selected_ = item;
    item->select();
    return true;
}

void Menu::ccTouchMoved(Touch* touch)
{
    if (!tracking_) return;
    MenuItem* item = itemAt(touch->location());
    // Nothing happens while the finger stays on the same item, so select() is not repeated with
    // each move.
    if (item == selected_.get()) return;
    if (MenuItem* old = selected_.get()) old->unselect();
    // May become null between items; the touch stays claimed, and sliding onto an item selects it.
    selected_ = item;
    if (item != nullptr) item->select();
}

void Menu::ccTouchEnded(Touch* touch)
{
    if (!tracking_) return;
    MenuItem* under = enabled_ ? itemAt(touch->location()) : nullptr;
    // The selection is cleared before activate(), so the handler finds the menu ready for a new
    // touch and nothing here touches the menu afterwards.
    clearSelection();
    if (under != nullptr) under->activate();
}

void Menu::ccTouchCancelled(Touch* /*touch*/)
{
    clearSelection();
}

void Menu::clearSelection()
{
    if (MenuItem* old = selected_.get()) old->unselect();
    selected_ = nullptr;
    tracking_ = false;
}

void Menu::onExit()
{
    // Without this a touch cut short by leaving the stage would keep tracking_ set, and later
    // touches would be refused.
    clearSelection();
    Layer::onExit();
}

std::string Menu::describe() const
{
    std::string out = Layer::describe();
    if (!enabled_) out += " disabled";
    return out;
}

}  // namespace eng
