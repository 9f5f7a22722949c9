// The hit-point display of a battle participant: the bar and the two labels
// the battle scene hands in, and the participant's head picture.
#include "engine/actions/CallFunc.h"
#include "engine/actions/OnTarget.h"
#include "engine/actions/Parallel.h"
#include "engine/actions/PercentTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/draw/Label.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/Sprite.h"
#include "engine/files/Files.h"
#include "models/BattleModel.h"
#include "models/CardData.h"
#include "models/GuideModel.h"
#include "models/Player.h"
#include "models/SceneHooks.h"
#include "util/RollNumTo.h"

namespace {

// A full bar is drawn a hair short of 100 % so that its end cap never wraps.
constexpr float kFullBarPercent = 99.999f;
// Shared by the bar and the rolling number in updateHp, so that both end together.
constexpr float kHpMoveSeconds = 0.2f;
// Up to this guide tag the tutorial shows the role's own avatar.
constexpr int kLastAvatarGuideTag = 69;

// Does nothing for null or for a node that is not a Label, because the cast then gives null.
void showNumber(eng::Node* node, int value)
{
    if (auto* label = dynamic_cast<eng::Label*>(node)) label->setText(eng::formatString("%d", value));
}

void showPercent(eng::ProgressBar* bar, float percent)
{
    if (bar != nullptr) bar->setPercent(percent);
}

// False when the file is missing or the sprite refuses it; showBattleHead then skips the evolve
// icon.
bool showImage(eng::Sprite* sprite, const std::string& picture)
{
    return eng::Files::shared().exists(picture) && sprite->setImage(picture);
}

}  // namespace

// The display calls check for a missing bar, so HP can still change without one.
void Player::setHpBar(eng::ProgressBar* value)
{
    hpBar_ = value;
}

void Player::setHpLabel(eng::Node* value)
{
    hpLabel_ = value;
}

void Player::setMaxHpLabel(eng::Node* value)
{
    maxHpLabel_ = value;
}

// Only the Nanban battle type carries curHp_ over; other types refill it to hp_. With 300 of 1200
// left, a Nanban battle opens with the bar at 25 %.
void Player::resetBattleData()
{
    if (BattleModel::shareBattleModel()->getBattleType() == BattleModel::kBattleTypeNanban) {
        // Equality is tested first, so 0 of 0 draws a full bar; the log branch leaves the bar as
        // it was.
        if (curHp_ == hp_) {
            showPercent(hpBar_.get(), kFullBarPercent);
        } else if (hp_ == 0) {
            eng::log("the hp can not is zero");
        } else {
            showPercent(hpBar_.get(), static_cast<float>(static_cast<double>(curHp_) / hp_ * 100.0));
        }
    } else {
        curHp_ = hp_;
        showPercent(hpBar_.get(), kFullBarPercent);
    }
    showNumber(hpLabel_.get(), curHp_);
    showNumber(maxHpLabel_.get(), hp_);
}

// Redraws from the stored HP without refilling it, whatever the battle type. Anything not below a
// positive hp_ uses 0.99999, which times 100 is the same 99.999 as kFullBarPercent.
void Player::resetResumeBattleData()
{
    showNumber(hpLabel_.get(), curHp_);
    showNumber(maxHpLabel_.get(), hp_);
    const double share = curHp_ < hp_ && hp_ > 0 ? static_cast<double>(curHp_) / hp_ : 0.99999;
    showPercent(hpBar_.get(), static_cast<float>(share * 100.0));
}

// Changes curHp_ at once but only builds the animation, which the caller has to run. The result is
// held within 0 and hp_: 50 of 200 with a delta of -80 gives 0, and with +180 gives 200.
eng::Action* Player::updateHp(int delta)
{
    curHp_ += delta;
    if (curHp_ > hp_) curHp_ = hp_;
    if (curHp_ < 0) curHp_ = 0;
    // Copied so that the action keeps this hit's number even if curHp_ changes before it runs.
    const int shown = curHp_;
    // A full HP of 0 has no share to show: the bar empties.
    const float percent = hp_ > 0 ? static_cast<float>(shown) / static_cast<float>(hp_) * 100.0f : 0.0f;
    eng::Action* bar = nullptr;
    if (eng::ProgressBar* hpBar = hpBar_.get()) {
        // Held weakly so that a pending action does not keep the label alive.
        eng::WeakRef<eng::Node> label = hpLabel_;
        auto* relabel = eng::CallFunc::create([label, shown]() { showNumber(label.get(), shown); });
        bar = eng::OnTarget::create(hpBar,
                                    eng::Sequence::create({relabel, eng::PercentTo::create(kHpMoveSeconds, percent)}));
    }
    eng::Action* roll = nullptr;
    if (eng::Node* label = hpLabel_.get())
        roll = eng::OnTarget::create(label, RollNumTo::create(kHpMoveSeconds, shown, false));
    return eng::Parallel::create({bar, roll});
}

// Changes the text only; curHp_ and the bar stay as they are.
void Player::updateHpLabel(int value)
{
    showNumber(hpLabel_.get(), value);
}

// Up to the last avatar tag, avatar 3 shows player_3.png; from tag 70 on, the picture comes from
// the reinforce card's config data. Without a card, its data or its picture the sprite is left
// alone.
void Player::showBattleHead(eng::Sprite* sprite)
{
    if (sprite == nullptr) return;
    if (GuideModel::sharedGuideModel()->getGuideTag() <= kLastAvatarGuideTag) {
        (void)showImage(sprite, eng::formatString("player_%d.png", avatarId_));
        return;
    }
    Card* card = reinforceCard_.get();
    CardData* data = card != nullptr ? card->getCardData() : nullptr;
    if (data == nullptr || !showImage(sprite, eng::formatString("%d_head.png", data->getCardRes()))) return;
    const SceneHooks& hooks = SceneHooks::shared();
    // The hook is optional, and it runs only once the head picture is set.
    if (hooks.addEvolveIcon) hooks.addEvolveIcon(sprite, card->getEvolveStatus());
}
