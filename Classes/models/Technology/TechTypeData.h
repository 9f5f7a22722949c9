#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace eng {
class Map;
}

/// A technology type, a row of "techTypeData.plist". Reference-counted; the config tables own it.
class TechTypeData : public eng::Object {
public:
    static TechTypeData* create() { return eng::make<TechTypeData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getTypeId() const { return typeId_; }
    virtual void setTypeId(int value) { typeId_ = value; }
    virtual int getTechId() const { return techId_; }
    virtual void setTechId(int value) { techId_ = value; }
    virtual eng::Text* getTypeName() const { return typeName_.get(); }
    virtual void setTypeName(eng::Text* value) { typeName_ = value; }
    virtual eng::Text* getEffectWord() const { return effectWord_.get(); }
    virtual void setEffectWord(eng::Text* value) { effectWord_ = value; }
    virtual int getBigType() const { return bigType_; }
    virtual void setBigType(int value) { bigType_ = value; }

private:
    int typeId_ = 0;
    int techId_ = 0;
    eng::Ref<eng::Text> typeName_;
    eng::Ref<eng::Text> effectWord_;
    int bigType_ = 0;
};
