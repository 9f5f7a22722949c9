#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// One card bond (fetter) as the server reports it: its name and its
/// description. Reference-counted; the deputy model's lists hold it.
class Fetters : public eng::Object {
public:
    static Fetters* create() { return eng::make<Fetters>(); }
    bool init()
    {
        fettersName_ = eng::Text::create();
        fettersDes_ = eng::Text::create();
        return true;
    }

    virtual eng::Text* getFettersName() const { return fettersName_.get(); }
    virtual void setFettersName(eng::Text* value) { fettersName_ = value; }
    virtual eng::Text* getFettersDes() const { return fettersDes_.get(); }
    virtual void setFettersDes(eng::Text* value) { fettersDes_ = value; }

private:
    eng::Ref<eng::Text> fettersName_;
    eng::Ref<eng::Text> fettersDes_;
};
