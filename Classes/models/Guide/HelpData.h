#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace eng {
class Map;
}

/// The help text of a screen's help button (no table fills these rows). Reference-counted; the config tables own it.
class HelpData : public eng::Object {
public:
    static HelpData* create() { return eng::make<HelpData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getId() const { return id_; }
    virtual void setId(int value) { id_ = value; }
    virtual eng::Text* getTitle() const { return title_.get(); }
    virtual void setTitle(eng::Text* value) { title_ = value; }
    virtual eng::Text* getDesc() const { return desc_.get(); }
    virtual void setDesc(eng::Text* value) { desc_ = value; }

private:
    int id_ = 0;
    eng::Ref<eng::Text> title_;
    eng::Ref<eng::Text> desc_;
};
