#pragma once
#include "engine/core/Object.h"

/// The card filter shared by every card list: which star classes and suits
/// are shown, whether food and hero cards are shown, and the sort order
/// (1-6). Every screen switch resets it to all cards, star order
/// descending. A singleton of the logged-in session (reference-counted,
/// created on first use, released at logout). Main thread only.
class SelectModel : public eng::Object {
public:
    static SelectModel* sharedSelectModel();
    /// Drops the singleton (logout); the next sharedSelectModel() builds a fresh one.
    static void purgeSelectModel();
    /// Starts reset.
    bool init();
    ~SelectModel() override;

    /// All eleven flags true, selectType 1.
    void resetValue();

    virtual bool getStar1() const { return star1_; }
    virtual void setStar1(bool value) { star1_ = value; }
    virtual bool getStar2() const { return star2_; }
    virtual void setStar2(bool value) { star2_ = value; }
    virtual bool getStar3() const { return star3_; }
    virtual void setStar3(bool value) { star3_ = value; }
    virtual bool getStar4() const { return star4_; }
    virtual void setStar4(bool value) { star4_ = value; }
    virtual bool getStar5() const { return star5_; }
    virtual void setStar5(bool value) { star5_ = value; }
    virtual bool getSuit1() const { return suit1_; }
    virtual void setSuit1(bool value) { suit1_ = value; }
    virtual bool getSuit2() const { return suit2_; }
    virtual void setSuit2(bool value) { suit2_ = value; }
    virtual bool getSuit3() const { return suit3_; }
    virtual void setSuit3(bool value) { suit3_ = value; }
    virtual bool getSuit4() const { return suit4_; }
    virtual void setSuit4(bool value) { suit4_ = value; }
    virtual bool getFoodOnly() const { return foodOnly_; }
    virtual void setFoodOnly(bool value) { foodOnly_ = value; }
    virtual bool getCardOnly() const { return cardOnly_; }
    virtual void setCardOnly(bool value) { cardOnly_ = value; }
    virtual int getSelectType() const { return selectType_; }
    virtual void setSelectType(int value) { selectType_ = value; }

private:
    bool star1_ = false;
    bool star2_ = false;
    bool star3_ = false;
    bool star4_ = false;
    bool star5_ = false;
    bool suit1_ = false;
    bool suit2_ = false;
    bool suit3_ = false;
    bool suit4_ = false;
    bool foodOnly_ = false;
    bool cardOnly_ = false;
    int selectType_ = 0;
};
