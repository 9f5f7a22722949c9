#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/draw/FrameAnimation.h"

namespace eng {

/// The animation cache: frame animations by name, so loaders build each
/// once. Process-wide; it retains what it holds. Main thread only.
class Animations {
public:
    static Animations& shared();

    /// Stores `animation` under `name`, replacing an earlier one; null is
    /// ignored.
    void add(FrameAnimation* animation, const std::string& name);
    /// The animation named `name`, or null.
    FrameAnimation* find(const std::string& name) const;
    void remove(const std::string& name);
    void clear();
    std::size_t size() const { return byName_.size(); }
    std::vector<std::string> names() const;

private:
    Animations() = default;
    std::map<std::string, Ref<FrameAnimation>> byName_;
};

}  // namespace eng
