/*
 * Holds one invitation achievement as plain numbers and shared texts. A record starts with zeros
 * and unset texts, and initWithDict() then fills it from a config row. After that the getters and
 * setters give direct access to the fields, with no checks and no link between them, so a caller
 * that changes one value must keep the related ones in step.
 */
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace eng {
// A forward declaration is enough because this header only passes a pointer to the map.
class Map;
}

/// An invitation achievement, a row of "applyTrophyData.plist". Reference-counted; the config tables own it.
class ApplyTrophyData : public eng::Object {
public:
    static ApplyTrophyData* create() { return eng::make<ApplyTrophyData>(); }
    // Creates no texts, so the text getters have nothing to give until initWithDict() or a setter
    // has run.
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getApplyTrophyId() const { return applyTrophyId_; }
    virtual void setApplyTrophyId(int value) { applyTrophyId_ = value; }
    // Hands out a bare pointer while the record keeps its own reference; a caller that outlives
    // the record needs a reference of its own.
    virtual eng::Text* getApplyTrophyName() const { return applyTrophyName_.get(); }
    virtual void setApplyTrophyName(eng::Text* value) { applyTrophyName_ = value; }
    virtual int getApplyTrophyPic() const { return applyTrophyPic_; }
    virtual void setApplyTrophyPic(int value) { applyTrophyPic_ = value; }
    virtual eng::Text* getApplyTrophyDesc() const { return applyTrophyDesc_.get(); }
    virtual void setApplyTrophyDesc(eng::Text* value) { applyTrophyDesc_ = value; }
    virtual int getRewardId() const { return rewardId_; }
    virtual void setRewardId(int value) { rewardId_ = value; }
    virtual eng::Text* getRewardDesc() const { return rewardDesc_.get(); }
    virtual void setRewardDesc(eng::Text* value) { rewardDesc_ = value; }
    virtual int getApplyTrophyType() const { return applyTrophyType_; }
    virtual void setApplyTrophyType(int value) { applyTrophyType_ = value; }
    virtual int getValueX() const { return valueX_; }
    virtual void setValueX(int value) { valueX_ = value; }
    virtual int getValueY() const { return valueY_; }
    virtual void setValueY(int value) { valueY_ = value; }
    virtual int getValueZ() const { return valueZ_; }
    virtual void setValueZ(int value) { valueZ_ = value; }
    virtual int getOrder() const { return order_; }
    virtual void setOrder(int value) { order_ = value; }
    virtual int getSmallType() const { return smallType_; }
    virtual void setSmallType(int value) { smallType_ = value; }

private:
    int applyTrophyId_ = 0;
    eng::Ref<eng::Text> applyTrophyName_;
    int applyTrophyPic_ = 0;
    eng::Ref<eng::Text> applyTrophyDesc_;
    int rewardId_ = 0;
    eng::Ref<eng::Text> rewardDesc_;
    int applyTrophyType_ = 0;
    int valueX_ = 0;
    int valueY_ = 0;
    int valueZ_ = 0;
    int order_ = 0;
    int smallType_ = 0;
};
