#include "models/ShopModel.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/storage/Settings.h"
#include "models/Fragment.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/ModelRegistry.h"
#include "models/Player.h"
#include "models/Shop/MysteryShopItem.h"
#include "models/Shop/Treasure.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"
#include "util/RequestBody.h"

namespace {
ShopModel* instance = nullptr;
constexpr int kAnyFourStarFragment = 10001;
constexpr int kAnyFiveStarFragment = 10002;

// The free silver trade comes back at noon and at six in the evening.
int tradeWindow(int hour)
{
    return hour < 12 ? 0 : (hour < 18 ? 1 : 2);
}

// The answer bodies the shop reads; anything else is no body.
eng::Text* answerBody(eng::Object* object)
{
    return dynamic_cast<eng::Text*>(object);
}

}  // namespace

ShopModel* ShopModel::sharedShopModel()
{
    if (instance == nullptr) {
        instance = new ShopModel();
        instance->init();
        ModelRegistry::shared().enlist("ShopModel", ModelRegistry::Lifetime::Process, &ShopModel::purgeShopModel);
    }
    return instance;
}

void ShopModel::purgeShopModel()
{
    ModelRegistry::retire(instance);
}

bool ShopModel::init()
{
    superItemDesc_ = eng::Text::create();
    fragmentList_ = eng::List::create();
    treasureList_ = eng::List::create();
    mysteryShopList_ = eng::List::create();
    qxDoubleGoldList_ = eng::List::create();
    observeCommand(this, kCmdTreasureList, &ShopModel::doTreasureList);
    observeCommand(this, kCmdFragmentList, &ShopModel::doFragmentList);
    observeCommand(this, kCmdMysteryShop, &ShopModel::doMysteryShopList);
    observeCommand(this, kCmdMysteryShopOpen, &ShopModel::doMysteryShopCFG);
    observeCommand(this, kCmdShopFreeStatus, &ShopModel::doShopFreeStatus);
    return true;
}

ShopModel::~ShopModel()
{
    eng::Notifications::shared().forgetAll(this);
    if (instance == this) instance = nullptr;
}

void ShopModel::resetVale()
{
    cnt4_ = cnt5_ = 0;
    mysteryScore_ = 0;
    mysteryShopOpen_ = false;
    monthlyCardLastTime_ = 0;
    isFirstPay_ = false;
    hasbuy1_ = hasbuy2_ = hasbuy3_ = hasbuy4_ = false;
    superItemId_ = 0;
    superItemDesc_ = eng::Text::create();
    superItemPrice_ = 0;
    superItemTime_ = 0;
    superItemType_ = 0;
    superGoldTime_ = 0;
    goldPlan_ = false;
    goldBigTime_ = 0;
    isGoldBig_ = false;
}

void ShopModel::treasureList()
{
    SocketClient::shareSocketClient()->sendData(kCmdTreasureList, RequestBody::withPlayerId());
}

void ShopModel::fragmentList()
{
    SocketClient::shareSocketClient()->sendData(kCmdFragmentList, RequestBody::withPlayerId());
}

void ShopModel::mysteryShop()
{
    SocketClient::shareSocketClient()->sendData(kCmdMysteryShop, RequestBody::withPlayerId());
}

void ShopModel::doTreasureList(eng::Object* object)
{
    eng::Text* body = answerBody(object);
    if (body == nullptr) return;
    treasureList_->clear();
    // The boxes read whole before a cut are listed.
    (void)readRecordList<Treasure>(*body, "ShopModel treasures", *treasureList_);
    eng::Notifications::shared().post(kPostTreasureList);
}

void ShopModel::doMysteryShopList(eng::Object* object)
{
    eng::Text* body = answerBody(object);
    if (body == nullptr) return;
    mysteryShopList_->clear();
    int score = 0;
    eng::Ref<eng::Text> desc;
    if (!RecordFields::i32(*body, score) || !RecordFields::text(*body, desc)) {
        eng::log("ShopModel: the mystery shop's answer ends before its goods; nothing posted");
        return;
    }
    mysteryScore_ = score;
    mysteryDesc_ = desc;
    // The goods read whole before a cut are listed.
    (void)readRecordList<MysteryShopItem>(*body, "ShopModel mystery shop", *mysteryShopList_);
    eng::Notifications::shared().post(kPostMysteryShop);
}

void ShopModel::doMysteryShopCFG(eng::Object* object)
{
    eng::Text* body = answerBody(object);
    if (body == nullptr) return;
    if (!RecordFields::flag(*body, mysteryShopOpen_)) {
        eng::log("ShopModel: the mystery shop's open push is empty; nothing posted");
        return;
    }
    eng::Notifications::shared().post(kPostMysteryShopOpen);
}

void ShopModel::doShopFreeStatus(eng::Object* object)
{
    eng::Text* body = answerBody(object);
    bool changed = false;
    if (body == nullptr || !RecordFields::flag(*body, changed)) {
        eng::log("ShopModel: the shop status push is empty; nothing posted");
        return;
    }
    if (changed) eng::Notifications::shared().post(kPostShopCardStatus);
}

int ShopModel::getFreeTradeTime() const
{
    MainGameModel* session = MainGameModel::sharedMainGameModel();
    const Player* role = session->getPlayer();
    const std::string playerId =
        role != nullptr && role->getPlayerId() != nullptr ? role->getPlayerId()->str() : std::string();
    const std::string saved = eng::Settings::shared().getString(std::string(kFreeTradeTime) + "-" + playerId);
    if (saved.empty()) return -1;
    char* end = nullptr;
    const long long then = std::strtoll(saved.c_str(), &end, 10);
    if (end == saved.c_str()) {
        eng::log("ShopModel: the saved free trade time \"%s\" is no time; the free trade is offered", saved.c_str());
        return -1;
    }
    const long now = session->getServerTime();
    const eng::Clock& clock = eng::Clock::shared();
    const std::tm savedAt = clock.localTime(static_cast<std::time_t>(then));
    const std::tm nowAt = clock.localTime(static_cast<std::time_t>(now));
    // The year counts too: a trade saved a year ago to the day is not today's.
    if (savedAt.tm_year != nowAt.tm_year || savedAt.tm_yday != nowAt.tm_yday) return -1;
    if (tradeWindow(savedAt.tm_hour) < tradeWindow(nowAt.tm_hour)) return -1;
    return static_cast<int>(now);
}

void ShopModel::doFragmentList(eng::Object* object)
{
    eng::Text* body = answerBody(object);
    if (body == nullptr) return;
    fragmentList_->clear();
    // The fragments read whole before a cut are listed.
    (void)readList(*body, "ShopModel fragments", [this](eng::Text& b) {
        Fragment* fragment = Fragment::create();
        if (!fragment->initWithData(&b)) return false;
        if (fragment->getId() == kAnyFourStarFragment) {
            cnt4_ = fragment->getCnt();
        } else if (fragment->getId() == kAnyFiveStarFragment) {
            cnt5_ = fragment->getCnt();
        } else {
            fragmentList_->push(fragment);
        }
        return true;
    });
    eng::Notifications::shared().post(kPostFragmentList);
}
