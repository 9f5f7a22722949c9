#include "View/OtherSystems/SigninLayer.h"

#include "engine/core/Notifications.h"
#include "engine/draw/Sprite.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/Menu.h"
#include "models/GuideModel.h"
#include "models/ModelPosts.h"
#include "scenes/BaseController.h"
#include "util/CcbLoaderUtil.h"

SigninLayer::~SigninLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

bool SigninLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_menu1", _menu1) || bind("_menu2", _menu2) || bind("_bgSprite", _bgSprite) ||
           bind("_rewardNode", _rewardNode);
}

eng::MenuSelector SigninLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name, {{"onClickClose", &SigninLayer::onClickClose}});
}

void SigninLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    if (_menu1 != nullptr) _menu1->setPriority(kMenuPriority);
    if (_menu2 != nullptr) _menu2->setPriority(kMenuPriority);
    eng::Notifications::shared().observe(this, &SigninLayer::onClickClose, kPostCloseSignin);
}

bool SigninLayer::ccTouchBegan(eng::Touch*)
{
    return true;
}

void SigninLayer::onClickClose(eng::Object*)
{
    eng::Ref<SigninLayer> keep(this);
    GuideModel* guide = GuideModel::sharedGuideModel();
    const bool tutorialWaits = guide->getWillShowSign();
    detach(true);
    if (!tutorialWaits) return;
    guide->setWillShowSign(false);
    if (auto* scene = BaseController::running()) scene->showGuideLayer();
}
