/*
 * Keeps one tower's configuration together with the list of its passes. The scalar and text fields
 * come from the row through initWithDict, while the list is created by init and filled from
 * outside this class. Texts and the list are held through counted references, and the getters hand
 * out plain pointers to the same objects.
 */
#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace eng {
class Map;
}

/// A tower, a row of "towerData.plist", with its passes. Reference-counted; the config tables own it.
class TowerData : public eng::Object {
public:
    static TowerData* create() { return eng::make<TowerData>(); }
    // Creates the empty pass list; the texts stay unset until initWithDict or a setter supplies
    // them.
    bool init();
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getTowerId() const { return towerId_; }
    virtual void setTowerId(int value) { towerId_ = value; }
    virtual eng::Text* getTowerName() const { return towerName_.get(); }
    virtual void setTowerName(eng::Text* value) { towerName_ = value; }
    virtual int getTowerMapPic() const { return towerMapPic_; }
    virtual void setTowerMapPic(int value) { towerMapPic_ = value; }
    virtual eng::Text* getDesc() const { return desc_.get(); }
    virtual void setDesc(eng::Text* value) { desc_ = value; }
    virtual eng::Text* getTowerBoss() const { return towerBoss_.get(); }
    virtual void setTowerBoss(eng::Text* value) { towerBoss_ = value; }
    // Kept as the number the row holds, with no conversion to a flag.
    virtual int getAllPass() const { return allPass_; }
    virtual void setAllPass(int value) { allPass_ = value; }
    virtual eng::Text* getRewardADesc() const { return rewardADesc_.get(); }
    virtual void setRewardADesc(eng::Text* value) { rewardADesc_ = value; }
    virtual eng::Text* getRewardBDesc() const { return rewardBDesc_.get(); }
    virtual void setRewardBDesc(eng::Text* value) { rewardBDesc_ = value; }
    virtual eng::Text* getRewardCDesc() const { return rewardCDesc_.get(); }
    virtual void setRewardCDesc(eng::Text* value) { rewardCDesc_ = value; }
    virtual int getIsLast() const { return isLast_; }
    virtual void setIsLast(int value) { isLast_ = value; }
    virtual eng::List* getTowerPassList() const { return towerPassList_.get(); }
    // Swaps the whole list instead of adding to it, so a pointer taken earlier from
    // getTowerPassList no longer refers to this tower's passes.
    virtual void setTowerPassList(eng::List* value) { towerPassList_ = value; }

private:
    int towerId_ = 0;
    eng::Ref<eng::Text> towerName_;
    int towerMapPic_ = 0;
    eng::Ref<eng::Text> desc_;
    eng::Ref<eng::Text> towerBoss_;
    int allPass_ = 0;
    eng::Ref<eng::Text> rewardADesc_;
    eng::Ref<eng::Text> rewardBDesc_;
    eng::Ref<eng::Text> rewardCDesc_;
    int isLast_ = 0;
    // Null until init has run, unlike the numbers above, which start at 0.
    eng::Ref<eng::List> towerPassList_;
};
