/*
 * Fills a card from server bodies and runs its state through a battle. The readers set the card's
 * own values and its config row; resetBattleData() copies those into the current values that a
 * fight changes. chooseMe(), unchooseMe(), playMe() and die() then move status_, and getCardVO()
 * picks the widget from it. updateBuff() asks getCardVO() for its target, so the status and
 * widgets must be up to date before buffs change. The lists that the readers push into are created
 * by init(), which has to run first.
 */
#include "models/Card.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Int.h"
#include "engine/core/Log.h"
#include "engine/core/Owned.h"
#include "models/CardSkillData.h"
#include "models/ConfigDataModel.h"
#include "models/DeputyModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Prop/Equip.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"

int Card::levelCap(int evolveStatus)
{
    switch (evolveStatus) {
        case 1:
            return 15;
        case 2:
            return 20;
        case 3:
            return 25;
        // A fresh card has evolve status 0, so it lands here too.
        default:
            return 10;
    }
}

bool Card::init()
{
    // Outside the autorelease pool: a card list answer makes thousands.
    playerCardId_ = eng::makeOwned<eng::Text>(std::string());
    cardName_ = eng::makeOwned<eng::Text>(std::string());
    skillList_ = eng::makeOwned<eng::List>();
    equipList_ = eng::makeOwned<eng::List>();
    buffList_ = eng::makeOwned<eng::List>();
    deputyCardList_ = eng::makeOwned<eng::List>();
    return true;
}

bool Card::initWithData(eng::Text* body)
{
    // A null body counts as whole: nothing is read, no config row is looked up, and the result is
    // true.
    return body == nullptr || readRecord(*body, true);
}

bool Card::initWithBattleData(eng::Text* body)
{
    return body == nullptr || readRecord(*body, false);
}

// Reads the shared record in wire order. Each step runs only while whole is still true, so the
// first cut stops all later reads, because a later field would otherwise be taken from the wrong
// place. Entries are appended to the skill and equipment lists, which are not emptied here.
bool Card::readRecord(eng::Text& body, bool withCreateTimeAndLock)
{
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    bool whole = RecordFields::text(body, playerCardId_) && RecordFields::i32(body, cardId_) &&
                 RecordFields::i32(body, level_) && RecordFields::i32(body, curExp_) &&
                 RecordFields::i32(body, attack_) && RecordFields::i32(body, hp_);
    if (whole && withCreateTimeAndLock) {
        whole = RecordFields::i32(body, createTime_) && RecordFields::flag(body, isLock_);
    }
    whole = whole && readList(body, "Card skills", [this, config](eng::Text& b) {
                int openLev = 0;
                int skillId = 0;
                if (!RecordFields::i32(b, openLev) || !RecordFields::i32(b, skillId)) return false;
                eng::Ref<CardSkillData> skill = eng::makeOwned<CardSkillData>();
                skill->setSkillData(config->getSkillData(skillId));
                skill->setOpenLev(openLev);
                // cardId_ was read at the front of the record, so it is already known when the
                // skills arrive.
                skill->setCardId(cardId_);
                skill->setSkillId(skillId);
                skillList_->push(skill.get());
                return true;
            });
    whole = whole && readList(body, "Card equipment", [this](eng::Text& b) {
                eng::Ref<Equip> equip = eng::makeOwned<Equip>();
                // An equipment entry that ends early is not added; those read before it stay in
                // the list.
                if (!equip->initWithData(&b)) return false;
                equipList_->push(equip.get());
                return true;
            });
    whole = whole && RecordFields::byte(body, evolveStatus_);
    // The config lookup and the sort below also run for a cut record, with whatever was read by
    // then.
    cardData_ = config->getCardData(cardId_);

    const auto byOpenLev = [](eng::Object* a, eng::Object* b) {
        return static_cast<CardSkillData*>(a)->getOpenLev() < static_cast<CardSkillData*>(b)->getOpenLev();
    };
    if (std::is_sorted(skillList_->begin(), skillList_->end(), byOpenLev)) return whole;
    // Held while they are put back: replacing an entry releases it, and a
    // skill the list alone holds would go before it reached its new place.
    std::vector<eng::Ref<eng::Object>> sorted(skillList_->begin(), skillList_->end());
    // Stable, so skills with equal opening levels keep their order from the body: levels 5, 1, 5
    // become 1, 5, 5 with the first 5 still ahead of the second.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const eng::Ref<eng::Object>& a, const eng::Ref<eng::Object>& b) { return byOpenLev(a, b); });
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        skillList_->replace(i, sorted[i].get());
    }
    return whole;
}

