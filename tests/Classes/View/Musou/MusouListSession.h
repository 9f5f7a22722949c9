#pragma once
// A session logged in as "p-1" against the fake game server, on the tower
// index, with four configured towers (tests/Classes/models/MusouTowers.h):
// helpers to reach the tower list, the ready screen and the positions screen
// the way a player does, and to read what the screens show and send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/BaseLayer.h"
#include "View/Musou/MusouIndexLayer.h"
#include "View/Musou/MusouListLayer.h"
#include "View/Musou/MusouPlayerLayer.h"
#include "View/ScreenList.h"
#include "engine/core/Text.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Musou/TowerData.h"
#include "models/MusouModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "tests/Classes/models/MusouTowers.h"

namespace eng::test {

class MusouListSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.enterGame());
        main = MainGameController::sharedMainGameController();
        ASSERT_NE(main, nullptr);
        configureFourTowers();
        ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
        for (int id = 1; id <= 4; ++id) {
            TowerData* row = config->getTowerData(id);
            row->setTowerName(Text::create("Tower " + std::to_string(id)));
            row->setTowerBoss(Text::create("Boss " + std::to_string(id)));
            row->setDesc(Text::create("About tower " + std::to_string(id)));
        }
        points(3);
    }
    static void points(int value)
    {
        MainGameModel::sharedMainGameModel()->getPlayer()->getPlayerAsset()->setMusouPoint(value);
    }
    /// Opens screen `name` from the current one and steps past its slide.
    template <class Screen>
    Screen* open(const char* name, const char* ccbi)
    {
        auto* screen = dynamic_cast<BaseLayer*>(main->getCurLayer());
        if (screen == nullptr) return nullptr;
        screen->changeLayerWithAction(name, ccbi);
        game.harness().advance(0.8);
        return dynamic_cast<Screen*>(main->getCurLayer());
    }
    MusouIndexLayer* openIndex() { return open<MusouIndexLayer>("MusouIndexLayer", "musouIndexLayer.ccbi"); }
    /// The tower list body: every tower sent without a king, the last pass
    /// cleared and the position held.
    static std::string towerList(int lastPass, int heldTower = 0, int heldPos = 0)
    {
        return Body().i16(0).i32(lastPass).i32(heldTower).u8(heldPos);
    }
    /// The index's tower row answered with `body`: the tower list.
    MusouListLayer* reachList(const std::string& body)
    {
        MusouIndexLayer* index = openIndex();
        if (index == nullptr) return nullptr;
        game.server().answer(kCmdTowerList, body);
        touchRow(index, index->table(), MusouIndexLayer::kTowerRow);
        return arriveAt<MusouListLayer>(game.harness(), "the tower list");
    }
    /// The list's row of tower `towerId` answered with `positions`.
    MusouPlayerLayer* reachPositions(int lastPass, int towerId, const std::string& positions, int heldTower = 0,
                                     int heldPos = 0)
    {
        MusouListLayer* list = reachList(towerList(lastPass, heldTower, heldPos));
        if (list == nullptr) return nullptr;
        game.server().answer(kCmdTowerOccupyInfo, positions);
        touchRow(list, list->table(), rowOfTower(list, towerId));
        return arriveAt<MusouPlayerLayer>(game.harness(), "the positions");
    }
    static int rowOfTower(MusouListLayer* list, int towerId)
    {
        for (std::size_t i = 0; i < list->getTowerList()->size(); ++i) {
            if (list->getTowerList()->at<Tower>(i)->getTowerId() == towerId) return static_cast<int>(i);
        }
        return -1;
    }
    template <class Screen>
    static void touchRow(Screen* screen, TableView* table, int idx)
    {
        ASSERT_NE(table, nullptr);
        TableCell* cell = table->visibleCell(idx);
        ASSERT_NE(cell, nullptr) << "row " << idx;
        screen->tableCellTouched(table, cell);
    }
    std::vector<ReceivedRequest> sent(short command)
    {
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(command);
    }
    AlertBoxLayer* alert() const { return dynamic_cast<AlertBoxLayer*>(main->childByTag(BaseController::kAlertTag)); }
    std::string alertText() const { return alert() != nullptr ? alert()->infoText() : std::string(); }
    void confirm()
    {
        AlertBoxLayer* box = alert();
        ASSERT_NE(box, nullptr);
        box->onClickOK(nullptr);
        game.harness().advance(0.3);
    }
    static std::string alertOf(const char* key) { return ConfigDataModel::shareConfigDataModel()->getAlertInfo(key); }
    static std::string textOf(const char* key) { return ConfigDataModel::shareConfigDataModel()->getText(key); }

    GameSession game;
    MainGameController* main = nullptr;
};

}  // namespace eng::test
