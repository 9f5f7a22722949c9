/*
 * Replaces what a slot holds with either a blinking add picture or a card's face. Both operations
 * empty the slot before adding, so repeated redraws do not stack nodes, and a null argument leaves
 * the slot untouched.
 */
#include "View/Refine/RefineCardSlot.h"

#include "View/Card/CardNode.h"
#include "engine/actions/Forever.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "util/PictureUtil.h"
#include "util/SynchroBlink.h"

void RefineCardSlot::showAdd(eng::Node* slot)
{
    if (slot == nullptr) return;
    slot->removeAll();
    eng::Sprite* add = eng::Sprite::create();
    (void)PictureUtil::showFrame(add, kAddPicture);
    add->setPosition(0, kAddY);
    add->run(eng::Forever::create(SynchroBlink::create(kAddBlinkSeconds, 255, 0)));
    slot->add(add);
}

void RefineCardSlot::showCard(eng::Node* slot, Card* card)
{
    if (slot == nullptr || card == nullptr) return;
    slot->removeAll();
    // The configuration row for the card's id is preferred; the card's own data row is the
    // fallback.
    CardData* data = ConfigDataModel::shareConfigDataModel()->getCardData(card->getCardId());
    if (data == nullptr) data = card->getCardData();
    auto* face = eng::LayoutReader().readAs<CardNode>(kCardLayout);
    // The slot has already been emptied, so a failure here leaves it blank.
    if (face == nullptr || data == nullptr) {
        eng::log("RefineCardSlot: no face for card %d", card->getCardId());
        return;
    }
    (void)face->initLevelInfo(data, card->getLevel(), card->getEvolveStatus());
    slot->add(face);
}
