#pragma once
#include "engine/core/Object.h"

namespace eng {
class Map;
}

/// A skill an equipment kind opens at a star, a row of "equipSkillData.plist". Reference-counted; the config tables own
/// it.
class EquipSkillData : public eng::Object {
public:
    static EquipSkillData* create() { return eng::make<EquipSkillData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getEquipSkillId() const { return equipSkillId_; }
    virtual void setEquipSkillId(int value) { equipSkillId_ = value; }
    virtual int getSkillId() const { return skillId_; }
    virtual void setSkillId(int value) { skillId_ = value; }
    virtual int getOpenStar() const { return openStar_; }
    virtual void setOpenStar(int value) { openStar_ = value; }
    virtual int getOpenLev() const { return openLev_; }
    virtual void setOpenLev(int value) { openLev_ = value; }

private:
    int equipSkillId_ = 0;
    int skillId_ = 0;
    int openStar_ = 0;
    int openLev_ = 0;
};
