#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// One technology (face combo) effect of a turn and the cards it changed.
/// Reference-counted; its turn holds it.
class BattleTech : public eng::Object {
public:
    static BattleTech* create() { return eng::make<BattleTech>(); }
    bool init();
    /// `i32 techTypeId | i16 n | n × card in action` (cards not in the
    /// battle are read and dropped). False when the body ends inside it.
    [[nodiscard]] bool initWithData(eng::Text* body);

    /// 0: no technology banner.
    virtual int getTechTypeId() const { return techTypeId_; }
    virtual void setTechTypeId(int value) { techTypeId_ = value; }
    /// +1 own side, -1 the opponent; set by the playback.
    virtual int getSide() const { return side_; }
    virtual void setSide(int value) { side_ = value; }
    /// BattleCard records.
    virtual eng::List* getAffectCardList() const { return affectCardList_.get(); }
    virtual void setAffectCardList(eng::List* value) { affectCardList_ = value; }

private:
    int techTypeId_ = 0;
    int side_ = 0;
    eng::Ref<eng::List> affectCardList_;
};
