/*
 * Decides when the layout has loaded which of the five buttons show, and turns each press into
 * either a direct change of screen or a request whose answer changes it. Buttons 4 and 5 switch at
 * once; buttons 1 to 3 only ask, and the matching arrival handler switches when its notification
 * comes. Both ways end in switchTo, which acts on the main scene's current screen because this row
 * is not that screen itself.
 */
#include "View/OtherSystems/TitleBtnLayer.h"

#include "engine/core/Notifications.h"
#include "engine/layout/MemberBinder.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/CcbLoaderUtil.h"
#include "util/RequestBody.h"

namespace {

// The main scene's current screen changes to `name`; nothing without one.
void switchTo(const char* name, const char* ccbi)
{
    MainGameController* main = MainGameController::sharedMainGameController();
    // A current layer that is not a BaseLayer gives null here and is left in place.
    auto* screen = main != nullptr ? dynamic_cast<BaseLayer*>(main->getCurLayer()) : nullptr;
    if (screen != nullptr) screen->changeLayerWithAction(name, ccbi);
}

// Called first by buttons 1, 4 and 5; buttons 2 and 3 leave the flag as it is.
void fromHome()
{
    MainGameModel::sharedMainGameModel()->setIsFromHome(true);
}

}  // namespace

TitleBtnLayer::~TitleBtnLayer()
{
    // Drops the three observers registered in onNodeLoaded, so that no arrival reaches a destroyed
    // row.
    eng::Notifications::shared().forgetAll(this);
}

bool TitleBtnLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_image1", _image1) || bind("_image2", _image2) || bind("_image3", _image3) ||
           bind("_image4", _image4) || bind("_image5", _image5);
}

eng::MenuSelector TitleBtnLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClickBtn1", &TitleBtnLayer::onClickBtn1},
                             {"onClickBtn2", &TitleBtnLayer::onClickBtn2},
                             {"onClickBtn3", &TitleBtnLayer::onClickBtn3},
                             {"onClickBtn4", &TitleBtnLayer::onClickBtn4},
                             {"onClickBtn5", &TitleBtnLayer::onClickBtn5}});
}

void TitleBtnLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    MainGameModel* session = MainGameModel::sharedMainGameModel();
    ShopModel* shop = ShopModel::sharedShopModel();
    eng::Node* buttons[] = {_image1, _image2, _image3, _image4, _image5};
    // Kept in the order of the buttons, since both arrays share the index k. The third offer is
    // open while its end time lies ahead of the server time, or whenever its flag is set.
    const bool open[] = {session->getIsActiveReward(), shop->getGoldPlan(),
                         shop->getGoldBigTime() > session->getServerTime() || shop->getIsGoldBig(),
                         session->getIsFirstPay(), session->getIsVipReward()};
    for (int k = 0; k < 5; ++k) {
        if (buttons[k] != nullptr) buttons[k]->setVisible(open[k]);
        if (open[k]) continue;
        // A closed offer lets every button before it close up.
        for (int before = 0; before < k; ++before) {
            // With offers 2 and 4 closed, button 1 moves by 60 twice, 120 in all, button 3 moves
            // by 60 and button 5 stays. The moves add to the current position, so running this
            // again on the same nodes would shift them further.
            if (buttons[before] != nullptr) buttons[before]->setPositionX(buttons[before]->positionX() + kCloseUp);
        }
    }
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &TitleBtnLayer::doGotEventRewardList, kPostEventRewardList);
    centre.observe(this, &TitleBtnLayer::doGotGoldPlan, kPostGoldPlans);
    centre.observe(this, &TitleBtnLayer::doGotGoldBig, kPostGoldBigOffer);
}

void TitleBtnLayer::onClickBtn1(eng::Object*)
{
    fromHome();
    FriendModel::sharedFriendModel()->eventRewardList();
}

void TitleBtnLayer::onClickBtn2(eng::Object*)
{
    SocketClient::shareSocketClient()->sendData(kCmdGoldPlans, RequestBody::withPlayerId());
}

void TitleBtnLayer::onClickBtn3(eng::Object*)
{
    SocketClient::shareSocketClient()->sendData(kCmdGoldBigOffer, RequestBody::withPlayerId());
}

void TitleBtnLayer::onClickBtn4(eng::Object*)
{
    fromHome();
    switchTo("ShopGoldLayer", "shopGoldLayer.ccbi");
}

void TitleBtnLayer::onClickBtn5(eng::Object*)
{
    fromHome();
    switchTo("VipLayer", "vipLayer.ccbi");
}

void TitleBtnLayer::doGotEventRewardList(eng::Object*)
{
    switchTo("EventRewardLayer", "eventRewardLayer.ccbi");
}

void TitleBtnLayer::doGotGoldPlan(eng::Object*)
{
    switchTo("GoldSystem1Layer", "goldSystem1Layer.ccbi");
}

void TitleBtnLayer::doGotGoldBig(eng::Object*)
{
    switchTo("GoldSystem2Layer", "goldSystem2Layer.ccbi");
}
