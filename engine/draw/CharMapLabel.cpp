/*
 * Lays out text as a row of equal cells from a character-map picture. Each change of text
 * recomputes the content size, and painting hands the text to the render target as a record.
 */
#include "engine/draw/CharMapLabel.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/draw/RenderTarget.h"
#include "engine/draw/Textures.h"

namespace eng {

bool CharMapLabel::init(const std::string& text, const std::string& file, int cellWidth, int cellHeight, char firstChar)
{
    if (cellWidth < 1 || cellHeight < 1 || !Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    cellWidth_ = cellWidth;
    cellHeight_ = cellHeight;
    first_ = firstChar;
    // A missing picture is logged but does not fail init, since the size depends on the cell
    // measures alone.
    texture_ = Textures::shared().load(file);
    if (!texture_) log("CharMapLabel: %s shows without its picture", file.c_str());
    text_ = text;
    relayout();
    return true;
}

void CharMapLabel::setText(const std::string& text)
{
    if (text == text_) return;
    text_ = text;
    relayout();
}

void CharMapLabel::relayout()
{
    setContentSize(
        Size(static_cast<float>(text_.size()) * static_cast<float>(cellWidth_), static_cast<float>(cellHeight_)));
}

std::vector<int> CharMapLabel::cells() const
{
    std::vector<int> out;
    for (char c : text_) {
        // Both sides go through unsigned char, so bytes above 0x7F do not turn negative. With ' '
        // as first character, 'A' gives 65 - 32 = 33.
        int cell = static_cast<unsigned char>(c) - static_cast<unsigned char>(first_);
        out.push_back(cell < 0 ? -1 : cell);
    }
    return out;
}

void CharMapLabel::paint()
{
    RenderTarget::notePaint(*this, text_);
}

std::string CharMapLabel::describe() const
{
    return Node::describe() + formatString(" text=\"%s\"", text_.c_str());
}

}  // namespace eng
