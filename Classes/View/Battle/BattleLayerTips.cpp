// The battle screen's two tip bubbles: the turn tip over the table and the
// button tip.
#include "View/Battle/BattleLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Forever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/Log.h"
#include "engine/draw/TextLabel.h"
#include "models/ConfigDataModel.h"

namespace {
constexpr int kTurnTip = 1;
constexpr int kNoCardTip = 2;
constexpr int kButtonTip = 3;
constexpr int kAutoOnTip = 4;
// Length of one half of the pulse, so a full shrink and growth takes 2 seconds.
constexpr float kPulseSeconds = 1.0f;
constexpr float kPulseLow = 0.9f;
constexpr float kTipSeconds = 1.0f;

const char* tipTextOf(int kind)
{
    switch (kind) {
        case kTurnTip:
            return "text_info_79";
        case kNoCardTip:
            return "text_info_80";
        case kButtonTip:
            return "text_info_81";
        // Only kAutoOnTip reaches this, because showExtraTip turns away kinds outside 1 to 4.
        default:
            return "text_info_82";
    }
}

// One bubble shown with its text at scale 1, the other one hidden.
void showBubble(eng::Node* bubble, eng::TextLabel* label, eng::Node* other, int kind)
{
    // The other bubble is hidden first, so this happens even when the wanted bubble is missing
    // from the layout.
    if (other != nullptr) {
        other->stopActions();
        other->setVisible(false);
    }
    if (bubble == nullptr) return;
    // A pulse cut short can leave the bubble anywhere between 0.9 and 1, so it is stopped before
    // the scale is reset.
    bubble->stopActions();
    bubble->setScale(1.0f);
    bubble->setVisible(true);
    if (label != nullptr) label->setText(ConfigDataModel::shareConfigDataModel()->getText(tipTextOf(kind)));
}
}  // namespace

void BattleLayer::showExtraTip(int kind)
{
    // Tested before anything changes, so an unknown kind leaves the current tip and its pending
    // hide alone.
    if (kind < kTurnTip || kind > kAutoOnTip) {
        eng::log("BattleLayer: no tip of kind %d", kind);
        return;
    }
    // In auto mode kind 3 becomes 4, which uses the same bubble with another text.
    if (kind == kButtonTip && isAutoMode_) kind = kAutoOnTip;
    // A new tip outlives the hide an earlier one left pending.
    stopByTag(kTipHideTag);
    if (kind == kTurnTip || kind == kNoCardTip) {
        showBubble(_extraTipNode, _extraTipLabel, _extraButtonTipNode, kind);
    } else {
        showBubble(_extraButtonTipNode, _extraButtonTipLabel, _extraTipNode, kind);
    }
    // Every kind but the turn tip hides itself after a second; the turn tip pulses until
    // hideExtraTip or another tip ends it.
    if (kind != kTurnTip) {
        hideExtraTipDelay();
        return;
    }
    if (_extraTipNode != nullptr) {
        _extraTipNode->run(eng::Forever::create(eng::Sequence::create(
            {eng::ScaleTo::create(kPulseSeconds, kPulseLow), eng::ScaleTo::create(kPulseSeconds, 1.0f)})));
    }
}

void BattleLayer::hideExtraTip()
{
    // The scale is left where the pulse stopped; showBubble sets it back to 1 at the next showing.
    for (eng::Node* bubble : {_extraTipNode, _extraButtonTipNode}) {
        if (bubble == nullptr) continue;
        bubble->stopActions();
        bubble->setVisible(false);
    }
}

void BattleLayer::hideExtraTipDelay()
{
    // At most one hide is pending, so calling again restarts the full wait. The action runs on the
    // layer, not on a bubble, so stopping a bubble's actions does not cancel it.
    stopByTag(kTipHideTag);
    eng::Action* hide = eng::Sequence::create(
        {eng::Wait::create(kTipSeconds), eng::CallFunc::create(this, &BattleLayer::hideExtraTip)});
    hide->setTag(kTipHideTag);
    run(hide);
}
