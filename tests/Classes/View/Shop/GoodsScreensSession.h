#pragma once
// A session logged in as "p-1" against the fake game server, on the hub,
// with helpers for the goods, treasure and fragment screens: the list
// answers as the server sends them, opening a screen the way the shop
// does, the alert it shows and its OK, the requests that went out, and the
// shop rows of a table.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/BaseLayer.h"
#include "View/ScreenList.h"
#include "View/Shop/ShopNode.h"
#include "View/TitleLayer.h"
#include "engine/core/Text.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"

namespace eng::test {

/// One goods row as answers 294 and 289 carry it.
struct GoodsRow {
    int id = 1;
    std::string name = "Goods";
    int price = 10;
    int coin = 2;
    int score = 0;
    int type = 1;
    int cnt = -1;
};

inline std::string goodsBody(const GoodsRow& row)
{
    return Body()
        .i32(row.id)
        .str(row.name)
        .str("about " + row.name)
        .i32(row.price)
        .u8(row.coin)
        .i32(row.score)
        .str("shop_icon")
        .u8(row.type)
        .i32(row.cnt);
}

/// A list body: `i16 n` and the records.
inline std::string listOf(const std::vector<std::string>& records)
{
    Body body;
    body.i16(static_cast<short>(records.size()));
    for (const std::string& record : records) body.raw(record);
    return body;
}

/// A push 9002 of one reward of `type` (4 a card) with `itemId`.
inline std::string oneReward(int type, int itemId, int count = 1)
{
    return Body().i16(1).u8(type).i32(itemId).i32(count).u8(0).i16(0);
}

/// `text` with each mark replaced once by its value, where the mark is present.
inline std::string replaced(std::string text, const std::vector<std::pair<std::string, std::string>>& marks)
{
    for (const auto& [mark, value] : marks) {
        const std::size_t at = text.find(mark);
        if (at != std::string::npos) text.replace(at, mark.size(), value);
    }
    return text;
}

class GoodsScreensSession : public ::testing::Test {
protected:
    static constexpr int kCard = 4;
    static constexpr int kSilver = 1;

    void SetUp() override
    {
        ASSERT_TRUE(game.enterGame());
        main = MainGameController::sharedMainGameController();
        ASSERT_NE(main, nullptr);
    }
    /// `command` pushed with `body` and dispatched.
    void deliver(short command, const std::string& body)
    {
        game.server().push(command, body);
        ASSERT_TRUE(game.deliver());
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
    AlertBoxLayer* alert() const { return dynamic_cast<AlertBoxLayer*>(main->childByTag(BaseController::kAlertTag)); }
    std::string alertText() const { return alert() != nullptr ? alert()->infoText() : std::string(); }
    /// The alert's OK, then the alert's closing.
    void confirm()
    {
        AlertBoxLayer* box = alert();
        ASSERT_NE(box, nullptr);
        box->onClickOK(nullptr);
        game.harness().advance(0.3);
    }
    std::vector<ReceivedRequest> sent(short command)
    {
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(command);
    }
    static std::string textOf(const char* key) { return ConfigDataModel::shareConfigDataModel()->getText(key); }
    /// The shop row of cell `idx` in view, or null.
    static ShopNode* rowAt(TableView* table, int idx)
    {
        TableCell* cell = table != nullptr ? table->visibleCell(idx) : nullptr;
        return cell != nullptr ? dynamic_cast<ShopNode*>(cell->childByTag(ScreenList::kRowTag)) : nullptr;
    }
    static std::string nameAt(TableView* table, int idx)
    {
        ShopNode* row = rowAt(table, idx);
        return row != nullptr && row->_itemNameLabel != nullptr ? row->_itemNameLabel->text() : std::string("<none>");
    }
    /// A touch on cell `idx` of the screen's table, as the table reports it.
    template <class Screen>
    static void touchRow(Screen* screen, int idx)
    {
        ASSERT_NE(screen, nullptr);
        TableCell* cell = screen->table()->visibleCell(idx);
        ASSERT_NE(cell, nullptr) << "row " << idx;
        screen->tableCellTouched(screen->table(), cell);
    }
    static TitleLayer* titleBar() { return MainGameController::sharedMainGameController()->getTitleLayer(); }
    static std::string backTarget()
    {
        Text* name = titleBar() != nullptr ? titleBar()->getLayerName() : nullptr;
        return name != nullptr ? name->str() : std::string("<none>");
    }
    static PlayerAsset* assets() { return MainGameModel::sharedMainGameModel()->getPlayer()->getPlayerAsset(); }

    GameSession game;
    MainGameController* main = nullptr;
};

}  // namespace eng::test
