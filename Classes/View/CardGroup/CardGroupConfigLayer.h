#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The card choice for a card-group slot ("cardGroupConfigLayer.ccbi"), a
/// content screen of the main scene that slides in; it saves the edited
/// group. Reference-counted; owned by the main scene while it is the
/// current screen.
class CardGroupConfigLayer : public SlideInLayer {
public:
    static CardGroupConfigLayer* create() { return eng::make<CardGroupConfigLayer>(); }

    /// Sends the card-group model's edited group (command 103, `str
    /// playerId | i32 curCardGroupId | i16 n | n × str playerCardId`); an
    /// empty group is not sent: the player is told "alert_info_81".
    void processSaveData();
};

using CardGroupConfigLayerLoader = eng::LayerLoaderFor<CardGroupConfigLayer>;
