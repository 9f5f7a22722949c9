/*
 * Fills a dungeon either from a server record or from the configuration tables. Both ways empty
 * floorList_ before adding to it, so floors from an earlier fill do not pile up. The dungeon row
 * is looked up by stageId_, which must therefore be set before updateDesc or resetInfo runs;
 * initWithData reads it first and calls updateDesc last.
 */
#include "models/Dungeon/NightmareStage.h"

#include "engine/core/Map.h"
#include "models/ConfigDataModel.h"
#include "models/Dungeon/Enemy.h"
#include "models/Dungeon/FbData.h"
#include "models/Dungeon/FbMonsterData.h"
#include "models/Dungeon/Floor.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"

namespace {
// A null text becomes an empty one, so the copied name and description are never taken over as
// null.
eng::Text* copyOf(const eng::Text* text)
{
    return eng::Text::create(text != nullptr ? text->str() : std::string());
}
}  // namespace

bool NightmareStage::init()
{
    stageName_ = eng::Text::create();
    fbDesc_ = eng::Text::create();
    floorList_ = eng::List::create();
    return true;
}

bool NightmareStage::initWithData(eng::Text* body)
{
    // Reading stops at the first field that fails; fields read before it keep their new values.
    if (body == nullptr || !RecordFields::i32(*body, stageId_) || !RecordFields::byte(*body, stageStatus_) ||
        !RecordFields::flag(*body, isResetAble_) || !RecordFields::i32(*body, resetCount_)) {
        return false;
    }
    // The floor list has a variable length, so the three fields behind it can only be read once it
    // is consumed.
    if (!readFloors(*body, Floor::EnemyFields::kPlaceThenId) || !RecordFields::i32(*body, stageFbGroup_) ||
        !RecordFields::i32(*body, stageFbType_) || !RecordFields::flag(*body, isStageIsWipeAble_)) {
        return false;
    }
    updateDesc();
    return true;
}

bool NightmareStage::readFloors(eng::Text& body, Floor::EnemyFields fields)
{
    floorList_->clear();
    return readList(body, "NightmareStage floors", [this, fields](eng::Text& b) {
        Floor* floor = Floor::create();
        if (!floor->initWithData(&b, fields)) return false;
        floorList_->push(floor);
        return true;
    });
}

void NightmareStage::updateDesc()
{
    FbData* row = ConfigDataModel::shareConfigDataModel()->getFbData(stageId_);
    if (row == nullptr) return;
    stageName_ = copyOf(row->getFbName());
    fbDesc_ = copyOf(row->getFbDesc());
    picA_ = row->getPicA();
    picB_ = row->getPicB();
}

void NightmareStage::resetInfo()
{
    floorList_->clear();
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    FbData* row = config->getFbData(stageId_);
    // The old floors are already gone here: without a row the dungeon is left with an empty floor
    // list.
    if (row == nullptr) return;
    eng::Map* monsters = config->getFbMonsterDict();
    for (int f = 1; f <= row->getFbFloors(); ++f) {
        Floor* floor = Floor::create();
        floor->setFloor(f);
        // Without a monster table the floors are still created, with no enemies.
        if (monsters != nullptr) {
            for (const eng::Map::Entry& entry : *monsters) {
                auto* slot = dynamic_cast<FbMonsterData*>(entry.value);
                // The whole table is scanned once per floor; the cast also passes over entries of
                // another type.
                if (slot == nullptr || slot->getFbId() != stageId_ || slot->getFloor() != f) continue;
                Enemy* enemy = Enemy::create();
                enemy->setEnemyId(slot->getMonster());
                enemy->setEnemyPlace(slot->getPos());
                enemy->setEnemyFloor(slot->getFloor());
                enemy->setEnemyFace(slot->getFace());
                floor->getEnemyList()->push(enemy);
            }
        }
        floorList_->push(floor);
    }
    // Only the name is refreshed here; description and pictures keep what updateDesc or a setter
    // gave them.
    stageName_ = copyOf(row->getFbName());
}
