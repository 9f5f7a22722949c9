#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace eng {
class ColorLayer;
}

/// The friend box ("friendBoxLayer.ccbi"): the reinforcing player of the
/// last battle, offered as a friend; in the dungeon scene a popup over the
/// map (z 4). Reference-counted; owned by its scene.
class FriendBoxLayer : public BaseLayer, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static FriendBoxLayer* create() { return eng::make<FriendBoxLayer>(); }
    bool init() { return BaseLayer::init(); }

    /// Opening: the panel from scale 0; the mask shows and fades to 160,
    /// the panel scales to 1, both in 0.1 s.
    void playShowAction();

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    eng::ColorLayer* _mask = nullptr;
    eng::Node* _contentNode = nullptr;
};

using FriendBoxLayerLoader = eng::LayerLoaderFor<FriendBoxLayer>;
