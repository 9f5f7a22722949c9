/*
 * Shows the model's counters and turns button presses into requests to the shared NanbanModel; the
 * reply comes back as a posted notification, whose handler changes the screen, opens the rules or
 * redraws the labels. The button handlers do not switch to another Nanban screen themselves. The
 * two-button alerts share one OK callback, so alertKind_ is set before such an alert opens and is
 * read when it is confirmed.
 */
#include "View/Nanban/NanbanLayer.h"

#include "View/ScreenTitle.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/SpriteItem.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/NanbanModel.h"
#include "models/Player.h"
#include "scenes/BaseController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

namespace {
void alert(const std::string& text, int type = 1, AlertBoxDelegate* delegate = nullptr)
{
    // Without a running scene the text is dropped. A delegate is passed only where pressing OK
    // must lead to a further step.
    if (auto* scene = BaseController::running()) scene->showAlertBox(text.c_str(), type, delegate);
}

std::string alertText(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getAlertInfo(key);
}

/// `key`'s text with its first "<d>" replaced by `value`.
std::string withNumber(const char* key, int value)
{
    return eng::text::replaceFirst(ScreenText::text(key), "<d>", std::to_string(value));
}
}  // namespace

NanbanLayer::~NanbanLayer()
{
    // The observers added in onNodeLoaded are tied to this object, so they have to go before it
    // does.
    eng::Notifications::shared().forgetAll(this);
}

bool NanbanLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_resetTTF", _resetTTF) || bind("_nanbanDes", _nanbanDes) || bind("_historyNumTTF", _historyNumTTF) ||
           bind("_currentNumTTF", _currentNumTTF) || bind("_resetMenuImage", _resetMenuImage);
}

eng::MenuSelector NanbanLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"resetNum", &NanbanLayer::resetNum}, {"configLineup", &NanbanLayer::configLineup}});
}

void NanbanLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    eng::List* entries = eng::List::create();
    entries->push(eng::Text::create(ScreenText::text(kTitleNanbanRule)));
    ScreenTitle::setUp(this, ScreenText::text(kTitleNanban), "HomeLayer", "homeLayer.ccbi", entries);
    setupView();
    // This value matches neither branch of onClickAlertOK, so a confirmation does nothing until
    // resetNum has picked a case.
    alertKind_ = kNoAlert;
    setTouchEnabled(false);
    loadLayerWithAction();
    // A sheet that cannot be read is only logged; the observers below are still added and the
    // screen stays usable.
    if (!eng::SpriteFrames::shared().addSheet("nanbanIcon.plist"))
        eng::log("NanbanLayer: nanbanIcon.plist could not be read");
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &NanbanLayer::doGotPropsShop, kPostNanbanPropsShop);
    centre.observe(this, &NanbanLayer::doGotGroup, kPostNanbanGroup);
    centre.observe(this, &NanbanLayer::doGotDefense, kPostNanbanDefense);
    centre.observe(this, &NanbanLayer::doGotReset, kPostNanbanReset);
    centre.observe(this, &NanbanLayer::doGotVipRules, kPostNanbanVipRules);
}

void NanbanLayer::setupView()
{
    NanbanModel* model = NanbanModel::sharedNanbanModel();
    ScreenText::setText(_nanbanDes, ScreenText::text(kNanbanDes));
    ScreenText::setText(_currentNumTTF, withNumber(kTextNanban1, model->getCurrentNum()));
    ScreenText::setText(_historyNumTTF, withNumber(kTextNanban2, model->getHistoryNum()));
    // The reset caption depends only on whether the count of resets is zero, the same test
    // resetNum uses to skip the confirmation.
    ScreenText::setText(_resetTTF, ScreenText::text(model->getCurrentResetNum() == 0 ? kTextNanban3 : kTextNanban4));
}

