#pragma once
#include <string>
#include <vector>

#include "engine/draw/Drawable.h"
#include "engine/draw/Label.h"
#include "engine/draw/Texture.h"
#include "engine/scene/Node.h"

namespace eng {

/// A character-map (atlas) label: each character of its text is one cell
/// of a picture of equal cells, counted from a first character ('.' for
/// the turn digits). Its content size is exactly (characters × cell width,
/// cell height). A missing picture is logged and the label still works.
/// Anchor at the centre. Reference-counted; owned by its parent.
class CharMapLabel : public Node, public Drawable, public Label {
public:
    /// Null when a cell side is below 1.
    static CharMapLabel* create(const std::string& text, const std::string& file, int cellWidth, int cellHeight,
                                char firstChar)
    {
        return make<CharMapLabel>(text, file, cellWidth, cellHeight, firstChar);
    }
    bool init(const std::string& text, const std::string& file, int cellWidth, int cellHeight, char firstChar);

    const std::string& text() const override { return text_; }
    void setText(const std::string& text) override;
    /// The cell each character shows (character − first character); a
    /// character before the first one shows no cell (−1).
    std::vector<int> cells() const;
    Texture* texture() const { return texture_.get(); }
    char firstChar() const { return first_; }

    void paint() override;
    std::string describe() const override;

private:
    void relayout();

    std::string text_;
    Ref<Texture> texture_;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    char first_ = 0;
};

}  // namespace eng
