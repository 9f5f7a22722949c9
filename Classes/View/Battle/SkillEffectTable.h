#pragma once
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

/// One cached animation of a skill effect: frames first..last of the
/// effect's frame files, each shown `delay` seconds, played `loops` times.
struct SkillEffectAnimation {
    std::string key;
    int first;
    int last;
    float delay;
    unsigned loops;
};

/// One part of a table effect's single step, on its one sprite.
struct SkillEffectBeat {
    enum class Kind {
        Play,           ///< plays animation `animation`
        PlayBackwards,  ///< plays animation `animation` backwards
        PlayFading,     ///< plays animation `animation` while fading out over its length
        Hold,           ///< stays `seconds`
        Fade,           ///< fades out over `seconds`
    };
    Kind kind;
    int animation;
    float seconds;
};

/// A skill effect as the member table gives it: where its sprite stands,
/// its animations and the parts of its one step (none for the effects
/// that build their own steps).
struct SkillEffectRow {
    int id;
    eng::Point position;
    std::vector<SkillEffectAnimation> animations;
    std::vector<SkillEffectBeat> beats;
};

/// The member table of the skill effects. Static operations only.
class SkillEffectTable {
public:
    /// The row of effect `id`; null for 14, 25 and ids outside 1-36.
    static const SkillEffectRow* row(int id);
};
