// The Nanban model's answers: each read into the model's fields and group,
// then its notification.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "models/Arena/ListCount.h"
#include "models/Card.h"
#include "models/ModelPosts.h"
#include "models/NanbanModel.h"
#include "models/SceneHooks.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"

namespace {

// Alert keys are handed to the scene hook as they stand; kBoughtAlert and kResetAlert follow a
// result of 1, and kResetRefusedAlert follows any other reset result.
constexpr char kBoughtAlert[] = "alert_nanban_7";
constexpr char kResetAlert[] = "alert_nanban_1";
constexpr char kResetRefusedAlert[] = "alert_nanban_11";
/// An enemy card's five integers.
constexpr std::size_t kEnemyCardBytes = 5 * 4;
/// The group save's answer posts by NanbanModel::getPostCardGroupType.
constexpr int kPostTypeGroup = 1;
constexpr int kPostTypeDefense = 2;
/// The VIP reset rules' tiers; any other tier value is the last one's.
constexpr int kVipTiers = 6;

void showAlert(const char* key)
{
    // Without an installed hook the alert is dropped silently, and the calling handler carries on
    // with its state changes and its notification.
    if (SceneHooks& hooks = SceneHooks::shared(); hooks.showAlert) hooks.showAlert(key);
}

void post(const char* name)
{
    eng::Notifications::shared().post(name, nullptr);
}

/// The body of an answer notification; null (with a log line) otherwise.
eng::Text* answerBody(eng::Object* object, const char* what)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) eng::log("NanbanModel %s: the answer carries no body", what);
    return body;
}

/// Logs a body cut inside its fixed fields, after which nothing is posted.
void logCut(const char* what)
{
    eng::log("NanbanModel %s: body cut; the fields read whole are kept, nothing posted", what);
}

/// The result byte of a grant answer; none (logged) when the body is empty.
std::optional<int> resultByte(eng::Object* object, const char* what)
{
    // A missing body and an empty one both end as nullopt, so callers compare the optional with 1
    // directly: nullopt never equals 1 and takes the refusal path.
    eng::Text* body = answerBody(object, what);
    int result = 0;
    if (body == nullptr) return std::nullopt;
    if (!RecordFields::byte(*body, result)) {
        logCut(what);
        return std::nullopt;
    }
    return result;
}

