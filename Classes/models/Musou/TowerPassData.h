/*
 * Holds the data of one tower pass: the columns of its configuration row, plus three card objects
 * and a display name derived from them. An object from create() is blank until initWithDict fills
 * it in one go. After that the getters hand out the stored values, and the setters replace single
 * fields without recomputing any other.
 */
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "models/Musou/NpcCardData.h"

namespace eng {
class Map;
}

/// A tower pass, a row of "towerPassData.plist". Reference-counted; the config tables own it.
class TowerPassData : public eng::Object {
public:
    static TowerPassData* create() { return eng::make<TowerPassData>(); }
    // Nothing to prepare here: the numbers start at 0 through their member initialisers, and the
    // text and card references stay null until initWithDict or a setter assigns them.
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getPassId() const { return passId_; }
    virtual void setPassId(int value) { passId_ = value; }
    virtual eng::Text* getPassName() const { return passName_.get(); }
    virtual void setPassName(eng::Text* value) { passName_ = value; }
    virtual int getPassType() const { return passType_; }
    virtual void setPassType(int value) { passType_ = value; }
    virtual int getTowerId() const { return towerId_; }
    virtual void setTowerId(int value) { towerId_ = value; }
    virtual int getMonster() const { return monster_; }
    virtual void setMonster(int value) { monster_ = value; }
    virtual eng::Text* getShowCardA() const { return showCardA_.get(); }
    // Replaces the text only. The centre card was built from the old text in initWithDict and
    // stays as it was; the same holds for B with the left card and C with the right one.
    virtual void setShowCardA(eng::Text* value) { showCardA_ = value; }
    virtual eng::Text* getShowCardB() const { return showCardB_.get(); }
    virtual void setShowCardB(eng::Text* value) { showCardB_ = value; }
    virtual eng::Text* getShowCardC() const { return showCardC_.get(); }
    virtual void setShowCardC(eng::Text* value) { showCardC_ = value; }
    virtual int getRewardDesc() const { return rewardDesc_; }
    virtual void setRewardDesc(int value) { rewardDesc_ = value; }
    virtual NpcCardData* getCenterNpcCard() const { return centerNpcCard_.get(); }
    virtual void setCenterNpcCard(NpcCardData* value) { centerNpcCard_ = value; }
    virtual NpcCardData* getLeftNpcCard() const { return leftNpcCard_.get(); }
    virtual void setLeftNpcCard(NpcCardData* value) { leftNpcCard_ = value; }
    virtual NpcCardData* getRightNpcCard() const { return rightNpcCard_.get(); }
    virtual void setRightNpcCard(NpcCardData* value) { rightNpcCard_ = value; }
    virtual eng::Text* getName4Reward() const { return name4Reward_.get(); }
    virtual void setName4Reward(eng::Text* value) { name4Reward_ = value; }

private:
    int passId_ = 0;
    eng::Ref<eng::Text> passName_;
    int passType_ = 0;
    int towerId_ = 0;
    int monster_ = 0;
    eng::Ref<eng::Text> showCardA_;
    eng::Ref<eng::Text> showCardB_;
    eng::Ref<eng::Text> showCardC_;
    int rewardDesc_ = 0;
    eng::Ref<NpcCardData> centerNpcCard_;
    eng::Ref<NpcCardData> leftNpcCard_;
    eng::Ref<NpcCardData> rightNpcCard_;
    // Built once from the pass id and the pass name, so a later setPassId or setPassName leaves it
    // unchanged.
    eng::Ref<eng::Text> name4Reward_;
};
