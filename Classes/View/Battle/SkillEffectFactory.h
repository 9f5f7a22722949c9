#pragma once

class SkillEffectBaseNode;

/// Skill effect nodes by effect id. Stateless; main thread.
class SkillEffectFactory {
public:
    /// A new autoreleased node of `SkillEffect<effectId>Node` for 1-36;
    /// null for any other id (the skill then shows no effect).
    static SkillEffectBaseNode* getSkillEffect(int effectId);
};
