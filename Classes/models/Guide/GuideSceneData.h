#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"

namespace eng {
class Map;
}

/// A tutorial scene, a row of "guideSceneData.plist", with its talks. Reference-counted; the config tables own it.
class GuideSceneData : public eng::Object {
public:
    static GuideSceneData* create() { return eng::make<GuideSceneData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getSceneId() const { return sceneId_; }
    virtual void setSceneId(int value) { sceneId_ = value; }
    virtual int getLevelId() const { return levelId_; }
    virtual void setLevelId(int value) { levelId_ = value; }
    virtual eng::List* getTalkList() const { return talkList_.get(); }
    virtual void setTalkList(eng::List* value) { talkList_ = value; }

private:
    int sceneId_ = 0;
    int levelId_ = 0;
    eng::Ref<eng::List> talkList_;
};
