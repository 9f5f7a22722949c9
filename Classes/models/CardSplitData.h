#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace eng {
class Map;
}

/// A card fragment recipe, a row of "cardSplitData.plist". Reference-counted; the config tables own it.
class CardSplitData : public eng::Object {
public:
    static CardSplitData* create() { return eng::make<CardSplitData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getCardSplitId() const { return cardSplitId_; }
    virtual void setCardSplitId(int value) { cardSplitId_ = value; }
    virtual eng::Text* getName() const { return name_.get(); }
    virtual void setName(eng::Text* value) { name_ = value; }
    virtual eng::Text* getDesc() const { return desc_.get(); }
    virtual void setDesc(eng::Text* value) { desc_ = value; }
    virtual int getCardId() const { return cardId_; }
    virtual void setCardId(int value) { cardId_ = value; }
    virtual int getNeedCount() const { return needCount_; }
    virtual void setNeedCount(int value) { needCount_ = value; }
    virtual int getNormalId() const { return normalId_; }
    virtual void setNormalId(int value) { normalId_ = value; }
    virtual int getNeedNormalCount() const { return needNormalCount_; }
    virtual void setNeedNormalCount(int value) { needNormalCount_ = value; }

private:
    int cardSplitId_ = 0;
    eng::Ref<eng::Text> name_;
    eng::Ref<eng::Text> desc_;
    int cardId_ = 0;
    int needCount_ = 0;
    int normalId_ = 0;
    int needNormalCount_ = 0;
};
