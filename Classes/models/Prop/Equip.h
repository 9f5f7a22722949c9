#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "models/Prop/EquipData.h"

/// One piece of equipment the player owns. Reference-counted; owned by the
/// lists that hold it (a card's equipment list, the equipment model).
class Equip : public eng::Object {
public:
    static Equip* create() { return eng::make<Equip>(); }
    bool init() { return true; }
    /// Reads `str roleEquipId | i32 equipId | i32 star | i32 level | i32 exp
    /// | u8 isLock` from the front of the body, then looks up its config row.
    /// Fields the body is too short for keep their values; false when the
    /// body ends inside the record (or there is no body).
    [[nodiscard]] bool initWithData(eng::Text* body);

    virtual int getEquipId() const { return equipId_; }
    virtual void setEquipId(int value) { equipId_ = value; }
    virtual eng::Text* getRoleEquipId() const { return roleEquipId_.get(); }
    virtual void setRoleEquipId(eng::Text* value) { roleEquipId_ = value; }
    virtual int getStar() const { return star_; }
    virtual void setStar(int value) { star_ = value; }
    virtual int getLevel() const { return level_; }
    virtual void setLevel(int value) { level_ = value; }
    virtual int getExp() const { return exp_; }
    virtual void setExp(int value) { exp_ = value; }
    virtual int getAttack() const { return attack_; }
    virtual void setAttack(int value) { attack_ = value; }
    virtual int getHp() const { return hp_; }
    virtual void setHp(int value) { hp_ = value; }
    virtual int getCreateTime() const { return createTime_; }
    virtual void setCreateTime(int value) { createTime_ = value; }
    virtual eng::Text* getOnCardId() const { return onCardId_.get(); }
    virtual void setOnCardId(eng::Text* value) { onCardId_ = value; }
    virtual bool getIsLock() const { return isLock_; }
    virtual void setIsLock(bool value) { isLock_ = value; }
    virtual EquipData* getEquipData() const { return equipData_.get(); }
    virtual void setEquipData(EquipData* value) { equipData_ = value; }

private:
    int equipId_ = 0;
    eng::Ref<eng::Text> roleEquipId_;
    int star_ = 0;
    int level_ = 0;
    int exp_ = 0;
    int attack_ = 0;
    int hp_ = 0;
    int createTime_ = 0;
    eng::Ref<eng::Text> onCardId_;
    bool isLock_ = false;
    eng::Ref<EquipData> equipData_;
};
