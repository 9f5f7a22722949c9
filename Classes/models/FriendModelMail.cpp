// The friend model's mailbox claims and coupon codes: taking one entry or
// all of them, and redeeming a gift or invitation code. What they grant
// arrives separately as the reward-list push.
#include "engine/core/Int.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/SocialReward.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/TextValue.h"

namespace {

// The code kind for which doRedeemCode also stores the code on the player.
constexpr int kInvitationCode = 2;

/// The answer's result byte; false (one log line) when the body has none.
[[nodiscard]] bool readResult(eng::Object* object, const char* what, unsigned char& result)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    // The null test has to come first, since the read dereferences the body. An object that is not
    // a Text is logged just like a body with no result byte.
    if (body == nullptr || !ParseUtil::readByte(*body, result)) {
        eng::log("FriendModel %s: body ends before the result; nothing changed, nothing posted", what);
        return false;
    }
    return true;
}

}  // namespace

// Queues the entry before sending, because doTakeReward reads only a result byte and finds the
// entry by order. The queue holds a reference, so the entry outlives its removal from rewardList_
// while the claim is pending.
void FriendModel::takeReward(SocialReward* entry)
{
    if (entry == nullptr) return;
    claimsSent_.emplace_back(entry);
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeString(body, TextValue::of(entry->getRewardId()));
    SocketClient::shareSocketClient()->sendData(kCmdTakeMailReward, body);
}

void FriendModel::takeAllRewards()
{
    SocketClient::shareSocketClient()->sendData(kCmdTakeAllMail, RequestBody::withPlayerId());
}

void FriendModel::doTakeReward(eng::Object* object)
{
    eng::Ref<SocialReward> claimed;
    // The oldest claim is popped before the result is looked at, so a refused or cut answer uses
    // up its place too. With A and B pending and A answered 0, A is dropped and stays in the list,
    // and the next answer removes B. Popping only on success would match that answer to A.
    if (!claimsSent_.empty()) {
        claimed = claimsSent_.front();
        claimsSent_.pop_front();
    }
    unsigned char result = 0;
    if (!readResult(object, "mailbox claim", result) || result == 0) return;
    if (claimed) rewardList_->removeFirst(claimed.get());
    eng::Notifications::shared().post(kPostMailRewardTaken);
}

void FriendModel::doTakeAllRewards(eng::Object* object)
{
    unsigned char result = 0;
    if (!readResult(object, "mailbox claim of all", result) || result == 0) return;
    // Single claims still pending stay in claimsSent_, so their later answers keep matching in
    // order.
    rewardList_->clear();
    eng::Notifications::shared().post(kPostMailRewardsAllTaken);
}

void FriendModel::redeemCode(const std::string& code, int kind)
{
    // Code and kind are remembered together, since the answer handler reads neither from the body.
    codesSent_.emplace_back(code, kind);
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeString(body, code);
    ParseUtil::writeByte(body, kind);
    SocketClient::shareSocketClient()->sendData(kCmdRedeemCode, body);
}

void FriendModel::doRedeemCode(eng::Object* object)
{
    // With nothing queued this stays an empty code of kind 0, which is not an invitation, so the
    // player is left alone.
    std::pair<std::string, int> sent;
    if (!codesSent_.empty()) {
        sent = codesSent_.front();
        codesSent_.pop_front();
    }
    unsigned char result = 0;
    if (!readResult(object, "code", result) || result == 0) return;
    Player* me = MainGameModel::sharedMainGameModel()->getPlayer();
    if (sent.second == kInvitationCode && me != nullptr) me->setInviteId(eng::Text::create(sent.first));
    // Listeners get the kind as the payload, even when there was no player to store an invitation
    // code on.
    eng::Notifications::shared().post(kPostCodeRedeemed, eng::Int::create(sent.second));
}
