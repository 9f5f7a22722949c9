/*
 * Drives the card-draw screens through a real session while the offers come from kOffers and not
 * from the loaded config. Call enter first: it logs in, fixes the server time and writes the
 * offers into the shared config, and everything else relies on the session and the `main` pointer
 * it sets. Then open switches screens, tapRow sends a touch through the harness, and alert, sent
 * and nothingSent show what came of it. The class is no gtest fixture itself, so a test holds or
 * inherits it and calls enter on its own.
 */
#pragma once
// A session on the main scene with a card-draw shop of the test's own
// offers: the four draw boxes (100 silver, 101 to 103 gold), the
// friend-point entry 104, an offer paid in pieces (105) and one that cannot
// be bought (106, price 0).
#include <gtest/gtest.h>

#include <string>

#include "View/AlertBoxLayer.h"
#include "View/BaseLayer.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Text.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Reward.h"
#include "models/Shop/ShopItemData.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/WaitUntil.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"

namespace drawtest {

inline constexpr int kDrawShop = 2;
inline constexpr long kNow = 1800000000;

// `coin` selects the currency: 1 silver, 2 gold, 3 pieces and 5 friend points. A price of 0 with
// coin 2 marks the offer that cannot be bought, while the friend entry has price 0 as well.
struct Offer {
    int id;
    const char* name;
    int coin;
    int price;
    int rewardCount;
};
inline constexpr Offer kOffers[] = {
    {100, "Silver Box", 1, 1000, 10}, {101, "Gold Box", 2, 300, 0},   {102, "Tenfold Box", 2, 2700, 4},
    {103, "Hero Box", 2, 500, 5},     {104, "Friend Gifts", 5, 0, 0}, {105, "Piece Card", 3, 10, 0},
    {106, "Sold Out", 2, 0, 0},
};

/// A reward record of `type`, `item` and `count`.
inline Reward* reward(int type, int item, int count = 1)
{
    Reward* one = Reward::create();
    one->setRewardType(type);
    one->setItemId(item);
    one->setCount(count);
    return one;
}

class ShopCardFixture {
public:
    // A failed ASSERT leaves only this function, so the calling test goes on unless it checks for
    // a fatal failure.
    void enter()
    {
        ASSERT_TRUE(game.enterGame());
        main = MainGameController::sharedMainGameController();
        ASSERT_NE(main, nullptr);
        game.harness().advance(1.0);
        // Set after the login, so that the session's start cannot replace the fixed time.
        MainGameModel::sharedMainGameModel()->setServerTime(kNow);
        ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
        eng::List* rows = eng::List::create();
        for (const Offer& offer : kOffers) {
            ShopItemData* item = ShopItemData::create();
            item->setShopItemSeqId(offer.id);
            item->setShopId(kDrawShop);
            item->setShopItemName(eng::Text::create(offer.name));
            item->setDesc(eng::Text::create("A draw"));
            item->setSaleCoinFlag(offer.coin);
            item->setPrice(offer.price);
            item->setBuyRewardCnt(offer.rewardCount);
            rows->push(item);
            // The same object goes into the lookup by id and into the shop's row list, so a change
            // to it is seen through both.
            config->getShopItemDict()->set(offer.id, item);
        }
        config->getShopDict()->set(kDrawShop, rows);
        MainGameModel::sharedMainGameModel()->setShopId(kDrawShop);
    }
    Player* me() const { return MainGameModel::sharedMainGameModel()->getPlayer(); }
    /// Makes `name` current through the screen switch of the screen shown.
    BaseLayer* open(const char* name, const char* ccbi)
    {
        auto* shown = dynamic_cast<BaseLayer*>(main->getCurLayer());
        if (shown == nullptr) return nullptr;
        shown->changeLayerWithAction(name, ccbi);
        game.harness().advance(0.7);
        return dynamic_cast<BaseLayer*>(main->getCurLayer());
    }
    static std::string target(BaseLayer* screen)
    {
        return screen->getLayerName() != nullptr ? screen->getLayerName()->str() : std::string();
    }
    AlertBoxLayer* alert() const { return dynamic_cast<AlertBoxLayer*>(main->childByTag(BaseController::kAlertTag)); }
    std::string alertText() const { return alert() != nullptr ? alert()->infoText() : std::string(); }
    bool alertHasTwoButtons() const { return alert() != nullptr && alert()->_menu2Node->isVisible(); }
    // Waits for a request and returns the body of the first one. If none comes, the wait is
    // reported as a failure and the result is an empty string.
    std::string sent(short command)
    {
        EXPECT_TRUE(eng::test::waitUntil([&] { return !game.requestsOf(command).empty(); }));
        const auto requests = game.requestsOf(command);
        return requests.empty() ? std::string() : requests.front().body;
    }
    bool nothingSent(short command)
    {
        // Without the flush, a request still on its way would be missed and the empty list would
        // prove nothing.
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(command).empty();
    }
    /// Taps row `idx` of `table` at x (world space), scrolled into view first.
    bool tapRow(eng::TableView* table, int idx, float x)
    {
        // A bad index gives false instead of a tap on some other row, so callers should check the
        // result.
        if (table == nullptr || idx < 0 || idx >= table->cellCount()) return false;
        table->setOffset(table->offsetShowing(idx));
        eng::TableCell* cell = table->visibleCell(idx);
        if (cell == nullptr) return false;
        // The cell's position is relative to the scrolled container, so it is converted to world
        // space after the offset is set. The tap then lands at half the row's height, and x picks
        // the spot along the row.
        const eng::Rect rect = table->container()->toWorld().apply(eng::Rect(cell->position(), table->cellSize()));
        game.harness().step(game.harness().tap(x, rect.midY()));
        // One more frame lets the effects of the finished tap take place before the caller looks.
        game.harness().step();
        return true;
    }

    eng::test::GameSession game;
    MainGameController* main = nullptr;
};

}  // namespace drawtest
