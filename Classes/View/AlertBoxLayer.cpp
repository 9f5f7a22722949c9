/*
 * Carries one modal box from layout load to removal. Loading resets it to a hidden one-button box,
 * showInfo fills the texts, playAction animates it in, and the first answer animates it out and
 * detaches it. Loading also clears the delegate link, so the delegate has to be set after the load
 * and before showInfo, which reads the captions from it. Both buttons and the tutorial's
 * notification end in answer(), whose flags decide whether the call still counts.
 */
#include "View/AlertBoxLayer.h"

#include "View/MainScenePage.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/Notifications.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/Menu.h"
#include "models/ConfigDataModel.h"
#include "models/ModelPosts.h"
#include "models/TradeCounts.h"
#include "scenes/MainGameController.h"
#include "util/CcbLoaderUtil.h"

AlertBoxLayer::~AlertBoxLayer()
{
    // Ends the observation begun in onNodeLoaded, so that a later post cannot reach a destroyed
    // box.
    eng::Notifications::shared().forgetAll(this);
}

bool AlertBoxLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // The chain stops at the first name that binds; a name matching none of them yields false.
    return bind("_infoLabel", _infoLabel) || bind("_leftTextLabel", _leftTextLabel) ||
           bind("_rightTextLabel", _rightTextLabel) || bind("_centerTextLabel", _centerTextLabel) ||
           bind("_mask", _mask) || bind("_alertNode", _alertNode) || bind("_menu1Node", _menu1Node) ||
           bind("_menu2Node", _menu2Node) || bind("_alertMenu1", _alertMenu1) || bind("_alertMenu2", _alertMenu2);
}

eng::MenuSelector AlertBoxLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(
        this, target, name,
        {{"onClickOK", &AlertBoxLayer::onClickOK}, {"onClickCancel", &AlertBoxLayer::onClickCancel}});
}

void AlertBoxLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    delegate_ = AlertBoxDelegate::Link();
    okDone_ = false;
    cancelDone_ = false;
    if (_alertMenu1 != nullptr) _alertMenu1->setPriority(kButtonPriority);
    if (_alertMenu2 != nullptr) _alertMenu2->setPriority(kButtonPriority);
    if (_menu1Node != nullptr) _menu1Node->setVisible(true);
    if (_menu2Node != nullptr) _menu2Node->setVisible(false);
    // Scale 0 and opacity 0 are the values playAction starts from. Until it runs the box cannot be
    // seen, though the layer already takes touches.
    if (_alertNode != nullptr) _alertNode->setScale(0);
    if (_mask != nullptr) _mask->setOpacity(0);
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // The notification enters through the button's own handler, so it uses up the box's single
    // answer just as a press does.
    eng::Notifications::shared().observe(this, &AlertBoxLayer::onClickOK, kPostTutorialAlertOk);
}

bool AlertBoxLayer::ccTouchBegan(eng::Touch*)
{
    return true;
}

void AlertBoxLayer::showInfo(const char* text)
{
    if (_infoLabel != nullptr) {
        _infoLabel->setText(ConfigDataModel::shareConfigDataModel()->getAlertInfo(text != nullptr ? text : ""));
    }
    AlertBoxDelegate* delegate = getDelegate();
    if (delegate == nullptr) return;
    const char* left = delegate->textAlertLeftMenuItemLabel();
    const char* right = delegate->textAlertRightMenuItemLabel();
    const char* center = delegate->textAlertCenterMenuItemLabel();
    // The left caption also goes to the single button, and a centre caption written afterwards
    // replaces it there. With left "Yes" and no centre the single button reads "Yes"; with centre
    // "Close" it reads "Close".
    if (left != nullptr) {
        if (_leftTextLabel != nullptr) _leftTextLabel->setText(left);
        if (_centerTextLabel != nullptr) _centerTextLabel->setText(left);
    }
    if (right != nullptr && _rightTextLabel != nullptr) _rightTextLabel->setText(right);
    if (center != nullptr && _centerTextLabel != nullptr) _centerTextLabel->setText(center);
}

std::string AlertBoxLayer::infoText() const
{
    return _infoLabel != nullptr ? _infoLabel->text() : std::string();
}

void AlertBoxLayer::showMenu2()
{
    if (_menu1Node != nullptr) _menu1Node->setVisible(false);
    if (_menu2Node != nullptr) _menu2Node->setVisible(true);
}

void AlertBoxLayer::playAction()
{
    if (_mask != nullptr) _mask->run(eng::FadeTo::create(kActionSeconds, kMaskOpacity));
    if (_alertNode != nullptr) _alertNode->run(eng::ScaleTo::create(kActionSeconds, 1));
}

void AlertBoxLayer::onClickOK(eng::Object*)
{
    answer(Answer::Ok);
}

void AlertBoxLayer::onClickCancel(eng::Object*)
{
    answer(Answer::Cancel);
}

void AlertBoxLayer::answer(Answer which)
{
    // One box, one answer: whichever button comes first closes the box for
    // both, so a delegate never hears OK and Cancel from the same box.
    if (isAnswered()) return;
    // Both flags are set before the delegate is called, so a handler that triggers another answer
    // returns at the check above instead of recursing.
    okDone_ = true;
    cancelDone_ = true;
    // The delegate's handler may remove the box from its scene; this reference keeps the box alive
    // until close() has run.
    eng::Ref<AlertBoxLayer> keep(this);
    // A destroyed delegate reads null here; the box then closes without telling anyone.
    if (AlertBoxDelegate* delegate = getDelegate()) {
        if (which == Answer::Ok) {
            delegate->onClickAlertOK();
        } else {
            delegate->onClickAlertCancel();
        }
    }
    close();
}

void AlertBoxLayer::close()
{
    // Detaching is the last step of the sequence, so the layer stays in place until the closing
    // animation has ended.
    eng::Action* removal = eng::CallFunc::create([this] { detach(); });
    if (_alertNode != nullptr) {
        // An answer can come while the box is still opening; the opening scale is stopped so that
        // it does not work against the closing one.
        _alertNode->stopActions();
        _alertNode->run(eng::Sequence::create({eng::ScaleTo::create(kActionSeconds, 0), removal}));
    } else {
        // With no box node to scale, the layer waits the same time, which leaves the mask its fade
        // before the layer goes.
        run(eng::Sequence::create({eng::Wait::create(kActionSeconds), removal}));
    }
    if (_mask != nullptr) {
        _mask->stopActions();
        _mask->run(eng::FadeTo::create(kActionSeconds, 0));
    }
}

void AlertBoxLayer::doTradeInfo(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr || !TradeCounts::store(*body)) return;
    MainScenePage::open(&MainGameController::changeLayerToTrade, MainGameController::kPageTrade);
}
