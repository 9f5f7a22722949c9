#include "View/Home/TopBarLayer.h"

#include "View/Card/CardHeadNode.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "scenes/MainGameController.h"
#include "util/CcbLoaderUtil.h"
#include "util/PictureUtil.h"

namespace {
// The last tutorial steps that still show the role's portrait, per variant.
constexpr int kPortraitLastStep = 69;
constexpr int kSecondVariantPortraitLastStep = 47;
}  // namespace

bool TopBarLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_nameLabel", _nameLabel) || bind("_goldLabel", _goldLabel) || bind("_silverLabel", _silverLabel) ||
           bind("_levelLabel", _levelLabel) || bind("_expLabel", _expLabel) || bind("_maxExpLabel", _maxExpLabel) ||
           bind("_slashLabel", _slashLabel) || bind("_headNodePlaceholder", _headNodePlaceholder) ||
           bind("_expProgressPlaceholder", _expProgressPlaceholder) || bind("_defaultAvatar", _defaultAvatar);
}

eng::MenuSelector TopBarLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name, {{"onClickConfig", &TopBarLayer::onClickConfig}});
}

TopBarLayer::~TopBarLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

void TopBarLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    updateReinforce();
    eng::Notifications::shared().observe(this, &TopBarLayer::changeToReinforce, guideStepName(13));
}

void TopBarLayer::changeToReinforce(eng::Object*)
{
    if (MainGameController* main = MainGameController::sharedMainGameController()) main->showReinforce();
}

void TopBarLayer::onClickConfig(eng::Object*)
{
    if (MainGameController* main = MainGameController::sharedMainGameController()) main->changeLayerToConfig();
}

void TopBarLayer::updateReinforce()
{
    if (_headNodePlaceholder != nullptr) {
        _headNodePlaceholder->removeAll();
        Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
        Card* card = role != nullptr ? role->getReinforceCard() : nullptr;
        if (card != nullptr) {
            auto* head = eng::LayoutReader().readAs<CardHeadNode>("cardHeadNode.ccbi");
            if (head != nullptr) {
                (void)head->initWithCard(card, CardHeadNode::kTapReinforce);
                _headNodePlaceholder->add(head);
            } else {
                eng::log("TopBarLayer: cardHeadNode.ccbi could not be read; no reinforcement head");
            }
        }
    }
    refreshHead();
}

void TopBarLayer::refreshHead()
{
    if (_defaultAvatar == nullptr) return;
    GuideModel* guide = GuideModel::sharedGuideModel();
    const int lastStep = guide->getSuperIOGuild() == 0 ? kPortraitLastStep : kSecondVariantPortraitLastStep;
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    if (guide->getGuideTag() <= lastStep && role != nullptr) {
        if (PictureUtil::showImage(_defaultAvatar, eng::formatString("player_%d.png", role->getAvatarId()))) {
            _defaultAvatar->setVisible(true);
        }
        return;
    }
    _defaultAvatar->setVisible(false);
}
