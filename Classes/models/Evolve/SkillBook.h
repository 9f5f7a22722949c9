#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// One stack of a skill book the player owns (a record of the skill-book
/// list answer). Reference-counted; the growth selection's book list owns it.
class SkillBook : public eng::Object {
public:
    static SkillBook* create() { return eng::make<SkillBook>(); }
    bool init() { return true; }
    /// `str roleCardSplitId | i32 id | str name | str desc | i32 cnt` from
    /// the front of `body`; a short body keeps the fields read whole before
    /// the cut and gives false.
    [[nodiscard]] bool initWithData(eng::Text* body);

    /// The server's id of the stack (learn and replace requests send it).
    virtual eng::Text* getRoleCardSplitId() const { return roleCardSplitId_.get(); }
    virtual void setRoleCardSplitId(eng::Text* value) { roleCardSplitId_ = value; }
    virtual eng::Text* getName() const { return name_.get(); }
    virtual void setName(eng::Text* value) { name_ = value; }
    virtual eng::Text* getDesc() const { return desc_.get(); }
    virtual void setDesc(eng::Text* value) { desc_ = value; }
    /// The book id (a skill-book row's bookId); 1 to 3 are the general books.
    virtual int getId() const { return id_; }
    virtual void setId(int value) { id_ = value; }
    /// Copies held.
    virtual int getCnt() const { return cnt_; }
    virtual void setCnt(int value) { cnt_ = value; }

private:
    eng::Ref<eng::Text> roleCardSplitId_;
    eng::Ref<eng::Text> name_;
    eng::Ref<eng::Text> desc_;
    int id_ = 0;
    int cnt_ = 0;
};
