/*
 * Turns a level's wire status into stars and uses the stars to pick the table row that supplies
 * its texts and monster. The key depends on the stars, so updateLevel has to run after the stars
 * change.
 */
#include "models/Stage/Level.h"

#include "models/ConfigDataModel.h"
#include "models/Stage/LevelData.h"
#include "util/ParseUtil.h"

namespace {
constexpr int kMaxStars = 3;
}

bool Level::init()
{
    levelName_ = eng::Text::create();
    levelDesc_ = eng::Text::create();
    return true;
}

int Level::starOfStatus(int status)
{
    if (status <= kStatusOpen) return 0;
    // Status 4 gives 2 stars; status 9 would give 7 and is capped at 3.
    return status - kStatusOpen < kMaxStars ? status - kStatusOpen : kMaxStars;
}

bool Level::initWithData(eng::Text* body)
{
    int levelId = 0;
    unsigned char status = 0;
    if (body == nullptr || !ParseUtil::readInt(*body, levelId) || !ParseUtil::readByte(*body, status)) return false;
    levelId_ = levelId;
    levelStatus_ = status;
    levelStar_ = starOfStatus(status);
    updateLevel();
    return true;
}

std::string Level::getKey() const
{
    // Level 106 with 1 star gives "1062"; with 2 or 3 stars it gives "1063".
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
    // Must follow the assignment above, which would otherwise put the row's description back.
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
