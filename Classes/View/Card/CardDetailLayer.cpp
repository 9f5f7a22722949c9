#include "View/Card/CardDetailLayer.h"

#include "View/DialogEntry.h"

void CardDetailLayer::showCard(Card* card)
{
    card_ = card;
}

void CardDetailLayer::showCardData(CardData* data)
{
    cardData_ = data;
}

void CardDetailLayer::playAction()
{
    playDialogEntry(this);
}
