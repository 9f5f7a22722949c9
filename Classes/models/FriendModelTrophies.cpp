// The friend model's invitation achievements, the orders of the trophy
// screens' lists and the friendly PK opponent's technology levels.
#include <algorithm>
#include <vector>

#include "engine/core/Int.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "models/ConfigDataModel.h"
#include "models/FriendModel.h"
#include "models/ModelPosts.h"
#include "models/Social/ActiveReward.h"
#include "models/Social/ApplyTrophyData.h"
#include "models/Social/ApplyTrophyReward.h"
#include "models/TrophyReward.h"
#include "models/TrophyRewardData.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"
#include "util/RequestBody.h"

namespace {

// Puts claimable entries first and then goes by ascending order: (true, 9) comes before (false,
// 1), which comes before (false, 4). Equal pairs give false both ways, as a sort comparison must.
bool claimableThenRowOrder(bool claimableA, int orderA, bool claimableB, int orderB)
{
    if (claimableA != claimableB) return claimableA;
    return orderA < orderB;
}

// The cast is unchecked, so the list may hold nothing but ApplyTrophyReward entries.
bool hasState(eng::List& list, int trophyId)
{
    return std::any_of(list.items().begin(), list.items().end(), [trophyId](eng::Object* o) {
        return static_cast<ApplyTrophyReward*>(o)->getTrophyId() == trophyId;
    });
}

}  // namespace

// Both arguments must be TrophyReward entries with their config row already set, since neither the
// cast nor getData() is checked.
bool FriendModel::compareTrophyList(eng::Object* a, eng::Object* b)
{
    auto* x = static_cast<TrophyReward*>(a);
    auto* y = static_cast<TrophyReward*>(b);
    return claimableThenRowOrder(x->getIsGetAble(), x->getData()->getOrder(), y->getIsGetAble(),
                                 y->getData()->getOrder());
}

// Level rewards are the same entry type, so they share the trophy order and its preconditions.
bool FriendModel::compareLevelList(eng::Object* a, eng::Object* b)
{
    return compareTrophyList(a, b);
}

bool FriendModel::compareApplyTrophyList(eng::Object* a, eng::Object* b)
{
    auto* x = static_cast<ApplyTrophyReward*>(a);
    auto* y = static_cast<ApplyTrophyReward*>(b);
    return claimableThenRowOrder(x->getIsGetAble(), x->getData()->getOrder(), y->getIsGetAble(),
                                 y->getData()->getOrder());
}

// Compares by three keys in turn: claimable first, then the smaller end time, then the smaller
// type. Two unclaimable entries ending at 100 and 200 are thus placed by time, whatever their
// types.
bool FriendModel::compareDailyRewardList(eng::Object* a, eng::Object* b)
{
    auto* x = static_cast<ActiveReward*>(a);
    auto* y = static_cast<ActiveReward*>(b);
    if (x->getIsGetAble() != y->getIsGetAble()) return x->getIsGetAble();
    if (x->getTimeEnd() != y->getTimeEnd()) return x->getTimeEnd() < y->getTimeEnd();
    return x->getType() < y->getType();
}

bool FriendModel::compareEventRewardList(eng::Object* a, eng::Object* b)
{
    return compareDailyRewardList(a, b);
}

void FriendModel::applyTrophyList()
{
    SocketClient::shareSocketClient()->sendData(kCmdApplyTrophyList, RequestBody::withPlayerId());
}

// Reads the invited count, rebuilds the server's states in applyTrophyListData_, then derives the
// list for display from them and posts.
void FriendModel::doApplyTrophyList(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    if (!RecordFields::i32(*body, myApplyCnt_)) {
        eng::log("FriendModel invitations: body ends before the invited count; the old states stay, nothing posted");
        return;
    }
    applyTrophyListData_->clear();
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    (void)readList(*body, "FriendModel invitations", [this, config](eng::Text& b) {
        ApplyTrophyReward* state = ApplyTrophyReward::create();
        if (!state->initWithData(&b)) return false;
        ApplyTrophyData* row = config->getApplyTrophyData(state->getTrophyId());
        if (row == nullptr) {
            eng::log("FriendModel invitations: achievement %d has no config row; skipped", state->getTrophyId());
            // True, although nothing is stored: the record itself was read whole, and false is
            // kept for one that cannot be read.
            return true;
        }
        state->setData(row);
        // Claimable means reached and not yet claimed: with a value of 5, progress 5 qualifies and
        // 4 does not, and a claimed entry never does.
        state->setIsGetAble(!state->getIsGot() && state->getProgress() >= row->getValueX());
        applyTrophyListData_->push(state);
        return true;
    });
    getAllApplyTrophyFromData();
    eng::Notifications::shared().post(kPostInvitationList);
}

// Builds the displayed list in steps: the server's states, a fresh entry for each config row
// without one, then without the claimed ones, reduced to one step per chain and sorted. The
// entries are shared with applyTrophyListData_, which itself stays unchanged.
void FriendModel::getAllApplyTrophyFromData()
{
    applyTrophyList_->clear();
    for (eng::Object* o : *applyTrophyListData_) applyTrophyList_->push(o);
    if (eng::Map* rows = ConfigDataModel::shareConfigDataModel()->getApplyTrophyDict()) {
        for (const eng::Map::Entry& entry : *rows) {
            auto* row = dynamic_cast<ApplyTrophyData*>(entry.value);
            // Claimed states must still be in the list at this point: they stop their row from
            // getting a fresh entry, which would look unclaimed. That is why the claimed ones are
            // filtered out only afterwards.
            if (row == nullptr || hasState(*applyTrophyList_, row->getApplyTrophyId())) continue;
            ApplyTrophyReward* fresh = ApplyTrophyReward::create();
            fresh->setData(row);
            fresh->setTrophyId(row->getApplyTrophyId());
            applyTrophyList_->push(fresh);
        }
    }
    std::vector<ApplyTrophyReward*> open;
    for (eng::Object* o : *applyTrophyList_) {
        auto* entry = static_cast<ApplyTrophyReward*>(o);
        if (!entry->getIsGot()) open.push_back(entry);
    }
    // Each chain shows its unclaimed step of the smallest order.
    applyTrophyList_->clear();
    for (ApplyTrophyReward* entry : open) {
        const ApplyTrophyData* row = entry->getData();
        // A chain is the set of rows with the same small type. If its orders 1, 2 and 3 have 1
        // claimed, the open entries are 2 and 3; 3 is dropped because 2 is earlier. Entries of
        // equal order both stay.
        const bool earlierStep = std::any_of(open.begin(), open.end(), [row](ApplyTrophyReward* other) {
            return other->getData()->getSmallType() == row->getSmallType() &&
                   other->getData()->getOrder() < row->getOrder();
        });
        if (!earlierStep) applyTrophyList_->push(entry);
    }
    // Every entry has its row by now, from the answer's config lookup or from the loop over the
    // config rows, as the comparison requires.
    applyTrophyList_->sort(&FriendModel::compareApplyTrophyList);
}

void FriendModel::doCurFriendPKInfo(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    (void)readList(*body, "FriendModel friendly PK technology", [this](eng::Text& b) {
        int slot = 0;
        int level = 0;
        // Both numbers are read before anything is stored, so a record cut after its slot leaves
        // that slot's level alone.
        if (!RecordFields::i32(b, slot) || !RecordFields::i32(b, level)) return false;
        pkTechDict_->set(slot, eng::Int::create(level));
        return true;
    });
}
