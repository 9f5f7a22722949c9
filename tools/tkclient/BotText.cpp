/*
 * Gives the bot's log lines plain strings from the game's text objects; a null text or card reads
 * as empty, so callers can pass getter results straight in.
 */
#include "BotText.h"

#include "engine/core/Text.h"
#include "models/Card.h"
#include "models/CardData.h"

namespace tkclient {

std::string textOf(const eng::Text* text)
{
    return text != nullptr ? text->str() : std::string();
}

std::string cardNameOf(const Card* card)
{
    if (card == nullptr) return std::string();
    std::string name = textOf(card->getCardName());
    if (name.empty() && card->getCardData() != nullptr) name = textOf(card->getCardData()->getName());
    return name.empty() ? textOf(card->getPlayerCardId()) : name;
}

}  // namespace tkclient
