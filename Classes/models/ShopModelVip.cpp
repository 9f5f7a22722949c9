// The shop model's VIP counters and detail rewards, the level fund, the gold
// big offer and the double-gold switch.
#include <algorithm>

#include "engine/core/Int.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "models/ModelPosts.h"
#include "models/SceneHooks.h"
#include "models/Shop/GoldPlan.h"
#include "models/ShopModel.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"
#include "util/RequestBody.h"

namespace {

// Gives null for a null object as well as for one that is not a text, so each handler below needs
// only one check before it reads.
eng::Text* bodyOf(eng::Object* object)
{
    return dynamic_cast<eng::Text*>(object);
}

}  // namespace

// Ties each command to the handler that parses its body; the answer to vipInfo() comes back
// through the first of these, so they must be in place before that request is sent.
void ShopModel::observeVipAnswers()
{
    observeCommand(this, kCmdVipInfo, &ShopModel::doVipInfo);
    observeCommand(this, kCmdCurVipInfo, &ShopModel::doCurVipInfo);
    observeCommand(this, kCmdGoldPlans, &ShopModel::doGoldPlan);
    observeCommand(this, kCmdGoldBigOffer, &ShopModel::doGoldBig);
    observeCommand(this, kCmdDoubleGold, &ShopModel::doQxDoubleGold);
}

void ShopModel::vipInfo()
{
    SocketClient::shareSocketClient()->sendData(kCmdVipInfo, RequestBody::withPlayerId());
}

// Reads the counters straight into the model, so a cut body can leave new values beside old ones;
// the post at the end goes out only for a whole set.
void ShopModel::doVipInfo(eng::Object* object)
{
    eng::Text* body = bodyOf(object);
    if (body == nullptr) return;
    Fields& f = fields_;
    const bool whole = RecordFields::i32(*body, f.cnt1) && RecordFields::i32(*body, f.totalCnt1) &&
                       RecordFields::i32(*body, f.cnt2) && RecordFields::i32(*body, f.totalCnt2) &&
                       RecordFields::flag(*body, f.haveReward1) && RecordFields::flag(*body, f.haveReward2);
    // A count above its limit would show more uses left than the level has.
    f.cnt1 = std::min(f.cnt1, f.totalCnt1);
    // Runs before the check on whole, so counters kept from a cut body are capped too: a count of
    // 5 with a limit of 3 becomes 3.
    f.cnt2 = std::min(f.cnt2, f.totalCnt2);
    if (!whole) {
        eng::log("ShopModel VIP info: body ends inside the counters; the whole ones are kept, nothing posted");
        return;
    }
    eng::Notifications::shared().post(kPostVipInfo);
}

void ShopModel::doCurVipInfo(eng::Object* object)
{
    eng::Text* body = bodyOf(object);
    if (body == nullptr) return;
    Fields& f = fields_;
    // The chain stops at the first field that fails, so the fields after it keep what an earlier
    // answer gave them.
    const bool whole = RecordFields::i32(*body, f.qxVipReward1) && RecordFields::i32(*body, f.qxVipReward2) &&
                       RecordFields::i32(*body, f.qxVipReward3) && RecordFields::text(*body, f.qxVipRewardDesc2) &&
                       RecordFields::text(*body, f.qxVipRewardDesc3);
    if (!whole) {
        eng::log("ShopModel current VIP: body ends inside the rewards; the whole ones are kept, no switch");
        return;
    }
    SceneHooks& hooks = SceneHooks::shared();
    // The hook may be unset; the rewards are then stored without a change of layer.
    if (hooks.changeCurLayer) hooks.changeCurLayer("VipInfoLayer", "vipInfoLayer.ccbi", false);
}

void ShopModel::doGoldPlan(eng::Object* object)
{
    eng::Text* body = bodyOf(object);
    if (body == nullptr) return;
    Fields& f = fields_;
    // Flag and price are read before the old rows are dropped, so a body cut here leaves the
    // earlier list in place.
    if (!RecordFields::flag(*body, f.isGoldPlanBuy) || !RecordFields::i32(*body, f.goldPlanPrice)) {
        eng::log("ShopModel level fund: body ends before the rows; nothing posted");
        return;
    }
    // The same list object is emptied and refilled. The reader's result is discarded, so the post
    // goes out even when the rows end early.
    f.goldPlanList->clear();
    (void)readRecordList<GoldPlan>(*body, "ShopModel level fund", *f.goldPlanList);
    eng::Notifications::shared().post(kPostGoldPlans);
}

void ShopModel::doGoldBig(eng::Object* object)
{
    eng::Text* body = bodyOf(object);
    if (body == nullptr) return;
    Fields& f = fields_;
    if (!RecordFields::i32(*body, f.goldBigTime) || !RecordFields::i32(*body, f.goldBigCurMoney) ||
        !RecordFields::i32(*body, f.goldBigCnt)) {
        eng::log("ShopModel gold big offer: body ends before the steps; nothing posted");
        return;
    }
    eng::List& steps = *f.goldBigList;
    steps.clear();
    (void)readList(*body, "ShopModel gold big offer", [&steps](eng::Text& b) {
        GoldPlan* step = GoldPlan::create();
        // The push comes after the read, so a step cut in the middle never enters the list.
        if (!step->initWithData2(&b)) return false;
        steps.push(step);
        return true;
    });
    eng::Notifications::shared().post(kPostGoldBigOffer);
}

void ShopModel::doQxDoubleGold(eng::Object* object)
{
    eng::Text* body = bodyOf(object);
    if (body == nullptr) return;
    Fields& f = fields_;
    if (!RecordFields::flag(*body, f.isQxDoubleGold)) {
        eng::log("ShopModel double gold: empty body; nothing posted");
        return;
    }
    eng::List& values = *f.qxDoubleGoldList;
    values.clear();
    // Reset up front because a cut list skips the read of the end time below; the previous offer's
    // time would otherwise stay beside the new values.
    f.qxDoubleGoldTime = 0;
    // The end time follows the list in the body, so it can be read only when the list was whole.
    // Values pushed before a cut stay.
    const bool whole = readList(*body, "ShopModel double gold", [&values](eng::Text& b) {
        int value = 0;
        if (!ParseUtil::readInt(b, value)) return false;
        values.push(eng::Int::create(value));
        return true;
    });
    // A push without its end time leaves the offer without one.
    if (whole && !RecordFields::i32(*body, f.qxDoubleGoldTime)) f.qxDoubleGoldTime = 0;
    eng::Notifications::shared().post(kPostDoubleGold);
}

// Marks the first plan of that level as claimed and takes it out of the list; false means that no
// plan matched, as with an empty list.
bool ShopModel::claimGoldPlan(int level)
{
    eng::List& plans = *fields_.goldPlanList;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        auto* plan = dynamic_cast<GoldPlan*>(plans.at(i));
        if (plan == nullptr || plan->getLevel() != level) continue;
        plan->setIsGot(true);
        // Removal shifts the later entries, so the loop ends here. The mark is set first because
        // the list may hold the last reference to the plan.
        plans.removeAt(i);
        return true;
    }
    return false;
}
