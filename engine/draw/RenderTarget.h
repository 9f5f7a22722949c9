#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/Texture.h"
#include "engine/scene/Node.h"

namespace eng {

/// One drawable painted into a render target: what a test can check
/// instead of pixels. Plain value.
struct PaintRecord {
    /// Identity only: the node may be gone.
    const Node* node = nullptr;
    /// Class name of the node ("TextLabel", "Sprite").
    std::string kind;
    /// What the drawable shows: a label's text, a sprite's frame name.
    std::string detail;
};

/// An off-screen picture (a render texture): between begin() and end()
/// every drawable whose paint walk runs (node->visit()) is recorded here
/// instead of drawn. It owns a texture of its size and a sprite of that
/// texture, mirrored vertically as off-screen pictures are, shown as its
/// child. Reference-counted; owned by its parent when added to the tree.
class RenderTarget : public Node {
public:
    /// Null when a side is below 1 point.
    static RenderTarget* create(int width, int height) { return make<RenderTarget>(width, height); }
    bool init(int width, int height);
    ~RenderTarget() override { end(); }

    /// Starts recording (targets nest: the innermost records).
    void begin();
    /// Clears what was recorded, remembers the clear colour, then begin().
    void beginWithClear(Rgba color);
    void end();
    bool isRecording() const { return recording_; }

    /// Everything painted into it since the last clear, in paint order.
    const std::vector<PaintRecord>& records() const { return records_; }
    std::optional<Rgba> clearColor() const { return clear_; }

    Texture* texture() const { return texture_.get(); }
    /// The sprite of the picture (a child of this node), flipped in y.
    Sprite* sprite() const { return sprite_; }

    /// Called by drawables as they paint, with what identifies their
    /// picture: recorded by the innermost target that is recording, if any.
    static void notePaint(const Node& node, const std::string& detail);

    std::string describe() const override;

private:
    Ref<Texture> texture_;
    Sprite* sprite_ = nullptr;
    std::vector<PaintRecord> records_;
    std::optional<Rgba> clear_;
    bool recording_ = false;
};

}  // namespace eng
