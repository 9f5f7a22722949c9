#pragma once
#include <string>
#include <vector>

#include "engine/draw/Drawable.h"
#include "engine/draw/Label.h"
#include "engine/draw/TextMetrics.h"
#include "engine/scene/Node.h"

namespace eng {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

/// A TrueType label: text in a named font at a size, optionally inside a
/// box with alignment. Nothing is rasterised; the layout follows
/// TextMetrics, so sizes are the same everywhere. The content size is the
/// box where a side of it is given (above 0), else the text's own size.
/// Anchor at the centre. Reference-counted; owned by its parent.
class TextLabel : public Node, public Drawable, public Label {
public:
    static TextLabel* create(const std::string& text, const std::string& font, float size)
    {
        return make<TextLabel>(text, font, size);
    }
    static TextLabel* create(const std::string& text, const std::string& font, float size, Size box,
                             HAlign hAlign = HAlign::Center, VAlign vAlign = VAlign::Top)
    {
        return make<TextLabel>(text, font, size, box, hAlign, vAlign);
    }
    bool init(const std::string& text, const std::string& font, float size);
    bool init(const std::string& text, const std::string& font, float size, Size box, HAlign hAlign, VAlign vAlign);

    const std::string& text() const override { return text_; }
    void setText(const std::string& text) override;
    const std::string& fontName() const { return font_; }
    void setFontName(const std::string& font) { font_ = font; }
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    /// (0, 0): no box, the label takes its text's size.
    Size box() const { return box_; }
    void setBox(Size box);
    HAlign hAlign() const { return hAlign_; }
    void setHAlign(HAlign align) { hAlign_ = align; }
    VAlign vAlign() const { return vAlign_; }
    void setVAlign(VAlign align) { vAlign_ = align; }

    /// The lines as laid out (after "\n" breaks and wrapping at the box width).
    const std::vector<std::string>& lines() const { return metrics_.lines; }
    /// The text's own size, whatever the box.
    Size textSize() const { return metrics_.size; }
    /// Size of the picture the text would be drawn into: the content size.
    Size textureSize() const { return contentSize(); }

    void paint() override;
    std::string describe() const override;

private:
    void relayout();

    std::string text_;
    std::string font_;
    float fontSize_ = 0;
    Size box_;
    HAlign hAlign_ = HAlign::Center;
    VAlign vAlign_ = VAlign::Top;
    TextMetrics metrics_;
};

}  // namespace eng
