/*
 * Dresses one city of the tower screen. Loading picks flags or torches by the model's occupied
 * position and closes the gate; afterwards showTowerPass or showTowerPK chooses between a pass
 * number and a position icon, which share the display so that one hides the other. breakDoor and
 * resetDoor swap the two gate sprites and can be called repeatedly.
 */
#include "View/Musou/MusouCityNode.h"

#include "engine/actions/Forever.h"
#include "engine/core/Text.h"
#include "engine/draw/Animations.h"
#include "engine/draw/FrameAnimation.h"
#include "engine/draw/PlayFrames.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/Musou/TowerPassData.h"
#include "models/MusouModel.h"
#include "util/AnimationUtils.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"

namespace {

/// Shows `sprite` playing the cached animation `name` over and over; a
/// missing animation leaves the sprite still.
void loopFrames(eng::Sprite* sprite, const char* name)
{
    if (sprite == nullptr) return;
    sprite->setVisible(true);
    eng::FrameAnimation* animation = eng::Animations::shared().find(name);
    // An animation without frames has nothing to repeat, so the sprite stays visible but still.
    if (animation == nullptr || animation->frameCount() == 0) return;
    sprite->run(eng::Forever::create(eng::PlayFrames::create(animation)));
}

}  // namespace

bool MusouCityNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_leftFlag", _leftFlag) || bind("_rightFlag", _rightFlag) || bind("_leftTorch", _leftTorch) ||
           bind("_rightTorch", _rightTorch) || bind("_city", _city) || bind("_gate", _gate) ||
           bind("_brokenGate", _brokenGate) || bind("_battleNumberLabel", _battleNumberLabel) ||
           bind("_posIcon", _posIcon) || bind("_barText", _barText);
}

void MusouCityNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    // Both animations are loaded before loopFrames looks them up by name; one that is not found
    // would leave its sprites still.
    AnimationUtils::loadMusouFlagAnimation();
    AnimationUtils::loadMusouTorchAnimation();
    // Zero means no occupied position and selects the flags; other values select the torches.
    const bool occupy = MusouModel::sharedMusouModel()->getFightOccupyPos() != 0;
    if (occupy) {
        loopFrames(_leftTorch, kAnimateMusouTorch);
        loopFrames(_rightTorch, kAnimateMusouTorch);
    } else {
        loopFrames(_leftFlag, kAnimateMusouFlag);
        loopFrames(_rightFlag, kAnimateMusouFlag);
    }
    // loopFrames makes visible just the pair it starts, so the other pair has to be hidden here,
    // whatever the layout had set.
    ScreenText::show(_leftFlag, !occupy);
    ScreenText::show(_rightFlag, !occupy);
    ScreenText::show(_leftTorch, occupy);
    ScreenText::show(_rightTorch, occupy);
    // Puts the gate into its whole state, so the layout's own visibility of the two gate sprites
    // does not matter.
    resetDoor();
}

void MusouCityNode::showTowerPass(TowerPassData* pass)
{
    // Without a pass the node keeps what it showed before.
    if (pass == nullptr) return;
    ScreenText::show(_posIcon, false);
    ScreenText::show(_battleNumberLabel, true);
    if (_battleNumberLabel != nullptr) _battleNumberLabel->setText(eng::formatString("%d", pass->getPassId()));
}

void MusouCityNode::showTowerPK(int position)
{
    ScreenText::show(_posIcon, true);
    // The position number selects the frame, 3 giving "pos_3.png". The result is dropped on
    // purpose, as nothing further here depends on it.
    if (_posIcon != nullptr) (void)PictureUtil::showFrame(_posIcon, eng::formatString("pos_%d.png", position));
    ScreenText::show(_battleNumberLabel, false);
    if (_city != nullptr) (void)PictureUtil::showImage(_city, "musou_city_gate_pk.png");
    if (_gate != nullptr) (void)PictureUtil::showFrame(_gate, "musou_men_pk.png");
}

void MusouCityNode::breakDoor()
{
    // Only visibility changes and both sprites stay in place, which lets resetDoor undo this.
    ScreenText::show(_gate, false);
    ScreenText::show(_brokenGate, true);
}

void MusouCityNode::resetDoor()
{
    ScreenText::show(_gate, true);
    ScreenText::show(_brokenGate, false);
}
