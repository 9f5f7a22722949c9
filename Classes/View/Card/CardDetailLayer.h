#pragma once
#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "models/Card.h"
#include "models/CardData.h"

/// The card detail popup ("cardDetailLayer.ccbi", z 990, tag 980 on its
/// scene), for a card the player owns or for a configuration card.
/// Reference-counted; owned by its scene.
class CardDetailLayer : public BaseLayer {
public:
    static CardDetailLayer* create() { return eng::make<CardDetailLayer>(); }
    bool init() { return BaseLayer::init(); }

    /// Fills the popup for a card the player owns.
    void showCard(Card* card);
    /// Fills the popup for a configuration card.
    void showCardData(CardData* data);
    /// Entry animation.
    void playAction();

    Card* getCard() const { return card_.get(); }
    CardData* getCardData() const { return cardData_.get(); }

private:
    eng::Ref<Card> card_;
    eng::Ref<CardData> cardData_;
};

using CardDetailLayerLoader = eng::LayerLoaderFor<CardDetailLayer>;
