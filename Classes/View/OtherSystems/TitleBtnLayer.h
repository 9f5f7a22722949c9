#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace eng {
class Node;
}

/// The row of offer buttons under the title bar ("titleBtnLayer.ccbi", on
/// the title node at z 100, tag 565): event rewards, level fund, gold
/// offer, gold shop and VIP, each shown only while its offer is open, the
/// shown ones closed up toward the last. Reference-counted; owned by the
/// title bar.
class TitleBtnLayer : public BaseLayer, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    /// How far each hidden button moves the buttons before it.
    static constexpr float kCloseUp = 60;

    static TitleBtnLayer* create() { return eng::make<TitleBtnLayer>(); }
    bool init() { return BaseLayer::init(); }

    /// Applies the visibility rules of the five offers.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    eng::Node* _image1 = nullptr;
    eng::Node* _image2 = nullptr;
    eng::Node* _image3 = nullptr;
    eng::Node* _image4 = nullptr;
    eng::Node* _image5 = nullptr;
};

using TitleBtnLayerLoader = eng::LayerLoaderFor<TitleBtnLayer>;
