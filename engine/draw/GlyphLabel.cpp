/*
 * Measures a text with a bitmap font, or with fixed metrics when the font does not load. init()
 * fixes the content scale, the font and its page picture once, and then lays out; setText()
 * repeats just the layout. The only result of a layout is the node's content size, and paint()
 * reports the text to the render target.
 */
#include "engine/draw/GlyphLabel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/RenderTarget.h"
#include "engine/draw/Textures.h"
#include "engine/files/FileSystem.h"
#include "engine/files/Files.h"
#include "engine/scene/SceneRunner.h"

namespace eng {

bool GlyphLabel::init(const std::string& text, const std::string& fontFile)
{
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    text_ = text;
    fontFile_ = fontFile;
    scale_ = SceneRunner::shared().view().contentScale();
    // relayout() divides by the scale, so zero or a negative value becomes 1.
    if (scale_ <= 0) scale_ = 1;
    if (std::optional<BitmapFont> font = BitmapFont::load(fontFile)) {
        font_ = std::make_shared<const BitmapFont>(std::move(*font));
        // The page picture sits beside the font, else on the search paths.
        std::string path = Files::shared().resolve(fontFile);
        // Without a slash in the resolved path there is no folder to join, so the page name is
        // tried as it stands.
        std::size_t slash = path.rfind('/');
        std::string beside = slash == std::string::npos ? font_->page : fs::join(path.substr(0, slash), font_->page);
        texture_ = Textures::shared().load(fs::isFile(beside) ? beside : font_->page);
    } else {
        log("GlyphLabel: %s shows with a fixed advance", fontFile.c_str());
    }
    relayout();
    return true;
}

void GlyphLabel::setText(const std::string& text)
{
    if (text == text_) return;
    text_ = text;
    relayout();
}

// Font metrics are divided by the content scale, while the fallback ones are already points.
// Without a font, "ab\nabc" measures 3 × 10 = 30 wide and 2 × 20 = 40 high.
void GlyphLabel::relayout()
{
    if (text_.empty()) {
        setContentSize(Size());
        return;
    }
    std::vector<std::string> lines = text::split(text_, '\n');
    float widest = 0;
    for (const std::string& line : lines) {
        float width =
            font_ ? font_->lineWidth(line) / scale_ : static_cast<float>(decodeUtf8(line).size()) * kFallbackAdvance;
        widest = std::max(widest, width);
    }
    float lineHeight = font_ ? font_->lineHeight / scale_ : kFallbackLineHeight;
    setContentSize(Size(widest, static_cast<float>(lines.size()) * lineHeight));
}

void GlyphLabel::paint()
{
    RenderTarget::notePaint(*this, text_);
}

std::string GlyphLabel::describe() const
{
    return Node::describe() + formatString(" text=\"%s\" font=%s", text_.c_str(), fontFile_.c_str());
}

}  // namespace eng
