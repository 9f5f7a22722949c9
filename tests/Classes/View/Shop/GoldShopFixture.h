/*
 * Lets payment tests run without a real store: the catalogue is written into the shared config as
 * shop 1, and the pay callback host points to a test name. A test opens the screen with
 * openGoldShop, then plays the server's side by passing a body from credited or refused to
 * deposit. Receipts live in the shared SecretStore, which outlives a test, so savePendingReceipt
 * sets one up, pendingReceipt looks at it and TearDown erases it. The SDK and the Java bridge are
 * shared as well and are reset before and after each test.
 */
#pragma once
// A session in the hub against the fake game server with a gold catalogue
// of its own, the headless channel SDK and Java side cleared, and what the
// gold shop tests look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Home/HubFixture.h"
#include "View/Shop/ShopGoldLayer.h"
#include "engine/core/Map.h"
#include "engine/core/TextUtil.h"
#include "engine/platform/FakeChannelSdk.h"
#include "engine/platform/RecordingJavaBridge.h"
#include "engine/storage/SecretStore.h"
#include "engine/storage/Settings.h"
#include "models/ConfigDataModel.h"
#include "models/Server.h"
#include "models/Shop/ShopItemData.h"
#include "models/ShopModel.h"
#include "support/game/Body.h"

namespace eng::test {

/// One gold item of shop 1: its seq id (30: the month card), price and gold.
struct GoldItem {
    int seqId;
    int price;
    int count;
};

class GoldShopTest : public HubTest {
protected:
    static constexpr int kServerId = 7;

    void SetUp() override
    {
        HubTest::SetUp();
        FakeChannelSdk::headless().reset();
        RecordingJavaBridge::headless().reset();
        Settings::shared().setString(ShopModel::kPayCallbackHostKey, "pay.example.test");
        if (Server* server = MainGameModel::sharedMainGameModel()->getServer()) server->setServerId(kServerId);
        // Each item gives ten gold per unit of price, for example 30 for 300, so price and count
        // cannot be mistaken for each other in a check.
        setCatalogue({{1, 6, 60}, {2, 30, 300}, {30, 25, 250}, {3, 98, 980}});
    }
    // The erased keys are flushed too, so that a receipt left by one test is not found by the
    // next.
    void TearDown() override
    {
        SecretStore::shared().erase("store_recepit");
        SecretStore::shared().erase("store_recepit_base64");
        (void)SecretStore::shared().flush();
        FakeChannelSdk::headless().reset();
        RecordingJavaBridge::headless().reset();
    }
    // Replaces the whole list under shop 1, so a test can call it again with its own items before
    // it opens the shop.
    static void setCatalogue(const std::vector<GoldItem>& items)
    {
        auto* list = List::create();
        for (const GoldItem& item : items) {
            auto* row = ShopItemData::create();
            row->setShopItemSeqId(item.seqId);
            row->setShopId(1);
            row->setPrice(item.price);
            row->setCount(item.count);
            row->setShopItemName(Text::create(std::to_string(item.count) + " gold"));
            row->setDesc(Text::create("gold pack"));
            row->setIconName(Text::create("no_such_icon"));
            list->push(row);
        }
        ConfigDataModel::shareConfigDataModel()->getShopDict()->set(1, list);
    }
    // The two entries belong together: the product id under one key and the receipt's JSON under
    // the other. pendingReceipt reads the product id alone.
    static void savePendingReceipt(const std::string& productId, const std::string& json)
    {
        SecretStore& secrets = SecretStore::shared();
        secrets.set("store_recepit", productId);
        secrets.set("store_recepit_base64", json);
        ASSERT_TRUE(secrets.flush());
    }
    // Gives an empty string when no receipt is stored.
    static std::string pendingReceipt() { return SecretStore::shared().get("store_recepit").value_or(std::string()); }
    ShopGoldLayer* openGoldShop()
    {
        hub()->changeLayerWithAction("ShopGoldLayer", "shopGoldLayer.ccbi");
        return arriveAt<ShopGoldLayer>(game.harness(), "the gold shop");
    }
    /// Pushes answer 1000 and waits until it was dispatched.
    [[nodiscard]] bool deposit(const std::string& body)
    {
        game.server().push(1000, body);
        return game.deliver();
    }
    // The gold is written twice, before and after the 2: credited(60) is 1, an empty reason, 60,
    // 2, 60. A refusal ends after its reason.
    static std::string credited(int gold) { return Body().u8(1).str("").i32(gold).i32(2).i32(gold).bytes(); }
    static std::string refused(const char* reason) { return Body().u8(0).str(reason).bytes(); }
    static std::string alertOf(const char* key) { return ConfigDataModel::shareConfigDataModel()->getAlertInfo(key); }
    static std::string playerId() { return "p-1"; }
};

}  // namespace eng::test
