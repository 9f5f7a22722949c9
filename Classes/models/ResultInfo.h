#pragma once
#include "engine/core/Object.h"

/// A battle result that the tutorial reacts to: posted by the battle model
/// with "got18" and kept by the guide model. Reference-counted.
class ResultInfo : public eng::Object {
public:
    static ResultInfo* create() { return eng::make<ResultInfo>(); }
    bool init() { return true; }

    virtual int getResult() const { return result_; }
    virtual void setResult(int value) { result_ = value; }
    virtual int getLevelId() const { return levelId_; }
    virtual void setLevelId(int value) { levelId_ = value; }
    virtual int getLevelStatus() const { return levelStatus_; }
    virtual void setLevelStatus(int value) { levelStatus_ = value; }

private:
    int result_ = 0;
    int levelId_ = 0;
    int levelStatus_ = 0;
};
