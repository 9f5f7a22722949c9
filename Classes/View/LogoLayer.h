#pragma once
#include <string>

#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"

/// The logo of the logo scene ("logoLayer.ccbi"): 2.0 s after it is loaded
/// it hides itself and the logo scene cross-fades (0.2 s) to the title
/// scene. It binds no members and no buttons. Reference-counted; owned by
/// its scene.
class LogoLayer : public eng::Layer,
                  public eng::MemberAssigner,
                  public eng::SelectorResolver,
                  public eng::NodeLoadedListener {
public:
    static constexpr float kShowSeconds = 2.0f;

    static LogoLayer* create() { return eng::make<LogoLayer>(); }
    bool init() { return eng::Layer::init(); }

    bool onAssignCCBMemberVariable(eng::Object*, const std::string&, eng::Node*) override { return false; }
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    /// Hides the logo and moves on to the title scene.
    void finishLogo(float dt);
};

using LogoLayerLoader = eng::LayerLoaderFor<LogoLayer>;
