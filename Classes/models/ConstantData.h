#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace eng {
class Map;
}

/// A game constant, a row of "constantData.plist". Reference-counted; the config tables own it.
class ConstantData : public eng::Object {
public:
    static ConstantData* create() { return eng::make<ConstantData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getConstantId() const { return constantId_; }
    virtual void setConstantId(int value) { constantId_ = value; }
    virtual eng::Text* getConstantName() const { return constantName_.get(); }
    virtual void setConstantName(eng::Text* value) { constantName_ = value; }
    virtual int getConstantNum() const { return constantNum_; }
    virtual void setConstantNum(int value) { constantNum_ = value; }
    virtual eng::Text* getConstantStr() const { return constantStr_.get(); }
    virtual void setConstantStr(eng::Text* value) { constantStr_ = value; }

private:
    int constantId_ = 0;
    eng::Ref<eng::Text> constantName_;
    int constantNum_ = 0;
    eng::Ref<eng::Text> constantStr_;
};
