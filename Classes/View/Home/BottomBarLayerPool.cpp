// The bottom bar's action-point pool: its fill, water surface, figures
// and the countdown to the next recovery.
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "View/Home/BottomBarLayer.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/PercentTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Clock.h"
#include "engine/core/Text.h"
#include "engine/draw/GlyphLabel.h"
#include "engine/draw/Particles.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "models/ConfigDataModel.h"
#include "models/LevelExpData.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "models/Shop/VipData.h"
#include "util/RollNumTo.h"
#include "util/StrokeUtil.h"

namespace {
// Above this ratio the pool counts as full for its water surface.
constexpr double kFullWaterRatio = 0.9998;
constexpr float kFullTextOutline = 0.5f;
constexpr int kMarkMinutes = 10;
constexpr int kSecondsPerMinute = 60;

// The level's base maximum and the VIP level's extra points.
int maximumPoints(const Player& player)
{
    // A level or VIP level that the config has no row for adds nothing, so the sum can be 0.
    // doGotPlayerAsset then treats the pool as full.
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    int maximum = 0;
    if (LevelExpData* level = config->getLevelExpData(player.getLevel())) maximum += level->getActionCnt();
    if (VipData* vip = config->getVipData(player.getVipLevel())) maximum += vip->getActivePoint();
    return maximum;
}
}  // namespace

// poolFill_ stays null when either layout node is unbound, which is why doGotPlayerAsset checks it
// before each use.
void BottomBarLayer::buildPoolFill()
{
    if (_apPool == nullptr || _apPoolNode == nullptr) return;
    poolFill_ = eng::ProgressBar::create(_apPool);
    poolFill_->setKind(eng::ProgressKind::Bar);
    // Anchored at the bottom and changing only in y, the fill rises as the percentage grows.
    poolFill_->setMidpoint(eng::Point(0, 0));
    poolFill_->setBarChangeRate(eng::Point(0, 1));
    poolFill_->setPercent(100);
    _apPoolNode->add(poolFill_);
}

void BottomBarLayer::doGotPlayerAsset(eng::Object*)
{
    Player* player = MainGameModel::sharedMainGameModel()->getPlayer();
    PlayerAsset* assets = player != nullptr ? player->getPlayerAsset() : nullptr;
    // Leaving here keeps isCounting_ and lastActionPoint_ as they were, so the first real figure
    // is still compared with the old one.
    if (assets == nullptr || assets->getLastTime() == 0) return;
    const int maximum = maximumPoints(*player);
    const int ap = assets->getActionPoint();

    double ratio = kFullRatio;
    // A level without points counts as full rather than divided by.
    if (ap >= maximum || maximum <= 0) {
        isCounting_ = false;
        if (_recoverTimeLabel != nullptr) _recoverTimeLabel->setVisible(false);
        if (_apFullTextLabel != nullptr) {
            _apFullTextLabel->setVisible(true);
            (void)StrokeUtil::createStroke(_apFullTextLabel, kFullTextOutline, eng::Rgb{0, 0, 0});
        }
    } else {
        // The casts keep the fraction: 30 of 120 points give 0.25, where integer division would
        // give 0.
        ratio = static_cast<double>(ap) / static_cast<double>(maximum);
        isCounting_ = true;
        if (_recoverTimeLabel != nullptr) _recoverTimeLabel->setVisible(true);
        if (_apFullTextLabel != nullptr) _apFullTextLabel->setVisible(false);
        // Counts anew at once, so the next processCountDown step doesn't show a value left from
        // before the pool was full.
        resetCountDown();
    }

    const double height = static_cast<double>(poolHeight_);
    // The height is measured from the pool's middle: with a height of 200, a ratio of 0.25 gives
    // 50 - 100 = -50 and a ratio of 0.5 gives 0. The inner cast drops fractions of a unit.
    const eng::Point level(poolWidth_ * 0.5f, static_cast<float>(static_cast<int>(height * ratio - height * 0.5)));
    // kFullRatio lies just above this threshold, so a full pool passes, while 119 of 120 (about
    // 0.992) still has a surface.
    const bool fullOrEmpty = ratio >= kFullWaterRatio || ap == 0;
    // Going from 10 to 13 points rolls, from 10 to 12 jumps. The last figure starts at 0, so a
    // first reading above 2 rolls up from there.
    const bool animated = std::abs(lastActionPoint_ - ap) > kRollAbove;
    const float percent = static_cast<float>(ratio * 100);
    if (animated) {
        if (_apLabel != nullptr) {
            _apLabel->stopActions();
            _apLabel->run(
                RollNumTo::create(kRollSeconds, ap, false, eng::Text::create(eng::formatString("/%d", maximum))));
        }
        if (poolFill_ != nullptr) {
            // A fill action from an earlier call may still be running, and two of them would drive
            // the same bar.
            poolFill_->stopActions();
            poolFill_->run(eng::PercentTo::create(kRollSeconds, percent));
        }
    } else {
        if (_apLabel != nullptr) _apLabel->setText(eng::formatString("%d/%d", ap, maximum));
        if (poolFill_ != nullptr) {
            poolFill_->stopActions();
            poolFill_->setPercent(percent);
        }
    }
    drawWater(fullOrEmpty, animated, level);
    // Stored last, because the comparison above needs the figure of the previous call.
    lastActionPoint_ = ap;
}

