#include "models/Card.h"

#include <algorithm>
#include <string>
#include <vector>

#include "models/CardSkillData.h"
#include "models/ConfigDataModel.h"
#include "models/Prop/Equip.h"
#include "util/ParseUtil.h"

bool Card::init()
{
    playerCardId_ = eng::Text::create();
    skillList_ = eng::List::create();
    equipList_ = eng::List::create();
    return true;
}

bool Card::initWithData(eng::Text* body)
{
    if (body == nullptr) {
        return true;
    }
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    std::string playerCardId;
    if (ParseUtil::readString(*body, playerCardId)) {
        playerCardId_ = eng::Text::create(playerCardId);
    }
    ParseUtil::readInt(*body, cardId_);
    ParseUtil::readInt(*body, level_);
    ParseUtil::readInt(*body, curExp_);
    ParseUtil::readInt(*body, attack_);
    ParseUtil::readInt(*body, hp_);
    ParseUtil::readInt(*body, createTime_);
    unsigned char flag = isLock_ ? 1 : 0;
    if (ParseUtil::readByte(*body, flag)) {
        isLock_ = flag != 0;
    }

    short skills = 0;
    ParseUtil::readShort(*body, skills);
    for (short i = 0; i < skills; ++i) {
        int openLev = 0;
        int skillId = 0;
        ParseUtil::readInt(*body, openLev);
        ParseUtil::readInt(*body, skillId);
        CardSkillData* skill = CardSkillData::create();
        skill->setSkillData(config->getSkillData(skillId));
        skill->setOpenLev(openLev);
        skill->setCardId(cardId_);
        skill->setSkillId(skillId);
        skillList_->push(skill);
    }
    short equips = 0;
    ParseUtil::readShort(*body, equips);
    for (short i = 0; i < equips; ++i) {
        Equip* equip = Equip::create();
        equip->initWithData(body);
        equipList_->push(equip);
    }
    unsigned char evolve = static_cast<unsigned char>(evolveStatus_);
    if (ParseUtil::readByte(*body, evolve)) {
        evolveStatus_ = evolve;
    }
    cardData_ = config->getCardData(cardId_);

    std::vector<eng::Object*> sorted(skillList_->begin(), skillList_->end());
    std::stable_sort(sorted.begin(), sorted.end(), [](eng::Object* a, eng::Object* b) {
        return static_cast<CardSkillData*>(a)->getOpenLev() < static_cast<CardSkillData*>(b)->getOpenLev();
    });
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        skillList_->replace(i, sorted[i]);
    }
    return true;
}
