/*
 * Sends the deputy requests and turns their answers into the lists that screens read. Each answer
 * arrives as a text body at the observer init registered for its command, and is read from the
 * front, so the order of the reads is the wire format. The three view handlers empty their own
 * view, refill it with what could be read and then post, so screens should fetch the lists after
 * the post. Card ids become Card objects by a lookup among the player's cards, and ids the role
 * does not hold are left out.
 */
#include "models/DeputyModel.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "models/Card/Fetters.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/ModelRegistry.h"
#include "models/Player.h"
#include "models/SceneHooks.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "util/BodyWriter.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"
#include "util/RequestBody.h"

namespace {

DeputyModel* instance = nullptr;

// The server names one or two deputies; any other count carries no ids.
bool carriesIds(int count)
{
    // A count of 0, 3 or -1 is still reported to the caller, but no id is read after it.
    return count == 1 || count == 2;
}

// Gives null when there is no player yet; callers must also expect null for an id the role does
// not hold, and skip it.
Card* heldCard(const std::string& playerCardId)
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    return role != nullptr ? role->getCardDict()->get<Card>(playerCardId) : nullptr;
}

// Reads `i16 k` and, when it carries them, k ids; false when the body ends
// first (a missing count reads as 0, the ids before a cut are kept).
[[nodiscard]] bool readDeputyIds(eng::Text& body, int& count, std::vector<std::string>& ids)
{
    short wire = 0;
    if (!ParseUtil::readShort(body, wire)) return false;
    // Stored before the ids are read, so after a cut it can be larger than the list: a count of 2
    // followed by one whole id returns false with count 2 and one id.
    count = wire;
    if (!carriesIds(count)) return true;
    for (int i = 0; i < count; ++i) {
        std::string id;
        if (!ParseUtil::readString(body, id)) return false;
        ids.push_back(std::move(id));
    }
    return true;
}

// The two fetters every answer 3005 ends with; false at a cut (the whole ones are kept).
[[nodiscard]] bool readTwoFetters(eng::Text& body, eng::List& into)
{
    for (int i = 0; i < 2; ++i) {
        Fetters* fetters = Fetters::create();
        if (!fetters->initData(&body)) return false;
        into.push(fetters);
    }
    return true;
}

// Gives null for a post that carries no text. Each handler then returns before it clears anything,
// so the old view stays.
eng::Text* answerBody(eng::Object* object)
{
    return dynamic_cast<eng::Text*>(object);
}

}  // namespace

DeputyModel* DeputyModel::sharedDeputyModel()
{
    if (instance == nullptr) {
        instance = new DeputyModel();
        instance->init();
        ModelRegistry::shared().enlist("DeputyModel", ModelRegistry::Lifetime::Process, &DeputyModel::purgeDeputyModel);
    }
    return instance;
}

void DeputyModel::purgeDeputyModel()
{
    ModelRegistry::retire(instance);
}

bool DeputyModel::init()
{
    // The containers must exist before the observers are registered, as the handlers clear them
    // without a null test.
    deputyCardList_ = eng::List::create();
    deputyCardToCardList_ = eng::Map::create();
    selectDeputyCardList_ = eng::List::create();
    deputyList_ = eng::List::create();
    fettersList_ = eng::List::create();
    cardGroupFettersList_ = eng::List::create();
    observeCommand(this, kCmdDeputyList, &DeputyModel::getDeputyView);
    observeCommand(this, kCmdOneCardDeputy, &DeputyModel::getOneCardDeputyView);
    observeCommand(this, kCmdSetDeputies, &DeputyModel::getChangeDeputyResult);
    observeCommand(this, kCmdCardGroupFetters, &DeputyModel::getDeputyCardGroupView);
    return true;
}

DeputyModel::~DeputyModel()
{
    eng::Notifications::shared().forgetAll(this);
    // Cleared only if it still points here, so destroying some other instance leaves the shared
    // one reachable.
    if (instance == this) instance = nullptr;
}

void DeputyModel::resetViews()
{
    // The containers are emptied in place, not replaced, so a screen that already holds one of
    // these lists sees it become empty.
    deputyCardList_->clear();
    deputyCardToCardList_->clear();
    // With no card chosen, postDeputyForOneDeify() sends nothing until setDeifyCard() is called
    // again.
    deifyCard_ = nullptr;
    selectDeputyCardList_->clear();
    deputyCount_ = 0;
    deputyList_->clear();
    fettersList_->clear();
    cardGroupDeputyCount_ = 0;
    cardGroupFettersList_->clear();
}

void DeputyModel::requestDeputyList()
{
    SocketClient::shareSocketClient()->sendData(kCmdDeputyList, RequestBody::withPlayerId());
}

void DeputyModel::postDeputyForOneDeify()
{
    if (deifyCard_ == nullptr || deifyCard_->getPlayerCardId() == nullptr) {
        eng::log("DeputyModel: no card chosen for its deputies; nothing sent");
        return;
    }
    BodyWriter body;
    // Body order: player id, main card id, an i16 count, then that many deputy ids. An empty
    // choice sends count 0 and no ids.
    body.raw(RequestBody::withPlayerId()).str(deifyCard_->getPlayerCardId()->view());
    body.i16(static_cast<short>(selectDeputyCardList_->size()));
    for (eng::Object* object : *selectDeputyCardList_) {
        auto* card = dynamic_cast<Card*>(object);
        const eng::Text* id = card != nullptr ? card->getPlayerCardId() : nullptr;
        // An entry without a usable id is written as an empty string and not skipped, because the
        // count is already in the body and must match the strings after it.
        body.str(id != nullptr ? id->view() : std::string_view());
    }
    SocketClient::shareSocketClient()->sendData(kCmdSetDeputies, body);
}

