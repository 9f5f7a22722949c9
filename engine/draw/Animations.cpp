#include "engine/draw/Animations.h"

namespace eng {

Animations& Animations::shared()
{
    // Never destroyed: a scene that ends while the process exits may still use it.
    static Animations* const cache = new Animations();
    return *cache;
}

void Animations::add(FrameAnimation* animation, const std::string& name)
{
    if (animation != nullptr) byName_[name] = animation;
}

FrameAnimation* Animations::find(const std::string& name) const
{
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

void Animations::remove(const std::string& name)
{
    byName_.erase(name);
}

void Animations::clear()
{
    byName_.clear();
}

std::vector<std::string> Animations::names() const
{
    std::vector<std::string> out;
    for (const auto& entry : byName_) out.push_back(entry.first);
    return out;
}

}  // namespace eng
