#include "View/OtherSystems/TitleBtnLayer.h"

#include "engine/layout/MemberBinder.h"
#include "models/MainGameModel.h"
#include "models/ShopModel.h"
#include "util/CcbLoaderUtil.h"

bool TitleBtnLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_image1", _image1) || bind("_image2", _image2) || bind("_image3", _image3) ||
           bind("_image4", _image4) || bind("_image5", _image5);
}

void TitleBtnLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    MainGameModel* session = MainGameModel::sharedMainGameModel();
    ShopModel* shop = ShopModel::sharedShopModel();
    eng::Node* buttons[] = {_image1, _image2, _image3, _image4, _image5};
    const bool open[] = {session->getIsActiveReward(), shop->getGoldPlan(),
                         shop->getGoldBigTime() > session->getServerTime() || shop->getIsGoldBig(),
                         session->getIsFirstPay(), session->getIsVipReward()};
    for (int k = 0; k < 5; ++k) {
        if (buttons[k] != nullptr) buttons[k]->setVisible(open[k]);
        if (open[k]) continue;
        // A closed offer lets every button before it close up.
        for (int before = 0; before < k; ++before) {
            if (buttons[before] != nullptr) buttons[before]->setPositionX(buttons[before]->positionX() + kCloseUp);
        }
    }
}
