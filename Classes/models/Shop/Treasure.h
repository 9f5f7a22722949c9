#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// A reward box the role holds (treasure list answer). Reference-counted;
/// the shop model's treasure list owns it.
class Treasure : public eng::Object {
public:
    static constexpr int kTypeCardBox = 2;

    static Treasure* create() { return eng::make<Treasure>(); }
    bool init() { return true; }
    /// `str roleRewardBoxId | str name | str desc | i32 icon | i32 cnt | str
    /// info | u8 type`; a short body leaves the rest as it was and gives false.
    [[nodiscard]] bool initWithData(eng::Text* body);

    virtual eng::Text* getRoleRewardBoxId() const { return roleRewardBoxId_.get(); }
    virtual void setRoleRewardBoxId(eng::Text* value) { roleRewardBoxId_ = value; }
    virtual eng::Text* getName() const { return name_.get(); }
    virtual void setName(eng::Text* value) { name_ = value; }
    virtual eng::Text* getDesc() const { return desc_.get(); }
    virtual void setDesc(eng::Text* value) { desc_ = value; }
    /// The icon number.
    virtual int getIcon() const { return icon_; }
    virtual void setIcon(int value) { icon_ = value; }
    /// How many of this box the role holds.
    virtual int getCnt() const { return cnt_; }
    virtual void setCnt(int value) { cnt_ = value; }
    virtual eng::Text* getInfo() const { return info_.get(); }
    virtual void setInfo(eng::Text* value) { info_ = value; }
    /// kTypeCardBox for a card box.
    virtual int getType() const { return type_; }
    virtual void setType(int value) { type_ = value; }

private:
    eng::Ref<eng::Text> roleRewardBoxId_;
    eng::Ref<eng::Text> name_;
    eng::Ref<eng::Text> desc_;
    int icon_ = 0;
    int cnt_ = 0;
    eng::Ref<eng::Text> info_;
    int type_ = 0;
};
