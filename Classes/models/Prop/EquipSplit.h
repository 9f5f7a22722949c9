#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// The fragments of one equipment kind the player owns (a record of the
/// fragment list answer). Reference-counted; the equipment model's list and
/// the fragment screens share it.
class EquipSplit : public eng::Object {
public:
    static EquipSplit* create() { return eng::make<EquipSplit>(); }
    bool init() { return true; }
    /// Reads `str roleEquipSplitId | i32 id | str name | str desc | i32
    /// count | i32 needCount` from the front of the body; a short body keeps
    /// the fields read whole before the cut and gives false.
    [[nodiscard]] bool initWithData(eng::Text* body);

    /// The server's id of this stack of fragments.
    virtual eng::Text* getRoleEquipSplitId() const { return roleEquipSplitId_.get(); }
    virtual void setRoleEquipSplitId(eng::Text* value) { roleEquipSplitId_ = value; }
    /// The equipment id the fragments make (its icon and config row).
    virtual int getId() const { return id_; }
    virtual void setId(int value) { id_ = value; }
    virtual eng::Text* getName() const { return name_.get(); }
    virtual void setName(eng::Text* value) { name_ = value; }
    virtual eng::Text* getDesc() const { return desc_.get(); }
    virtual void setDesc(eng::Text* value) { desc_ = value; }
    /// Fragments owned.
    virtual int getCount() const { return count_; }
    virtual void setCount(int value) { count_ = value; }
    /// Fragments one exchange consumes.
    virtual int getNeedCount() const { return needCount_; }
    virtual void setNeedCount(int value) { needCount_ = value; }

private:
    eng::Ref<eng::Text> roleEquipSplitId_;
    int id_ = 0;
    eng::Ref<eng::Text> name_;
    eng::Ref<eng::Text> desc_;
    int count_ = 0;
    int needCount_ = 0;
};
