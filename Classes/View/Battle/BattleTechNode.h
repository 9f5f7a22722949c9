#pragma once
#include <string>

#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/scene/Layer.h"

namespace eng {
class Action;
class Sprite;
}  // namespace eng

/// One strip of the technology banner ("battleTechNode.ccbi"): the eyes
/// of one card that took part in the combo, on a background. Reference-
/// counted; owned by the technology layer's strip parent.
class BattleTechNode : public eng::Layer, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static BattleTechNode* create() { return eng::make<BattleTechNode>(); }
    bool init() { return eng::Layer::init(); }

    /// Keeps where the layout put the eyes.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// The eyes "<cardRes>_eye.png" when that picture exists (else the
    /// layout's); the opponent's (side -1) mirrored to the other half.
    void initWithCardResId(int cardRes, int side);
    /// Background and eyes fade out together in 0.1 s (aimed at them).
    eng::Action* fadeOutMe();

    eng::Sprite* _techBg = nullptr;
    eng::Sprite* _cardEye = nullptr;

private:
    float eyeX_ = 0;
};

using BattleTechNodeLoader = eng::LayerLoaderFor<BattleTechNode>;
