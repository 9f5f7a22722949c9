// The battle screen's speed, the pulsing hint over its buttons, the start
// of an automatic ending and the answer to a reconnect.
#include "View/Battle/BattleLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Forever.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/PictureItem.h"
#include "engine/ui/SpriteItem.h"
#include "models/BattleModel.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "scenes/BattleController.h"
#include "util/GameConstants.h"
#include "util/TextValue.h"

namespace {
constexpr float kPulseSeconds = 1.0f;
constexpr std::uint8_t kLit = 255;
constexpr std::uint8_t kDark = 0;

// A missing node counts as not shown, so callers may test further conditions on it after this one.
bool isShown(const eng::Node* node)
{
    return node != nullptr && node->isVisible();
}

// Dark, then pulsing for ever; `shown` says whether it is seen at all.
void pulse(eng::Sprite* light, bool shown)
{
    if (light == nullptr) return;
    // Without this a repeated call would leave two endless pulses changing the same opacity.
    light->stopActions();
    light->setOpacity(kDark);
    light->setVisible(shown);
    if (!shown) return;
    // One round takes two seconds, one up and one down, starting from the dark state set above.
    light->run(eng::Forever::create(
        eng::Sequence::create({eng::FadeTo::create(kPulseSeconds, kLit), eng::FadeTo::create(kPulseSeconds, kDark)})));
}
}  // namespace

// Handles the two item kinds that carry pictures. A null item or one of another kind is ignored,
// and a frame name that is not found leaves the old picture in place.
void BattleLayer::showButtonPicture(eng::MenuItem* item, const std::string& picture)
{
    if (auto* sprites = dynamic_cast<eng::SpriteItem*>(item)) {
        if (eng::Frame* frame = eng::SpriteFrames::shared().find(picture)) sprites->setNormalFrame(frame);
    } else if (auto* pictures = dynamic_cast<eng::PictureItem*>(item)) {
        (void)pictures->setNormalImage(picture);
    }
}

void BattleLayer::processBattleSpeed(int speed)
{
    float scale = 1.0f;
    if (speed == 3) {
        scale = 1.8f;
    } else if (speed == 2) {
        scale = 1.4f;
    } else {
        // Any other number becomes 1, because the value goes on to name the picture and to be
        // stored: 0 or 7 would otherwise end up in both.
        speed = 1;
    }
    // The scheduler is shared, so the factor applies to everything it times, not just to this
    // layer.
    eng::Scheduler::shared().setTimeScale(scale);
    showButtonPicture(_speedUpMenuItem, eng::formatString("speed_up_%d.png", speed));
    // Stored so that onClickSpeedUp can work out the next step from it.
    MainGameModel::sharedMainGameModel()->setBattleSpeed(speed);
}

void BattleLayer::lightMenu()
{
    if (_lightMenuNode != nullptr) _lightMenuNode->setVisible(true);
    pulse(_nextTurnLight, isShown(_nextTurnMenuItem));
    pulse(_turnOverLight, isShown(_turnOverMenuItem));
    pulse(_autoLight, isShown(_autoMenuItem));
    // The skip button must also be enabled; the other three just have to be visible. The
    // visibility test comes first because it also rules out a null item.
    pulse(_skipLight, isShown(_skipMenuItem) && _skipMenuItem->isEnabled());
}

// Works once: after the first call isMenuUnlit_ makes further calls return at once.
void BattleLayer::unlightMenu()
{
    if (isMenuUnlit_) return;
    isMenuUnlit_ = true;
    // Stops what runs on this layer under the tag, before the lights are put out.
    stopByTag(kLightMenuTag);
    // The pulses run for ever, so hiding the parent node alone would leave them running unseen.
    for (eng::Sprite* light : {_nextTurnLight, _turnOverLight, _autoLight, _skipLight}) {
        if (light != nullptr) light->stopActions();
    }
    if (_lightMenuNode != nullptr) _lightMenuNode->setVisible(false);
}

// Takes the same path as a press of the automatic button, with no sender.
void BattleLayer::playAutoEndBattle()
{
    onClickAuto(nullptr);
}

// A player with a last battle id gets a notice, with this layer passed along, and nothing else
// happens. Without one, a battle set to end automatically has its result worked out; in other
// cases the reconnect changes nothing here.
void BattleLayer::doReconnectSuccess(eng::Object*)
{
    Player* local = MainGameModel::sharedMainGameModel()->getPlayer();
    if (local != nullptr && !TextValue::of(local->getLastBattleId()).empty()) {
        if (BattleController* scene = BattleController::sharedBattleController()) {
            scene->showAlertBox(ConfigDataModel::shareConfigDataModel()->getText(kAlertInfo16).c_str(), this);
        }
        return;
    }
    if (!BattleModel::shareBattleModel()->getIsAutoEnd()) return;
    run(eng::CallFunc::create([] { BattleModel::shareBattleModel()->processAutoEndBattleResult(); }));
}
