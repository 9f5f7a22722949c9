#include "engine/draw/Scissor.h"

#include "engine/core/Clock.h"

namespace eng {

Scissor& Scissor::shared()
{
    // Never destroyed: a scene that ends while the process exits may still use it.
    static Scissor* const scissor = new Scissor();
    return *scissor;
}

void Scissor::enable(const Node* by, const Rect& worldRect)
{
    enabled_ = true;
    rect_ = worldRect;
    record(by);
}

void Scissor::disable(const Node* by)
{
    enabled_ = false;
    rect_ = Rect();
    record(by);
}

void Scissor::record(const Node* by)
{
    records_.push_back(ScissorRecord{Clock::shared().frameIndex(), by, enabled_, rect_});
    // Clipping passes run every frame: keep only the recent ones.
    while (records_.size() > kRecordLimit) records_.pop_front();
}

const ScissorRecord* Scissor::lastBy(const Node* node) const
{
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
        if (it->node == node) return &*it;
    }
    return nullptr;
}

void Scissor::reset()
{
    enabled_ = false;
    rect_ = Rect();
    records_.clear();
}

}  // namespace eng