// water_ is held only while the pool is partly filled. A full or empty pool gives it up, and the
// next partial level creates a new one.
void BottomBarLayer::drawWater(bool fullOrEmpty, bool animated, eng::Point level)
{
    if (fullOrEmpty) {
        if (water_ == nullptr) return;
        if (animated) {
            water_->stopActions();
            // The surface first travels to its final level and then takes itself off its parent,
            // so it doesn't vanish in mid-roll.
            water_->run(eng::Sequence::create({eng::MoveTo::create(kRollSeconds, level), eng::RemoveSelf::create()}));
        } else {
            water_->detach();
        }
        // Cleared even while the old surface is still moving out, so a later call can't reuse a
        // node that is about to remove itself.
        water_ = nullptr;
        return;
    }
    if (water_ == nullptr && _waterNode != nullptr) {
        water_ = eng::Particles::create(kWaterParticle);
        if (water_ == nullptr) return;
        water_->setPositionType(eng::ParticlePositionType::Grouped);
        _waterNode->add(water_.get());
    }
    if (water_ == nullptr) return;
    water_->setVisible(true);
    // An unfinished move would otherwise pull the surface away from the new level.
    water_->stopActions();
    if (animated) {
        water_->run(eng::MoveTo::create(kRollSeconds, level));
    } else {
        water_->setPosition(level);
    }
}

void BottomBarLayer::resetCountDown()
{
    const std::tm local =
        eng::Clock::shared().localTime(static_cast<std::time_t>(MainGameModel::sharedMainGameModel()->getServerTime()));
    const int minute = local.tm_min;
    const int second = local.tm_sec;
    const bool onTen = minute % kMarkMinutes == 0;
    // The division rounds up to the next ten: minute 23 gives 30, minute 57 gives 60. A minute
    // already on a ten moves on by a full ten.
    const int nextMark = onTen ? minute + kMarkMinutes : (minute + kMarkMinutes - 1) / kMarkMinutes * kMarkMinutes;
    if (onTen && second == 0) isAtMark_ = true;
    // At 23:15 this is 1800 - 1395 = 405 seconds, at 20:00 exactly 600. A mark of 60 needs no
    // wrap, since both terms count from the same hour.
    countdown_ = static_cast<float>(kSecondsPerMinute * nextMark - (kSecondsPerMinute * minute + second));
}

void BottomBarLayer::processCountDown(float)
{
    if (!isCounting_) return;
    if (_recoverTimeLabel != nullptr) _recoverTimeLabel->setVisible(true);
    if (isAtMark_) {
        // The client's own estimate; the next asset push brings the
        // server's figure.
        Player* player = MainGameModel::sharedMainGameModel()->getPlayer();
        if (PlayerAsset* assets = player != nullptr ? player->getPlayerAsset() : nullptr) {
            // A change of one point is below the roll limit, so the redraw sets the figures
            // directly. If it fills the pool, doGotPlayerAsset ends the counting and the next step
            // returns early.
            assets->setActionPoint(assets->getActionPoint() + 1);
            doGotPlayerAsset();
        }
        // Cleared after doGotPlayerAsset, whose own resetCountDown can set the flag again while
        // the clock still reads the mark.
        isAtMark_ = false;
    }
    // This is the value from the latest resetCountDown: 405 is shown as "06:45".
    const int seconds = static_cast<int>(countdown_);
    if (_recoverTimeLabel != nullptr) {
        _recoverTimeLabel->setText(
            eng::formatString("%02d:%02d", seconds / kSecondsPerMinute, seconds % kSecondsPerMinute));
    }
    resetCountDown();
}
