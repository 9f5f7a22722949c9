/*
 * Keeps a label's text, font size and box in step with its layout. The setters here store their
 * value and call relayout, which measures the text again and resets the content size, so lines,
 * text size and content size agree afterwards.
 */
#include "engine/draw/TextLabel.h"

#include "engine/core/Text.h"
#include "engine/draw/RenderTarget.h"

namespace eng {

bool TextLabel::init(const std::string& text, const std::string& font, float size)
{
    return init(text, font, size, Size(), HAlign::Center, VAlign::Top);
}

bool TextLabel::init(const std::string& text, const std::string& font, float size, Size box, HAlign hAlign,
                     VAlign vAlign)
{
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    text_ = text;
    font_ = font;
    fontSize_ = size > 0 ? size : 0;
    box_ = box;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    relayout();
    return true;
}

void TextLabel::setText(const std::string& text)
{
    // Unchanged text needs no new layout, so repeated calls with the same string skip the
    // measuring.
    if (text == text_) return;
    text_ = text;
    relayout();
}

void TextLabel::setFontSize(float size)
{
    // A negative or NaN size becomes 0, because both fail the comparison.
    fontSize_ = size > 0 ? size : 0;
    relayout();
}

void TextLabel::setBox(Size box)
{
    box_ = box;
    relayout();
}

void TextLabel::relayout()
{
    metrics_ = TextMetrics::measure(text_, fontSize_, box_.width);
    // Each side is chosen on its own: a box of (100, 0) gives width 100 and the measured height.
    setContentSize(
        Size(box_.width > 0 ? box_.width : metrics_.size.width, box_.height > 0 ? box_.height : metrics_.size.height));
}

void TextLabel::paint()
{
    RenderTarget::notePaint(*this, text_);
}

std::string TextLabel::describe() const
{
    return Node::describe() +
           formatString(" text=\"%s\" font=%s size=%g", text_.c_str(), font_.c_str(), static_cast<double>(fontSize_));
}

}  // namespace eng
