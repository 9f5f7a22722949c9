#pragma once
#include "engine/draw/Sprite.h"
#include "engine/ui/MenuItem.h"

namespace eng {

/// A menu item shown by sprites: the normal one, and optionally one while
/// selected and one while disabled. Exactly one is visible: the disabled
/// sprite when disabled (if it has one), else the selected sprite while
/// selected (if it has one), else the normal sprite. The content size is
/// the normal sprite's. The sprites are its children, anchored at their
/// bottom-left corner at (0, 0). Reference-counted; owned by its menu.
class SpriteItem : public MenuItem {
public:
    /// An item without sprites yet (the layout reader sets them).
    static SpriteItem* create() { return make<SpriteItem>(); }
    /// Null when `normal` is null.
    static SpriteItem* create(Sprite* normal, Sprite* selected, Sprite* disabled = nullptr)
    {
        return make<SpriteItem>(normal, selected, disabled);
    }
    template <class T>
    static SpriteItem* create(Sprite* normal, Sprite* selected, T* target, void (T::*selector)(Object*))
    {
        return withHandler(create(normal, selected, nullptr), target, selector);
    }
    template <class T>
    static SpriteItem* create(Sprite* normal, Sprite* selected, Sprite* disabled, T* target,
                              void (T::*selector)(Object*))
    {
        return withHandler(create(normal, selected, disabled), target, selector);
    }
    bool init();
    bool init(Sprite* normal, Sprite* selected, Sprite* disabled);

    Sprite* normalSprite() const { return normal_; }
    Sprite* selectedSprite() const { return selected_; }
    Sprite* disabledSprite() const { return disabled_; }
    /// Replace a sprite (null removes the selected or disabled one).
    void setNormalSprite(Sprite* sprite);
    void setSelectedSprite(Sprite* sprite);
    void setDisabledSprite(Sprite* sprite);
    /// Show another frame in that sprite (made when the item has none);
    /// null is ignored.
    void setNormalFrame(Frame* frame);
    void setSelectedFrame(Frame* frame);
    void setDisabledFrame(Frame* frame);

    void select() override;
    void unselect() override;
    void setEnabled(bool enabled) override;

    /// The sprite on show, or null.
    Sprite* shownSprite() const;

protected:
    template <class Item, class T>
    static Item* withHandler(Item* item, T* target, void (T::*selector)(Object*))
    {
        if (item != nullptr) item->setHandler(target, selector);
        return item;
    }

private:
    void replace(Sprite*& slot, Sprite* sprite);
    void frameInto(Sprite*& slot, Frame* frame);
    void updateShown();

    // Children of this item.
    Sprite* normal_ = nullptr;
    Sprite* selected_ = nullptr;
    Sprite* disabled_ = nullptr;
};

}  // namespace eng
