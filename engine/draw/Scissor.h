#pragma once
#include <cstddef>
#include <deque>

#include "engine/core/Geometry.h"

namespace eng {

class Node;

/// One switch of the scissor test, as a custom paint pass made it.
/// Plain value.
struct ScissorRecord {
    unsigned long long frame = 0;
    /// The node whose paint pass switched it (identity only).
    const Node* node = nullptr;
    bool enabled = false;
    /// The clipping rectangle in world space (points); empty when disabled.
    Rect rect;
};

/// The scissor test of the stand-in renderer: nodes that clip their
/// children (a light window, a card view) switch it on with a world-space
/// rectangle around their paint walk and off after it. Nothing is clipped;
/// the switches are recorded in paint order (the newest kRecordLimit) so
/// tests can check the rectangle. Process-wide. Main thread only.
class Scissor {
public:
    static constexpr std::size_t kRecordLimit = 4096;

    static Scissor& shared();

    void enable(const Node* by, const Rect& worldRect);
    void disable(const Node* by);
    bool isEnabled() const { return enabled_; }
    /// The rectangle in force; empty when disabled.
    Rect rect() const { return enabled_ ? rect_ : Rect(); }

    const std::deque<ScissorRecord>& records() const { return records_; }
    /// The newest record made by `node`, or null.
    const ScissorRecord* lastBy(const Node* node) const;
    /// Off, no records (test isolation).
    void reset();

private:
    Scissor() = default;
    void record(const Node* by);

    bool enabled_ = false;
    Rect rect_;
    std::deque<ScissorRecord> records_;
};

}  // namespace eng
