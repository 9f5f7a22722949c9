/*
 * Holds the reward of one login day as plain fields behind getters and setters. initWithDict fills
 * them from a config row, but touches the second icon and the two captions only where the row has
 * those columns. The day number for display is not read from the row at all and stays 0 until its
 * setter is called.
 */
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace eng {
class Map;
}

/// The reward of one login day, a row of "loginRewardData.plist". Reference-counted; the config tables own it.
class LoginRewardData : public eng::Object {
public:
    static LoginRewardData* create() { return eng::make<LoginRewardData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getLoginDays() const { return loginDays_; }
    virtual void setLoginDays(int value) { loginDays_ = value; }
    virtual int getRewardId() const { return rewardId_; }
    virtual void setRewardId(int value) { rewardId_ = value; }
    virtual int getIcon() const { return icon_; }
    virtual void setIcon(int value) { icon_ = value; }
    virtual eng::Text* getRewardDesc() const { return rewardDesc_.get(); }
    virtual void setRewardDesc(eng::Text* value) { rewardDesc_ = value; }
    virtual int getIconEffect() const { return iconEffect_; }
    virtual void setIconEffect(int value) { iconEffect_ = value; }
    virtual int getIcon1() const { return icon1_; }
    virtual void setIcon1(int value) { icon1_ = value; }
    virtual eng::Text* getValue() const { return value_.get(); }
    virtual void setValue(eng::Text* value) { value_ = value; }
    virtual eng::Text* getValue1() const { return value1_.get(); }
    virtual void setValue1(eng::Text* value) { value1_ = value; }
    virtual int getShowLoginDays() const { return showLoginDays_; }
    virtual void setShowLoginDays(int value) { showLoginDays_ = value; }

private:
    int loginDays_ = 0;
    int rewardId_ = 0;
    int icon_ = 0;
    eng::Ref<eng::Text> rewardDesc_;
    int iconEffect_ = 0;
    int icon1_ = 0;
    // This and the next text are null on a new record until a row with the column or a setter
    // fills them, so readers must allow for null. Running initWithDict again with a row that lacks
    // the column keeps the earlier text.
    eng::Ref<eng::Text> value_;
    eng::Ref<eng::Text> value1_;
    int showLoginDays_ = 0;
};
