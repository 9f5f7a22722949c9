#pragma once
#include "engine/core/Object.h"
#include "models/CardData.h"
#include "models/Evolve/SkillData.h"

namespace eng {
class Map;
}

/// A skill of a card kind, a row of "cardSkillData.plist", also built by the
/// card record for an owned card's skills. Reference-counted; the card's skill
/// list owns it. The card row is held weakly: the card row owns this link
/// through its skill list, and a strong reference back would keep both alive
/// for ever once the tables are reset.
class CardSkillData : public eng::Object {
public:
    static CardSkillData* create() { return eng::make<CardSkillData>(); }
    bool init() { return true; }
    /// Reads the three columns and clears both row links; returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getCardId() const { return cardId_; }
    virtual void setCardId(int value) { cardId_ = value; }
    virtual int getSkillId() const { return skillId_; }
    virtual void setSkillId(int value) { skillId_ = value; }
    virtual int getOpenLev() const { return openLev_; }
    virtual void setOpenLev(int value) { openLev_ = value; }
    virtual CardData* getCardData() const { return cardData_.get(); }
    virtual void setCardData(CardData* value) { cardData_ = value; }
    virtual SkillData* getSkillData() const { return skillData_.get(); }
    virtual void setSkillData(SkillData* value) { skillData_ = value; }

private:
    int cardId_ = 0;
    int skillId_ = 0;
    int openLev_ = 0;
    eng::WeakRef<CardData> cardData_;
    eng::Ref<SkillData> skillData_;
};
