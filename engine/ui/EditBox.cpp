/*
 * Runs a text field whose keyboard is simulated by method calls. A tap released inside, or a
 * direct call, opens the keyboard; typed text then replaces the content and the delegate is told
 * of each step. A single weak reference, shared by all boxes, records which one is being edited,
 * so that opening one can close another. Changes to text, hint, font or colour pass through
 * refreshLabel(), which keeps the one label in step.
 */
#include "engine/ui/EditBox.h"

#include "engine/core/TextUtil.h"
#include "engine/draw/NineSlice.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Touch.h"

namespace eng {

namespace {
// The one keyboard: the box it is open on.
WeakRef<EditBox>& openBox()
{
    // Never destroyed: a scene that ends while the process exits may still use it.
    static WeakRef<EditBox>* const box = new WeakRef<EditBox>();
    return *box;
}
}  // namespace

// The label sits at the left edge, centred vertically, with its anchor at its own left middle, so
// text grows to the right. Without a label init() fails, since refreshLabel() uses it unchecked.
bool EditBox::init(Size size, NineSlice* background)
{
    if (!Layer::init()) return false;
    setContentSize(size);
    setIgnoreAnchorForPosition(false);
    setAnchorPoint(Point(0.5f, 0.5f));
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kDefaultPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    if (background != nullptr) {
        background_ = background;
        background_->setPreferredSize(size);
        background_->setAnchorPoint(Point(0.5f, 0.5f));
        background_->setPosition(size.width / 2, size.height / 2);
        add(background_, -1);
    }
    label_ = TextLabel::create("", fontName_, fontSize_);
    if (label_ == nullptr) return false;
    label_->setAnchorPoint(Point(0, 0.5f));
    label_->setPosition(0, size.height / 2);
    add(label_);
    refreshLabel();
    return true;
}

// One label serves both text and hint, so text and colour are switched together, depending on
// whether text_ is empty.
void EditBox::refreshLabel()
{
    const bool empty = text_.empty();
    label_->setFontName(fontName_);
    label_->setFontSize(fontSize_);
    label_->setText(empty ? hint_ : text_);
    label_->setColor(empty ? hintColor_ : fontColor_);
}

void EditBox::setText(const std::string& text)
{
    text_ = text;
    refreshLabel();
}

void EditBox::setHint(const std::string& text)
{
    hint_ = text;
    refreshLabel();
}

void EditBox::setHintColor(Rgb color)
{
    hintColor_ = color;
    refreshLabel();
}

void EditBox::setFontName(const std::string& font)
{
    fontName_ = font;
    refreshLabel();
}

void EditBox::setFontSize(float size)
{
    fontSize_ = size;
    refreshLabel();
}

void EditBox::setFontColor(Rgb color)
{
    fontColor_ = color;
    refreshLabel();
}

void EditBox::openKeyboard()
{
    if (editing_) return;
    // The other box is closed first, so its delegate gets editingEnded before this box's delegate
    // gets editingBegan.
    if (EditBox* other = openBox().get(); other != nullptr && other != this) other->closeKeyboard();
    editing_ = true;
    openBox() = this;
    // Holds a reference during the call, as the delegate may remove the box from its parent.
    Ref<EditBox> keep(this);
    if (EditBoxDelegate* delegate = delegate_.get()) delegate->editingBegan(this);
}

void EditBox::closeKeyboard()
{
    if (!editing_) return;
    // Cleared before the delegate call, so a closeKeyboard() from inside editingEnded returns at
    // once instead of repeating it.
    editing_ = false;
    // Gives up the shared slot only if this box still holds it.
    if (openBox().get() == this) openBox() = nullptr;
    Ref<EditBox> keep(this);
    if (EditBoxDelegate* delegate = delegate_.get()) delegate->editingEnded(this);
}

void EditBox::typeText(const std::string& text)
{
    // The text replaces the old one and is not appended. With a maximum of 4, "héllo" becomes
    // "héll", as characters are counted and not bytes.
    text_ = maxLength_ > 0 ? text::utf8Prefix(text, static_cast<std::size_t>(maxLength_)) : text;
    refreshLabel();
    Ref<EditBox> keep(this);
    if (EditBoxDelegate* delegate = delegate_.get()) delegate->textChanged(this, text_);
}

// Only reports the key. It does not end the edit; that takes closeKeyboard().
void EditBox::pressReturn()
{
    Ref<EditBox> keep(this);
    if (EditBoxDelegate* delegate = delegate_.get()) delegate->returnPressed(this);
}

bool EditBox::isShownWithAncestors() const
{
    // isVisible() is asked of each node up to the root, so one hidden ancestor is enough to refuse
    // the touch.
    for (const Node* n = this; n != nullptr; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

bool EditBox::contains(Point world) const
{
    const Size size = contentSize();
    return Rect(0, 0, size.width, size.height).contains(worldToLocal(world));
}

bool EditBox::ccTouchBegan(Touch* touch)
{
    // A second finger is refused while the first is tracked.
    if (tracking_ || !isShownWithAncestors() || !contains(touch->location())) return false;
    tracking_ = true;
    return true;
}

void EditBox::ccTouchEnded(Touch* touch)
{
    tracking_ = false;
    // Editing starts on release, and only if the finger is still inside; sliding off before
    // lifting leaves the keyboard closed.
    if (contains(touch->location())) openKeyboard();
}

void EditBox::ccTouchCancelled(Touch*)
{
    tracking_ = false;
}

// Resets both flags and frees the shared slot, so that the box can take touches and open again
// when it returns to the stage.
void EditBox::onExit()
{
    editing_ = false;
    tracking_ = false;
    if (openBox().get() == this) openBox() = nullptr;
    Layer::onExit();
}

std::string EditBox::describe() const
{
    return Layer::describe() + " text=\"" + text_ + "\"" + (editing_ ? " editing" : "") +
           (maxLength_ > 0 ? " max=" + std::to_string(maxLength_) : "");
}

}  // namespace eng
