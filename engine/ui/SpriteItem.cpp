/*
 * Gives a button its look by keeping up to three child sprites and showing one of them. A change
 * of state or of a sprite ends in updateShown(), which takes its choice from shownSprite() and
 * hides the others. New frames go through frameInto(), which reuses the slot's sprite or has
 * replace() add one.
 */
#include "engine/ui/SpriteItem.h"

namespace eng {

bool SpriteItem::init()
{
    return MenuItem::init();
}

bool SpriteItem::init(Sprite* normal, Sprite* selected, Sprite* disabled)
{
    if (normal == nullptr || !MenuItem::init()) return false;
    setNormalSprite(normal);
    setSelectedSprite(selected);
    setDisabledSprite(disabled);
    return true;
}

void SpriteItem::replace(Sprite*& slot, Sprite* sprite)
{
    // Without this return, setting the same sprite again would remove it from its parent, which
    // may free it, before adding it back.
    if (slot == sprite) return;
    if (slot != nullptr) remove(slot);
    slot = sprite;
    if (sprite != nullptr) {
        if (sprite->parent() != nullptr) sprite->detach(false);
        sprite->setAnchorPoint(Point(0, 0));
        sprite->setPosition(0, 0);
        add(sprite);
    }
    updateShown();
}

void SpriteItem::setNormalSprite(Sprite* sprite)
{
    if (sprite == nullptr) return;
    replace(normal_, sprite);
    setContentSize(sprite->contentSize());
}

void SpriteItem::setSelectedSprite(Sprite* sprite)
{
    replace(selected_, sprite);
}

void SpriteItem::setDisabledSprite(Sprite* sprite)
{
    replace(disabled_, sprite);
}

void SpriteItem::frameInto(Sprite*& slot, Frame* frame)
{
    if (frame == nullptr) return;
    if (slot != nullptr) {
        // The sprite stays the same, so its visibility is still right and updateShown() is not
        // needed.
        slot->setFrame(frame);
    } else {
        replace(slot, Sprite::fromFrame(frame));
    }
}

void SpriteItem::setNormalFrame(Frame* frame)
{
    frameInto(normal_, frame);
    // The item's size, and so its touch area, follows the new frame.
    if (normal_ != nullptr) setContentSize(normal_->contentSize());
}

void SpriteItem::setSelectedFrame(Frame* frame)
{
    frameInto(selected_, frame);
}

void SpriteItem::setDisabledFrame(Frame* frame)
{
    frameInto(disabled_, frame);
}

void SpriteItem::select()
{
    MenuItem::select();
    updateShown();
}

void SpriteItem::unselect()
{
    MenuItem::unselect();
    updateShown();
}

void SpriteItem::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateShown();
}

Sprite* SpriteItem::shownSprite() const
{
    if (!isEnabled() && disabled_ != nullptr) return disabled_;
    // The enabled test matters for an item disabled while selected: without a disabled sprite it
    // shows the normal one.
    if (isEnabled() && isSelected() && selected_ != nullptr) return selected_;
    return normal_;
}

void SpriteItem::updateShown()
{
    Sprite* shown = shownSprite();
    for (Sprite* s : {normal_, selected_, disabled_}) {
        if (s != nullptr) s->setVisible(s == shown);
    }
}

}  // namespace eng
