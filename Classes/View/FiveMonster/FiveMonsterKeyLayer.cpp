/*
 * Opens a team at once, or only after its join key has been typed. openTeam makes the team current
 * in the model, and the popup reads it back from there, since it stores no team of its own. The
 * key field appears when the opening motion ends, and until then OK does nothing. A matching key
 * sends the request and starts the closing, which can happen only once.
 */
#include "View/FiveMonster/FiveMonsterKeyLayer.h"

#include "View/FiveMonster/FiveTeamBox.h"
#include "View/PopupMotion.h"
#include "View/PopupOnScene.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/Menu.h"
#include "models/Five/FiveTeam.h"
#include "models/FiveMonsterModel.h"
#include "scenes/BaseController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {

FiveMonsterModel* model()
{
    return FiveMonsterModel::sharedFiveMonsterModel();
}

}  // namespace

void FiveMonsterKeyLayer::openTeam(FiveTeam* team)
{
    if (team == nullptr) return;
    // Must come first: FiveTeamInfo takes no team argument, and onClickOK later compares against
    // the model's current team.
    model()->setCurTeam(team);
    if (TextValue::of(team->getKey()).empty()) {
        model()->FiveTeamInfo();
        return;
    }
    (void)openPopup();
}

FiveMonsterKeyLayer* FiveMonsterKeyLayer::openPopup()
{
    auto* popup = addPopupOnScene<FiveMonsterKeyLayer>("fiveMonsterKeyLayer.ccbi", kPopupZ, "FiveMonsterKeyLayer");
    if (popup == nullptr) return nullptr;
    popup->playAction();
    return popup;
}

bool FiveMonsterKeyLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_posNode", _posNode) || bind("_mask", _mask) || bind("_alertNode", _alertNode) ||
           bind("_alertMenu1", _alertMenu1);
}

eng::MenuSelector FiveMonsterKeyLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(
        this, target, name,
        {{"onClickOK", &FiveMonsterKeyLayer::onClickOK}, {"onClickCancel", &FiveMonsterKeyLayer::onClickCancel}});
}

void FiveMonsterKeyLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    // At -150 the buttons come before the popup's own -149, which would otherwise swallow their
    // touches.
    if (_alertMenu1 != nullptr) _alertMenu1->setPriority(kMenuPriority);
    PopupMotion::prepare(_mask, _alertNode);
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

bool FiveMonsterKeyLayer::ccTouchBegan(eng::Touch*)
{
    return true;
}

void FiveMonsterKeyLayer::playAction()
{
    if (_mask != nullptr) _mask->run(eng::FadeTo::create(PopupMotion::kSeconds, PopupMotion::kMaskOpacity));
    // Without a panel there is no scaling to wait for, so the field is made at once.
    if (_alertNode == nullptr) {
        playDone();
        return;
    }
    _alertNode->run(eng::Sequence::create(
        {eng::ScaleTo::create(PopupMotion::kSeconds, 1), eng::CallFunc::create(this, &FiveMonsterKeyLayer::playDone)}));
}

void FiveMonsterKeyLayer::playDone()
{
    // Keeps a repeated call from adding a second field.
    if (input_ != nullptr) return;
    input_ = FiveTeamBox::create(FiveTeamBox::Use::JoinKey, this);
    // The field needs the buttons' priority, or the popup would take its touches first.
    input_->setPriority(kMenuPriority);
    // Either parent puts the field below the popup; input_ is a plain pointer beside that and does
    // not own it.
    if (_posNode != nullptr) {
        _posNode->add(input_);
    } else {
        add(input_);
    }
}

void FiveMonsterKeyLayer::onClickOK(eng::Object*)
{
    // Checking closing_ as well stops a second press during the closing motion from sending the
    // request again.
    if (input_ == nullptr || closing_) return;
    FiveTeam* team = model()->getCurTeam();
    // The server checks the key again; this comparison only spares a
    // request that would be refused.
    if (team != nullptr && input_->text() == TextValue::of(team->getKey())) {
        model()->FiveTeamInfo();
        close();
        return;
    }
    // Reached for a wrong key and also when the model has no current team. The popup stays open
    // with its field untouched, so another key can be tried.
    if (BaseController* scene = BaseController::running())
        scene->showAlertBox(ScreenText::text(kAlertInfo108).c_str(), nullptr);
}

void FiveMonsterKeyLayer::onClickCancel(eng::Object*)
{
    close();
}

void FiveMonsterKeyLayer::close()
{
    if (closing_) return;
    // Set before the motion starts, since OK and Cancel can still be pressed while it runs. The
    // popup removes itself when the motion has ended.
    closing_ = true;
    PopupMotion::close(_mask, _alertNode, [this] { removeSelf(); });
}
