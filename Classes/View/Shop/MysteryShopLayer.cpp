/*
 * Supplies the shared goods shop with the mystery list, its purchase command and a question by
 * currency, and adjusts the score in the model after a purchase. The ranking takes two steps: the
 * right button sends a request, and the screen changes only when the ranking post arrives. The
 * bar's texts are built when asked for, so a score changed in bought shows at the next bar update.
 */
#include "View/Shop/MysteryShopLayer.h"

#include "View/ScreenTitle.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/ConfigDataModel.h"
#include "models/ModelPosts.h"
#include "models/Shop/MysteryShopItem.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {
// Currency kinds with their own question.
constexpr int kSilverCoin = 1;
constexpr int kPieceCoin = 3;

ShopModel* shop()
{
    return ShopModel::sharedShopModel();
}
}  // namespace

bool MysteryShopLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_descLabel", _descLabel);
}

void MysteryShopLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    ScreenTitle::setUp(this, ScreenText::text(kTitleMysteryShop), "ShopLayer", "shopLayer.ccbi");
    ScreenText::setText(_descLabel, TextValue::of(shop()->getMysteryDesc()));
    openShop(kHeightLess, kPostMysteryShop);
    // Comes on top of the observers openShop registers; the base destructor's forgetAll removes it
    // with them.
    eng::Notifications::shared().observe(this, &MysteryShopLayer::doGotRankList, kPostMysteryRank);
}

eng::List* MysteryShopLayer::goods() const
{
    return shop()->getMysteryShopList();
}

short MysteryShopLayer::buyCommand() const
{
    return kCmdMysteryBuy;
}

std::string MysteryShopLayer::question(const MysteryShopItem& item) const
{
    // The default question serves the currencies without their own. The three kinds tested differ,
    // so at most one replaces it: coin 3 gives kAlertInfo128.
    const char* key = kAlertInfo95;
    if (item.getCoin() == kScoreCoin) key = kAlertInfo96;
    if (item.getCoin() == kSilverCoin) key = kAlertInfo97;
    if (item.getCoin() == kPieceCoin) key = kAlertInfo128;
    return ScreenText::text(key);
}

void MysteryShopLayer::bought(const MysteryShopItem& item)
{
    // The score moves here at once; the next list answer brings the server's.
    int delta = item.getScore();
    // A row with score 10 and price 50, paid in score, changes the total by -40, from 200 to 160;
    // paid in another currency it adds 10.
    if (item.getCoin() == kScoreCoin) delta -= item.getPrice();
    shop()->setMysteryScore(shop()->getMysteryScore() + delta);
}

void MysteryShopLayer::doGotRankList(eng::Object*)
{
    changeLayerWithAction("MysteryShopRankLayer", "mysteryShopRankLayer.ccbi");
}

void MysteryShopLayer::onClickRight()
{
    if (getIsMoving()) return;
    SocketClient::shareSocketClient()->sendData(kCmdMysteryRank, RequestBody::withPlayerId());
}

const char* MysteryShopLayer::textRightMenuItemLabel()
{
    rightCaption_ = ScreenText::text(kTitleMenuMysteryRank);
    return rightCaption_.c_str();
}

const char* MysteryShopLayer::textLeftInfoLabel()
{
    // The member keeps the characters alive after the return.
    leftCaption_ = eng::formatString("%s%d", ScreenText::text(kTextInfo96).c_str(), shop()->getMysteryScore());
    return leftCaption_.c_str();
}
