#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// One card bond (fetter) as the server reports it: its name, its
/// description and, in a card group's answer, the card it was reported
/// with. Reference-counted; the deputy model's lists hold it.
class Fetters : public eng::Object {
public:
    static Fetters* create() { return eng::make<Fetters>(); }
    bool init()
    {
        fettersName_ = eng::Text::create();
        fettersDes_ = eng::Text::create();
        cardId_ = eng::Text::create();
        return true;
    }

    /// Reads `str name | str description` from the front of `body`; false
    /// (and the fields that were not read unchanged) when the body ends first.
    [[nodiscard]] bool initData(eng::Text* body);

    virtual eng::Text* getFettersName() const { return fettersName_.get(); }
    virtual void setFettersName(eng::Text* value) { fettersName_ = value; }
    virtual eng::Text* getFettersDes() const { return fettersDes_.get(); }
    virtual void setFettersDes(eng::Text* value) { fettersDes_ = value; }
    /// The `playerCardId` of a card group's fetter; empty otherwise.
    virtual eng::Text* getCardId() const { return cardId_.get(); }
    /// Keeps a copy of `value` (the caller may go on reading its buffer).
    virtual void setCardId(eng::Text* value) { cardId_ = value != nullptr ? value->clone() : eng::Text::create(); }

private:
    eng::Ref<eng::Text> fettersName_;
    eng::Ref<eng::Text> fettersDes_;
    eng::Ref<eng::Text> cardId_;
};
