/*
 * Holds one dungeon's config values as plain numbers and reference-counted texts. A record starts
 * with zeros and no texts, initWithDict() fills it from its row, and readers then use the getters.
 */
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace eng {
// A forward declaration is enough, as this header only passes a pointer to the map.
class Map;
}

/// A dungeon, a row of "stageFbData.plist". Reference-counted; the config tables own it.
class FbData : public eng::Object {
public:
    static FbData* create() { return eng::make<FbData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getFbId() const { return fbId_; }
    virtual void setFbId(int value) { fbId_ = value; }
    // The record keeps its own reference; a caller that needs the text after the record is gone or
    // the name is set again must hold one too.
    virtual eng::Text* getFbName() const { return fbName_.get(); }
    virtual void setFbName(eng::Text* value) { fbName_ = value; }
    virtual eng::Text* getFbDesc() const { return fbDesc_.get(); }
    virtual void setFbDesc(eng::Text* value) { fbDesc_ = value; }
    virtual int getPicA() const { return picA_; }
    virtual void setPicA(int value) { picA_ = value; }
    virtual int getPicB() const { return picB_; }
    virtual void setPicB(int value) { picB_ = value; }
    virtual int getFbFloors() const { return fbFloors_; }
    virtual void setFbFloors(int value) { fbFloors_ = value; }
    // A missing column also reads as 0, so the two cases look the same here.
    virtual int getPreLevelId() const { return preLevelId_; }
    virtual void setPreLevelId(int value) { preLevelId_ = value; }
    virtual int getRewardId() const { return rewardId_; }
    virtual void setRewardId(int value) { rewardId_ = value; }
    virtual int getStageFbGroup() const { return stageFbGroup_; }
    virtual void setStageFbGroup(int value) { stageFbGroup_ = value; }
    virtual int getStageFbType() const { return stageFbType_; }
    virtual void setStageFbType(int value) { stageFbType_ = value; }
    // Comes only from setRewardInfo(), never from the config row, so test it for null before use.
    virtual eng::Text* getRewardInfo() const { return rewardInfo_.get(); }
    virtual void setRewardInfo(eng::Text* value) { rewardInfo_ = value; }

private:
    int fbId_ = 0;
    eng::Ref<eng::Text> fbName_;
    eng::Ref<eng::Text> fbDesc_;
    int picA_ = 0;
    int picB_ = 0;
    int fbFloors_ = 0;
    int preLevelId_ = 0;
    int rewardId_ = 0;
    int stageFbGroup_ = 0;
    int stageFbType_ = 0;
    eng::Ref<eng::Text> rewardInfo_;
};
