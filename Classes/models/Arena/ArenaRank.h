#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// One row of the arena's charts (answers 910 and 909). Reference-counted;
/// main thread only.
class ArenaRank : public eng::Object {
public:
    static ArenaRank* create() { return eng::make<ArenaRank>(); }
    bool init();
    /// `str roleId | str roleName | i32 level | i32 rolePic | i32 rank | i32
    /// score`. False when the body ends inside it.
    [[nodiscard]] bool initWithData(eng::Text* body);

    virtual eng::Text* getRoleId() const { return roleId_.get(); }
    virtual void setRoleId(eng::Text* value) { roleId_ = value; }
    virtual eng::Text* getRoleName() const { return roleName_.get(); }
    virtual void setRoleName(eng::Text* value) { roleName_ = value; }
    virtual int getLevel() const { return level_; }
    virtual void setLevel(int value) { level_ = value; }
    /// The player's picture number.
    virtual int getRolePic() const { return rolePic_; }
    virtual void setRolePic(int value) { rolePic_ = value; }
    virtual int getRank() const { return rank_; }
    virtual void setRank(int value) { rank_ = value; }
    virtual int getScore() const { return score_; }
    virtual void setScore(int value) { score_ = value; }

private:
    eng::Ref<eng::Text> roleId_;
    eng::Ref<eng::Text> roleName_;
    int level_ = 0;
    int rolePic_ = 0;
    int rank_ = 0;
    int score_ = 0;
};
