#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace eng {
class Map;
}

/// One line of a level's battle talk, a row of "talkData.plist". Reference-counted; the config tables own it.
class TalkData : public eng::Object {
public:
    static TalkData* create() { return eng::make<TalkData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getLevelId() const { return levelId_; }
    virtual void setLevelId(int value) { levelId_ = value; }
    virtual int getTalkOrder() const { return talkOrder_; }
    virtual void setTalkOrder(int value) { talkOrder_ = value; }
    virtual int getCardId() const { return cardId_; }
    virtual void setCardId(int value) { cardId_ = value; }
    virtual int getTalkType() const { return talkType_; }
    virtual void setTalkType(int value) { talkType_ = value; }
    virtual eng::Text* getTalkContent() const { return talkContent_.get(); }
    virtual void setTalkContent(eng::Text* value) { talkContent_ = value; }
    virtual int getEmotionIcon() const { return emotionIcon_; }
    virtual void setEmotionIcon(int value) { emotionIcon_ = value; }
    virtual int getSide() const { return side_; }
    virtual void setSide(int value) { side_ = value; }

private:
    int levelId_ = 0;
    int talkOrder_ = 0;
    int cardId_ = 0;
    int talkType_ = 0;
    eng::Ref<eng::Text> talkContent_;
    int emotionIcon_ = 0;
    int side_ = 0;
};
