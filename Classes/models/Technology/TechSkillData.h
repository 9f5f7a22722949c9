#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace eng {
class Map;
}

/// A skill a technology group unlocks, a row of "techSkillData.plist". Reference-counted; the config tables own it.
class TechSkillData : public eng::Object {
public:
    static TechSkillData* create() { return eng::make<TechSkillData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);
    /// The table key, a new string the caller owns (no autorelease).
    std::string getKeyThreadSafe() const;
    /// The table key as a short-lived text.
    eng::Text* getKey() const;

    virtual int getBigTypeId() const { return bigTypeId_; }
    virtual void setBigTypeId(int value) { bigTypeId_ = value; }
    virtual int getTechKind() const { return techKind_; }
    virtual void setTechKind(int value) { techKind_ = value; }
    virtual int getSkillId() const { return skillId_; }
    virtual void setSkillId(int value) { skillId_ = value; }
    virtual eng::Text* getCardIds() const { return cardIds_.get(); }
    virtual void setCardIds(eng::Text* value) { cardIds_ = value; }
    virtual int getOpenLev() const { return openLev_; }
    virtual void setOpenLev(int value) { openLev_ = value; }

private:
    int bigTypeId_ = 0;
    int techKind_ = 0;
    int skillId_ = 0;
    eng::Ref<eng::Text> cardIds_;
    int openLev_ = 0;
};
