#pragma once

namespace eng {
class Sprite;
}

/// The mark sprite of the campaign list rows: "new.png" blinking, or
/// "clear.png" steady, or hidden. Static operations only; main thread.
class RowMark {
public:
    static constexpr const char* kNew = "new.png";
    static constexpr const char* kClear = "clear.png";

    /// Stops the mark's actions, then shows `frame` at full opacity
    /// (blinking for ever when `blinking`), or hides the mark when `frame`
    /// is null. Nothing without a mark.
    static void show(eng::Sprite* mark, const char* frame, bool blinking);
};