bool NanbanLayer::checkIfShouldReset()
{
    NanbanModel* model = NanbanModel::sharedNanbanModel();
    // Both parts must hold: round 5 with last result 2 is stopped, while round 0 with last result
    // 2 passes, as there is no run to reset.
    if (model->getCurrentNum() > 0 && model->getLastRoundDefenseRes() == 2) {
        alert(alertText(kAlertNanban10));
        return true;
    }
    return false;
}

void NanbanLayer::resetNum(eng::Object*)
{
    NanbanModel* model = NanbanModel::sharedNanbanModel();
    // The first reset is sent without a question and with 0 as its argument; the paid one passes
    // 1, from onClickAlertOK.
    if (model->getCurrentResetNum() == 0) {
        model->doResetNum(0);
        return;
    }
    // With one reset used and two remaining, the cost question opens here; with one used and none
    // remaining, control falls through to the VIP check.
    if (model->getRemainNum() > 0) {
        alertKind_ = kPaidReset;
        alert(eng::text::replaceFirst(alertText(kAlertNanban17), "<c>", std::to_string(model->getResetCost())), 2,
              this);
        return;
    }
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    // At the top level there is only a notice without a delegate, so OK leads nowhere. A missing
    // player skips this branch and gets the shop offer.
    if (role != nullptr && role->getVipLevel() == kTopVipLevel) {
        alert(alertText(kAlertNanban18));
        return;
    }
    alertKind_ = kNoResetLeft;
    alert(alertText(kAlertNanban16), 2, this);
}

void NanbanLayer::configLineup(eng::Object*)
{
    // The check itself shows the alert, so a refusal needs nothing more here.
    if (checkIfShouldReset()) return;
    NanbanModel::sharedNanbanModel()->requestNanbanCardGroup();
}

void NanbanLayer::onClickAlertOK()
{
    if (alertKind_ == kNoResetLeft) {
        MainGameModel::sharedMainGameModel()->setIsFromHome(false);
        changeLayerWithAction("ShopGoldLayer", "shopGoldLayer.ccbi");
    } else if (alertKind_ == kPaidReset) {
        NanbanModel::sharedNanbanModel()->doResetNum(1);
    }
}

void NanbanLayer::menuDelegate(int)
{
    if (getIsMoving()) return;
    NanbanModel::sharedNanbanModel()->requestNanbanVIPRules();
}

const char* NanbanLayer::textLeftMenuItemLabel()
{
    // The returned pointer refers to the member string, so it outlives this call; a local string
    // would leave it dangling. It holds until the caption is next assigned.
    leftCaption_ = ScreenText::text(kNanbanShop);
    return leftCaption_.c_str();
}

const char* NanbanLayer::textRightMenuItemLabel()
{
    rightCaption_ = ScreenText::text(kNanbanDefense);
    return rightCaption_.c_str();
}

void NanbanLayer::onClickLeft()
{
    if (getIsMoving()) return;
    NanbanModel::sharedNanbanModel()->requestNanbanPropsShop();
}

void NanbanLayer::onClickRight()
{
    // The slide test comes first, so a press during a slide is ignored silently and does not raise
    // the finished-run alert.
    if (getIsMoving() || checkIfShouldReset()) return;
    NanbanModel::sharedNanbanModel()->requestNanbanDefense();
}

void NanbanLayer::doGotPropsShop(eng::Object*)
{
    changeLayerWithAction("NanbanPropsShopLayer", "nanbanPropsShopLayer.ccbi");
}

void NanbanLayer::doGotGroup(eng::Object*)
{
    changeLayerWithAction("NanbanConfigLayer", "nanbanConfigLayer.ccbi");
}

void NanbanLayer::doGotDefense(eng::Object*)
{
    changeLayerWithAction("NanbanGotoDefenseLayer", "nanbanGotoDefenseLayer.ccbi");
}

void NanbanLayer::doGotReset(eng::Object*)
{
    // The screen stays open; round, record and reset caption are all read again from the model.
    setupView();
}

void NanbanLayer::doGotVipRules(eng::Object*)
{
    if (auto* scene = BaseController::running()) scene->showNanbanRules();
}
