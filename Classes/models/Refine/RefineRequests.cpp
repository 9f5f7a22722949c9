/*
 * Builds the bodies of the refine requests and sends them through the shared socket client. Every
 * body starts with the player id, followed by either a counted list of card ids or a single card
 * id, with the option number added for an FM refine.
 */
#include "models/Refine/RefineRequests.h"

#include <string>

#include "engine/core/List.h"
#include "models/Card.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/TextValue.h"

namespace {

// The card is dereferenced unchecked, so callers must rule out null first.
std::string withCard(Card* card)
{
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeString(body, TextValue::of(card->getPlayerCardId()));
    return body;
}

}  // namespace

void RefineRequests::sendCards(short command, eng::List* cards)
{
    std::string body = RequestBody::withPlayerId();
    // The count goes before the ids but is known only after null entries are skipped, so the ids
    // are gathered apart: three entries with one null send a count of 2.
    std::string ids;
    short count = 0;
    for (std::size_t k = 0; cards != nullptr && k < cards->size(); ++k) {
        auto* card = cards->at<Card>(k);
        if (card == nullptr) continue;
        ParseUtil::writeString(ids, TextValue::of(card->getPlayerCardId()));
        ++count;
    }
    ParseUtil::writeShort(body, count);
    body += ids;
    SocketClient::shareSocketClient()->sendData(command, body);
}

void RefineRequests::sendCard(short command, Card* card)
{
    if (card == nullptr) return;
    SocketClient::shareSocketClient()->sendData(command, withCard(card));
}

void RefineRequests::sendFmRefine(Card* card, int option)
{
    if (card == nullptr) return;
    std::string body = withCard(card);
    ParseUtil::writeInt(body, option);
    SocketClient::shareSocketClient()->sendData(kCmdFmRefine, body);
}