// Attack and hit points are not set here and keep their values.
bool Card::init4MusouCard(int cardId, int level)
{
    cardId_ = cardId;
    level_ = level;
    cardData_ = ConfigDataModel::shareConfigDataModel()->getCardData(cardId_);
    return true;
}

// The enemy's attack and hit points go into the defence-mode fields, not into attack_ and hp_. The
// evolve status is an i32 here but a single byte in the full card record.
bool Card::initNanbanShowEnemyCard(eng::Text* body)
{
    if (body != nullptr) {
        RecordFields::i32(*body, cardId_);
        RecordFields::i32(*body, level_);
        RecordFields::i32(*body, nanbanAttackNum_);
        RecordFields::i32(*body, nanbanHp_);
        RecordFields::i32(*body, evolveStatus_);
    }
    cardData_ = ConfigDataModel::shareConfigDataModel()->getCardData(cardId_);
    eng::log("the card id = %d, the level = %d, the nanbanAttackNum = %d, the nanbanHp = %d, the evoleveStatus = %d",
             cardId_, level_, nanbanAttackNum_, nanbanHp_, evolveStatus_);
    return true;
}

void Card::initDeputyData(eng::Text* body)
{
    // The old deputies go first, so a repeated answer replaces the list instead of adding to it.
    resetDeputy();
    const int count = body != nullptr ? RecordFields::count(*body) : 0;
    // This is the count as sent, which can exceed the list: with two ids of which the role holds
    // one, deputyNum_ is 2 and the list has one card.
    deputyNum_ = count;
    if (count == 1 || count == 2) {
        Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
        eng::Map* deputyToMain = DeputyModel::sharedDeputyModel()->getDeputyCardToCardList();
        for (int i = 0; i < count; ++i) {
            std::string id;
            // A cut body ends the loop, while an id the role does not hold is skipped and the next
            // one is still read.
            if (!ParseUtil::readString(*body, id)) break;
            Card* deputy = role != nullptr ? role->getCardDict()->get<Card>(id) : nullptr;
            if (deputy == nullptr) continue;
            deputyCardList_->push(deputy);
            deputyToMain->set(id, this);
        }
    }
    eng::log("this deputy count is %d", count);
}

void Card::resetDeputy()
{
    deputyNum_ = 0;
    deputyCardList_->clear();
}

// Works on copies, so hp_ and attack_ survive the fight unchanged and the next battle can start
// from them. Call it after the record is read, since it takes its values from there.
void Card::resetBattleData()
{
    curHp_ = hp_;
    curAttack_ = attack_;
    // A card without a config row has no cooldown to start from.
    CardData* data = cardData_.get();
    curCdTurn_ = data != nullptr ? data->getCdTurn() : 0;
    status_ = kInHand;
    buffList_->clear();
}

// Seeds the defence-mode values from the card's own, leaving the ordinary battle values alone.
void Card::initNanbanData()
{
    nanbanHp_ = hp_;
    nanbanAttackNum_ = attack_;
}

void Card::resetNanbanData()
{
    nanbanHp_ = 0;
    nanbanAttackNum_ = 0;
}

