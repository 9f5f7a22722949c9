/*
 * Turns the state of a shop model into text by calling its getters in a fixed order and writing
 * each result as a name and a value. A test takes the text once from a new model and again after a
 * reset or logout, and a plain string comparison then covers all the listed values at once. When
 * the two differ, the names in the text show which value was left over. Only values listed here
 * are compared, so a value added to the model needs its own entry before those tests can notice
 * it.
 */
#pragma once
// Every value the shop model shows, in one line, so that a test can compare
// a model after a session with a new one.
#include <sstream>
#include <string>

#include "engine/core/List.h"
#include "engine/core/Text.h"
#include "models/ShopModel.h"

namespace eng::test {

/// Every value the model shows, in one line to compare; a list by its size
/// (-1 for none), a text by its bytes ("-" for none).
inline std::string everyValueOf(ShopModel* shop)
{
    // Keeps a missing text apart from an empty one: the first prints "-", the second prints
    // nothing between "=" and ";".
    auto textOf = [](const eng::Text* text) { return text != nullptr ? text->str() : std::string("-"); };
    // The size is unsigned, so it is cast to long before it meets -1; otherwise the -1 would turn
    // into a huge number. Two lists of equal size print alike, whatever they hold.
    auto sizeOf = [](const eng::List* list) { return list != nullptr ? static_cast<long>(list->size()) : -1L; };
    std::ostringstream out;
    // The name and the closing ";" keep neighbouring values apart. Without them 1 followed by 12
    // and 11 followed by 2 would both read 112.
    out << "ChooseVipLevel=" << shop->getChooseVipLevel() << ";";
    out << "RewardCardDataId=" << shop->getRewardCardDataId() << ";";
    out << "ShopItemSeqId=" << shop->getShopItemSeqId() << ";";
    out << "WordId=" << shop->getWordId() << ";";
    // A list that was set but is empty prints 0, and a list that was never set prints -1, so even
    // setting an empty list counts as a change.
    out << "LuckydrawRewardList=" << sizeOf(shop->getLuckydrawRewardList()) << ";";
    out << "TreasureList=" << sizeOf(shop->getTreasureList()) << ";";
    out << "FragmentList=" << sizeOf(shop->getFragmentList()) << ";";
    out << "Cnt4=" << shop->getCnt4() << ";";
    out << "Cnt5=" << shop->getCnt5() << ";";
    out << "MysteryShopList=" << sizeOf(shop->getMysteryShopList()) << ";";
    out << "MysteryDesc=" << textOf(shop->getMysteryDesc()) << ";";
    out << "MysteryRankList=" << sizeOf(shop->getMysteryRankList()) << ";";
    out << "FriendPointShopList=" << sizeOf(shop->getFriendPointShopList()) << ";";
    out << "MysteryScore=" << shop->getMysteryScore() << ";";
    out << "MysteryRank=" << shop->getMysteryRank() << ";";
    out << "CurMysteryScore=" << shop->getCurMysteryScore() << ";";
    // Flags print as 1 or 0, the stream's default for bool.
    out << "MysteryShopOpen=" << shop->getMysteryShopOpen() << ";";
    out << "MonthlyCardLastTime=" << shop->getMonthlyCardLastTime() << ";";
    out << "IsFirstPay=" << shop->getIsFirstPay() << ";";
    out << "Hasbuy1=" << shop->getHasbuy1() << ";";
    out << "Hasbuy2=" << shop->getHasbuy2() << ";";
    out << "Hasbuy3=" << shop->getHasbuy3() << ";";
    out << "Hasbuy4=" << shop->getHasbuy4() << ";";
    out << "BuyPer1=" << shop->getBuyPer1() << ";";
    out << "BuyPer2=" << shop->getBuyPer2() << ";";
    out << "BuyPer3=" << shop->getBuyPer3() << ";";
    out << "BuyPer4=" << shop->getBuyPer4() << ";";
    out << "Freebuy1=" << shop->getFreebuy1() << ";";
    out << "Freebuy2=" << shop->getFreebuy2() << ";";
    out << "Freebuy3=" << shop->getFreebuy3() << ";";
    out << "Freebuy4=" << shop->getFreebuy4() << ";";
    out << "FreeTime1=" << shop->getFreeTime1() << ";";
    out << "FreeTime2=" << shop->getFreeTime2() << ";";
    out << "FreeTime3=" << shop->getFreeTime3() << ";";
    out << "FreeTime4=" << shop->getFreeTime4() << ";";
    // getFreeTradeTime() has no entry: its result depends on the server time and a saved setting,
    // so it could differ between two snapshots of an unchanged model.
    out << "FreeTradeTimeQX=" << shop->getFreeTradeTimeQX() << ";";
    out << "Price1Trade=" << shop->getPrice1Trade() << ";";
    out << "Price10Trade=" << shop->getPrice10Trade() << ";";
    out << "Cnt1=" << shop->getCnt1() << ";";
    out << "Cnt2=" << shop->getCnt2() << ";";
    out << "TotalCnt1=" << shop->getTotalCnt1() << ";";
    out << "TotalCnt2=" << shop->getTotalCnt2() << ";";
    out << "HaveReward1=" << shop->getHaveReward1() << ";";
    out << "HaveReward2=" << shop->getHaveReward2() << ";";
    out << "ShopType=" << shop->getShopType() << ";";
    out << "IsQxDoubleGold=" << shop->getIsQxDoubleGold() << ";";
    out << "QxDoubleGoldList=" << sizeOf(shop->getQxDoubleGoldList()) << ";";
    out << "QxDoubleGoldTime=" << shop->getQxDoubleGoldTime() << ";";
    out << "QxVipReward1=" << shop->getQxVipReward1() << ";";
    out << "QxVipReward2=" << shop->getQxVipReward2() << ";";
    out << "QxVipReward3=" << shop->getQxVipReward3() << ";";
    out << "QxVipRewardDesc2=" << textOf(shop->getQxVipRewardDesc2()) << ";";
    out << "QxVipRewardDesc3=" << textOf(shop->getQxVipRewardDesc3()) << ";";
    out << "SuperItemId=" << shop->getSuperItemId() << ";";
    out << "SuperItemDesc=" << textOf(shop->getSuperItemDesc()) << ";";
    out << "SuperItemPrice=" << shop->getSuperItemPrice() << ";";
    out << "SuperItemTime=" << shop->getSuperItemTime() << ";";
    out << "SuperItemType=" << shop->getSuperItemType() << ";";
    out << "SuperGoldTime=" << shop->getSuperGoldTime() << ";";
    out << "GoldPlan=" << shop->getGoldPlan() << ";";
    out << "GoldBigTime=" << shop->getGoldBigTime() << ";";
    out << "IsGoldBig=" << shop->getIsGoldBig() << ";";
    out << "GoldPlanList=" << sizeOf(shop->getGoldPlanList()) << ";";
    out << "IsGoldPlanBuy=" << shop->getIsGoldPlanBuy() << ";";
    out << "GoldPlanPrice=" << shop->getGoldPlanPrice() << ";";
    out << "GoldBigList=" << sizeOf(shop->getGoldBigList()) << ";";
    out << "GoldBigCurMoney=" << shop->getGoldBigCurMoney() << ";";
    out << "GoldBigCnt=" << shop->getGoldBigCnt() << ";";
    out << "ExtraRewardList=" << sizeOf(shop->getExtraRewardList()) << ";";
    out << "IsFriendPoint=" << shop->getIsFriendPoint() << ";";
    // The result is a copy, so a snapshot taken early stays as it was while the model changes.
    return out.str();
}

}  // namespace eng::test
