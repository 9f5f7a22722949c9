/*
 * Drives a modal two-button dialog through its layout callbacks: labels, menu and button handlers
 * are bound by name, then the loaded hook sets the texts, plays a sound, takes over touches and
 * starts observing the reply to the skip request. OK leaves at once and switches the current
 * layer, while Cancel only sends the request, so the dialog stays until doPassed() gets the
 * answer. Both ways out detach the dialog, so those handlers hold a reference to it until they
 * finish.
 */
#include "View/GuideChooseLayer.h"

#include "View/GuideLayer.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/Menu.h"
#include "models/ConfigDataModel.h"
#include "models/GuideModel.h"
#include "net/ObserveCommand.h"
#include "scenes/MainGameController.h"
#include "util/AudioUtil.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"

bool GuideChooseLayer::init()
{
    if (!BaseLayer::init()) return false;
    GuideLayer::loadArt();
    return true;
}

GuideChooseLayer::~GuideChooseLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

bool GuideChooseLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_infoLabel", _infoLabel) || bind("_leftTextLabel", _leftTextLabel) ||
           bind("_rightTextLabel", _rightTextLabel) || bind("_alertMenu2", _alertMenu2);
}

eng::MenuSelector GuideChooseLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(
        this, target, name,
        {{"onClickOK", &GuideChooseLayer::onClickOK}, {"onClickCancel", &GuideChooseLayer::onClickCancel}});
}

void GuideChooseLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    if (GuideModel::sharedGuideModel()->getTeachStep() != 0) {
        ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
        // At teach step 0 both labels keep what parseText() left; at other steps these texts have
        // the last word because they are set after it.
        if (_infoLabel != nullptr) _infoLabel->setText(config->getText(kTextInfo1009));
        if (_rightTextLabel != nullptr) _rightTextLabel->setText(config->getText(kTextInfo1003));
    }
    if (_alertMenu2 != nullptr) _alertMenu2->setPriority(kTouchPriority);
    AudioUtil::sharedAudioUtil()->playEffect(eng::Text::create(kSound));
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    observeCommand(this, kCmdSkipTeach, &GuideChooseLayer::doPassed);
}

bool GuideChooseLayer::ccTouchBegan(eng::Touch*)
{
    return true;
}

void GuideChooseLayer::onClickOK(eng::Object*)
{
    eng::Ref<GuideChooseLayer> keep(this);
    detach();
    MainGameController* main = MainGameController::sharedMainGameController();
    if (main == nullptr) return;
    // The cast gives null for a missing layer or one of another class; then only the bottom bar
    // moves.
    if (auto* current = dynamic_cast<BaseLayer*>(main->getCurLayer())) {
        current->changeLayerWithAction("TeachLayer", "teachLayer.ccbi");
    }
    main->moveBottomDown();
}

void GuideChooseLayer::onClickCancel(eng::Object*)
{
    GuideModel::sendSkipTeach();
}

void GuideChooseLayer::doPassed(eng::Object* answer)
{
    eng::Ref<GuideChooseLayer> keep(this);
    if (!GuideModel::isSkipAccepted(answer)) {
        if (auto* scene = BaseController::running()) {
            scene->showAlertBox(kRefusedAlert, nullptr);
        }
        return;
    }
    detach();
    GuideModel* guide = GuideModel::sharedGuideModel();
    // The model is updated before showSuperGuideLayer(), so code run from there already sees the
    // teaching as passed and the tag as 1.
    guide->setTeachPassed(true);
    guide->setSuperGuideTag(1);
    guide->saveTeach(1);
    if (MainGameController* main = MainGameController::sharedMainGameController()) main->showSuperGuideLayer();
}
