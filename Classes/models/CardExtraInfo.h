#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// A bonus attached to one owned card (answer 180). Reference-counted; the
/// role's extra-info list owns it.
class CardExtraInfo : public eng::Object {
public:
    static CardExtraInfo* create() { return eng::make<CardExtraInfo>(); }
    bool init()
    {
        cardId_ = eng::Text::create();
        return true;
    }
    /// `str cardId | i32 fmTime | i32 attAdd | i32 hpAdd` (attack before HP
    /// on the wire); a short body leaves the rest as it was and gives false.
    [[nodiscard]] bool initWithData(eng::Text* body);

    /// The player card id the bonus belongs to.
    virtual eng::Text* getCardId() const { return cardId_.get(); }
    virtual void setCardId(eng::Text* value) { cardId_ = value; }
    virtual int getFmTime() const { return fmTime_; }
    virtual void setFmTime(int value) { fmTime_ = value; }
    virtual int getHpAdd() const { return hpAdd_; }
    virtual void setHpAdd(int value) { hpAdd_ = value; }
    virtual int getAttAdd() const { return attAdd_; }
    virtual void setAttAdd(int value) { attAdd_ = value; }

private:
    eng::Ref<eng::Text> cardId_;
    int fmTime_ = 0;
    int hpAdd_ = 0;
    int attAdd_ = 0;
};