/// resets × price, clamped to the i32 range.
int totalCost(int resets, int price)
{
    // One factor is widened before the multiplication, otherwise the product would overflow in
    // int. For example 70000 × 40000 gives 2,800,000,000, which is above the limit and comes back
    // as 2,147,483,647.
    const std::int64_t total = static_cast<std::int64_t>(resets) * price;
    if (total > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (total < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(total);
}

}  // namespace

void NanbanModel::doNanbanView(eng::Object* object)
{
    eng::Text* body = answerBody(object, "view");
    if (body == nullptr) return;
    // The operands stand in body order, and the chain stops at the first failed read. Fields
    // behind a cut therefore keep the values of the previous answer, beside new ones in front of
    // it.
    if (!(RecordFields::i32(*body, currentNum_) && RecordFields::i32(*body, currentResetNum_) &&
          RecordFields::i32(*body, remainNum_) && RecordFields::i32(*body, resetCost_) &&
          RecordFields::i32(*body, historyNum_) && RecordFields::i32(*body, lastRoundDefenseRes_))) {
        logCut("view");
        return;
    }
    post(kPostNanbanView);
}

void NanbanModel::doBeginDefense(eng::Object* object)
{
    // Any result value is stored, not just 1, and nothing is posted. An empty body leaves the
    // earlier result in place.
    if (const std::optional<int> result = resultByte(object, "begin defence")) lastRoundDefenseRes_ = *result;
}

void NanbanModel::doEnemyDetail(eng::Object* object)
{
    eng::Text* body = answerBody(object, "enemy detail");
    if (body == nullptr) return;
    // Emptied before the fixed fields are read, so a cut answer leaves no cards of the previous
    // enemy beside the new name or level.
    detailCardList_->clear();
    // peekListCount comes last and only proves that the count has arrived. It leaves the count in
    // the body, where readList still needs it.
    if (!(RecordFields::i32(*body, detailPic_) && RecordFields::text(*body, detailName_) &&
          RecordFields::i32(*body, detailLevel_) && RecordFields::i32(*body, techLevel1_) &&
          RecordFields::i32(*body, techLevel2_) && RecordFields::i32(*body, techLevel3_) &&
          RecordFields::i32(*body, techLevel4_) && peekListCount(*body))) {
        logCut("enemy detail");
        return;
    }
    (void)readList(*body, "NanbanModel enemy cards", [this](eng::Text& b) {
        // The card's reader reports no failure here, so the 20 bytes it needs are checked first. A
        // shorter rest ends the list, and the cards already pushed are still announced.
        if (b.size() < kEnemyCardBytes) return false;
        Card* card = Card::create();
        card->initNanbanShowEnemyCard(&b);
        detailCardList_->push(card);
        return true;
    });
    post(kPostNanbanEnemyDetail);
}

void NanbanModel::doPropBought(eng::Object* object)
{
    if (resultByte(object, "buy") != 1) return;
    showAlert(kBoughtAlert);
    post(kPostNanbanPropBought);
}

void NanbanModel::doPropUsed(eng::Object* object)
{
    if (resultByte(object, "use") == 1) post(kPostNanbanPropUsed);
}

void NanbanModel::doResetAnswer(eng::Object* object)
{
    eng::Text* body = answerBody(object, "reset");
    int result = 0;
    if (body == nullptr) return;
    // The history and remaining numbers are taken over whatever the result says, so a refused
    // reset refreshes them too.
    if (!(RecordFields::i32(*body, result) && RecordFields::i32(*body, historyNum_) &&
          RecordFields::i32(*body, remainNum_))) {
        logCut("reset");
        return;
    }
    // Only an accepted reset returns the run to its start. These values are set locally because
    // the answer does not carry them; the next doNanbanView overwrites currentNum_,
    // currentResetNum_ and lastRoundDefenseRes_ with the server's own.
    if (result == 1) {
        showAlert(kResetAlert);
        currentNum_ = 1;
        lastRoundDefenseRes_ = 0;
        ifHaveSaveCards_ = 0;
        ifShouldResetCardList_ = false;
        postCardGroupType_ = 0;
        ++currentResetNum_;
    } else {
        showAlert(kResetRefusedAlert);
    }
    // Posted for a refusal as well, since the two numbers read above may have changed.
    post(kPostNanbanReset);
}

void NanbanModel::doProps(eng::Object* object)
{
    eng::Text* body = answerBody(object, "owned props");
    if (body == nullptr) return;
    const std::optional<int> announced = peekListCount(*body);
    if (!announced) {
        logCut("owned props");
        return;
    }
    // This is the announced count, not the length of propsList_. With 5 announced rows of which 2
    // have a count of zero, propsNum_ is 5 and the list holds 3.
    propsNum_ = *announced;
    // The chosen prop is borrowed from the list being replaced.
    chooseToUseProp_ = nullptr;
    propsList_->clear();
    (void)readList(*body, "NanbanModel owned props", [this](eng::Text& b) {
        PropsInfo* prop = PropsInfo::create();
        // Returning false ends the whole list, because the start of the next row is unknown once
        // one is cut.
        if (!prop->initOwnedWithData(&b)) return false;
        // A prop with none left is skipped, yet the callback returns true so that the rows after
        // it are still read.
        if (prop->getCurrentPropsNum() > 0) {
            prop->initPropData();
            propsList_->push(prop);
        }
        return true;
    });
    post(kPostNanbanProps);
}

void NanbanModel::doPropsShop(eng::Object* object)
{
    eng::Text* body = answerBody(object, "props shop");
    if (body == nullptr) return;
    // The coin is stored before the count is tested. A body that ends between them updates
    // currentCoin_ but keeps the old offers and posts nothing.
    if (!(RecordFields::i32(*body, currentCoin_) && peekListCount(*body))) {
        logCut("props shop");
        return;
    }
    propsShopList_->clear();
    (void)readList(*body, "NanbanModel props shop", [this](eng::Text& b) {
        PropsInfo* offer = PropsInfo::create();
        if (!offer->initOfferWithData(&b)) return false;
        // Offers of other types are listed too, only without this lookup step.
        if (offer->getType() == 1) offer->initPropData();
        propsShopList_->push(offer);
        return true;
    });
    post(kPostNanbanPropsShop);
}

void NanbanModel::doGroupSaved(eng::Object* object)
{
    if (resultByte(object, "group save") != 1) return;
    markPostNum_ = 0;
    ifHaveSaveCards_ = 1;
    nanbanCardGroup_->initOriginalCard();
    // The kind is copied out because the field has to be back at 0 before the notification goes
    // out, while the choice of notification still depends on it.
    const int type = postCardGroupType_;
    postCardGroupType_ = 0;
    ifShouldResetCardList_ = false;
    // A save started by takeGroup ends with the notification its view was waiting for, for example
    // kind 2 with kPostNanbanDefense. Kind 0, a save not started there, gets
    // kPostNanbanGroupSaved.
    post(type == kPostTypeGroup     ? kPostNanbanGroup
         : type == kPostTypeDefense ? kPostNanbanDefense
                                    : kPostNanbanGroupSaved);
}

void NanbanModel::doDefenseView(eng::Object* object)
{
    eng::Text* body = answerBody(object, "defence view");
    if (body == nullptr) return;
    if (!peekListCount(*body)) {
        logCut("defence view");
        return;
    }
    currentBuffList_->clear();
    // The count was tested above and peeking does not consume it, so the optional holds a value
    // here. It is the announced number, which can exceed the buffs actually read.
    currentBuffNum_ = *peekListCount(*body);
    const bool buffsWhole = readList(*body, "NanbanModel buffs", [this](eng::Text& b) {
        std::string id;
        if (!ParseUtil::readString(b, id)) return false;
        currentBuffList_->push(eng::Text::create(std::move(id)));
        return true;
    });
    if (!buffsWhole) {
        // The fields behind the buffs cannot be found; the buffs read are shown.
        post(kPostNanbanDefense);
        return;
    }
    // These four numbers and the group lie directly behind the buffs, so they can be read only
    // after a whole list. A cut among them posts nothing, unlike a cut inside the buffs.
    if (!(RecordFields::i32(*body, nextRound_) && RecordFields::i32(*body, roleCurrentHp_) &&
          RecordFields::i32(*body, roleInitialHp_) && RecordFields::i32(*body, monsterId_))) {
        logCut("defence view");
        return;
    }
    takeGroup(*body, kPostTypeDefense, kPostNanbanDefense);
}

void NanbanModel::doCardGroup(eng::Object* object)
{
    eng::Text* body = answerBody(object, "group");
    if (body == nullptr) return;
    takeGroup(*body, kPostTypeGroup, kPostNanbanGroup);
}

void NanbanModel::takeGroup(eng::Text& body, int postType, const char* postName)
{
    // Cleared before the reset and the read, so that a true value afterwards stems from this
    // record and not from an earlier one.
    ifShouldResetCardList_ = false;
    nanbanCardGroup_->resetData();
    const NanbanCardGroup::Read read = nanbanCardGroup_->readRecord(&body);
    if (read == NanbanCardGroup::Read::kFieldCut) {
        logCut("group");
        return;
    }
    // A whole record that raised the flag is saved back first. Nothing is posted yet:
    // postCardGroupType_ remembers the waiting view, and doGroupSaved posts for it once the server
    // has accepted the save.
    if (read == NanbanCardGroup::Read::kWhole && ifShouldResetCardList_) {
        postCardGroupType_ = postType;
        postConfigCardGroup();
        return;
    }
    // A cut record is never saved back: it would replace the server's group with the part that arrived.
    ifShouldResetCardList_ = false;
    post(postName);
}

void NanbanModel::doVipRules(eng::Object* object)
{
    eng::Text* body = answerBody(object, "VIP rules");
    if (body == nullptr) return;
    if (!peekListCount(*body)) {
        logCut("VIP rules");
        return;
    }
    // Both tables are indexed by tier minus one and must keep the same order, since one slot
    // number addresses the pair.
    int* const resets[kVipTiers] = {&oneResetNum_,  &twoResetNum_,  &threeResetNum_,
                                    &fourResetNum_, &fiveResetNum_, &sixResetNum_};
    int* const costs[kVipTiers] = {&oneTotalCost_,  &twoTotalCost_,  &threeTotalCost_,
                                   &fourTotalCost_, &fiveTotalCost_, &sixTotalCost_};
    (void)readList(*body, "NanbanModel VIP rules", [&](eng::Text& b) {
        int tier = 0;
        int count = 0;
        int price = 0;
        // All three numbers go into locals first, so a cut row changes no tier. Tiers without a
        // row keep their earlier values.
        if (!(ParseUtil::readInt(b, tier) && ParseUtil::readInt(b, count) && ParseUtil::readInt(b, price))) {
            return false;
        }
        // Tiers 1 to 5 map to slots 0 to 4, and everything else, such as 6, 0 or 9, to slot 5. A
        // row of tier 2, count 3 and price 50 sets twoResetNum_ to 3 and twoTotalCost_ to 150.
        const int slot = tier >= 1 && tier < kVipTiers ? tier - 1 : kVipTiers - 1;
        *resets[slot] = count;
        *costs[slot] = totalCost(count, price);
        return true;
    });
    post(kPostNanbanVipRules);
}
