// The hub's button states: red dots, grey frames of the locked buttons,
// the world-boss particle, the month label and the reward and first-pay
// animations.
#include "View/Home/HomeLayer.h"
#include "View/Home/HomeLocks.h"
#include "engine/actions/Forever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Particles.h"
#include "engine/draw/TextLabel.h"
#include "models/ConfigDataModel.h"
#include "models/FriendModel.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/ShopModel.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/StrokeUtil.h"

namespace {

// A grey frame of a locked button, shown while `maxLevelId` <= `lastLocked`.
struct GreyFrame {
    eng::SpriteItem* HomeLayer::*item;
    int lastLocked;
    const char* frame;
};

// Each row names its button by pointer to member, so one loop in btnStatus serves the whole table.
// The bound is inclusive: at level 204 the pk and report buttons are still grey, at 205 they are
// left alone.
constexpr GreyFrame kGreyFrames[] = {
    {&HomeLayer::_evolveMenuItem, HomeLocks::kEvolve, "jinhua0.png"},
    {&HomeLayer::_musouItem, HomeLocks::kMusou, "wushuang0.png"},
    {&HomeLayer::_reportItem, HomeLocks::kReport, "zhanbao7.png"},
    {&HomeLayer::_pkItem, HomeLocks::kPk, "dantiao0.png"},
    {&HomeLayer::_guildItem, HomeLocks::kGuild, "juntuan0.png"},
    {&HomeLayer::_techMenuItem, HomeLocks::kTech, "jingnang0.png"},
    {&HomeLayer::_dailyItem, HomeLocks::kDaily, "rc0.png"},
    {&HomeLayer::_fbMenuItem, HomeLocks::kFb, "zy0.png"},
    {&HomeLayer::_tradeMenuItem, HomeLocks::kTrade, "tongs0.png"},
};
// Kept out of the table because this frame depends on a GuideModel flag as well as on the level.
constexpr char kUpgradeGreyFrame[] = "qiangh0.png";

// Month-card days shown red, and the label's outlines.
constexpr int kFewDaysMax = 3;
constexpr eng::Rgb kFewDaysColor{236, 28, 14};
constexpr eng::Rgb kOutlineColor{0, 0, 0};
constexpr float kMonthOutline = 1.0f;

// The all-rewards wiggle and the first-pay pulse.
constexpr float kWiggleSeconds = 0.12f;
// The four turns add up to 25 - 25 - 25 + 25 = 0 degrees, so each round ends at the angle it began
// with; a sum other than zero would turn the node further every round. Turning takes 4 x 0.12 =
// 0.48 s and the pause another 0.48 s.
constexpr float kWiggleDegrees = 25;
constexpr float kWigglePause = 0.48f;
constexpr float kPulseSeconds = 0.3f;
constexpr float kPulseScale = 1.2f;

// Without a player the level is 0, below every bound in HomeLocks, so btnStatus then treats the
// buttons as locked.
int maxLevel()
{
    Player* player = MainGameModel::sharedMainGameModel()->getPlayer();
    return player != nullptr ? player->getMaxLevelId() : 0;
}

// A grey frame missing from the art leaves the layout's picture.
void greyOut(eng::SpriteItem* item, const char* frameName)
{
    (void)PictureUtil::showItemFrame(item, frameName);
}

// One set flag is enough; a new kind of reward has to join this test to start the wiggle.
bool rewardWaiting(const Player& p)
{
    return p.getHasRewardSign() || p.getHasReward() || p.getHasTrophyReward() || p.getHasEventReward() ||
           p.getHasLevelReward() || p.getHasTrophyDailyReward();
}

}  // namespace

