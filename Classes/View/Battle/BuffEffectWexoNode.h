#pragma once
#include <string>

#include "View/Battle/BuffEffectBaseNode.h"

/// A buff animation drawn from one sprite sheet per number
/// ("effres_%02d.plist"): frame 1 on show, all its frames looping for
/// ever. Nothing creates it yet. Reference-counted; owned by the card
/// widget's effect node while the buff lasts.
class BuffEffectWexoNode : public BuffEffectBaseNode {
public:
    static BuffEffectWexoNode* createWithResId(int resId) { return eng::make<BuffEffectWexoNode>(resId); }
    bool init(int resId) { return initWithResId(resId); }

    /// Loads the sheet, shows frame 1 and caches the endless loop under
    /// the sheet's name when it is not cached yet.
    void preloadAnimationBuffRes() override;
    /// The main sprite plays the loop.
    void effectAction() override;

    /// Frames of animation `resId` (0 for a number without art).
    static int frameCount(int resId);
    /// Height of the main sprite of animation `resId`.
    static float offsetY(int resId);

private:
    std::string sheetStem() const;
};
