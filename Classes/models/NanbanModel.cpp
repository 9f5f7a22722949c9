/*
 * Keeps the state of the defence mode, builds its requests and registers the handlers for its
 * answers. Requests start with the player id, followed by arguments taken from the caller or from
 * the model's own state, such as the group, the chosen prop or the next round. One instance serves
 * the process: creation clears the state and then subscribes, while a logout clears the state but
 * keeps the subscriptions.
 */
#include "models/NanbanModel.h"

#include <string>

#include "engine/core/Notifications.h"
#include "models/Card.h"
#include "models/ModelRegistry.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"

namespace {
// Set by sharedNanbanModel() and put back to null by the destructor.
NanbanModel* instance = nullptr;

void send(short command, const std::string& body)
{
    SocketClient::shareSocketClient()->sendData(command, body);
}

/// Appends `i16 n | n × str playerCardId` of the cards in `cards`.
void writeCardIds(std::string& body, eng::List* cards)
{
    // The count goes first and must equal the number of strings that follow, so the loop skips no
    // card.
    ParseUtil::writeShort(body, static_cast<short>(cards->size()));
    for (eng::Object* object : *cards) {
        eng::Text* id = static_cast<Card*>(object)->getPlayerCardId();
        // A card without an id is written as an empty string to keep the count true: two cards,
        // the second without an id, give 2, the first id, then an empty string.
        ParseUtil::writeString(body, id != nullptr ? id->view() : std::string_view());
    }
}
}  // namespace

NanbanModel* NanbanModel::sharedNanbanModel()
{
    if (instance == nullptr) {
        instance = new NanbanModel();
        instance->init();
        ModelRegistry::shared().enlist("NanbanModel", ModelRegistry::Lifetime::Process, &NanbanModel::purgeNanbanModel);
    }
    return instance;
}

void NanbanModel::purgeNanbanModel()
{
    ModelRegistry::retire(instance);
}

void NanbanModel::resetAtLogout()
{
    // Tests the pointer instead of calling sharedNanbanModel(), so a logout does not create a
    // model just to clear it.
    if (instance != nullptr) instance->clearState();
}

bool NanbanModel::init()
{
    // Runs before the subscriptions so that the lists and the group exist when the first answer
    // arrives.
    clearState();
    // Handles the answers to both requestNanbanView() and postBattleResult(), which share this
    // command.
    observeCommand(this, kCmdNanbanBattleResult, &NanbanModel::doNanbanView);
    observeCommand(this, kCmdNanbanPropsShop, &NanbanModel::doPropsShop);
    observeCommand(this, kCmdNanbanGroup, &NanbanModel::doCardGroup);
    observeCommand(this, kCmdNanbanReset, &NanbanModel::doResetAnswer);
    observeCommand(this, kCmdNanbanDefense, &NanbanModel::doDefenseView);
    observeCommand(this, kCmdNanbanProps, &NanbanModel::doProps);
    observeCommand(this, kCmdNanbanUseProp, &NanbanModel::doPropUsed);
    observeCommand(this, kCmdNanbanSaveGroup, &NanbanModel::doGroupSaved);
    observeCommand(this, kCmdNanbanBeginDefense, &NanbanModel::doBeginDefense);
    observeCommand(this, kCmdNanbanEnemyDetail, &NanbanModel::doEnemyDetail);
    observeCommand(this, kCmdNanbanBuyProp, &NanbanModel::doPropBought);
    observeCommand(this, kCmdNanbanVipRules, &NanbanModel::doVipRules);
    return true;
}

