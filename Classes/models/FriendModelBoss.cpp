// The world boss side of the social model: its window, its state, its
// ranking, and the requests the boss screens send.
#include <string>

#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "models/BattleModel.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/SceneHooks.h"
#include "models/Social/Friend.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"
#include "util/RequestBody.h"

namespace {
// The attack request's one byte after the player id.
constexpr int kAttackByte = 1;
}  // namespace

void FriendModel::bossInfo()
{
    SocketClient::shareSocketClient()->sendData(kCmdBossInfo, RequestBody::withPlayerId());
}

// Returns true when a request goes out and false when the held window can still be used. The end
// is compared strictly: with an end time of 1500 and a server time of 1499 nothing is sent, while
// at 1500 the window counts as over and is asked for again. On false this call leads to no
// kPostBossTime, so the caller has to work from the values already held.
bool FriendModel::lazyBossTime()
{
    const bool known = bossStartTime_ != 0 || bossEndTime_ != 0;
    if (known && bossEndTime_ > MainGameModel::sharedMainGameModel()->getServerTime()) return false;
    SocketClient::shareSocketClient()->sendData(kCmdBossTime, RequestBody::withPlayerId());
    return true;
}

// Start and end are read in wire order, and each is stored as soon as it is read. The post comes
// last, so listeners are told only once both bounds come from the same body.
void FriendModel::doBossTime(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    int start = 0;
    int end = 0;
    if (!RecordFields::i32(*body, start)) {
        eng::log("FriendModel boss time: body ends before the window's start; nothing posted");
        return;
    }
    bossStartTime_ = start;
    if (!RecordFields::i32(*body, end)) {
        eng::log("FriendModel boss time: body ends before the window's end; nothing posted");
        return;
    }
    bossEndTime_ = end;
    eng::Notifications::shared().post(kPostBossTime);
}

// The reads form one && chain, so the operand order is the wire order and the first failed read
// stops the rest. Moving an operand would put values into the wrong fields. Fields after a cut
// keep what an earlier answer stored.
void FriendModel::doBossInfo(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    // The rank comes before the enhance level on the wire. A screen built
    // from a half-read state would show the previous boss's leftovers.
    const bool whole = RecordFields::i32(*body, bossID_) && RecordFields::text(*body, bossName_) &&
                       RecordFields::text(*body, bossDesc_) && RecordFields::i32(*body, bossCurHp_) &&
                       RecordFields::i32(*body, bossHp_) && RecordFields::i32(*body, bossMyResetTime_) &&
                       RecordFields::i32(*body, bossRank_) && RecordFields::i32(*body, bossMyEnhance_);
    if (!whole) {
        eng::log("FriendModel boss state: body cut; the fields read are kept, the boss screen stays closed");
        return;
    }
    SceneHooks& hooks = SceneHooks::shared();
    // The hook is optional: when it is not set, the new state is still held and no screen opens.
    if (hooks.changeLayerToWorldBoss) hooks.changeLayerToWorldBoss();
}

void FriendModel::bossRankList()
{
    SocketClient::shareSocketClient()->sendData(kCmdBossRankList, RequestBody::withPlayerId());
}

void FriendModel::doBossRankList(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    eng::List* ranks = eng::List::create();
    // The new list becomes the member before any row is read. The reader's callback pushes through
    // the same pointer, so the rows appear in bossRankList_ and those of an earlier ranking are
    // left behind with the old list.
    bossRankList_ = ranks;
    (void)readList(*body, "FriendModel boss ranking", [ranks](eng::Text& b) {
        Friend* row = Friend::create();
        if (!row->initWithMysteryData(&b)) return false;
        ranks->push(row);
        return true;
    });
    // The reader's result is discarded, so listeners are told even when the ranking is empty or
    // was cut short.
    eng::Notifications::shared().post(kPostBossRankList);
}

void FriendModel::attackBoss()
{
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeByte(body, kAttackByte);
    SocketClient::shareSocketClient()->sendData(kCmdBossAttack, body);
    // The battle type is set right after sending, without waiting for an answer.
    BattleModel::shareBattleModel()->setBattleType(BattleModel::kBattleTypeWorldBoss);
}

// Only sends the request; bossMyResetTime_ is not changed here and gets its value in doBossInfo.
void FriendModel::resetBossCoolDown()
{
    SocketClient::shareSocketClient()->sendData(kCmdBossResetCoolDown, RequestBody::withPlayerId());
}

void FriendModel::enhanceBoss(int option)
{
    std::string body = RequestBody::withPlayerId();
    // The option travels as a single byte after the player id, so it has to fit in one.
    ParseUtil::writeByte(body, option);
    SocketClient::shareSocketClient()->sendData(kCmdBossEnhance, body);
}