void Card::setHandCard(CardWidget* value)
{
    handCard_ = value;
}
void Card::setTableCard(CardWidget* value)
{
    tableCard_ = value;
}
void Card::setDeadCard(CardWidget* value)
{
    deadCard_ = value;
}
void Card::setTableCardNext(CardWidget* value)
{
    tableCardNext_ = value;
}

void Card::chooseMe()
{
    status_ = kChosen;
    // The widget reference is weak and may be empty; the status changes either way.
    if (CardWidget* hand = handCard_.get()) hand->setIsChoose(true);
}

void Card::unchooseMe()
{
    status_ = kInHand;
    tableCard_ = nullptr;
    if (CardWidget* hand = handCard_.get()) hand->setIsChoose(false);
}

void Card::playMe()
{
    curCdTurn_ = 0;
    status_ = kOnTable;
    // From now on getCardVO() looks at the table widgets, which the caller sets separately.
    handCard_ = nullptr;
}

void Card::die()
{
    status_ = kDead;
    tableCard_ = nullptr;
}

void Card::nextTurn()
{
    // A count that has reached 0 stays there and plays nothing more: from 2, the calls show 1,
    // then 0, then nothing.
    if (curCdTurn_ <= 0) return;
    --curCdTurn_;
    if (side_ == 1 && cardType_ == kOwnCard) {
        if (CardWidget* hand = handCard_.get()) hand->playCdAction(curCdTurn_);
    }
}

// Chosen cards are still in the hand, so they share the last return with kInHand. The result is
// null when no widget is set for the current status.
CardWidget* Card::getCardVO() const
{
    if (status_ == kDead) return deadCard_.get();
    if (status_ == kOnTable) return tableCardNext_ ? tableCardNext_.get() : tableCard_.get();
    return handCard_.get();
}

namespace {
// Compares the numbers, not the objects, since equal ids may sit in different eng::Int objects.
// Entries of other types are passed over.
bool holdsId(const eng::List* ids, long long id)
{
    for (eng::Object* entry : *ids) {
        auto* value = dynamic_cast<eng::Int*>(entry);
        if (value != nullptr && value->value() == id) return true;
    }
    return false;
}

/// The ids of `from` that `in` lacks, in the order of `from`.
eng::List* missingFrom(const eng::List* from, const eng::List* in)
{
    eng::List* out = eng::List::create();
    for (eng::Object* entry : *from) {
        auto* value = dynamic_cast<eng::Int*>(entry);
        if (value != nullptr && !holdsId(in, value->value())) out->push(value);
    }
    return out;
}
}  // namespace

// Works out the difference in both directions: with buffs 1 and 2 on the card and new ids 2 and 3,
// it shows 3, hides 1 and leaves 2 untouched. A null list counts as empty and so drops every buff.
eng::List* Card::updateBuff(eng::List* newIds)
{
    eng::List* actions = eng::List::create();
    eng::Ref<eng::List> fresh = newIds != nullptr ? newIds : eng::List::create();
    // Both differences have to be taken before buffList_ is replaced below, or there would be
    // nothing left to compare with.
    eng::Ref<eng::List> added = missingFrom(fresh.get(), buffList_.get());
    eng::Ref<eng::List> removed = missingFrom(buffList_.get(), fresh.get());
    CardWidget* widget = getCardVO();
    // Without a widget no action is made, but the new ids are still stored.
    if (widget != nullptr && !added->empty()) {
        if (eng::Action* show = widget->showBuffEffect(added.get())) actions->push(show);
    }
    if (widget != nullptr && !removed->empty()) {
        if (eng::Action* hide = widget->hideBuffEffect(removed.get())) actions->push(hide);
    }
    // The card keeps its own list, because resetBattleData() clears buffList_ in place and would
    // otherwise empty the caller's.
    eng::List* copy = eng::List::create();
    for (eng::Object* entry : *fresh) copy->push(entry);
    buffList_ = copy;
    return actions;
}
