#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "models/Stage/MonsterData.h"

namespace eng {
class Map;
}

/// One tier of a campaign level, a row of "levelData.plist". Reference-counted; the config tables own it.
class LevelData : public eng::Object {
public:
    static LevelData* create() { return eng::make<LevelData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);
    /// The table key, a new string the caller owns (no autorelease).
    std::string getKeyThreadSafe() const;
    /// The table key as a short-lived text.
    eng::Text* getKey() const;

    virtual int getLevelId() const { return levelId_; }
    virtual void setLevelId(int value) { levelId_ = value; }
    virtual int getStar() const { return star_; }
    virtual void setStar(int value) { star_ = value; }
    virtual eng::Text* getLevelName() const { return levelName_.get(); }
    virtual void setLevelName(eng::Text* value) { levelName_ = value; }
    virtual int getLevelType() const { return levelType_; }
    virtual void setLevelType(int value) { levelType_ = value; }
    virtual int getMonster() const { return monster_; }
    virtual void setMonster(int value) { monster_ = value; }
    virtual int getStageId() const { return stageId_; }
    virtual void setStageId(int value) { stageId_ = value; }
    virtual int getPreLevelId() const { return preLevelId_; }
    virtual void setPreLevelId(int value) { preLevelId_ = value; }
    virtual eng::Text* getLevelDesc() const { return levelDesc_.get(); }
    virtual void setLevelDesc(eng::Text* value) { levelDesc_ = value; }
    virtual LevelData* getNextLevel() const { return nextLevel_.get(); }
    virtual void setNextLevel(LevelData* value) { nextLevel_ = value; }
    virtual MonsterData* getMonsterData() const { return monsterData_.get(); }
    virtual void setMonsterData(MonsterData* value) { monsterData_ = value; }

private:
    int levelId_ = 0;
    int star_ = 0;
    eng::Ref<eng::Text> levelName_;
    int levelType_ = 0;
    int monster_ = 0;
    int stageId_ = 0;
    int preLevelId_ = 0;
    eng::Ref<eng::Text> levelDesc_;
    eng::Ref<LevelData> nextLevel_;
    eng::Ref<MonsterData> monsterData_;
};
