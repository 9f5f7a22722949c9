// The friend model's requests and their answers: the request list, the
// accept and refuse answer, removals both ways and the pushes of the other
// players' requests and acceptances.
#include "engine/core/Int.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/Social/Friend.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"
#include "util/RequestBody.h"
#include "util/TextValue.h"

namespace {
// The op byte that marks an accepted answer; doAddNewFriendMine() adds friends for this value
// alone.
constexpr unsigned char kAccept = 1;
// Friend point of a player who joined through an answered request.
constexpr int kNewFriendPoint = 2;

void rebuildHelpers()
{
    StageModel::sharedStageModel()->updateFriendList();
}

// Drops at most one row, the first with this id. A null list or an unknown id changes nothing,
// because findById() returns null for both.
void removeById(eng::List* list, const std::string& id)
{
    if (Friend* row = FriendModel::findById(list, id)) list->removeFirst(row);
}
}  // namespace

// Compares the ids as text from the front of the list and returns the list's own row. Entries that
// are not a Friend are passed over.
Friend* FriendModel::findById(eng::List* list, const std::string& id)
{
    if (list == nullptr) return nullptr;
    for (eng::Object* object : *list) {
        auto* row = dynamic_cast<Friend*>(object);
        if (row != nullptr && TextValue::of(row->getFriendId()) == id) return row;
    }
    return nullptr;
}

// Interprets the value posted with kPostFriendRequestsChanged: an Int of 0 is a refusal. Null or
// an object of another type does not count as one.
bool FriendModel::isRefusal(eng::Object* posted)
{
    auto* result = dynamic_cast<eng::Int*>(posted);
    return result != nullptr && result->value() == 0;
}

// Asks the server until doRequestList() has set the loaded flag, so calls made before that answer
// each send another request. True means a request went out and kPostFriendRequestList will follow
// its answer.
bool FriendModel::lazyRequestList()
{
    if (requestListLoaded_) return false;
    SocketClient::shareSocketClient()->sendData(kCmdFriendRequestList, RequestBody::withPlayerId());
    return true;
}

// After the player id the body holds the op byte, a 16-bit count and that many id strings. A null
// list is sent as count 0 with no ids.
void FriendModel::answerRequests(int op, eng::List* requesters)
{
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeByte(body, op);
    ParseUtil::writeShort(body, static_cast<short>(requesters != nullptr ? requesters->size() : 0));
    if (requesters != nullptr) {
        for (eng::Object* object : *requesters) {
            auto* row = dynamic_cast<Friend*>(object);
            // An entry that is no Friend still writes an empty id, so the number of strings
            // matches the count already written.
            ParseUtil::writeString(body, row != nullptr ? TextValue::of(row->getFriendId()) : std::string());
        }
    }
    SocketClient::shareSocketClient()->sendData(kCmdFriendReqAnswer, body);
}

void FriendModel::doRequestList(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    // Set even when there is no readable body: from here on lazyRequestList() stops asking and
    // doAddRequestList() adds pushed requests itself.
    requestListLoaded_ = true;
    if (body != nullptr) {
        (void)readList(*body, "FriendModel friend requests", [this](eng::Text& b) {
            Friend* request = Friend::create();
            if (!request->initWithApplyData(&b)) return false;
            requestList_->push(request);
            return true;
        });
    }
    eng::Notifications::shared().post(kPostFriendRequestList);
}

// Handles the answer to answerRequests(): a result byte, the op byte, then the players concerned.
// The op is read only after a nonzero result, and a body that ends before either byte posts
// nothing.
void FriendModel::doAddNewFriendMine(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    unsigned char result = 0;
    if (body == nullptr || !ParseUtil::readByte(*body, result)) {
        eng::log("FriendModel answer to requests: body ends before the result; nothing posted");
        return;
    }
    if (result == 0) {
        // The screens redraw but keep the requests: the server still holds them.
        eng::Notifications::shared().post(kPostFriendRequestsChanged, eng::Int::create(0));
        return;
    }
    unsigned char op = 0;
    if (!ParseUtil::readByte(*body, op)) {
        eng::log("FriendModel answer to requests: body ends before the op; nothing posted");
        return;
    }
    // With another op, or before the friend list has loaded, the records below are still read but
    // not kept.
    const bool join = friendListLoaded_ && op == kAccept;
    (void)readList(*body, "FriendModel answered requests", [this, join](eng::Text& b) {
        Friend* player = Friend::create();
        if (!player->initWithData(&b)) return false;
        player->setFriendPoint(kNewFriendPoint);
        // Before the friend list came the accepted players come with it.
        if (join) friendList_->push(player);
        return true;
    });
    // Runs after the new friends are in the list and before the post, so observers of the post
    // find both updated.
    rebuildHelpers();
    eng::Notifications::shared().post(kPostFriendRequestsChanged, eng::Int::create(result));
}

// Takes the friend out only when the result byte is nonzero; a missing body or a result of 0
// returns silently and leaves the list as it is.
void FriendModel::doRemoveDone(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    unsigned char result = 0;
    if (body == nullptr || !ParseUtil::readByte(*body, result) || result == 0) return;
    std::string id;
    if (!ParseUtil::readString(*body, id)) {
        eng::log("FriendModel removal: body ends before the friend's id; nothing posted");
        return;
    }
    removeById(friendList_.get(), id);
    rebuildHelpers();
    eng::Notifications::shared().post(kPostFriendRemoved);
}

void FriendModel::doAddRequestList(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    // Before the request list came, the new request arrives with it.
    if (requestListLoaded_ && body != nullptr) {
        Friend* request = Friend::create();
        // The record is pushed only after it was read whole, so a cut one never reaches the list.
        if (request->initWithApplyData(body)) {
            requestList_->push(request);
        } else {
            eng::log("FriendModel new request: record cut short; not listed");
        }
    }
    // Reached whatever became of the record: the role's flag and the dot announce the request even
    // when the list does not hold it.
    if (Player* role = MainGameModel::sharedMainGameModel()->getPlayer()) role->setHasFriendReq(true);
    eng::Notifications::shared().post(kPostSocialDotOn);
}

// Another player's acceptance: the body is that player's record, which moves the player from the
// requests to the friends.
void FriendModel::doAddNewFriend(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    Friend* player = Friend::create();
    if (body == nullptr || !player->initWithData(body)) {
        eng::log("FriendModel accepted request: record cut short; nothing changed");
        return;
    }
    const std::string id = TextValue::of(player->getFriendId());
    // The id check keeps one row per friend when the same player is pushed twice.
    if (friendListLoaded_ && findById(friendList_.get(), id) == nullptr) friendList_->push(player);
    // A request from the same player is settled by the new friendship, so it goes too, even if the
    // friend was already listed.
    removeById(requestList_.get(), id);
    rebuildHelpers();
}

// The push carries just the id of the player who ended the friendship; an id not in the list
// changes nothing.
void FriendModel::doAddRemoveList(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    std::string id;
    if (body == nullptr || !ParseUtil::readString(*body, id)) {
        eng::log("FriendModel removed by a player: body ends before the id; nothing changed");
        return;
    }
    removeById(friendList_.get(), id);
}
