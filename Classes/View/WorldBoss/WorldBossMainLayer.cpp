/*
 * Fills the screen once from FriendModel when the layout has loaded, then keeps it current through
 * two one-second timers and three observers. Clicks on the title bar and an accepted reset offer
 * only call FriendModel; results come back as posts that open the ranking, redraw the bonus or
 * store a new cool-down end. Each tick recomputes the time left from the model's end time and the
 * server clock, so the two seconds fields hold just the latest result. onNodeLoaded relies on the
 * layout members having been bound before it runs.
 */
#include "View/WorldBoss/WorldBossMainLayer.h"

#include "View/Card/CardHeadNode.h"
#include "View/ScreenTitle.h"
#include "View/WorldBoss/WorldBossEnhanceLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "models/BossEnhanceData.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Stage/MonsterData.h"
#include "models/WorldBoss/BossEnhance.h"
#include "models/WorldBoss/BossWindow.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "scenes/BaseController.h"
#include "util/CcbLoaderUtil.h"
#include "util/FillBar.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/RecordFields.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {
constexpr int kTwoButtons = 2;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
constexpr eng::Rgb kCoolDownRunning{255, 0, 0};
constexpr eng::Rgb kCoolDownOver{255, 240, 199};

// Narrowed to int so that it can be subtracted from the model's int end times.
int serverTime()
{
    return static_cast<int>(MainGameModel::sharedMainGameModel()->getServerTime());
}

// Looked up afresh on each call; null when the boss id has no monster row, so callers must test
// it.
MonsterData* boss()
{
    return ConfigDataModel::shareConfigDataModel()->getMonsterData(FriendModel::sharedFriendModel()->getBossID());
}
}  // namespace

// Observers and timers are registered under this object's address, so both must go before it does,
// or a later post or tick would reach a dead screen.
WorldBossMainLayer::~WorldBossMainLayer()
{
    eng::Notifications::shared().forgetAll(this);
    eng::Scheduler::shared().removeAllFor(this);
}

bool WorldBossMainLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    // The chain stops at the first name that binds. A member whose name the layout lacks stays
    // null, which is why later code tests the pointers it uses directly.
    eng::MemberBinder bind(this, target, name, node);
    return bind("_nameLabel", _nameLabel) || bind("_lastTimeLabel", _lastTimeLabel) || bind("_rankLabel", _rankLabel) ||
           bind("_enhanceLabel", _enhanceLabel) || bind("_resetTimeLabel", _resetTimeLabel) ||
           bind("_expBarLabel", _expBarLabel) || bind("_infoLabel", _infoLabel) || bind("_expBar", _expBar) ||
           bind("_head", _head);
}

eng::MenuSelector WorldBossMainLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClickHead", &WorldBossMainLayer::onClickHead},
                             {"onClickEnhance", &WorldBossMainLayer::onClickEnhance},
                             {"onClickReset", &WorldBossMainLayer::onClickReset}});
}

void WorldBossMainLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    ScreenTitle::setUp(this, ScreenText::text(kTextInfo129), "EventListLayer", "eventListLayer.ccbi");
    showBoss();
    FriendModel* friends = FriendModel::sharedFriendModel();
    // Only updateCD writes the time label. If the window is already over, no timer starts and the
    // label keeps the text it had after loading.
    bossLeftSeconds_ = friends->getBossEndTime() - serverTime();
    if (bossLeftSeconds_ > 0) addTimer(&WorldBossMainLayer::updateCD, kTickSeconds);
    resetLeftSeconds_ = friends->getBossMyResetTime() - serverTime();
    if (resetLeftSeconds_ > 0) addTimer(&WorldBossMainLayer::updateResetCD, kTickSeconds);
    loadLayerWithAction();
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &WorldBossMainLayer::doGotRankList, kPostBossRankList);
    // The post and showBoss share resetEnhance, so opening the screen and gaining a level refresh
    // the label in the same way.
    centre.observe(this, &WorldBossMainLayer::resetEnhance, kPostBossEnhanced);
    observeCommand(this, kCmdBossResetCoolDown, &WorldBossMainLayer::doReset);
}

