#pragma once
// The dungeon scene over a map drawn in the test: the current dungeon with
// the floors and enemies the test gives it, a helper chosen, and the scene
// started as the transition scene starts it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Dungeon/DungeonLayer.h"
#include "View/Dungeon/TMXLayer.h"
#include "engine/core/List.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneRunner.h"
#include "models/Dungeon/Block.h"
#include "models/Dungeon/Enemy.h"
#include "models/Dungeon/Floor.h"
#include "models/Dungeon/NightmareStage.h"
#include "models/StageModel.h"
#include "scenes/BaseController.h"
#include "scenes/DungeonController.h"
#include "scenes/MainGameController.h"
#include "support/game/DungeonMaps.h"
#include "support/game/GameSession.h"

/// One enemy of a floor: id, place, face.
struct EnemyRow {
    int id;
    int place;
    int face;
};

class DungeonMapFixture {
public:
    static constexpr int kDungeonId = 91;
    static constexpr unsigned kSeed = 2026;

    /// The dungeon's floors, each with its enemies; floor numbers from 1.
    void floors(const std::vector<std::vector<EnemyRow>>& enemies)
    {
        NightmareStage* dungeon = StageModel::sharedStageModel()->getCurNightmareStage();
        dungeon->getFloorList()->clear();
        for (std::size_t f = 0; f < enemies.size(); ++f) {
            Floor* floor = Floor::create();
            floor->setFloor(static_cast<int>(f) + 1);
            for (const EnemyRow& row : enemies[f]) {
                Enemy* enemy = Enemy::create();
                enemy->setEnemyId(row.id);
                enemy->setEnemyPlace(row.place);
                enemy->setEnemyFloor(static_cast<int>(f) + 1);
                enemy->setEnemyFace(row.face);
                floor->getEnemyList()->push(enemy);
            }
            dungeon->getFloorList()->push(floor);
        }
    }

    /// A fresh start as after a sync: the map places the hero on floor 1's
    /// start and draws the floors' enemies onto their slots.
    static void freshStart()
    {
        StageModel* stages = StageModel::sharedStageModel();
        stages->getCurNightmareStage()->setIsSyned(true);
        stages->setIsNewFb(true);
        stages->setFloor(1);
        stages->setXmoved(0);
        stages->setYMoved(0);
        stages->setMonsterCount(0);
        stages->getAllBlocks()->clear();
    }

    /// The dungeon scene over `rows` (written as the dungeon's map file).
    TMXLayer* open(const std::vector<std::string>& rows)
    {
        maps.write(dungeonId, eng::test::dungeonMapXml(rows));
        return openWritten();
    }
    /// The dungeon scene over the map files written so far.
    TMXLayer* openWritten()
    {
        eng::test::DungeonMapFolder::enterable(dungeonId);
        if (!withHelper) StageModel::sharedStageModel()->setCurFriend(nullptr);
        eng::random::srand(kSeed);
        scene = DungeonController::create();
        eng::SceneRunner& runner = eng::SceneRunner::shared();
        if (runner.runningScene() == nullptr) {
            runner.start(scene);
        } else {
            runner.replace(scene);
        }
        return scene->getMapLayer();
    }

    eng::test::Harness& h() { return game.harness(); }
    /// The main scene's page once the cross-fade has run, or -1.
    int mainPageAfterFade()
    {
        h().advance(1.5);
        auto* main = dynamic_cast<MainGameController*>(h().runningScene());
        return main != nullptr ? main->getPageId() : -1;
    }
    DungeonLayer* headUp() const
    {
        return scene != nullptr ? dynamic_cast<DungeonLayer*>(scene->childByTag(DungeonLayer::kTag)) : nullptr;
    }
    /// The touch point of a cell of page (0, 0).
    static eng::Point touchOf(int column, int row)
    {
        return eng::Point(10 + 50 * static_cast<float>(column - 1) + 25, 410 - 50 * static_cast<float>(row - 1) - 25);
    }
    /// The newest alert on the dungeon scene, or null.
    AlertBoxLayer* alert() const
    {
        AlertBoxLayer* newest = nullptr;
        if (scene == nullptr) return nullptr;
        for (eng::Node* child : scene->children()) {
            if (child->tag() == BaseController::kAlertTag) newest = dynamic_cast<AlertBoxLayer*>(child);
        }
        return newest;
    }
    /// The cells that hold an enemy or chest, as (column, row), row by row.
    static std::vector<std::pair<int, int>> enemyCells(const TMXLayer* map)
    {
        std::vector<std::pair<int, int>> cells;
        for (eng::Object* object : *map->getCellBlocks()) {
            auto* cell = dynamic_cast<Block*>(object);
            if (cell->getEnemyID() != 0) cells.emplace_back(cell->getX(), cell->getY());
        }
        return cells;
    }

    // The session sets the search paths; the map folder goes in front after.
    eng::test::GameSession game;
    eng::test::DungeonMapFolder maps;
    DungeonController* scene = nullptr;
    /// The dungeon opened (its map file and its rows of the tables).
    int dungeonId = kDungeonId;
    /// False: the map opens with no helper chosen.
    bool withHelper = true;
};
