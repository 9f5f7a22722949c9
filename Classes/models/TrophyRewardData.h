/*
 * Holds one achievement definition as plain numbers and reference-held texts. An object starts
 * with zeros and null texts, initWithDict fills it from a config row, and the accessors then read
 * or replace single fields without any check or notification.
 */
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace eng {
// Declared only, since this header uses no more than a pointer to it; the source file includes the
// full type.
class Map;
}

/// The definition of one achievement, a row of "trophyData.plist". Reference-counted; the config tables own it.
class TrophyRewardData : public eng::Object {
public:
    static TrophyRewardData* create() { return eng::make<TrophyRewardData>(); }
    // Nothing to allocate: the field initialisers already give a valid empty object, whose texts
    // stay null until initWithDict or a setter runs.
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getTrophyId() const { return trophyId_; }
    virtual void setTrophyId(int value) { trophyId_ = value; }
    // Gives a borrowed pointer that the field's reference keeps alive; replacing the text may end
    // its life, so a caller keeping it longer needs its own reference.
    virtual eng::Text* getTrophyName() const { return trophyName_.get(); }
    virtual void setTrophyName(eng::Text* value) { trophyName_ = value; }
    virtual int getTrophyPic() const { return trophyPic_; }
    virtual void setTrophyPic(int value) { trophyPic_ = value; }
    virtual eng::Text* getTrophyDesc() const { return trophyDesc_.get(); }
    virtual void setTrophyDesc(eng::Text* value) { trophyDesc_ = value; }
    virtual int getRewardId() const { return rewardId_; }
    virtual void setRewardId(int value) { rewardId_ = value; }
    virtual eng::Text* getRewardDesc() const { return rewardDesc_.get(); }
    virtual void setRewardDesc(eng::Text* value) { rewardDesc_ = value; }
    virtual int getTrophyType() const { return trophyType_; }
    virtual void setTrophyType(int value) { trophyType_ = value; }
    virtual int getValueX() const { return valueX_; }
    virtual void setValueX(int value) { valueX_ = value; }
    virtual int getValueY() const { return valueY_; }
    virtual void setValueY(int value) { valueY_ = value; }
    virtual int getOrder() const { return order_; }
    virtual void setOrder(int value) { order_ = value; }
    virtual int getSmallType() const { return smallType_; }
    virtual void setSmallType(int value) { smallType_ = value; }

private:
    int trophyId_ = 0;
    eng::Ref<eng::Text> trophyName_;
    int trophyPic_ = 0;
    eng::Ref<eng::Text> trophyDesc_;
    int rewardId_ = 0;
    eng::Ref<eng::Text> rewardDesc_;
    int trophyType_ = 0;
    int valueX_ = 0;
    int valueY_ = 0;
    int order_ = 0;
    int smallType_ = 0;
};
