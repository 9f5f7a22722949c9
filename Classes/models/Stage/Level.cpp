#include "models/Stage/Level.h"

#include "models/ConfigDataModel.h"
#include "models/Stage/LevelData.h"

namespace {
constexpr int kMaxStars = 3;
}

bool Level::init()
{
    levelName_ = eng::Text::create();
    levelDesc_ = eng::Text::create();
    return true;
}

std::string Level::getKey() const
{
    const int tier = levelStar_ >= kMaxStars ? kMaxStars : levelStar_ + 1;
    return std::to_string(levelId_) + std::to_string(tier);
}

void Level::updateLevel()
{
    LevelData* row = ConfigDataModel::shareConfigDataModel()->getLevelData(getKey());
    if (row == nullptr) return;
    levelName_ = eng::Text::create(row->getLevelName() != nullptr ? row->getLevelName()->str() : std::string());
    levelDesc_ = eng::Text::create(row->getLevelDesc() != nullptr ? row->getLevelDesc()->str() : std::string());
    monsterId_ = row->getMonster();
    if (levelStatus_ == kStatusThreeStars) levelDesc_ = eng::Text::create();
}

void Level::updateLevelStatus()
{
    if (levelStar_ <= 0) {
        levelStatus_ = kStatusOpen;
    } else if (levelStar_ <= kMaxStars) {
        levelStatus_ = levelStar_ + kStatusOpen;
    }
}
