#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/draw/Sprite.h"

namespace eng {
class List;
class Node;
}  // namespace eng

/// The six rising lines that skill effects 14 and 25 share: one picture at
/// x -25 to 25, each at its own random height between y -45 and -15, drawn
/// additively. Random draws come from the engine's chance (seeded in
/// tests). Main thread.
class SkillEffectLines {
public:
    /// Makes the lines from the picture file `picture` and adds them to
    /// `parent`.
    void build(eng::Node* parent, const std::string& picture);
    void setVisible(bool visible);
    /// Pushes onto `steps` each line's action: after its own random wait it
    /// fades in, rises 50 points in `riseSeconds` and fades out, twice.
    /// The lines start invisible (opacity 0).
    void pushActions(eng::List* steps, float riseSeconds);
    /// A fresh uniform chance in [0, 1).
    static float chance();
    /// A random wait of up to a third of a second, as the effects' parts start.
    static float randomWait();

private:
    std::vector<eng::Ref<eng::Sprite>> lines_;
};
