/*
 * Fills in what the shared goods shop leaves open: the list of goods, the buy command and the
 * question to confirm. Loading the layout sets up the title bar with this screen as its delegate
 * and then hands over to openShop, which gets the table's height difference and the notification
 * to use.
 */
#include "View/Shop/FriendPointShopLayer.h"

#include "View/ScreenTitle.h"
#include "engine/core/Text.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

void FriendPointShopLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    ScreenTitle::setUp(this, ScreenText::text(kTitleFriendPointShop), "ShopCardLayer", "shopCardLayer.ccbi");
    openShop(kHeightLess, kPostFriendPointShop);
}

eng::List* FriendPointShopLayer::goods() const
{
    return ShopModel::sharedShopModel()->getFriendPointShopList();
}

short FriendPointShopLayer::buyCommand() const
{
    return kCmdFriendPointBuy;
}

// The same question for each item, so the item is not looked at.
std::string FriendPointShopLayer::question(const MysteryShopItem&) const
{
    return ScreenText::text(kAlertInfo125);
}

const char* FriendPointShopLayer::textLeftInfoLabel()
{
    const Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    const PlayerAsset* assets = role != nullptr ? role->getPlayerAsset() : nullptr;
    // Without a player or its assets the caption shows 0. The text is kept in a member because the
    // returned pointer must stay valid after this call.
    leftCaption_ = eng::formatString("%s:%d", ScreenText::text(kRewardTypeFriendPoint).c_str(),
                                     assets != nullptr ? assets->getFriendPoint() : 0);
    return leftCaption_.c_str();
}