void WorldBossMainLayer::showBoss()
{
    FriendModel* friends = FriendModel::sharedFriendModel();
    MonsterData* monster = boss();
    // A missing row does not stop the screen: the head stays as laid out, the name shows level 0,
    // and rank, bonus and HP are still filled in.
    if (monster == nullptr) eng::log("WorldBossMainLayer: boss %d has no monster row; no head", friends->getBossID());
    if (monster != nullptr && _head != nullptr) {
        CardHeadNode::addEvolveIcon(_head, monster->getPhase());
        (void)PictureUtil::showImage(_head, eng::formatString("%d_head.png", monster->getMonsterRes()));
    }
    ScreenText::setText(_nameLabel, eng::formatString("%s Lv.%d", TextValue::of(friends->getBossName()).c_str(),
                                                      monster != nullptr ? monster->getMonsterLev() : 0));
    ScreenText::setText(_rankLabel, eng::formatString("%d", friends->getBossRank()));
    // Level 0 has no bonus row; the label keeps its layout text.
    if (friends->getBossMyEnhance() != 0) resetEnhance(nullptr);
    showHpBar();
}

// Adds a new bar on each call without removing an earlier one, so it is meant to run once per
// load. Without the _expBar holder hpBar_ stays null, but the HP text is still set.
void WorldBossMainLayer::showHpBar()
{
    FriendModel* friends = FriendModel::sharedFriendModel();
    // The ratio is taken in float: 2500 left of 10000 gives 0.25 * 100 = 25. Integer division
    // would give 0 for a boss at anything below full HP.
    const int full = friends->getBossHp();
    const int left = friends->getBossCurHp();
    if (_expBar != nullptr) {
        // A boss without full HP would divide by zero: its bar shows empty.
        hpBar_ =
            FillBar::fromLeft(kHpBarFrame, full != 0 ? static_cast<float>(left) / static_cast<float>(full) * 100 : 0);
        _expBar->add(hpBar_);
    }
    ScreenText::setText(_expBarLabel, eng::formatString("%d/%d", left, full));
}

void WorldBossMainLayer::updateCD(float)
{
    // Recomputed from the clock instead of counting down, so late or skipped ticks cause no drift.
    const int r = FriendModel::sharedFriendModel()->getBossEndTime() - serverTime();
    bossLeftSeconds_ = r;
    // For r = 3725: h = 1, m = (3725 - 3600) / 60 = 2, s = 3725 - 3600 - 120 = 5, shown as
    // 01:02:05.
    const int h = r / kSecondsPerHour;
    const int m = (r - kSecondsPerHour * h) / kSecondsPerMinute;
    const int s = r - kSecondsPerHour * h - kSecondsPerMinute * m;
    ScreenText::setText(_lastTimeLabel, eng::formatString("%02d:%02d:%02d", h, m, s));
    // A late tick can find r below zero, which would format with minus signs; the fixed text
    // replaces that before the timer stops.
    if (r <= 0) {
        ScreenText::setText(_lastTimeLabel, "00:00:00");
        removeTimer(&WorldBossMainLayer::updateCD);
    }
}

void WorldBossMainLayer::updateResetCD(float)
{
    // Reading the end time again lets a running countdown follow a value that doReset has just
    // stored.
    const int r = FriendModel::sharedFriendModel()->getBossMyResetTime() - serverTime();
    resetLeftSeconds_ = r;
    if (_resetTimeLabel != nullptr) {
        _resetTimeLabel->setColor(kCoolDownOver);
        // Minutes are not split into hours, so 3725 seconds show as 62:05.
        _resetTimeLabel->setText(eng::formatString("%02d:%02d", r / kSecondsPerMinute, r % kSecondsPerMinute));
    }
    // The label was set to the finished colour above; red overrides it while time remains, and the
    // early return keeps the timer alive.
    if (r > 0) {
        if (_resetTimeLabel != nullptr) _resetTimeLabel->setColor(kCoolDownRunning);
        return;
    }
    if (_resetTimeLabel != nullptr) {
        _resetTimeLabel->setText("00:00");
        _resetTimeLabel->setColor(kCoolDownOver);
    }
    removeTimer(&WorldBossMainLayer::updateResetCD);
}

void WorldBossMainLayer::onClickHead(eng::Object*)
{
    MonsterData* monster = boss();
    BaseController* scene = BaseController::running();
    if (monster == nullptr || scene == nullptr) return;
    // A temporary card built just for display; nothing here adds it to the role's cards, and this
    // function's reference ends on return.
    eng::Ref<Card> card = Card::create();
    // The monster's picture number doubles as the card id. With no card row the data and the skill
    // list are both passed as null, and the popup is still opened.
    CardData* data = ConfigDataModel::shareConfigDataModel()->getCardData(monster->getMonsterRes());
    card->setCardId(monster->getMonsterRes());
    card->setCardData(data);
    card->setLevel(kBossCardLevel);
    card->setCurExp(0);
    card->setSkillList(data != nullptr ? data->getCardSkillList() : nullptr);
    card->setEvolveStatus(monster->getPhase());
    scene->showCardDetail(card.get());
}

