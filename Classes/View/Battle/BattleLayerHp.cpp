// The battle screen's hit-point changes: the flying number, the shaken
// hit-point area and the participant's bar, as steps for the playback.
#include "View/Battle/BattleLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/OnTarget.h"
#include "engine/actions/Parallel.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/Text.h"
#include "engine/draw/GlyphLabel.h"
#include "models/Battle/Battle.h"
#include "models/BattleModel.h"
#include "models/Player.h"
#include "util/AudioUtil.h"

namespace {
constexpr float kFlySeconds = 0.5f;
const eng::Point kFlyBy(0, 20);
constexpr float kPopSeconds = 0.05f;
constexpr float kPopScale = 1.8f;
constexpr float kShakeSeconds = 0.05f;
const eng::Point kShakeBy(0, 2);
constexpr const char* kHpSound = "se03.mp3";
const eng::Rgb kGainColor{0, 255, 0};
const eng::Rgb kLossColor{255, 46, 67};

// Up and back, then down and back.
eng::Action* shake()
{
    // The four moves add up to zero: from 0 the node goes to 2, 0, -2 and back to 0. It ends where
    // it began after 0.2 seconds.
    const eng::Point down(-kShakeBy.x, -kShakeBy.y);
    return eng::Sequence::create({eng::MoveBy::create(kShakeSeconds, kShakeBy),
                                  eng::MoveBy::create(kShakeSeconds, down), eng::MoveBy::create(kShakeSeconds, down),
                                  eng::MoveBy::create(kShakeSeconds, kShakeBy)});
}
}  // namespace

// Builds two steps to be played in order: the number, the shake and the sound together, then the
// bar. A missing label or node drops just its own part; the sound is there in each case.
eng::List* BattleLayer::genHpAction(eng::GlyphLabel* flyLabel, eng::Node* hpNode, Player* player, int change)
{
    eng::List* parts = eng::List::create();
    if (flyLabel != nullptr) {
        // Both callbacks hold this reference, so the label outlives the wait until the steps are
        // played.
        eng::Ref<eng::GlyphLabel> label(flyLabel);
        // The order matters: showing saves the label's position before the flight shifts it, and
        // hiding restores it afterwards. The pop takes 0.1 seconds and runs inside the 0.5 second
        // flight, so the label is hidden after 0.5 seconds.
        eng::Action* fly = eng::Sequence::create(
            {eng::CallFunc::create([this, label, change] { showHpChangeLabel(label.get(), change); }),
             eng::Parallel::create({eng::MoveBy::create(kFlySeconds, kFlyBy),
                                    eng::Sequence::create({eng::ScaleTo::create(kPopSeconds, kPopScale),
                                                           eng::ScaleTo::create(kPopSeconds, 1.0f)})}),
             eng::CallFunc::create([this, label] { hideHpChangeLabel(label.get()); })});
        parts->push(eng::OnTarget::create(flyLabel, fly));
    }
    if (hpNode != nullptr) parts->push(eng::OnTarget::create(hpNode, shake()));
    parts->push(eng::CallFunc::create([] { AudioUtil::sharedAudioUtil()->playEffect(eng::Text::create(kHpSound)); }));
    eng::List* steps = eng::List::create();
    steps->push(eng::Parallel::create(parts));
    // updateHp is called now, while the steps are built; just the action it returns is left for
    // playback.
    eng::Action* bar = player != nullptr ? player->updateHp(change) : nullptr;
    // An empty wait stands in for a missing bar, so the list keeps its two steps.
    steps->push(bar != nullptr ? bar : eng::Wait::create(0));
    return steps;
}

eng::List* BattleLayer::updateMyHp(int change)
{
    Battle* battle = BattleModel::shareBattleModel()->getBattle();
    return genHpAction(_myHpFlyLabel, _myHpNode, battle != nullptr ? battle->getDownPlayer() : nullptr, change);
}

eng::List* BattleLayer::updateOppHp(int change)
{
    Battle* battle = BattleModel::shareBattleModel()->getBattle();
    return genHpAction(_oppHpFlyLabel, _oppHpNode, battle != nullptr ? battle->getUpPlayer() : nullptr, change);
}

void BattleLayer::showHpChangeLabel(eng::GlyphLabel* label, int change)
{
    if (label == nullptr) return;
    // One field serves both labels, so each show must be followed by its hide before the other
    // label is shown.
    hpLabelPos_ = label->position();
    // A negative number brings its own minus sign, so just the plus is added: 5 gives +5, -5 gives
    // -5, and 0 gives +0 in the gain colour.
    label->setText(eng::formatString(change >= 0 ? "+%d" : "%d", change));
    label->setColor(change >= 0 ? kGainColor : kLossColor);
    label->setVisible(true);
}

void BattleLayer::hideHpChangeLabel(eng::GlyphLabel* label)
{
    if (label == nullptr) return;
    label->setVisible(false);
    // The flight left the label 20 higher; without this step each change would start further up.
    label->setPosition(hpLabelPos_);
}
