#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "models/Nanban/NanbanPropData.h"

/// One Nanban prop as the server describes it: a prop the role owns (with
/// its count) or an offer of the props shop (with its price, limit and
/// picture). Reference-counted; main thread only.
class PropsInfo : public eng::Object {
public:
    static PropsInfo* create() { return eng::make<PropsInfo>(); }
    bool init();
    /// An owned prop `i32 propsId | str name | i32 count`. False when the
    /// body ends inside it.
    [[nodiscard]] bool initOwnedWithData(eng::Text* body);
    /// A shop offer `i32 propsId | str name | i32 type | str image | i32
    /// bought | i32 limit | str description | i32 price`. False when the
    /// body ends inside it.
    [[nodiscard]] bool initOfferWithData(eng::Text* body);
    /// Links the prop's config row when the table has one; without one the
    /// row linked before stays. Returns true.
    bool initPropData();

    virtual int getPropsId() const { return propsId_; }
    virtual void setPropsId(int value) { propsId_ = value; }
    virtual eng::Text* getPropsName() const { return propsName_.get(); }
    virtual void setPropsName(eng::Text* value) { propsName_ = value; }
    /// Offer type; only type 1 is linked to its config row on arrival.
    virtual int getType() const { return type_; }
    virtual void setType(int value) { type_ = value; }
    /// Owned props: how many the role has.
    virtual int getCurrentPropsNum() const { return currentPropsNum_; }
    virtual void setCurrentPropsNum(int value) { currentPropsNum_ = value; }
    /// Offers: how many the role bought so far.
    virtual int getHaveBuyPropsNum() const { return haveBuyPropsNum_; }
    virtual void setHaveBuyPropsNum(int value) { haveBuyPropsNum_ = value; }
    /// Offers: how many the role may buy in all.
    virtual int getLimitNum() const { return limitNum_; }
    virtual void setLimitNum(int value) { limitNum_ = value; }
    virtual eng::Text* getPropsDes() const { return propsDes_.get(); }
    virtual void setPropsDes(eng::Text* value) { propsDes_ = value; }
    /// Offers: the price in Nanban coins.
    virtual int getPrice() const { return price_; }
    virtual void setPrice(int value) { price_ = value; }
    /// Offers: the picture's sprite frame name without ".png".
    virtual eng::Text* getImage() const { return image_.get(); }
    virtual void setImage(eng::Text* value) { image_ = value; }
    /// The config row; null when none was ever found.
    virtual NanbanPropData* getNanbanPropData() const { return nanbanPropData_.get(); }
    virtual void setNanbanPropData(NanbanPropData* value) { nanbanPropData_ = value; }

private:
    int propsId_ = 0;
    eng::Ref<eng::Text> propsName_;
    int type_ = 1;
    int currentPropsNum_ = 0;
    int haveBuyPropsNum_ = 0;
    int limitNum_ = 0;
    eng::Ref<eng::Text> propsDes_;
    int price_ = 0;
    eng::Ref<eng::Text> image_;
    // Held, not borrowed: a config reload must not leave the prop pointing at a freed row.
    eng::Ref<NanbanPropData> nanbanPropData_;
};
