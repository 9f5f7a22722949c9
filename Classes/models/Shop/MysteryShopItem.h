#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// One goods row of the mystery, friend-point and tournament shops.
/// Reference-counted; the shop model's lists own it.
class MysteryShopItem : public eng::Object {
public:
    /// getCnt() of goods without a purchase limit.
    static constexpr int kNoLimit = -1;

    static MysteryShopItem* create() { return eng::make<MysteryShopItem>(); }
    bool init() { return true; }
    /// `i32 id | str name | str desc | i32 price | u8 coin | i32 score | str
    /// picRes | u8 type | i32 cnt`; a short body leaves the rest as it was
    /// and gives false.
    [[nodiscard]] bool initWithData(eng::Text* body);

    virtual int getId() const { return id_; }
    virtual void setId(int value) { id_ = value; }
    virtual eng::Text* getName() const { return name_.get(); }
    virtual void setName(eng::Text* value) { name_ = value; }
    virtual eng::Text* getDesc() const { return desc_.get(); }
    virtual void setDesc(eng::Text* value) { desc_ = value; }
    virtual int getPrice() const { return price_; }
    virtual void setPrice(int value) { price_ = value; }
    /// The currency: 1 silver, 2 gold, 3 piece, 4 super piece, 5 friend point, 6 and 7 others.
    virtual int getCoin() const { return coin_; }
    virtual void setCoin(int value) { coin_ = value; }
    /// The mystery score a purchase gives.
    virtual int getScore() const { return score_; }
    virtual void setScore(int value) { score_ = value; }
    /// The icon's sprite name without ".png".
    virtual eng::Text* getPicRes() const { return picRes_.get(); }
    virtual void setPicRes(eng::Text* value) { picRes_ = value; }
    /// What a purchase grants: 1 items, 2 a card.
    virtual int getType() const { return type_; }
    virtual void setType(int value) { type_ = value; }
    /// Purchases left; kNoLimit when unlimited.
    virtual int getCnt() const { return cnt_; }
    virtual void setCnt(int value) { cnt_ = value; }

private:
    int id_ = 0;
    eng::Ref<eng::Text> name_;
    eng::Ref<eng::Text> desc_;
    int price_ = 0;
    int coin_ = 0;
    int score_ = 0;
    eng::Ref<eng::Text> picRes_;
    int type_ = 0;
    int cnt_ = 0;
};
