#pragma once
// The bars' tests: a main scene, a role on levels of the test's own
// (40 to 42, past the sample table's), and its asset record as a push
// would have filled it.
#include <gtest/gtest.h>

#include "engine/core/Map.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/SceneRunner.h"
#include "models/ConfigDataModel.h"
#include "models/LevelExpData.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "models/Shop/VipData.h"
#include "scenes/MainGameController.h"
#include "support/game/GameSession.h"

namespace eng::test {

class BarFixture : public ::testing::Test {
protected:
    /// The VIP level of the test's role, past the sample table's.
    static constexpr int kVipLevel = 19;

    void SetUp() override
    {
        main = MainGameController::create();
        eng::SceneRunner::shared().start(main);
        game.harness().step();
        // Level 40 starts at 1000 experience with 20 points; 41 needs 500
        // more; 42 is a row that needs no experience; 43 has no row.
        addLevel(40, 400, 1000, 18);
        addLevel(41, 500, 1400, 20);
        addLevel(42, 0, 1900, 22);
        auto* vip = VipData::create();
        vip->setActivePoint(2);
        ConfigDataModel::shareConfigDataModel()->getVipDict()->set(kVipLevel, vip);
        role = MainGameModel::sharedMainGameModel()->getPlayer();
        role->setLevel(40);
        role->setVipLevel(kVipLevel);
        assets = PlayerAsset::create();
        assets->setLastTime(1);
        role->setPlayerAsset(assets);
    }

    static void addLevel(int level, long long needExp, long long allExp, int actionCnt)
    {
        auto* row = LevelExpData::create();
        row->setLevel(level);
        row->setNeedExp(needExp);
        row->setAllExp(allExp);
        row->setActionCnt(actionCnt);
        ConfigDataModel::shareConfigDataModel()->getLevelExpDict()->set(level, row);
    }

    template <class T>
    T* read(const char* file)
    {
        T* bar = eng::LayoutReader().readAs<T>(file);
        if (bar != nullptr) main->add(bar, 901);
        return bar;
    }

    GameSession game;
    MainGameController* main = nullptr;
    Player* role = nullptr;
    PlayerAsset* assets = nullptr;
};

}  // namespace eng::test