void NanbanModel::clearState()
{
    // The int fields whose first value is 0. A new one has to be added here too, or its value
    // survives the logout.
    for (int* field :
         {&currentResetNum_,   &remainNum_,      &historyNum_,     &lastRoundDefenseRes_, &resetCost_,
          &currentCoin_,       &propsNum_,       &choosePropType_, &markPostNum_,         &ifHaveSaveCards_,
          &postCardGroupType_, &currentBuffNum_, &nextRound_,      &roleCurrentHp_,       &roleInitialHp_,
          &monsterId_,         &detailLevel_,    &techLevel1_,     &techLevel2_,          &techLevel3_,
          &techLevel4_,        &detailPic_,      &oneResetNum_,    &twoResetNum_,         &threeResetNum_,
          &fourResetNum_,      &fiveResetNum_,   &sixResetNum_,    &oneTotalCost_,        &twoTotalCost_,
          &threeTotalCost_,    &fourTotalCost_,  &fiveTotalCost_,  &sixTotalCost_}) {
        *field = 0;
    }
    // Rounds count from 1, so this field stays out of the zeroing loop.
    currentNum_ = 1;
    ifShouldResetCardList_ = false;
    // Borrowed from the props list, so it is cleared before that list is replaced below and may
    // free the prop.
    chooseToUseProp_ = nullptr;
    for (eng::Ref<eng::List>* list :
         {&propsShopList_, &propsList_, &effectCardList_, &currentBuffList_, &detailCardList_}) {
        *list = eng::List::create();
    }
    detailName_ = eng::Text::create();
    nanbanCardGroup_ = NanbanCardGroup::create();
}

NanbanModel::~NanbanModel()
{
    // The handlers were registered with this object; they must go before it does, or a later
    // answer would call into freed memory.
    eng::Notifications::shared().forgetAll(this);
    // Clears the pointer only if it still names this object, so destroying another instance leaves
    // the shared one in place.
    if (instance == this) instance = nullptr;
}

// --- requests ------------------------------------------------------------------

void NanbanModel::requestNanbanView()
{
    // Result 0 reports no battle and just asks for the view.
    postBattleResult(0);
}

void NanbanModel::postBattleResult(int result)
{
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeInt(body, result);
    send(kCmdNanbanBattleResult, body);
}

void NanbanModel::postConfigCardGroup()
{
    std::string body = RequestBody::withPlayerId();
    // Battle count first, then the ids in list order. The group must not be null here;
    // clearState() provides an empty one.
    ParseUtil::writeInt(body, nanbanCardGroup_->getBattleCount());
    writeCardIds(body, nanbanCardGroup_->getCardList());
    send(kCmdNanbanSaveGroup, body);
}

void NanbanModel::requestNanbanCardGroup()
{
    send(kCmdNanbanGroup, RequestBody::withPlayerId());
}

void NanbanModel::doResetNum(int type)
{
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeInt(body, type);
    send(kCmdNanbanReset, body);
}

void NanbanModel::requestNanbanDefense()
{
    send(kCmdNanbanDefense, RequestBody::withPlayerId());
}

void NanbanModel::requestNanbanProps()
{
    send(kCmdNanbanProps, RequestBody::withPlayerId());
}

void NanbanModel::requestNanbanPropsShop()
{
    send(kCmdNanbanPropsShop, RequestBody::withPlayerId());
}

void NanbanModel::postPropEffectNanban()
{
    std::string body = RequestBody::withPlayerId();
    // With no prop chosen the id is sent as 0; the request still goes out.
    ParseUtil::writeInt(body, chooseToUseProp_ != nullptr ? chooseToUseProp_->getPropsId() : 0);
    writeCardIds(body, effectCardList_.get());
    send(kCmdNanbanUseProp, body);
}

void NanbanModel::postBuyPropInfo(int propsId)
{
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeInt(body, propsId);
    send(kCmdNanbanBuyProp, body);
}

void NanbanModel::postBeginDefense()
{
    send(kCmdNanbanBeginDefense, RequestBody::withPlayerId());
}

void NanbanModel::requestNextRoundEnemyDetail()
{
    std::string body = RequestBody::withPlayerId();
    // Sends the model's present next round, which is 0 after clearState() until something sets it.
    ParseUtil::writeInt(body, nextRound_);
    send(kCmdNanbanEnemyDetail, body);
}

void NanbanModel::requestNanbanVIPRules()
{
    send(kCmdNanbanVipRules, RequestBody::withPlayerId());
}
