#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace eng {
class Map;
}

/// One talk of a tutorial scene, a row of "guideTalkData.plist". Reference-counted; the config tables own it.
class GuideTalkData : public eng::Object {
public:
    static GuideTalkData* create() { return eng::make<GuideTalkData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getTalkId() const { return talkId_; }
    virtual void setTalkId(int value) { talkId_ = value; }
    virtual int getSceneId() const { return sceneId_; }
    virtual void setSceneId(int value) { sceneId_ = value; }
    virtual eng::Text* getTalkInfo() const { return talkInfo_.get(); }
    virtual void setTalkInfo(eng::Text* value) { talkInfo_ = value; }
    virtual int getHead() const { return head_; }
    virtual void setHead(int value) { head_ = value; }
    virtual int getPosition() const { return position_; }
    virtual void setPosition(int value) { position_ = value; }
    virtual int getType() const { return type_; }
    virtual void setType(int value) { type_ = value; }
    virtual int getToporbottom() const { return toporbottom_; }
    virtual void setToporbottom(int value) { toporbottom_ = value; }
    virtual int getAline() const { return aline_; }
    virtual void setAline(int value) { aline_ = value; }

private:
    int talkId_ = 0;
    int sceneId_ = 0;
    eng::Ref<eng::Text> talkInfo_;
    int head_ = 0;
    int position_ = 0;
    int type_ = 0;
    int toporbottom_ = 0;
    int aline_ = 0;
};
