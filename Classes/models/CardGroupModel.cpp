/*
 * Keeps the card list being edited and takes it to the server and back. requestSaveGroup() sends
 * the list, and doCardSaveGroup() handles the answer, copying the list into the role's group only
 * when the server accepted it. Both work on curCardGroupId_ and curGroupCardList_, so these must
 * not change between request and answer. The single instance registers itself for the session and
 * clears the global pointer when it is destroyed.
 */
#include "models/CardGroupModel.h"

#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "models/Card.h"
#include "models/CardGroup.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/ModelRegistry.h"
#include "models/Player.h"
#include "models/SceneHooks.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "util/BodyWriter.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"

namespace {
CardGroupModel* instance = nullptr;
}

CardGroupModel* CardGroupModel::sharedCardGroupModel()
{
    if (instance == nullptr) {
        instance = new CardGroupModel();
        instance->init();
        ModelRegistry::shared().enlist("CardGroupModel", ModelRegistry::Lifetime::Session,
                                       &CardGroupModel::purgeCardGroupModel);
    }
    return instance;
}

void CardGroupModel::purgeCardGroupModel()
{
    ModelRegistry::retire(instance);
}

bool CardGroupModel::init()
{
    curGroupCardList_ = eng::List::create();
    observeCommand(this, kCmdSaveCardGroup, &CardGroupModel::doCardSaveGroup);
    return true;
}

CardGroupModel::~CardGroupModel()
{
    eng::Notifications::shared().forgetAll(this);
    // Clears the global only if it still points here, so an old object destroyed late cannot wipe
    // out its replacement.
    if (instance == this) instance = nullptr;
}

Card* CardGroupModel::getReplaceCard() const
{
    return replaceCard_.get();
}
void CardGroupModel::setReplaceCard(Card* value)
{
    replaceCard_ = value;
}
Card* CardGroupModel::getChooseCard() const
{
    return chooseCard_.get();
}
void CardGroupModel::setChooseCard(Card* value)
{
    chooseCard_ = value;
}

namespace {

// The alert of a group save the server refused.
constexpr char kGroupNotSaved[] = "alert_card_group_not_saved";

}  // namespace

void CardGroupModel::doCardSaveGroup(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    // Starts at 0, so a missing or unreadable answer is handled as a refusal.
    unsigned char result = 0;
    if (body != nullptr) ParseUtil::readByte(*body, result);
    if (result != 1) {
        // The editor stays open waiting for the save: tell the player it failed.
        if (SceneHooks& hooks = SceneHooks::shared(); hooks.showAlert) hooks.showAlert(kGroupNotSaved);
        eng::Notifications::shared().post(kPostCardGroupRefused);
        return;
    }
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    CardGroup* group = role != nullptr ? role->getCardGroupDict()->get<CardGroup>(curCardGroupId_) : nullptr;
    if (group == nullptr) return;
    eng::List* cards = group->getCardList();
    for (eng::Object* entry : *cards) {
        Card* card = static_cast<Card*>(entry);
        // The cards leaving the group are re-marked first. If the group held A and B and now takes
        // B and C, A keeps the result of this check, while B and C are locked by the next loop
        // whatever was found here.
        card->setIsLock(role->checkCardInUse(card, curCardGroupId_));
    }
    // The group's list object stays and only its entries change. curGroupCardList_ has to be a
    // separate list, or this clear would empty it before the append.
    cards->clear();
    for (eng::Object* entry : *curGroupCardList_) static_cast<Card*>(entry)->setIsLock(true);
    cards->append(curGroupCardList_);
    if (role->getCurCardGroupId() == curCardGroupId_) role->setCardGroup(group);
    eng::Notifications::shared().post(kPostCardGroupSaved);
}

bool CardGroupModel::requestSaveGroup()
{
    if (curGroupCardList_ == nullptr || curGroupCardList_->empty()) {
        eng::log("CardGroupModel: an empty card group is not saved");
        return false;
    }
    BodyWriter body;
    body.raw(RequestBody::withPlayerId()).i32(curCardGroupId_).i16(static_cast<short>(curGroupCardList_->size()));
    for (eng::Object* entry : *curGroupCardList_) {
        eng::Text* id = static_cast<Card*>(entry)->getPlayerCardId();
        // A card without an id still writes an empty string, so the number of ids matches the
        // count sent before them.
        body.str(id != nullptr ? id->view() : std::string_view());
    }
    SocketClient::shareSocketClient()->sendData(kCmdSaveCardGroup, body.bytes());
    return true;
}

void CardGroupModel::requestCurrentGroup(int cardGroupId)
{
    SocketClient::shareSocketClient()->sendData(kCmdSetCurCardGroup,
                                                BodyWriter().raw(RequestBody::withPlayerId()).i32(cardGroupId).bytes());
    // No answer comes: the wait every request opens ends here, or the player
    // would get the wait overlay and, 30 s later, a time-out alert.
    eng::Notifications::shared().post(commandWaitName(kCmdSetCurCardGroup));
}
