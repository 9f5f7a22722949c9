#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace eng {
class ColorLayer;
class TextLabel;
}  // namespace eng

/// The fetters popup over the card detail ("cardFetterLayer.ccbi", z 990,
/// tag 980 on the detail): the two fetters of the card the deputy model
/// last answered for, outlined; any other count leaves the layout's texts.
/// It swallows every touch (priority -145); lifting a finger closes it.
/// Reference-counted; owned by the detail popup.
class CardFetterLayer : public BaseLayer, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static constexpr int kTouchPriority = -145;

    static CardFetterLayer* create() { return eng::make<CardFetterLayer>(); }
    bool init() { return BaseLayer::init(); }

    /// Opening: the mask fades to 160 and the panel scales to 1 in 0.1 s.
    void playAction();

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    bool ccTouchBegan(eng::Touch* touch) override;
    /// Closes the popup (once): mask and panel go in 0.1 s, then it is removed.
    void ccTouchEnded(eng::Touch* touch) override;

    eng::ColorLayer* _mask = nullptr;
    eng::Node* _contentNode = nullptr;
    eng::TextLabel* _fetterOneName = nullptr;
    eng::TextLabel* _fetterOneDes = nullptr;
    eng::TextLabel* _fetterTwoName = nullptr;
    eng::TextLabel* _fetterTwoDes = nullptr;

private:
    void showFetters();

    bool isClosing_ = false;
};

using CardFetterLayerLoader = eng::LayerLoaderFor<CardFetterLayer>;