// Red dots are switched both ways here, but frames only towards grey: a button above its bound
// keeps the picture it already has.
void HomeLayer::btnStatus()
{
    const int level = maxLevel();
    if (_tradeRedNode != nullptr) {
        // The level test matches the trade button's grey bound, so a greyed button does not carry
        // the dot.
        _tradeRedNode->setVisible(ShopModel::sharedShopModel()->getFreeTradeTime() == -1 && level > HomeLocks::kTrade);
    }
    Player* player = MainGameModel::sharedMainGameModel()->getPlayer();
    if (_musouRedNode != nullptr) _musouRedNode->setVisible(player != nullptr && player->getIsMusouLose());
    if (_talkRedNode != nullptr) _talkRedNode->setVisible(false);
    for (const GreyFrame& grey : kGreyFrames) {
        if (level <= grey.lastLocked) greyOut(this->*grey.item, grey.frame);
    }
    if (level <= HomeLocks::kUpgradeGrey && !GuideModel::sharedGuideModel()->getSuperIOGuild()) {
        greyOut(_upgradeMenuItem, kUpgradeGreyFrame);
    }
    if (MainGameModel::sharedMainGameModel()->getIsWorldBossOpen()) addBossParticle();
    if (FriendModel::sharedFriendModel()->gethasNewTalk()) doGotNewTalk();
    showMonthDays();
    if (player != nullptr && rewardWaiting(*player) && _allRewardNode != nullptr) {
        _allRewardNode->run(eng::Forever::create(eng::Sequence::create({
            eng::RotateBy::create(kWiggleSeconds, kWiggleDegrees),
            eng::RotateBy::create(kWiggleSeconds, -kWiggleDegrees),
            eng::RotateBy::create(kWiggleSeconds, -kWiggleDegrees),
            eng::RotateBy::create(kWiggleSeconds, kWiggleDegrees),
            eng::Wait::create(kWigglePause),
        })));
    }
    showFirstPay();
}

// Level 200 is also the daily button's grey bound, so the particle first appears at 201, when that
// button is no longer greyed.
void HomeLayer::addBossParticle()
{
    if (_dailyItem == nullptr || maxLevel() <= HomeLocks::kWorldBoss) return;
    // The tag set on adding is the only record that the particle exists; without this check each
    // btnStatus call would add another.
    if (_dailyItem->childByTag(kBossParticleTag) != nullptr) return;
    eng::Particles* particle = eng::Particles::create(kBossParticleFile);
    if (particle == nullptr) return;
    particle->setPosition(eng::Point(kBossParticleX, kBossParticleY));
    particle->setPositionType(eng::ParticlePositionType::Free);
    _dailyItem->add(particle, 0, kBossParticleTag);
}

void HomeLayer::showFirstPay()
{
    if (_monthCardNode == nullptr) return;
    // Stopping first keeps repeated calls from stacking pulses, and leaves no pulse running on a
    // node about to be hidden.
    _monthCardNode->stopActions();
    if (!ShopModel::sharedShopModel()->getIsFirstPay()) {
        _monthCardNode->setVisible(false);
        return;
    }
    _monthCardNode->setVisible(true);
    // The scale targets are absolute, so a pulse cut off at 1.1 still goes on to 1.2 and back to
    // 1, and the node does not grow from call to call.
    _monthCardNode->run(eng::Forever::create(eng::Sequence::create(
        {eng::ScaleTo::create(kPulseSeconds, kPulseScale), eng::ScaleTo::create(kPulseSeconds, 1.0f)})));
}

// With less than one day left the label keeps its text and colour and only gets the outline. Days
// 1 to 3 also turn it red; 4 does not.
void HomeLayer::showMonthDays()
{
    if (_monthLabel == nullptr) return;
    const int days = ShopModel::sharedShopModel()->getMonthlyCardLastTime();
    if (days >= 1) {
        _monthLabel->setText(eng::text::replaceFirst(ConfigDataModel::shareConfigDataModel()->getText(kTextInfo187),
                                                     "<day>", std::to_string(days)));
    }
    if (days >= 1 && days <= kFewDaysMax) _monthLabel->setColor(kFewDaysColor);
    StrokeUtil::createStroke(_monthLabel, kMonthOutline, kOutlineColor);
}
