#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "models/Prop/Equip.h"

/// The role's equipment and fragments for the equipment screens: fetched
/// with commands 140 and 152, with the filter and the piece the screens
/// hand to one another. A singleton of the logged-in session
/// (reference-counted, created on first use, released at logout). Main
/// thread only.
class PropModel : public eng::Object {
public:
    /// Which growth-menu entry opened the equipment screens.
    static constexpr int kTypeFragments = 0;
    static constexpr int kTypeMyEquipment = 1;
    static constexpr int kTypeStarUp = 2;

    static PropModel* sharedPropModel();
    /// Drops the singleton (logout); the next sharedPropModel() builds a fresh one.
    static void purgePropModel();
    /// Empty lists, no piece, filter and type 0; observes answers 140 and 152.
    bool init();
    ~PropModel() override;

    /// Asks for the equipment list (command 140).
    void equipList() const;
    /// Asks for the fragment list (command 152).
    void equipSplitList() const;
    /// Answer 140: replaces the equipment list; for the star-up entry asks
    /// for the fragments next, otherwise posts "got65".
    void doEquipList(eng::Object* body);
    /// Answer 152: replaces the fragment list; posts "got65" for the star-up
    /// entry (both lists are in), "got87" otherwise.
    void doEquipSplitList(eng::Object* body);
    /// Drops the fragments whose count is 0 or less, keeping the order of the rest.
    void cleanPropSplit();

    /// The equipment list's type filter: 0 all, else an equipment type 1 to 4.
    virtual int getSelectMode() const { return selectMode_; }
    virtual void setSelectMode(int value) { selectMode_ = value; }
    /// The piece carried from the equipment list to the card list.
    virtual Equip* getCurEquip() const { return curEquip_.get(); }
    virtual void setCurEquip(Equip* value) { curEquip_ = value; }
    /// Equip records of the last answer 140.
    virtual eng::List* getMyEquipList() const { return myEquipList_.get(); }
    /// EquipSplit records of the last answer 152.
    virtual eng::List* getMyEquipSplitList() const { return myEquipSplitList_.get(); }
    /// kTypeFragments, kTypeMyEquipment or kTypeStarUp.
    virtual int getType() const { return type_; }
    virtual void setType(int value) { type_ = value; }
    /// The card list opens to take the piece off (true) or to put it on.
    virtual bool getIsForOff() const { return isForOff_; }
    virtual void setIsForOff(bool value) { isForOff_ = value; }

private:
    int selectMode_ = 0;
    eng::Ref<Equip> curEquip_;
    eng::Ref<eng::List> myEquipList_;
    eng::Ref<eng::List> myEquipSplitList_;
    int type_ = kTypeFragments;
    bool isForOff_ = false;
};
