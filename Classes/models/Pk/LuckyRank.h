#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// A lucky rank of the PK ranking (answer 430) or a winner of one (answer
/// 432): the player, the rank and its prize. Reference-counted; main thread.
class LuckyRank : public eng::Object {
public:
    static LuckyRank* create() { return eng::make<LuckyRank>(); }
    bool init();
    /// `str id | str name | i32 rank | str glod`. False when the body ends
    /// inside it (the fields before the cut keep their new values).
    [[nodiscard]] bool initWithData(eng::Text* body);

    /// The winner's name; the server's choice for a rank not yet won.
    virtual eng::Text* getName() const { return name_.get(); }
    virtual void setName(eng::Text* value) { name_ = value; }
    virtual eng::Text* getId() const { return id_.get(); }
    virtual void setId(eng::Text* value) { id_ = value; }
    /// The prize, as display text.
    virtual eng::Text* getGlod() const { return glod_.get(); }
    virtual void setGlod(eng::Text* value) { glod_ = value; }
    /// The lucky rank, 1 being the first.
    virtual int getRank() const { return rank_; }
    virtual void setRank(int value) { rank_ = value; }

private:
    eng::Ref<eng::Text> name_;
    eng::Ref<eng::Text> id_;
    eng::Ref<eng::Text> glod_;
    int rank_ = 0;
};
