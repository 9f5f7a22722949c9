#pragma once
#include "engine/draw/Label.h"
#include "engine/ui/MenuItem.h"

namespace eng {

/// A menu item shown by a label node (any node offering eng::Label). Its
/// content size is the label's; while disabled the label takes the
/// disabled colour, and gets its own colour back when enabled again.
/// Reference-counted; owned by its menu.
class LabelItem : public MenuItem {
public:
    static constexpr Rgb kDisabledColor{126, 126, 126};

    /// Null when `label` is null or offers no eng::Label.
    static LabelItem* create(Node* label) { return make<LabelItem>(label); }
    template <class T>
    static LabelItem* create(Node* label, T* target, void (T::*selector)(Object*))
    {
        LabelItem* item = create(label);
        if (item != nullptr) item->setHandler(target, selector);
        return item;
    }
    bool init(Node* label);

    Node* labelNode() const { return label_; }
    const std::string& text() const;
    /// New text; the item's size follows the label's.
    void setText(const std::string& text);
    Rgb disabledColor() const { return disabledColor_; }
    void setDisabledColor(Rgb color);

    void setEnabled(bool enabled) override;

private:
    void applyColor();

    Node* label_ = nullptr;  // child
    Rgb labelColor_;
    Rgb disabledColor_ = kDisabledColor;
};

}  // namespace eng
