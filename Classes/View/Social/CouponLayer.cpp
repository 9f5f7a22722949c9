/*
 * Lets the player type a code and sends it as one of two kinds. Each edit copies the field's text
 * into code_, and both buttons go through redeem(), which hands that text to the friend model. The
 * results come back as two separate posts observed from onNodeLoaded: one names the kind of code,
 * the other carries the rewards. Of the two kinds, only the invitation code changes this screen,
 * by disabling its button.
 */
#include "View/Social/CouponLayer.h"

#include "View/Guild/GuildNameBox.h"
#include "View/ScreenTitle.h"
#include "View/Stage/BattleRewardLayer.h"
#include "engine/core/Int.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/MenuItem.h"
#include "models/ConfigDataModel.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "util/GameConstants.h"
#include "util/TextValue.h"

namespace {
constexpr const char* kRewardLayout = "battleRewardLayer.ccbi";
}  // namespace

CouponLayer::~CouponLayer()
{
    // Both observers are bound to this object, so they have to go before it does; a later post
    // would otherwise reach a destroyed screen.
    eng::Notifications::shared().forgetAll(this);
}

bool CouponLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_posNode", _posNode) || bind("_editNode", _editNode) || bind("_onClickOK2", _onClickOK2);
}

eng::MenuSelector CouponLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClickOK", &CouponLayer::onClickOK}, {"onClickOK2", &CouponLayer::onClickOK2}});
}

void CouponLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    ScreenTitle::setUp(this, config->getText(kTitleCoupon), "SocialLayer", "socialLayer.ccbi");
    code_.clear();
    input_ = GuildNameBox::create(kFieldWidth, this);
    input_->setHint(config->getText(kEditBoxInfo5));
    // Without a bound _posNode the field hangs on the screen itself.
    if (_posNode != nullptr) {
        _posNode->add(input_);
    } else {
        add(input_);
    }
    if (_editNode != nullptr) {
        _editNode->setVisible(false);
        _editNode->setTag(kEditBoxHolderTag);
    }
    Player* me = MainGameModel::sharedMainGameModel()->getPlayer();
    // With no player loaded the role counts as not invited and the button stays enabled.
    const bool invited = me != nullptr && !TextValue::of(me->getInviteId()).empty();
    if (_onClickOK2 != nullptr) _onClickOK2->setEnabled(!invited);
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &CouponLayer::doRedeemed, kPostCodeRedeemed);
    centre.observe(this, &CouponLayer::showGranted, kPostRewardList);
    // The base call starts the slide, so it comes last, when the field, title and observers are in
    // place.
    SlideInLayer::onNodeLoaded(node, loader);
}

void CouponLayer::textChanged(eng::EditBox*, const std::string& text)
{
    code_ = text;
}

void CouponLayer::onClickOK(eng::Object*)
{
    redeem(kGiftCode);
}

void CouponLayer::onClickOK2(eng::Object*)
{
    redeem(kInvitationCode);
}

void CouponLayer::redeem(int kind)
{
    if (code_.empty()) return;
    FriendModel::sharedFriendModel()->redeemCode(code_, kind);
}

void CouponLayer::doRedeemed(eng::Object* kind)
{
    // A post that carries no Int, or the gift kind 1, ends here, so only kind 2 alerts and locks
    // the button.
    auto* sent = dynamic_cast<eng::Int*>(kind);
    if (sent == nullptr || sent->value() != kInvitationCode) return;
    if (MainGameController* main = MainGameController::sharedMainGameController()) {
        main->showAlertBox(kAlertInfo70, nullptr);
    }
    if (_onClickOK2 != nullptr) _onClickOK2->setEnabled(false);
}

void CouponLayer::showGranted(eng::Object* rewards)
{
    // The popup goes on the parent, beside this screen, so a screen that has no parent has nowhere
    // to show it.
    eng::Node* holder = parent();
    if (holder == nullptr) return;
    auto* popup = eng::LayoutReader().readAs<BattleRewardLayer>(kRewardLayout);
    if (popup == nullptr) {
        eng::log("CouponLayer: %s could not be read; the grant is not shown", kRewardLayout);
        return;
    }
    popup->show4Coupon(dynamic_cast<eng::List*>(rewards));
    holder->add(popup, BaseController::kRewardPopupZ, BaseController::kRewardPopupTag);
}
