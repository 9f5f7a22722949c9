#pragma once
#include <string>

#include "View/Battle/SkillEffectBaseNode.h"

/// A skill effect drawn from one sprite sheet per effect id
/// ("skres_%02d.plist", a second "skres_%02d2.plist" for the largest),
/// covering the numbered effects and the later ones (70-75, 101-118,
/// 201-226). Nothing hands it out yet; unlike the numbered nodes it can
/// unload its art (`clear`). Reference-counted.
class SkillEffectWexoNode : public SkillEffectBaseNode {
public:
    static SkillEffectWexoNode* create() { return eng::make<SkillEffectWexoNode>(); }
    bool init();
    /// Configures the node for effect `id`: its empty sprite at the id's
    /// offset and scale, the sheets loaded and the animation cached.
    void initWithId(int id);

    /// Loads the sheets and caches the effect's animation under the sheet's
    /// name when it is not cached yet.
    void preloadAnimationSkRes() override;
    /// Starts the animation on the sprite at once and shows it.
    void show() override;
    void hide() override;
    /// One step: the sprite plays the animation.
    eng::List* genAction() override;
    /// The animation as an action of its own.
    eng::Action* genActionNew() const;
    /// One step that only waits as long as the animation plus 0.1 s.
    eng::List* genDelayTime() const;
    /// Blanks the sprite and, for the ids whose art is large, unloads the
    /// animation, the sheets' frames and their textures.
    void clear();

    /// Frames of effect `id` (0 for an id without art).
    static int frameCount(int id);
    /// Where the sprite of effect `id` stands.
    static eng::Point offset(int id);

private:
    std::string sheetStem() const;
    bool hasSecondSheet() const;
    bool isSlow() const;

    eng::Sprite* sprite_ = nullptr;
};
