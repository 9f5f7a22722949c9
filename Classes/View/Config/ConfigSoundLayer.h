#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class Sprite;
}

/// The sound settings ("configSoundLayer.ccbi"): music, sound effects and
/// the low-power mode, each a check mark kept in the saved settings. It
/// slides in. Reference-counted; owned by the main scene while it is the
/// current screen.
class ConfigSoundLayer : public BaseLayer,
                         public SwordMenuDelegate,
                         public eng::MemberAssigner,
                         public eng::SelectorResolver,
                         public eng::NodeLoadedListener {
public:
    static ConfigSoundLayer* create() { return eng::make<ConfigSoundLayer>(); }
    bool init() { return BaseLayer::init(); }

    /// Music on or off: saved, and the music stops or plays again.
    void onClickMusic(eng::Object* sender);
    /// Effects on or off: saved, and the effects follow.
    void onClickSoundEffect(eng::Object* sender);
    /// Low-power mode: on runs at 30 frames a second with music and effects
    /// off; off runs at 60 and leaves the sound as it is.
    void onClickGreenMode(eng::Object* sender);

    /// The title bar has no right button here.
    void onClickRight() override {}
    const char* textRightMenuItemLabel() override { return nullptr; }

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    eng::Sprite* _musicSelected = nullptr;
    eng::Sprite* _soundSelected = nullptr;
    eng::Sprite* _greenModeSelected = nullptr;

private:
    void musicOff();
    void effectsOff();
};

using ConfigSoundLayerLoader = eng::LayerLoaderFor<ConfigSoundLayer>;
