#pragma once
#include <memory>
#include <string>

#include "engine/draw/BitmapFont.h"
#include "engine/draw/Drawable.h"
#include "engine/draw/Label.h"
#include "engine/draw/Texture.h"
#include "engine/scene/Node.h"

namespace eng {

/// A bitmap-font label: text drawn with the glyphs of a ".fnt" font. Its
/// content size comes from the font: the widest line (advances plus
/// kerning; characters the font lacks take no room) by the number of lines
/// ("\n" breaks) times the line height, in points at the view's content
/// scale. When the font file is missing or unreadable the label still
/// works (logged) with a fixed advance per character. Anchor at the
/// centre. Reference-counted; owned by its parent.
class GlyphLabel : public Node, public Drawable, public Label {
public:
    /// Metrics when the font is missing (points).
    static constexpr float kFallbackAdvance = 10;
    static constexpr float kFallbackLineHeight = 20;

    static GlyphLabel* create(const std::string& text, const std::string& fontFile)
    {
        return make<GlyphLabel>(text, fontFile);
    }
    bool init(const std::string& text, const std::string& fontFile);

    const std::string& text() const override { return text_; }
    void setText(const std::string& text) override;
    const std::string& fontFile() const { return fontFile_; }
    /// False when the font did not load and the fixed advance is used.
    bool hasFont() const { return static_cast<bool>(font_); }
    /// The font's page picture, or null when it did not load.
    Texture* texture() const { return texture_.get(); }

    void paint() override;
    std::string describe() const override;

private:
    void relayout();

    std::string text_;
    std::string fontFile_;
    std::shared_ptr<const BitmapFont> font_;
    Ref<Texture> texture_;
    float scale_ = 1;
};

}  // namespace eng
