#include "View/Home/TopBarLayer.h"

#include "engine/core/Notifications.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "scenes/MainGameController.h"
#include "util/CcbLoaderUtil.h"

bool TopBarLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_nameLabel", _nameLabel) || bind("_goldLabel", _goldLabel) || bind("_silverLabel", _silverLabel) ||
           bind("_levelLabel", _levelLabel) || bind("_expLabel", _expLabel) || bind("_maxExpLabel", _maxExpLabel) ||
           bind("_slashLabel", _slashLabel) || bind("_headNodePlaceholder", _headNodePlaceholder) ||
           bind("_expProgressPlaceholder", _expProgressPlaceholder) || bind("_defaultAvatar", _defaultAvatar);
}

TopBarLayer::~TopBarLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

void TopBarLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    eng::Notifications::shared().observe(this, &TopBarLayer::changeToReinforce, "guide13");
}

void TopBarLayer::changeToReinforce(eng::Object*)
{
    if (MainGameController* main = MainGameController::sharedMainGameController()) main->showReinforce();
}
