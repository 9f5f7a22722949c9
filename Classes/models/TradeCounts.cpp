/*
 * Reads five integers in wire order and hands on four, three to the shop model and one to the
 * player. Each is stored as soon as it is read, so a short answer returns false with the earlier
 * values already changed.
 */
#include "models/TradeCounts.h"

#include "engine/core/Log.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/ShopModel.h"
#include "util/ParseUtil.h"

namespace {
bool field(eng::Text& body, int& value, const char* name)
{
    if (ParseUtil::readInt(body, value)) return true;
    eng::log("TradeCounts: the answer ends before the %s; the trade screen stays closed", name);
    return false;
}
}  // namespace

bool TradeCounts::store(eng::Text& body)
{
    ShopModel* shop = ShopModel::sharedShopModel();
    int value = 0;
    if (!field(body, value, "free-trade time")) return false;
    shop->setFreeTradeTimeQX(value);
    // Read only to move past it; the next read overwrites the value.
    if (!field(body, value, "second field")) return false;
    if (!field(body, value, "gold trades used today")) return false;
    // With no player the count is dropped and the prices are still read.
    if (Player* role = MainGameModel::sharedMainGameModel()->getPlayer()) role->setVipTrade(value);
    if (!field(body, value, "price of one trade")) return false;
    shop->setPrice1Trade(value);
    if (!field(body, value, "price of ten trades")) return false;
    shop->setPrice10Trade(value);
    return true;
}
