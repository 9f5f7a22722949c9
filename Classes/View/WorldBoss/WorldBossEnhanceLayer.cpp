/*
 * Runs a popup that offers two paid attempts at raising the role's boss bonus. Loading fills in
 * the offers, plays the opening and starts listening for the answer; the buttons only send a
 * request. The answer handler then reports the outcome and, after a success, raises the level and
 * fills in the offers again. Every way out goes through close, whose flag keeps the popup from
 * closing twice or opening again.
 */
#include "View/WorldBoss/WorldBossEnhanceLayer.h"

#include "View/PopupMotion.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/Menu.h"
#include "models/BossEnhanceData.h"
#include "models/FriendModel.h"
#include "models/ModelPosts.h"
#include "models/WorldBoss/BossEnhance.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "scenes/BaseController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/RecordFields.h"
#include "util/ScreenText.h"

namespace {
// Looks the text up by its key and shows it on the running scene, with no delegate, so nothing is
// called back on OK. Without a running BaseController it does nothing.
void alert(const char* key)
{
    if (auto* scene = BaseController::running()) scene->showAlertBox(ScreenText::text(key).c_str(), nullptr);
}
}  // namespace

WorldBossEnhanceLayer::~WorldBossEnhanceLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

bool WorldBossEnhanceLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // The chain stops at the first bind that returns true; a name none of them accepts gives
    // false. A new layout member needs its own entry here, or its pointer stays null.
    return bind("_mask", _mask) || bind("_mainNode", _mainNode) || bind("_cost1", _cost1) || bind("_gl1", _gl1) ||
           bind("_cost2", _cost2) || bind("_gl2", _gl2) || bind("_addLabel", _addLabel) ||
           bind("_alertMenu", _alertMenu);
}

eng::MenuSelector WorldBossEnhanceLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(
        this, target, name,
        {{"onClick1", &WorldBossEnhanceLayer::onClick1}, {"onClick2", &WorldBossEnhanceLayer::onClick2}});
}

void WorldBossEnhanceLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    // Prepares the mask and panel before playAction animates them.
    PopupMotion::prepare(_mask, _mainNode);
    // The menu gets the same priority as the layer, which swallows touches; with a later turn its
    // buttons would not be reached.
    if (_alertMenu != nullptr) _alertMenu->setPriority(kTouchPriority);
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    // Must come before playAction: at the top level showInfo closes the popup, and playAction then
    // sees the flag and does not open it again.
    showInfo();
    playAction();
    observeCommand(this, kCmdBossEnhance, &WorldBossEnhanceLayer::doEnhanceDone);
}

void WorldBossEnhanceLayer::showInfo()
{
    BossEnhanceData* next = BossEnhance::nextForRole();
    // No next level means nothing is left to buy. This is met on loading as well as after the
    // success that reached the top.
    if (next == nullptr) {
        close();
        return;
    }
    ScreenText::setText(_cost1, std::to_string(next->getSilverCost()));
    ScreenText::setText(_gl1, BossEnhance::percentText(next->getSilverPercent()));
    ScreenText::setText(_cost2, std::to_string(next->getGoldCost()));
    ScreenText::setText(_gl2, BossEnhance::percentText(next->getGoldPercent()));
    // Without a current level the label keeps the text it already has.
    if (BossEnhanceData* current = BossEnhance::currentForRole()) {
        ScreenText::setText(_addLabel, BossEnhance::percentText(current->getEnhance()));
    }
}

void WorldBossEnhanceLayer::playAction()
{
    if (isClosing_) return;
    setTouchEnabled(true);
    PopupMotion::open(_mask, _mainNode);
}

void WorldBossEnhanceLayer::close()
{
    if (isClosing_) return;
    // Set before the animation starts, so a second lift of the finger during it cannot start
    // another one or remove the popup twice. The flag is never cleared.
    isClosing_ = true;
    setTouchEnabled(false);
    // The removal waits for the end of the animation, because mask and panel are children of this
    // popup and would go with it.
    PopupMotion::close(_mask, _mainNode, [this] { detach(true); });
}

void WorldBossEnhanceLayer::onClick1(eng::Object*)
{
    // Nothing changes on the panel yet; doEnhanceDone does that when the answer comes.
    FriendModel::sharedFriendModel()->enhanceBoss(kSilver);
}

void WorldBossEnhanceLayer::onClick2(eng::Object*)
{
    FriendModel::sharedFriendModel()->enhanceBoss(kGold);
}

void WorldBossEnhanceLayer::doEnhanceDone(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    bool accepted = false;
    bool succeeded = false;
    if (body == nullptr || !RecordFields::flag(*body, accepted)) {
        eng::log("WorldBossEnhanceLayer: answer ends before its result; nothing changes");
        return;
    }
    // The second flag is read only after an accepted attempt, since a refusal does not carry it.
    if (!accepted) return;
    if (!RecordFields::flag(*body, succeeded)) {
        eng::log("WorldBossEnhanceLayer: answer ends before the attempt's outcome; nothing changes");
        return;
    }
    if (!succeeded) {
        alert(kTextInfo136);
        return;
    }
    alert(kTextInfo137);
    FriendModel* friends = FriendModel::sharedFriendModel();
    // The level is raised locally, say from 3 to 4, because the answer holds only the two flags.
    // It comes before showInfo and the post, so the popup and the post's observers work with the
    // new level.
    friends->setBossMyEnhance(friends->getBossMyEnhance() + 1);
    showInfo();
    eng::Notifications::shared().post(kPostBossEnhanced);
}

bool WorldBossEnhanceLayer::ccTouchBegan(eng::Touch*)
{
    // Claiming every touch is what brings the matching ccTouchEnded here and, with swallowing on,
    // keeps the touch from what lies below.
    return true;
}

void WorldBossEnhanceLayer::ccTouchEnded(eng::Touch*)
{
    // No position is tested, so a lift on the panel itself, outside its buttons, closes the popup
    // too.
    close();
}
