#pragma once
#include <string>

#include "engine/scene/Node.h"

namespace eng {
class Action;
class List;
class Sprite;
}  // namespace eng

/// One skill's short frame animation at a battle card, effect `resId`
/// (1-36): it builds its sprites from the frame files
/// "skres_%02d_%02d.png" when made and hands its choreography out as steps
/// that the battle screen runs one after another. Every step is aimed at
/// the node's own sprites, so it may run on any node. Reference-counted;
/// the battle screen's row or the running sequence keeps it.
class SkillEffectBaseNode : public eng::Node {
public:
    /// Puts the node's animations into the animation cache when they are
    /// not there yet (each key is built once per process).
    virtual void preloadAnimationSkRes() = 0;
    /// Visibility of the node's sprites.
    virtual void show() = 0;
    virtual void hide() = 0;
    /// The steps in playing order, freshly built on every call.
    virtual eng::List* genAction() = 0;

    virtual int getresId() const { return resId_; }
    virtual void setresId(int value) { resId_ = value; }

    /// The frame file "skres_<effect>_<frame>.png".
    static std::string frameFile(int effect, int frame);

protected:
    /// A sprite showing frame `frame` of this effect (empty when the file
    /// is missing), added to the node.
    eng::Sprite* addFrameSprite(int frame);
    /// An empty sprite at `position`, added to the node.
    eng::Sprite* addEmptySprite(eng::Point position);
    /// Gives `sprite` the picture of frame `frame` of this effect.
    void showFrameOn(eng::Sprite* sprite, int frame) const;
    /// Caches every animation the effect table gives this effect.
    void cacheTableAnimations() const;
    /// Plays the cached animation `key` (a zero wait when nothing is
    /// cached under it).
    static eng::Action* play(const std::string& key);
    /// `action` run on `sprite`, whatever node the step is run on.
    static eng::Action* aim(eng::Node* sprite, eng::Action* action);

private:
    int resId_ = 0;
};
