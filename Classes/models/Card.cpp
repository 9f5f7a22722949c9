#include "models/Card.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "models/CardSkillData.h"
#include "models/ConfigDataModel.h"
#include "models/DeputyModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Prop/Equip.h"
#include "util/RecordFields.h"

bool Card::init()
{
    playerCardId_ = eng::Text::create();
    cardName_ = eng::Text::create();
    skillList_ = eng::List::create();
    equipList_ = eng::List::create();
    buffList_ = eng::List::create();
    deputyCardList_ = eng::List::create();
    return true;
}

bool Card::initWithData(eng::Text* body)
{
    if (body != nullptr) readRecord(*body, true);
    return true;
}

bool Card::initWithBattleData(eng::Text* body)
{
    if (body != nullptr) readRecord(*body, false);
    return true;
}

void Card::readRecord(eng::Text& body, bool withCreateTimeAndLock)
{
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    RecordFields::text(body, playerCardId_);
    RecordFields::i32(body, cardId_);
    RecordFields::i32(body, level_);
    RecordFields::i32(body, curExp_);
    RecordFields::i32(body, attack_);
    RecordFields::i32(body, hp_);
    if (withCreateTimeAndLock) {
        RecordFields::i32(body, createTime_);
        RecordFields::flag(body, isLock_);
    }

    const int skills = RecordFields::count(body);
    // Counts beyond the body's end read no empty entries.
    for (int i = 0; i < skills && !body.empty(); ++i) {
        int openLev = 0;
        int skillId = 0;
        RecordFields::i32(body, openLev);
        RecordFields::i32(body, skillId);
        CardSkillData* skill = CardSkillData::create();
        skill->setSkillData(config->getSkillData(skillId));
        skill->setOpenLev(openLev);
        skill->setCardId(cardId_);
        skill->setSkillId(skillId);
        skillList_->push(skill);
    }
    const int equips = RecordFields::count(body);
    for (int i = 0; i < equips && !body.empty(); ++i) {
        Equip* equip = Equip::create();
        equip->initWithData(&body);
        equipList_->push(equip);
    }
    RecordFields::byte(body, evolveStatus_);
    cardData_ = config->getCardData(cardId_);

    std::vector<eng::Object*> sorted(skillList_->begin(), skillList_->end());
    std::stable_sort(sorted.begin(), sorted.end(), [](eng::Object* a, eng::Object* b) {
        return static_cast<CardSkillData*>(a)->getOpenLev() < static_cast<CardSkillData*>(b)->getOpenLev();
    });
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        skillList_->replace(i, sorted[i]);
    }
}

bool Card::init4MusouCard(int cardId, int level)
{
    cardId_ = cardId;
    level_ = level;
    cardData_ = ConfigDataModel::shareConfigDataModel()->getCardData(cardId_);
    return true;
}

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
    resetDeputy();
    const int count = body != nullptr ? RecordFields::count(*body) : 0;
    deputyNum_ = count;
    if (count == 1 || count == 2) {
        Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
        eng::Map* deputyToMain = DeputyModel::sharedDeputyModel()->getDeputyCardToCardList();
        for (int i = 0; i < count; ++i) {
            std::string id;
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
