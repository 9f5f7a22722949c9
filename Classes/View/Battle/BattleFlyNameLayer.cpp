/*
 * Builds the actions for three battle banners: a skill name that pops up, a turn banner that
 * slides across the window, and a blade effect over a hit-point bar. The nodes come from the
 * layout and are used again for each showing. Each action therefore begins with a callback that
 * puts its nodes into their starting state when it runs, not when it is built, so several banners
 * can be built ahead and queued. If a needed node is missing, the show method logs it and returns
 * null.
 */
#include "View/Battle/BattleFlyNameLayer.h"

#include <algorithm>

#include "View/Battle/BattleLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/OnTarget.h"
#include "engine/actions/Parallel.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/draw/Animations.h"
#include "engine/draw/PlayFrames.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/SceneRunner.h"
#include "models/BattleModel.h"
#include "models/ConfigDataModel.h"
#include "models/Evolve/SkillData.h"
#include "scenes/BattleController.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/StrokeUtil.h"

namespace {
constexpr float kPopSeconds = 0.2f;
constexpr float kHoldSeconds = 0.5f;
constexpr float kSkillOutline = 2.0f;
constexpr float kTurnOutline = 1.0f;
constexpr eng::Rgb kBlack{0, 0, 0};
constexpr eng::Rgb kOwnTurnDoneColor{255, 46, 67};
constexpr eng::Rgb kOppTurnDoneColor{0, 255, 0};
constexpr int kOwnTurnDone = -1;
constexpr int kOwnSide = 1;
// The blade stands over one of five 64-point columns of the bar.
constexpr float kColumnWidth = 64;
constexpr int kLastColumn = 4;
}  // namespace

bool BattleFlyNameLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // The chain stops at the first name that matches, and an unknown name gives false. A layout
    // node added to the class needs its own bind here, or its pointer stays null.
    return bind("_skillEffectNode", _skillEffectNode) || bind("_skillNameLabel", _skillNameLabel) ||
           bind("_skillBg", _skillBg) || bind("_turnOverNode", _turnOverNode) ||
           bind("_turnOverLabel", _turnOverLabel) || bind("_downHpEffect", _downHpEffect) ||
           bind("_upHpEffect", _upHpEffect);
}

void BattleFlyNameLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    // The slide moves the node by offsets, so the starting place has to be kept before the first
    // banner runs; restoreTurnOver goes back to it.
    if (_turnOverNode != nullptr) turnOverPos_ = _turnOverNode->position();
}

eng::Action* BattleFlyNameLayer::showSkillName(SkillData* skill)
{
    if (skill == nullptr || _skillNameLabel == nullptr || _skillBg == nullptr) {
        // An action naming a skill the tables lack: the turn plays on without a banner.
        eng::log("BattleFlyNameLayer: no skill or no banner nodes; no skill name shown");
        return nullptr;
    }
    eng::Action* name = eng::Sequence::create({eng::ScaleTo::create(kPopSeconds, 1.0f), eng::Wait::create(kHoldSeconds),
                                               eng::ScaleTo::create(kPopSeconds, 0.0f)});
    // The background fades where the name shrinks. Both branches last 0.2 + 0.5 + 0.2 = 0.9 s, so
    // they end together.
    eng::Action* back = eng::Sequence::create(
        {eng::ScaleTo::create(kPopSeconds, 1.0f), eng::Wait::create(kHoldSeconds), eng::FadeOut::create(kPopSeconds)});
    // The reset is a step of its own before the parallel part, because both branches start from
    // scale 0 and the previous banner left the background faded out.
    return eng::Sequence::create(
        {eng::CallFunc::withObject([this](eng::Object* s) { resetSkillName(static_cast<SkillData*>(s)); }, skill),
         eng::Parallel::create({eng::OnTarget::create(_skillNameLabel, name), eng::OnTarget::create(_skillBg, back)})});
}

