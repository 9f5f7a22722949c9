#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "models/Card.h"
#include "models/CardData.h"

namespace eng {
class ColorLayer;
class ProgressBar;
class Sprite;
class TextLabel;
}  // namespace eng

/// The card detail popup ("cardDetailLayer.ccbi", z 990, tag 980 on its
/// scene) for a card the player owns or for a configuration card: its
/// level, its experience toward the next level with a bar, and the panel of
/// its star class. A touch anywhere closes it. It swallows every touch
/// (priority -144). Reference-counted; owned by its scene.
class CardDetailLayer : public BaseLayer, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static constexpr int kTouchPriority = -144;

    static CardDetailLayer* create() { return eng::make<CardDetailLayer>(); }
    bool init() { return BaseLayer::init(); }

    /// Fills the popup for a card the player owns.
    void showCard(Card* card);
    /// Fills it for a configuration card: a card of level 0 and experience
    /// 0 made from the row.
    void showCardData(CardData* data);
    /// Opening: the mask fades to 160 and the panel scales to 1 in 0.1 s.
    void playAction();
    /// Removes the popup.
    void removeMe();

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    bool ccTouchBegan(eng::Touch* touch) override;
    /// Closes the popup (once): mask and panel go in 0.1 s, then removeMe.
    void ccTouchEnded(eng::Touch* touch) override;

    /// The card shown, or null.
    Card* getCurCard() const { return curCard_.get(); }
    /// The experience bar made by the last fill, or null.
    eng::ProgressBar* expBar() const { return expBar_; }

    eng::ColorLayer* _mask = nullptr;
    eng::Sprite* _cardDetailBg = nullptr;
    eng::Node* _contentNode = nullptr;
    eng::Node* _cardPlaceholder = nullptr;
    eng::Node* _expProgressPlaceholder = nullptr;
    eng::TextLabel* _lvLabel = nullptr;
    eng::TextLabel* _expLabel = nullptr;

private:
    eng::Ref<Card> curCard_;
    eng::ProgressBar* expBar_ = nullptr;
    bool isClosing_ = false;
};

using CardDetailLayerLoader = eng::LayerLoaderFor<CardDetailLayer>;