void DeputyModel::requestDeputyCardGroup(int cardGroupId)
{
    SocketClient::shareSocketClient()->sendData(kCmdCardGroupFetters,
                                                BodyWriter().raw(RequestBody::withPlayerId()).i32(cardGroupId));
}

void DeputyModel::requestOneCardDeputy(eng::Text* playerCardId)
{
    // A null id is sent as an empty string, so the request goes out either way.
    const std::string_view id = playerCardId != nullptr ? playerCardId->view() : std::string_view();
    SocketClient::shareSocketClient()->sendData(kCmdOneCardDeputy,
                                                BodyWriter().raw(RequestBody::withPlayerId()).str(id));
}

void DeputyModel::getDeputyView(eng::Object* object)
{
    eng::Text* body = answerBody(object);
    if (body == nullptr) return;
    deputyCardList_->clear();
    deputyCardToCardList_->clear();
    // The cards read whole before a cut keep their deputies; the view still
    // posts, as a short count reads as an empty view.
    (void)readList(*body, "DeputyModel deputy view", [this](eng::Text& b) {
        std::string playerCardId;
        if (!ParseUtil::readString(b, playerCardId)) return false;
        // Marks where the entry's deputy part starts, after the card id and before the count. The
        // viewed bytes must stay valid while the ids are read, as they are copied out afterwards.
        const std::string_view entry = b.view();
        int count = 0;
        std::vector<std::string> ids;
        // The ids themselves are not used here; reading them moves b to the end of the entry,
        // which gives its length.
        if (!readDeputyIds(b, count, ids)) return false;
        Card* card = heldCard(playerCardId);
        // The entry is already consumed at this point, so skipping a card the role does not hold
        // leaves b at the start of the next entry.
        if (card == nullptr) return true;
        // The card reads its own deputies from just this entry's bytes.
        eng::Ref<eng::Text> own = eng::Text::create(std::string(entry.substr(0, entry.size() - b.size())));
        // The text holds just the bytes read since entry was taken: with 20 bytes left then and 8
        // left now, it is the first 12.
        card->initDeputyData(own.get());
        deputyCardList_->push(card);
        return true;
    });
    eng::Notifications::shared().post(kPostDeputyView);
}

void DeputyModel::getChangeDeputyResult(eng::Object* object)
{
    eng::Text* body = answerBody(object);
    if (body == nullptr) return;
    // Starts at 0, so an empty body takes the same way as a refusal: the alert and no post.
    unsigned char result = 0;
    if (!ParseUtil::readByte(*body, result)) eng::log("DeputyModel: the deputy result is empty; taken as refused");
    if (result == 1) {
        eng::Notifications::shared().post(kPostDeputyResult);
        return;
    }
    const std::string text = ConfigDataModel::shareConfigDataModel()->getText(kDeputyAlert3);
    if (SceneHooks& hooks = SceneHooks::shared(); hooks.showAlert) hooks.showAlert(text.c_str());
}

void DeputyModel::getDeputyCardGroupView(eng::Object* object)
{
    eng::Text* body = answerBody(object);
    if (body == nullptr) return;
    cardGroupFettersList_->clear();
    // Entries whose flag is not 1 carry nothing; the fetters before a cut stay.
    (void)readList(*body, "DeputyModel card group fetters", [this](eng::Text& b) {
        int flag = 0;
        if (!ParseUtil::readInt(b, flag)) return false;
        if (flag != 1) return true;
        std::string playerCardId;
        if (!ParseUtil::readString(b, playerCardId)) return false;
        Fetters* fetters = Fetters::create();
        if (!fetters->initData(&b)) return false;
        fetters->setCardId(eng::Text::create(std::move(playerCardId)));
        cardGroupFettersList_->push(fetters);
        return true;
    });
    // Counts the fetters kept, not the entries announced: five whole entries of which three have
    // flag 1 give 3.
    cardGroupDeputyCount_ = static_cast<int>(cardGroupFettersList_->size());
    eng::Notifications::shared().post(kPostCardGroupDeputy);
}

void DeputyModel::getOneCardDeputyView(eng::Object* object)
{
    eng::Text* body = answerBody(object);
    if (body == nullptr) return;
    deputyList_->clear();
    fettersList_->clear();
    // Reset first because readDeputyIds leaves the count untouched when the body has none; the
    // last card's number would otherwise remain.
    deputyCount_ = 0;
    std::vector<std::string> ids;
    const bool idsWhole = readDeputyIds(*body, deputyCount_, ids);
    // deputyList_ can end up shorter than deputyCount_: if the server names two deputies and the
    // role holds one, the count is 2 and the list has one card.
    for (const std::string& id : ids) {
        if (Card* card = heldCard(id)) deputyList_->push(card);
    }
    if (!idsWhole) {
        // A cut inside the deputy list: the deputies before it are the view,
        // without fetters (they cannot be found any more).
        eng::log("DeputyModel: one card's deputies cut after %zu ids", ids.size());
        body->consume(body->size());
    } else if (!readTwoFetters(*body, *fettersList_)) {
        eng::log("DeputyModel: one card's fetters cut after %zu of 2; nothing posted", fettersList_->size());
        // The deputies and any whole fetters from this answer are already in the lists, though no
        // post announces them.
        return;
    }
    eng::Notifications::shared().post(kPostOneCardDeputy);
}
