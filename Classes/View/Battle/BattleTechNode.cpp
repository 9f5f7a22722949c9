/*
 * Shows one card's eyes on a strip and mirrors them for the opposing side. The x position saved on
 * loading is the base for the mirroring, so initWithCardResId must follow the layout load.
 */
#include "View/Battle/BattleTechNode.h"

#include "engine/actions/FadeOut.h"
#include "engine/actions/OnTarget.h"
#include "engine/actions/Parallel.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/SceneRunner.h"
#include "util/PictureUtil.h"

namespace {
constexpr float kFadeSeconds = 0.1f;
constexpr int kOppSide = -1;
}  // namespace

bool BattleTechNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_techBg", _techBg) || bind("_cardEye", _cardEye);
}

void BattleTechNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    if (_cardEye != nullptr) eyeX_ = _cardEye->positionX();
}

void BattleTechNode::initWithCardResId(int cardRes, int side)
{
    if (_cardEye == nullptr) return;
    (void)PictureUtil::showImageOrFrame(_cardEye, eng::formatString("%d_eye.png", cardRes));
    const bool opp = side == kOppSide;
    // Computed from the saved x, not the current one, so a repeated call does not mirror twice. In
    // a window 320 wide, eyes at 100 go to 220 for side -1.
    _cardEye->setPositionX(opp ? eng::SceneRunner::shared().windowSize().width - eyeX_ : eyeX_);
    _cardEye->setFlippedX(opp);
}

eng::Action* BattleTechNode::fadeOutMe()
{
    // Each fade is aimed at its own sprite, so the caller can put the result into a larger
    // parallel action.
    return eng::Parallel::create(
        {_techBg != nullptr ? eng::OnTarget::create(_techBg, eng::FadeOut::create(kFadeSeconds)) : nullptr,
         _cardEye != nullptr ? eng::OnTarget::create(_cardEye, eng::FadeOut::create(kFadeSeconds)) : nullptr});
}
