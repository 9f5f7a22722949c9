#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "models/Card.h"

/// One granted item from the server. Reference-counted; the reward lists own it.
class Reward : public eng::Object {
public:
    static Reward* create() { return eng::make<Reward>(); }
    bool init() { return true; }
    /// Reads `u8 rewardType | i32 itemId | i32 count | u8 ext | [Card record]`
    /// from the front of the body; an equipment-experience reward (type 5)
    /// then spreads its count over the current team's equipment, once per
    /// body. Fields the body is too short for keep their values; false when
    /// the body ends inside the record (and then no experience is spread).
    [[nodiscard]] bool initWithData(eng::Text* body);
    /// The same record read for a preview of what an action would grant:
    /// nothing is granted yet, so no experience is spread.
    [[nodiscard]] bool initWithPreviewData(eng::Text* body);
    /// Gives every piece the current card group carries an equal share of
    /// `exp` and sets its level from the equipment level table.
    void addEquipExp(int exp);

    virtual int getRewardType() const { return rewardType_; }
    virtual void setRewardType(int value) { rewardType_ = value; }
    virtual int getItemId() const { return itemId_; }
    virtual void setItemId(int value) { itemId_ = value; }
    virtual int getCount() const { return count_; }
    virtual void setCount(int value) { count_ = value; }
    virtual bool getIsExt() const { return isExt_; }
    virtual void setIsExt(bool value) { isExt_ = value; }
    virtual Card* getExtCard() const { return extCard_.get(); }
    virtual void setExtCard(Card* value) { extCard_ = value; }

private:
    /// Reads the record's fields; false when the body ends inside it.
    bool readFields(eng::Text* body);

    int rewardType_ = 0;
    int itemId_ = 0;
    int count_ = 0;
    bool isExt_ = false;
    eng::Ref<Card> extCard_;
};