void BattleFlyNameLayer::resetSkillName(SkillData* skill)
{
    eng::Text* text = skill != nullptr ? skill->getSkillName() : nullptr;
    _skillNameLabel->setVisible(true);
    _skillNameLabel->setOpacity(255);
    _skillNameLabel->setText(text != nullptr ? text->str() : "");
    // The outline is made while the label has its full size; only afterwards is the label shrunk
    // to 0 for the pop.
    _skillNameLabel->setScale(1.0f);
    StrokeUtil::createStroke(_skillNameLabel, kSkillOutline, kBlack);
    _skillNameLabel->setScale(0.0f);
    const int bg = skill != nullptr ? skill->getShowBg() : 0;
    // Number 0 means no background, and a picture that cannot be shown counts the same. With 3 the
    // name becomes "skill_bg_3.png". The name itself shows either way.
    const bool hasBg = bg != 0 && PictureUtil::showImageOrFrame(_skillBg, eng::formatString("skill_bg_%d.png", bg));
    _skillBg->setVisible(hasBg);
    _skillBg->setOpacity(255);
    _skillBg->setScale(0.0f);
}

eng::Action* BattleFlyNameLayer::showTurnOver(int side)
{
    if (_turnOverNode == nullptr || _turnOverLabel == nullptr) {
        eng::log("BattleFlyNameLayer: the layout has no turn banner");
        return nullptr;
    }
    const float width = eng::SceneRunner::shared().windowSize().width;
    // The conditions are tested when the slide has finished, not when the action is built, so the
    // automatic-ending flag and the scene are the current ones. Side 1 is passed on as the tip
    // number.
    eng::Action* tip = eng::CallFunc::create([side] {
        if (side != kOwnSide || BattleModel::shareBattleModel()->getIsAutoEnd()) return;
        BattleController* scene = BattleController::sharedBattleController();
        if (scene != nullptr && scene->getBattleLayer() != nullptr) scene->getBattleLayer()->showExtraTip(side);
    });
    // Two moves of one window width each, with a 0.5 s hold between them: at width 640 the node
    // ends 1280 points right of its layout spot. It stays there until the next restoreTurnOver.
    return eng::OnTarget::create(
        _turnOverNode,
        eng::Sequence::create({eng::CallFunc::create([this, side] { restoreTurnOver(side); }),
                               eng::MoveBy::create(kPopSeconds, {width, 0}), eng::Wait::create(kHoldSeconds),
                               eng::MoveBy::create(kPopSeconds, {width, 0}), tip}));
}

void BattleFlyNameLayer::restoreTurnOver(int side)
{
    // Any side other than -1 gets the opponent's text and colour.
    const bool ownDone = side == kOwnTurnDone;
    _turnOverLabel->setText(ConfigDataModel::shareConfigDataModel()->getText(ownDone ? "text_info_7" : "text_info_8"));
    _turnOverLabel->setColor(ownDone ? kOwnTurnDoneColor : kOppTurnDoneColor);
    _turnOverLabel->setVisible(true);
    StrokeUtil::createStroke(_turnOverLabel, kTurnOutline, kBlack);
    _turnOverNode->setPosition(turnOverPos_);
}

eng::Action* BattleFlyNameLayer::showBlade4Hero(int side, int slotIndex)
{
    eng::Sprite* blade = side == kOwnSide ? _downHpEffect : _upHpEffect;
    if (blade == nullptr) {
        eng::log("BattleFlyNameLayer: the layout has no blade for side %d", side);
        return nullptr;
    }
    eng::FrameAnimation* animation = eng::Animations::shared().find(kAnimBladeHero);
    // Without the animation the middle entry is null, and the blade is still shown and hidden by
    // the steps around it.
    return eng::OnTarget::create(
        blade,
        eng::Sequence::create({eng::CallFunc::create([this, blade, slotIndex] { resetBlade4Hero(blade, slotIndex); }),
                               animation != nullptr ? eng::PlayFrames::create(animation) : nullptr,
                               eng::CallFunc::create([this, blade] { finishBlade4Hero(blade); })}));
}

void BattleFlyNameLayer::resetBlade4Hero(eng::Sprite* blade, int slotIndex)
{
    blade->setVisible(true);
    // The blade is placed at the middle of its column: slot 2 gives 32 + 2 x 64 = 160. Slots past
    // the last column share it, so slot 7 counts as 4 and gives 288.
    blade->setPositionX(kColumnWidth / 2 + kColumnWidth * static_cast<float>(std::min(slotIndex, kLastColumn)));
}

void BattleFlyNameLayer::finishBlade4Hero(eng::Sprite* blade)
{
    blade->setVisible(false);
}
