#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace eng {
class Map;
}

/// A loading tip, a row of "tipsData.plist". Reference-counted; the config tables own it.
class TipsData : public eng::Object {
public:
    static TipsData* create() { return eng::make<TipsData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getId() const { return id_; }
    virtual void setId(int value) { id_ = value; }
    virtual eng::Text* getTip() const { return tip_.get(); }
    virtual void setTip(eng::Text* value) { tip_ = value; }

private:
    int id_ = 0;
    eng::Ref<eng::Text> tip_;
};
