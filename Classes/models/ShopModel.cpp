/*
 * Asks the server for the shop's lists, reads the answers into one set of fields and tells
 * listeners through notifications. A request method only sends; the matching handler, registered
 * in init(), later parses the body, stores the result and posts. A handler given no text body
 * leaves the fields alone. The lists are cleared and refilled in place, so they must exist before
 * the first answer, which makeEmptyValues() sees to. getFreeTradeTime() works differently: it
 * weighs a saved time against the server's.
 */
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
#include "models/Social/Friend.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"
#include "util/RequestBody.h"

namespace {
ShopModel* instance = nullptr;
// Fragments with this id or the next are kept as counts, not as rows of the fragment list.
constexpr int kAnyFourStarFragment = 10001;
constexpr int kAnyFiveStarFragment = 10002;
// The card draw's four boxes are shop items 100 to 103.
constexpr int kFirstDrawBox = 100;

// The free silver trade comes back at noon and at six in the evening.
int tradeWindow(int hour)
{
    // Hours 0 to 11 give 0, 12 to 17 give 1 and 18 to 23 give 2, so a larger number is a later
    // window of the same day.
    return hour < 12 ? 0 : (hour < 18 ? 1 : 2);
}

// The answer bodies the shop reads; anything else is no body.
eng::Text* answerBody(eng::Object* object)
{
    // The cast gives null both for a null object and for one of another type, so the handlers need
    // a single check.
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
    // The lists must be there before the handlers are registered, because these call clear() on
    // them without a null check.
    makeEmptyValues();
    observeVipAnswers();
    observeCommand(this, kCmdTreasureList, &ShopModel::doTreasureList);
    observeCommand(this, kCmdFragmentList, &ShopModel::doFragmentList);
    observeCommand(this, kCmdMysteryShop, &ShopModel::doMysteryShopList);
    observeCommand(this, kCmdMysteryRank, &ShopModel::doMysteryRankList);
    observeCommand(this, kCmdMysteryShopOpen, &ShopModel::doMysteryShopCFG);
    observeCommand(this, kCmdFriendPointShop, &ShopModel::doFriendPointShopList);
    observeCommand(this, kCmdShopFreeBuy, &ShopModel::doShopFreeBuy);
    observeCommand(this, kCmdShopFreeStatus, &ShopModel::doShopFreeStatus);
    return true;
}

void ShopModel::makeEmptyValues()
{
    fields_.superItemDesc = eng::Text::create();
    // The loop walks over pointers to the references themselves, so each field receives its own
    // new list. A new list field must be added here.
    for (eng::Ref<eng::List>* list : {&fields_.treasureList, &fields_.fragmentList, &fields_.mysteryShopList,
                                      &fields_.mysteryRankList, &fields_.friendPointShopList, &fields_.qxDoubleGoldList,
                                      &fields_.goldPlanList, &fields_.goldBigList, &fields_.extraRewardList}) {
        *list = eng::List::create();
    }
}

ShopModel::~ShopModel()
{
    // Drops what is registered for this object; a notification delivered later would otherwise
    // reach a deleted model.
    eng::Notifications::shared().forgetAll(this);
    if (instance == this) instance = nullptr;
}

// Replaces the lists with new ones instead of clearing them, so a list pointer fetched earlier no
// longer follows the model. The command handlers stay registered.
void ShopModel::resetVale()
{
    fields_ = Fields();
    makeEmptyValues();
}

// The list stays as it was until doTreasureList() receives the answer.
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

void ShopModel::friendPointShop()
{
    SocketClient::shareSocketClient()->sendData(kCmdFriendPointShop, RequestBody::withPlayerId());
}

void ShopModel::doTreasureList(eng::Object* object)
{
    eng::Text* body = answerBody(object);
    if (body == nullptr) return;
    // Each answer carries the list anew, so the old rows go first; otherwise a second answer would
    // double them.
    fields_.treasureList->clear();
    // The boxes read whole before a cut are listed.
    (void)readRecordList<Treasure>(*body, "ShopModel treasures", *fields_.treasureList);
    eng::Notifications::shared().post(kPostTreasureList);
}

void ShopModel::doMysteryShopList(eng::Object* object)
{
    eng::Text* body = answerBody(object);
    if (body == nullptr) return;
    fields_.mysteryShopList->clear();
    // Both values are read into locals first, so a body cut between them cannot pair a new score
    // with the old text.
    int score = 0;
    eng::Ref<eng::Text> desc;
    if (!RecordFields::i32(*body, score) || !RecordFields::text(*body, desc)) {
        eng::log("ShopModel: the mystery shop's answer ends before its goods; nothing posted");
        return;
    }
    fields_.mysteryScore = score;
    fields_.mysteryDesc = desc;
    // The goods read whole before a cut are listed.
    (void)readRecordList<MysteryShopItem>(*body, "ShopModel mystery shop", *fields_.mysteryShopList);
    eng::Notifications::shared().post(kPostMysteryShop);
}

void ShopModel::doMysteryRankList(eng::Object* object)
{
    eng::Text* body = answerBody(object);
    if (body == nullptr) return;
    fields_.mysteryRankList->clear();
    // The role's own rank and score follow the rows in the body, so they can be read only when the
    // list was read to its end.
    const bool whole = readList(*body, "ShopModel mystery ranking", [this](eng::Text& b) {
        Friend* row = Friend::create();
        // A row is pushed only after it was read whole; false ends the reading and makes the list
        // count as cut.
        if (!row->initWithMysteryData(&b)) return false;
        fields_.mysteryRankList->push(row);
        return true;
    });
    int rank = 0;
    int score = 0;
    if (!whole || !RecordFields::i32(*body, rank) || !RecordFields::i32(*body, score)) {
        eng::log("ShopModel: the mystery ranking ends before the role's rank and score; nothing posted");
        return;
    }
    fields_.mysteryRank = rank;
    fields_.curMysteryScore = score;
    eng::Notifications::shared().post(kPostMysteryRank);
}

void ShopModel::doFriendPointShopList(eng::Object* object)
{
    eng::Text* body = answerBody(object);
    if (body == nullptr) return;
    fields_.friendPointShopList->clear();
    // The goods read whole before a cut are listed.
    (void)readRecordList<MysteryShopItem>(*body, "ShopModel friend-point shop", *fields_.friendPointShopList);
    eng::Notifications::shared().post(kPostFriendPointShop);
}

void ShopModel::doShopFreeBuy(eng::Object* object)
{
    eng::Text* body = answerBody(object);
    if (body == nullptr) return;
    // The boxes read whole before a cut keep their new free draws.
    (void)readList(*body, "ShopModel free draws", [this](eng::Text& b) {
        int item = 0;
        int left = 0;
        int from = 0;
        // All three numbers are read before anything is stored, so a cut row never changes a box's
        // count without its time.
        if (!RecordFields::i32(b, item) || !RecordFields::i32(b, left) || !RecordFields::i32(b, from)) return false;
        setFreeDraws(item, left, from);
        return true;
    });
    eng::Notifications::shared().post(kPostShopCardStatus);
}

// Stores one box's free draws: item 101 with left 2 and from 500 sets freebuy2 to 2 and freeTime2
// to 500.
void ShopModel::setFreeDraws(int item, int left, int from)
{
    switch (item) {
        case kFirstDrawBox:
            fields_.freebuy1 = left;
            fields_.freeTime1 = from;
            break;
        case kFirstDrawBox + 1:
            fields_.freebuy2 = left;
            fields_.freeTime2 = from;
            break;
        case kFirstDrawBox + 2:
            fields_.freebuy3 = left;
            fields_.freeTime3 = from;
            break;
        case kFirstDrawBox + 3:
            fields_.freebuy4 = left;
            fields_.freeTime4 = from;
            break;
        // An item outside 100 to 103 is passed over, and the rows after it are still read.
        default:
            break;
    }
}

void ShopModel::doMysteryShopCFG(eng::Object* object)
{
    eng::Text* body = answerBody(object);
    if (body == nullptr) return;
    if (!RecordFields::flag(*body, fields_.mysteryShopOpen)) {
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
    // The push says only that something changed and brings no new values. Listeners get the same
    // notification as after doShopFreeBuy(); a false flag passes silently.
    if (changed) eng::Notifications::shared().post(kPostShopCardStatus);
}

// Gives -1 when the free trade can be made, otherwise the server's current time. The trade is used
// up only if the saved one fell on the same day and not in an earlier window: saved at 11:30, it
// is free again at 12:05, while one saved at 12:30 still blocks at 17:00.
int ShopModel::getFreeTradeTime() const
{
    MainGameModel* session = MainGameModel::sharedMainGameModel();
    const Player* role = session->getPlayer();
    const std::string playerId =
        role != nullptr && role->getPlayerId() != nullptr ? role->getPlayerId()->str() : std::string();
    // The key ends in the player id, so roles on the same device keep separate times. Whatever
    // saves the time must build the key the same way.
    const std::string saved = eng::Settings::shared().getString(std::string(kFreeTradeTime) + "-" + playerId);
    if (saved.empty()) return -1;
    char* end = nullptr;
    const long long then = std::strtoll(saved.c_str(), &end, 10);
    // strtoll leaves end at the start when it finds no number at all; text after leading digits is
    // ignored.
    if (end == saved.c_str()) {
        eng::log("ShopModel: the saved free trade time \"%s\" is no time; the free trade is offered", saved.c_str());
        return -1;
    }
    // The present comes from the server time, not the device's clock, and both times pass through
    // the same localTime() so that their days and hours compare.
    const long now = session->getServerTime();
    const eng::Clock& clock = eng::Clock::shared();
    const std::tm savedAt = clock.localTime(static_cast<std::time_t>(then));
    const std::tm nowAt = clock.localTime(static_cast<std::time_t>(now));
    // The year counts too: a trade saved a year ago to the day is not today's.
    if (savedAt.tm_year != nowAt.tm_year || savedAt.tm_yday != nowAt.tm_yday) return -1;
    // Only an earlier saved window frees the trade; the same or a later one on this day falls
    // through as used.
    if (tradeWindow(savedAt.tm_hour) < tradeWindow(nowAt.tm_hour)) return -1;
    return static_cast<int>(now);
}

void ShopModel::doFragmentList(eng::Object* object)
{
    eng::Text* body = answerBody(object);
    if (body == nullptr) return;
    fields_.fragmentList->clear();
    // The fragments read whole before a cut are listed.
    (void)readList(*body, "ShopModel fragments", [this](eng::Text& b) {
        Fragment* fragment = Fragment::create();
        if (!fragment->initWithData(&b)) return false;
        // The two special ids only update their counters, so the fragment list never holds a row
        // for them.
        if (fragment->getId() == kAnyFourStarFragment) {
            fields_.cnt4 = fragment->getCnt();
        } else if (fragment->getId() == kAnyFiveStarFragment) {
            fields_.cnt5 = fragment->getCnt();
        } else {
            fields_.fragmentList->push(fragment);
        }
        return true;
    });
    eng::Notifications::shared().post(kPostFragmentList);
}
