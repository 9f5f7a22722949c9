#pragma once

class ShopLayer;

namespace tkclient {

/// The shop hub's rows as a player reads them: each row is one shop, named
/// by its key in the shop list.
namespace ShopHubRows {

constexpr int kGoldShop = 0;
constexpr int kCardDraw = 1;
constexpr int kTreasures = 5;
constexpr int kVip = 7;

/// The row of the shop with `key` on the hub `shops`, or -1.
int rowOf(ShopLayer* shops, int key);

}  // namespace ShopHubRows

}  // namespace tkclient
