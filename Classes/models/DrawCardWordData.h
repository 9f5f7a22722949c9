#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace eng {
class Map;
}

/// A card-draw text, a row of "gainCardWordData.plist". Reference-counted; the config tables own it.
class DrawCardWordData : public eng::Object {
public:
    static DrawCardWordData* create() { return eng::make<DrawCardWordData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getId() const { return id_; }
    virtual void setId(int value) { id_ = value; }
    virtual eng::Text* getWord() const { return word_.get(); }
    virtual void setWord(eng::Text* value) { word_ = value; }

private:
    int id_ = 0;
    eng::Ref<eng::Text> word_;
};