void WorldBossMainLayer::onClickEnhance(eng::Object*)
{
    // Checked before the layout is read, so the popup opens only when there is a next bonus level
    // to offer.
    if (BossEnhance::nextForRole() == nullptr) {
        if (auto* scene = BaseController::running())
            scene->showAlertBox(ScreenText::text(kTextInfo139).c_str(), nullptr);
        return;
    }
    auto* popup = eng::LayoutReader().readAs<WorldBossEnhanceLayer>("worldBossEnhanceLayer.ccbi");
    if (popup == nullptr) {
        eng::log("WorldBossMainLayer: worldBossEnhanceLayer.ccbi could not be read; no bonus popup");
        return;
    }
    add(popup, kEnhancePopupZ, kEnhancePopupTag);
}

void WorldBossMainLayer::onClickReset(eng::Object*)
{
    // No check of the cool-down left: with none the offer reads 0 and the
    // server decides.
    const std::string text = eng::text::replaceFirst(ScreenText::text(kTextInfo140), "<money>",
                                                     std::to_string(BossWindow::resetPrice(resetLeftSeconds_)));
    // Passing this as delegate leads an accepted offer to onClickAlertOK, which makes the request;
    // nothing is sent here.
    if (auto* scene = BaseController::running()) scene->showAlertBox(text.c_str(), kTwoButtons, this);
}

void WorldBossMainLayer::onClickAlertOK()
{
    FriendModel::sharedFriendModel()->resetBossCoolDown();
}

// The screen changes on the post, not on the tap, because the ranking screen reads the model's
// list as it loads.
void WorldBossMainLayer::doGotRankList(eng::Object*)
{
    changeLayerWithAction("WorldBossRankLayer", "worldBossRankLayer.ccbi");
}

void WorldBossMainLayer::resetEnhance(eng::Object*)
{
    // Without a row for the role's level the label is left as it is. The argument is unused, so
    // showBoss can pass null.
    if (BossEnhanceData* row = BossEnhance::currentForRole()) {
        ScreenText::setText(_enhanceLabel, BossEnhance::percentText(row->getEnhance()));
    }
}

void WorldBossMainLayer::doReset(eng::Object* object)
{
    // A posted object that is not a Text gives null here and is handled like a cut body.
    auto* body = dynamic_cast<eng::Text*>(object);
    bool accepted = false;
    if (body == nullptr || !RecordFields::flag(*body, accepted)) {
        eng::log("WorldBossMainLayer reset: answer ends before its result; nothing changes");
        return;
    }
    if (!accepted) return;
    // Read into a local first, so a body that ends early cannot overwrite the stored cool-down
    // end.
    int end = 0;
    if (!RecordFields::i32(*body, end)) {
        eng::log("WorldBossMainLayer reset: answer ends before the new cool-down end; nothing changes");
        return;
    }
    FriendModel::sharedFriendModel()->setBossMyResetTime(end);
    if (auto* scene = BaseController::running()) scene->showAlertBox(ScreenText::text(kTextInfo135).c_str(), nullptr);
}

const char* WorldBossMainLayer::textLeftMenuItemLabel()
{
    // Kept in a member because the caller receives a bare pointer; a local string's characters
    // would be gone on return. The pointer holds until the next call reassigns the caption.
    leftCaption_ = ScreenText::text(kTitlePkRank);
    return leftCaption_.c_str();
}

const char* WorldBossMainLayer::textRightMenuItemLabel()
{
    rightCaption_ = ScreenText::text(kMenu1);
    return rightCaption_.c_str();
}

void WorldBossMainLayer::onClickLeft()
{
    // Ignores taps during the slide, so no request goes out while the screen is entering or
    // leaving.
    if (getIsMoving()) return;
    FriendModel::sharedFriendModel()->bossRankList();
}

void WorldBossMainLayer::onClickRight()
{
    if (getIsMoving()) return;
    // The server decides whether the window and the cool-down allow it.
    FriendModel::sharedFriendModel()->attackBoss();
}
