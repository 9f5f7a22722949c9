// The map's loading of a saved dungeon, apart from the rest of the stage
// model until the save's own reader comes with the dungeon records.
#include <sstream>
#include <string>

#include "engine/core/Text.h"
#include "engine/storage/Settings.h"
#include "models/Dungeon/Block.h"
#include "models/Dungeon/NightmareStage.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/StageModel.h"

namespace {

std::string fbKey(const NightmareStage* dungeon)
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    const std::string playerId = role != nullptr && role->getPlayerId() != nullptr ? role->getPlayerId()->str() : "";
    return eng::formatString("Fb_%d_%s", dungeon != nullptr ? dungeon->getStageId() : 0, playerId.c_str());
}

}  // namespace

void StageModel::loadFb()
{
    const std::string line = eng::Settings::shared().getString(fbKey(getCurNightmareStage()));
    if (line.empty()) {
        resetFb();
        return;
    }
    std::istringstream numbers(line);
    // A line that ends early leaves the rest at 0 and reads no further cells.
    const auto next = [&numbers]() {
        int value = 0;
        return numbers >> value ? value : 0;
    };
    setIsNewFb(false);
    setFloor(next());
    setXmoved(next());
    setYMoved(next());
    setHeroPosX(next());
    setHeroPosY(next());
    setMonsterCount(next());
    getAllBlocks()->clear();
    for (int k = 0; k < getMonsterCount() && numbers; ++k) {
        Block* cell = Block::create();
        cell->setX(next());
        cell->setY(next());
        cell->setEnemyID(next());
        cell->setEnemyPos(next());
        cell->setEnemyFloor(next());
        cell->setEnemyFace(next());
        getAllBlocks()->push(cell);
    }
}

void StageModel::resetFb()
{
    setIsNewFb(true);
    setFloor(1);
    setXmoved(0);
    setYMoved(0);
    setMonsterCount(0);
    getAllBlocks()->clear();
    if (NightmareStage* dungeon = getCurNightmareStage()) dungeon->resetInfo();
    eng::Settings& settings = eng::Settings::shared();
    settings.setString(fbKey(getCurNightmareStage()), "");
    (void)settings.flush();
}
