/*
 * Holds one notice as a title, a description and a type number, which InformModel fills in before
 * queueing it.
 */
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// One queued notice. Reference-counted; the notice queue owns it.
class Inform : public eng::Object {
public:
    static Inform* create() { return eng::make<Inform>(); }
    bool init()
    {
        // Both texts start out empty rather than null, so a notice given no title or description
        // still has text objects to read.
        title_ = eng::Text::create();
        desc_ = eng::Text::create();
        return true;
    }

    virtual eng::Text* getTitle() const { return title_.get(); }
    virtual void setTitle(eng::Text* value) { title_ = value; }
    virtual eng::Text* getDesc() const { return desc_.get(); }
    virtual void setDesc(eng::Text* value) { desc_ = value; }
    virtual int getType() const { return type_; }
    virtual void setType(int value) { type_ = value; }

private:
    eng::Ref<eng::Text> title_;
    eng::Ref<eng::Text> desc_;
    int type_ = 0;
};
