/*
 * Wraps a label node as a menu item, matching the item's size to the label and swapping the
 * label's colour as the item is disabled and enabled.
 */
#include "engine/ui/LabelItem.h"

namespace eng {

bool LabelItem::init(Node* label)
{
    // Checking for Label here is what lets text() and setText() use their casts without a null
    // test.
    if (label == nullptr || dynamic_cast<Label*>(label) == nullptr || !MenuItem::init()) return false;
    if (label->parent() != nullptr) label->detach(false);
    label_ = label;
    labelColor_ = label->color();
    label->setAnchorPoint(Point(0, 0));
    label->setPosition(0, 0);
    add(label);
    setContentSize(label->contentSize());
    return true;
}

const std::string& LabelItem::text() const
{
    return dynamic_cast<const Label*>(label_)->text();
}

void LabelItem::setText(const std::string& text)
{
    dynamic_cast<Label*>(label_)->setText(text);
    setContentSize(label_->contentSize());
}

void LabelItem::setDisabledColor(Rgb color)
{
    disabledColor_ = color;
    applyColor();
}

void LabelItem::setEnabled(bool enabled)
{
    if (enabled == isEnabled()) return;
    // The colour is taken at the moment of disabling, so one set directly on the label since
    // init() also comes back.
    if (!enabled) labelColor_ = label_->color();
    MenuItem::setEnabled(enabled);
    applyColor();
}

void LabelItem::applyColor()
{
    label_->setColor(isEnabled() ? labelColor_ : disabledColor_);
}

}  // namespace eng
