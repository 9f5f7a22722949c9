// The friend model's services for the hub and its side screens: the social
// badge, the mailbox and task requests, the events, the sign-in state and
// the chat record.
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/SceneHooks.h"
#include "models/Social/ActiveReward.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"
#include "util/RequestBody.h"

namespace {

void send(short command)
{
    SocketClient::shareSocketClient()->sendData(command, RequestBody::withPlayerId());
}

/// Replaces `into` with the tasks of `body` not yet claimed, each marked
/// claimable at its goal, claimable ones first, then by end time and type.
/// A cut list keeps the tasks before the cut (logged by the list reader).
void readTasks(eng::Text& body, const char* what, eng::List& into, bool (*order)(eng::Object*, eng::Object*))
{
    into.clear();
    (void)readList(body, what, [&into](eng::Text& b) {
        ActiveReward* task = ActiveReward::create();
        if (!task->initWithData(&b)) return false;
        if (task->getIsGot()) return true;
        task->setIsGetAble(task->getProgress() >= task->getValueY());
        into.push(task);
        return true;
    });
    into.sort(order);
}

void openSignin()
{
    SceneHooks& hooks = SceneHooks::shared();
    if (hooks.showSignin) hooks.showSignin();
}

}  // namespace

void FriendModel::clearNew()
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    if (role != nullptr && (role->getHasFriendReq() || role->getHasReward() || role->getHasTrophyReward() ||
                            role->getHasApplyTrophyReward())) {
        return;
    }
    eng::Notifications::shared().post(kPostSocialDotOff);
}

void FriendModel::rewardList()
{
    send(kCmdFriendRewardList);
}

void FriendModel::dailyTrophyList()
{
    send(kCmdDailyTrophyList);
}

void FriendModel::doDailyTrophyList(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    if (!RecordFields::text(*body, dailyTrophyDesc_) || !RecordFields::i32(*body, dailyTrophyProgress_)) {
        eng::log("FriendModel daily tasks: body ends before the task list; the old list stays, nothing posted");
        return;
    }
    readTasks(*body, "FriendModel daily tasks", *dailyTrophyList_, &FriendModel::compareDailyRewardList);
    eng::Notifications::shared().post(kPostDailyTrophyList);
}

bool FriendModel::lazyEventList()
{
    if (!eventList_->empty()) return false;
    send(kCmdEventList);
    return true;
}

void FriendModel::doEventList(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    (void)readList(*body, "FriendModel events", [this](eng::Text& b) {
        ActiveReward* event = ActiveReward::create();
        if (!event->initWithData2(&b)) return false;
        eventList_->push(event);
        return true;
    });
    eng::Notifications::shared().post(kPostEventList);
}

void FriendModel::eventRewardList()
{
    send(kCmdEventRewardList);
}

void FriendModel::doEventRewardList(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    readTasks(*body, "FriendModel event rewards", *eventRewardList_, &FriendModel::compareEventRewardList);
    eng::Notifications::shared().post(kPostEventRewardList);
}

bool FriendModel::lazySign(bool force)
{
    isForceShow_ = force;
    if (!isGotSign_) {
        send(kCmdSignState);
        return true;
    }
    if (!isSigned_ || force) openSignin();
    return false;
}

void FriendModel::doGotSign(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    // Without the whole state the board would open on a guessed day; the
    // next lazySign asks again instead.
    if (!RecordFields::i32(*body, signDays_) || !RecordFields::flag(*body, isSigned_) ||
        !RecordFields::flag(*body, isGetAgainAble_)) {
        eng::log("FriendModel sign-in state: body ends inside the state; it is not held, no board");
        return;
    }
    isGotSign_ = true;
    if (!isSigned_ || isForceShow_) openSignin();
}

void FriendModel::talkRecord()
{
    hasGotTalk_ = true;
    talkListAll_->clear();
    talkListGuild_->clear();
    send(kCmdTalkRecord);
    eng::Notifications::shared().post(kPostTalkRecord);
}
