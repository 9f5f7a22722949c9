#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// A card fragment the role holds (fragment list answer). Reference-counted;
/// the shop model's fragment list owns it.
class Fragment : public eng::Object {
public:
    static Fragment* create() { return eng::make<Fragment>(); }
    bool init() { return true; }
    /// `str roleCardSplitId | i32 id | str name | str desc | i32 cnt | i32
    /// needCnt1 | i32 t_Id | i32 t_NeedCnt2`; a short body leaves the rest as
    /// it was and gives false.
    [[nodiscard]] bool initWithData(eng::Text* body);

    virtual eng::Text* getRoleCardSplitId() const { return roleCardSplitId_.get(); }
    virtual void setRoleCardSplitId(eng::Text* value) { roleCardSplitId_ = value; }
    virtual eng::Text* getName() const { return name_.get(); }
    virtual void setName(eng::Text* value) { name_ = value; }
    virtual eng::Text* getDesc() const { return desc_.get(); }
    virtual void setDesc(eng::Text* value) { desc_ = value; }
    virtual int getId() const { return id_; }
    virtual void setId(int value) { id_ = value; }
    virtual int getCnt() const { return cnt_; }
    virtual void setCnt(int value) { cnt_ = value; }
    virtual int getNeedCnt1() const { return needCnt1_; }
    virtual void setNeedCnt1(int value) { needCnt1_ = value; }
    virtual int getT_Id() const { return t_Id_; }
    virtual void setT_Id(int value) { t_Id_ = value; }
    virtual int getT_NeedCnt2() const { return t_NeedCnt2_; }
    virtual void setT_NeedCnt2(int value) { t_NeedCnt2_ = value; }

private:
    eng::Ref<eng::Text> roleCardSplitId_;
    eng::Ref<eng::Text> name_;
    eng::Ref<eng::Text> desc_;
    int id_ = 0;
    int cnt_ = 0;
    int needCnt1_ = 0;
    int t_Id_ = 0;
    int t_NeedCnt2_ = 0;
};
