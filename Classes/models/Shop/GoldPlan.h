#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// One row of the level fund (answer 73) or one step of the gold big offer
/// (answer 71). Reference-counted; the shop model's fund and step lists own
/// it.
class GoldPlan : public eng::Object {
public:
    static GoldPlan* create() { return eng::make<GoldPlan>(); }
    bool init() { return true; }
    /// A fund row: `i32 level | str desc | i32 price | u8 got`; a short body
    /// leaves the rest as it was and gives false.
    [[nodiscard]] bool initWithData(eng::Text* body);
    /// A gold big step: `i32 price | i32 maxPrice`; false on a short body.
    [[nodiscard]] bool initWithData2(eng::Text* body);

    /// The fund row's text; none on a gold big step.
    virtual eng::Text* getDesc() const { return desc_.get(); }
    virtual void setDesc(eng::Text* value) { desc_ = value; }
    /// The player level at which a fund row pays.
    virtual int getLevel() const { return level_; }
    virtual void setLevel(int value) { level_ = value; }
    /// The gold a fund row pays, or a step's first number.
    virtual int getPrice() const { return price_; }
    virtual void setPrice(int value) { price_ = value; }
    /// A step's second number.
    virtual int getMaxPrice() const { return maxPrice_; }
    virtual void setMaxPrice(int value) { maxPrice_ = value; }
    /// Whether the fund row was claimed.
    virtual bool getIsGot() const { return isGot_; }
    virtual void setIsGot(bool value) { isGot_ = value; }

private:
    eng::Ref<eng::Text> desc_;
    int level_ = 0;
    int price_ = 0;
    int maxPrice_ = 0;
    bool isGot_ = false;
};
