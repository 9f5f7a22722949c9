#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/WeakDelegate.h"
#include "engine/scene/Layer.h"

namespace eng {

class EditBox;
class NineSlice;
class TextLabel;

/// Keyboard layouts an edit box asks for (values as the game passes them).
enum class EditInputMode { Any = 0, PhoneNumber = 3, SingleLine = 6 };
/// The kind of the keyboard's return key.
enum class EditReturnKey { Default = 0, Done = 1 };

/// Told of a box's editing, in this order for one edit: began, text
/// changed (each time the keyboard hands over text), ended (the keyboard
/// closed), return pressed. An interface held weakly by the box: once the
/// reference-counted object behind it is gone nothing is called.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editingBegan(EditBox* /*box*/) {}
    virtual void textChanged(EditBox* /*box*/, const std::string& /*text*/) {}
    virtual void editingEnded(EditBox* /*box*/) {}
    virtual void returnPressed(EditBox* /*box*/) {}
};

/// A one-line text field: a background (a nine-slice stretched to the box)
/// and a TrueType label showing the text, or the hint in its own
/// colour while the text is empty. A tap inside (it is a targeted handler
/// that swallows what it claims, priority −128 unless set, while running,
/// touch enabled and shown with its ancestors) or openKeyboard() begins
/// editing; there is no keyboard headless, so typed text arrives through
/// typeText() (cut to the maximum length, counted in UTF-8 characters)
/// and closeKeyboard() ends the edit. Opening one box's keyboard closes
/// another's. Input mode and return key are records. Anchored at its
/// centre. Reference-counted; owned by its parent.
class EditBox : public Layer {
public:
    static constexpr int kDefaultPriority = -128;

    /// `background` may be null (no background).
    static EditBox* create(Size size, NineSlice* background) { return make<EditBox>(size, background); }
    bool init(Size size, NineSlice* background);

    const std::string& text() const { return text_; }
    /// Sets the text as it is (not cut, no delegate call).
    void setText(const std::string& text);
    const std::string& hint() const { return hint_; }
    void setHint(const std::string& text);
    Rgb hintColor() const { return hintColor_; }
    void setHintColor(Rgb color);
    const std::string& fontName() const { return fontName_; }
    void setFontName(const std::string& font);
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    Rgb fontColor() const { return fontColor_; }
    void setFontColor(Rgb color);
    /// Characters typed text is cut to; 0 or less: no limit.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int characters) { maxLength_ = characters; }
    EditInputMode inputMode() const { return inputMode_; }
    void setInputMode(EditInputMode mode) { inputMode_ = mode; }
    EditReturnKey returnKey() const { return returnKey_; }
    void setReturnKey(EditReturnKey key) { returnKey_ = key; }
    /// The delegate, or null when none was set or it is gone.
    EditBoxDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    /// As setTouchPriority.
    void setPriority(int priority) { setTouchPriority(priority); }

    NineSlice* background() const { return background_; }
    /// The label on show (the text, or the hint while it is empty).
    TextLabel* label() const { return label_; }

    bool isEditing() const { return editing_; }
    /// Begins editing (editingBegan) unless it is under way.
    void openKeyboard();
    /// Ends editing (editingEnded) when it is under way.
    void closeKeyboard();
    /// The keyboard hands over `text` as the box's new text: cut to the
    /// maximum length, then textChanged.
    void typeText(const std::string& text);
    /// The return key: returnPressed.
    void pressReturn();

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;

    /// Leaving the stage drops the edit without delegate calls.
    void onExit() override;
    std::string describe() const override;

private:
    bool isShownWithAncestors() const;
    bool contains(Point world) const;
    void refreshLabel();

    NineSlice* background_ = nullptr;  // child
    TextLabel* label_ = nullptr;       // child
    std::string text_;
    std::string hint_;
    std::string fontName_;
    float fontSize_ = 12;
    Rgb fontColor_;
    Rgb hintColor_;
    int maxLength_ = 0;
    EditInputMode inputMode_ = EditInputMode::Any;
    EditReturnKey returnKey_ = EditReturnKey::Default;
    WeakDelegate<EditBoxDelegate> delegate_;
    bool editing_ = false;
    bool tracking_ = false;
};

}  // namespace eng
