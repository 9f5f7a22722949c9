/*
 * Holds one prop's config values as numbers and held texts. initWithDict() fills a blank record
 * from a row, and PropsInfo keeps a counted reference to such a record once it has found the one
 * for its prop id. The setters store what they are given, with no range checks.
 */
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace eng {
class Map;
}

/// The config row of a defence-mode prop (no table fills these rows). Reference-counted; the config tables own it.
class NanbanPropData : public eng::Object {
public:
    // Until initWithDict() runs, the texts are null and the numbers are zero, except the suit
    // type, which is 1.
    static NanbanPropData* create() { return eng::make<NanbanPropData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getPropId() const { return propId_; }
    virtual void setPropId(int value) { propId_ = value; }
    // The record keeps the reference and hands out a bare pointer, so a caller that outlives the
    // record or a later setPropName() needs a reference of its own.
    virtual eng::Text* getPropName() const { return propName_.get(); }
    virtual void setPropName(eng::Text* value) { propName_ = value; }
    virtual eng::Text* getPropDesc() const { return propDesc_.get(); }
    virtual void setPropDesc(eng::Text* value) { propDesc_ = value; }
    virtual int getPropSuitType() const { return propSuitType_; }
    virtual void setPropSuitType(int value) { propSuitType_ = value; }
    virtual int getPropSuitRange() const { return propSuitRange_; }
    virtual void setPropSuitRange(int value) { propSuitRange_ = value; }
    virtual int getPropTaget() const { return propTaget_; }
    virtual void setPropTaget(int value) { propTaget_ = value; }
    virtual int getPropValueType() const { return propValueType_; }
    virtual void setPropValueType(int value) { propValueType_ = value; }
    virtual int getPropValue() const { return propValue_; }
    virtual void setPropValue(int value) { propValue_ = value; }
    virtual int getPropRound() const { return propRound_; }
    virtual void setPropRound(int value) { propRound_ = value; }
    virtual int getPropEffectType() const { return propEffectType_; }
    virtual void setPropEffectType(int value) { propEffectType_ = value; }
    virtual eng::Text* getPropImage() const { return propImage_.get(); }
    virtual void setPropImage(eng::Text* value) { propImage_ = value; }

private:
    int propId_ = 0;
    eng::Ref<eng::Text> propName_;
    eng::Ref<eng::Text> propDesc_;
    // Starts at 1 because initWithDict() uses the present value when the row has no type column;
    // changing this initial value changes what such rows mean.
    int propSuitType_ = 1;
    int propSuitRange_ = 0;
    int propTaget_ = 0;
    int propValueType_ = 0;
    int propValue_ = 0;
    int propRound_ = 0;
    int propEffectType_ = 0;
    eng::Ref<eng::Text> propImage_;
};
