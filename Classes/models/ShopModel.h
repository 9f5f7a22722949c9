#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// The shop state the session pushes fill: the one-time offer flags, the
/// special offer and the gold plan; and the role's fragments. A process-wide singleton that survives
/// logout (reference-counted, created on first use). Main thread only.
class ShopModel : public eng::Object {
public:
    static ShopModel* sharedShopModel();
    /// Tests only: drops the singleton; the next sharedShopModel() builds a fresh one.
    static void purgeShopModel();
    bool init();
    ~ShopModel() override;

    /// The session's numbers and flags back to 0 and false (at logout).
    void resetVale();
    /// Answer 110, `i16 n | n × fragment`: the role's fragments, the two
    /// generic ones (10001, 10002) kept as counts instead of rows; "got53".
    void doFragmentList(eng::Object* body);

    /// Fragment records of answer 110 without the generic ones.
    virtual eng::List* getFragmentList() const { return fragmentList_.get(); }
    /// Counts of the generic 4-star (10001) and 5-star (10002) fragments.
    virtual int getCnt4() const { return cnt4_; }
    virtual void setCnt4(int value) { cnt4_ = value; }
    virtual int getCnt5() const { return cnt5_; }
    virtual void setCnt5(int value) { cnt5_ = value; }

    /// The shop item of the purchase under way (request 290).
    virtual int getShopItemSeqId() const { return shopItemSeqId_; }
    virtual void setShopItemSeqId(int value) { shopItemSeqId_ = value; }
    virtual bool getHasbuy1() const { return hasbuy1_; }
    virtual void setHasbuy1(bool value) { hasbuy1_ = value; }
    virtual bool getHasbuy2() const { return hasbuy2_; }
    virtual void setHasbuy2(bool value) { hasbuy2_ = value; }
    virtual bool getHasbuy3() const { return hasbuy3_; }
    virtual void setHasbuy3(bool value) { hasbuy3_ = value; }
    virtual bool getHasbuy4() const { return hasbuy4_; }
    virtual void setHasbuy4(bool value) { hasbuy4_ = value; }
    virtual int getSuperItemId() const { return superItemId_; }
    virtual void setSuperItemId(int value) { superItemId_ = value; }
    virtual eng::Text* getSuperItemDesc() const { return superItemDesc_.get(); }
    virtual void setSuperItemDesc(eng::Text* value) { superItemDesc_ = value; }
    virtual int getSuperItemPrice() const { return superItemPrice_; }
    virtual void setSuperItemPrice(int value) { superItemPrice_ = value; }
    virtual int getSuperItemTime() const { return superItemTime_; }
    virtual void setSuperItemTime(int value) { superItemTime_ = value; }
    virtual int getSuperItemType() const { return superItemType_; }
    virtual void setSuperItemType(int value) { superItemType_ = value; }
    virtual int getSuperGoldTime() const { return superGoldTime_; }
    virtual void setSuperGoldTime(int value) { superGoldTime_ = value; }
    virtual bool getGoldPlan() const { return goldPlan_; }
    virtual void setGoldPlan(bool value) { goldPlan_ = value; }
    virtual int getGoldBigTime() const { return goldBigTime_; }
    virtual void setGoldBigTime(int value) { goldBigTime_ = value; }
    virtual bool getIsGoldBig() const { return isGoldBig_; }
    virtual void setIsGoldBig(bool value) { isGoldBig_ = value; }

private:
    int shopItemSeqId_ = 0;
    bool hasbuy1_ = false;
    bool hasbuy2_ = false;
    bool hasbuy3_ = false;
    bool hasbuy4_ = false;
    int superItemId_ = 0;
    eng::Ref<eng::Text> superItemDesc_;
    int superItemPrice_ = 0;
    int superItemTime_ = 0;
    int superItemType_ = 0;
    int superGoldTime_ = 0;
    bool goldPlan_ = false;
    int goldBigTime_ = 0;
    bool isGoldBig_ = false;
    eng::Ref<eng::List> fragmentList_;
    int cnt4_ = 0;
    int cnt5_ = 0;
};
