#pragma once
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace eng {
class Sprite;
}

/// One looping buff animation over a battle card's face, number `resId`
/// (1-8): sprites of the frames "effres_%02d_%02d.png" that start their own
/// endless actions. Reference-counted; owned by the card widget's effect
/// node while the buff lasts.
class BuffEffectBaseNode : public eng::Node {
public:
    bool initWithResId(int resId);

    /// Builds the node's sprites, and its animation into the animation cache
    /// when it is not there yet. By default: the main sprite of frame 1.
    virtual void preloadAnimationBuffRes();
    /// Visibility of the node's sprites (by default the main sprite).
    virtual void show();
    virtual void hide();
    /// Starts the node's endless actions (by default none: a still picture).
    virtual void effectAction() {}

    virtual int getresId() const { return resId_; }
    virtual void setresId(int value) { resId_ = value; }

protected:
    /// The frame name "effres_<resId>_<frame>.png".
    std::string frameName(int frame) const;
    /// A sprite of frame `frame` (empty when the art lacks it), added here.
    eng::Sprite* addFrameSprite(int frame);
    /// Builds the cached animation `name` of frames first..last.
    void cacheAnimation(const std::string& name, int first, int last, float delay, unsigned loops) const;
    /// Shows or hides every sprite in `sprites`.
    static void setSpritesVisible(const std::vector<eng::Sprite*>& sprites, bool visible);
    /// Plays the cached animation `name` on the main sprite (nothing when
    /// it is not cached).
    void loopOnMain(const std::string& name) const;

    /// The sprite of frame 1 most animations are built around; null until
    /// preloaded, or for an animation without one.
    eng::Sprite* main_ = nullptr;

private:
    int resId_ = 0;
};
