/*
 * Fills the arena hub from the shared arena model once its layout has loaded, then turns clicks
 * into model requests and posted answers into screens, popups or alerts. A click handler sends its
 * request and returns; the matching doGot method runs later, when the notification arrives.
 * Answers are observed from the end of onNodeLoaded until the destructor. The popups go on the
 * running scene, while the sign-up and shop answers replace this screen.
 */
#include "View/Arena/ArenaLayer.h"

#include <ctime>

#include "View/Arena/ArenaRoundDetailLayer.h"
#include "View/Arena/ArenaRoundLayer.h"
#include "View/ScreenTitle.h"
#include "engine/core/Int.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/SpriteItem.h"
#include "models/ArenaModel.h"
#include "models/ConfigDataModel.h"
#include "models/FiveMonsterModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "scenes/BaseController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {
// Stages 0 to 6 put their number straight into the text key. Stage 7 is handled apart and takes
// kTextArenaStage8, since kTextArenaStage7 is the text nextStageText shows when there is no time.
constexpr int kLastNumberedStage = 6;
constexpr int kFinalStage = 7;

void alert(const std::string& text)
{
    // Without a running scene the alert is dropped silently.
    if (auto* scene = BaseController::running()) scene->showAlertBox(text.c_str(), nullptr);
}

std::string alertText(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getAlertInfo(key);
}

/// The text of a stage; empty for a stage without one (its labels keep their text).
std::string stageText(int stage)
{
    // The final stage is tested before the range check, which would otherwise return an empty text
    // for it. Stage 3 reads "text_arena_stage_3"; -1 and 8 give an empty string.
    if (stage == kFinalStage) return ScreenText::text(kTextArenaStage8);
    if (stage < 0 || stage > kLastNumberedStage) return std::string();
    return ScreenText::text(eng::formatString("text_arena_stage_%d", stage).c_str());
}

// Takes seconds since the epoch and shows them in the device's local time zone. Zero, or a time
// that cannot be converted, gives the fixed kTextArenaStage7 text instead of a date.
std::string nextStageText(long long when)
{
    if (when == 0) return ScreenText::text(kTextArenaStage7);
    const std::time_t seconds = static_cast<std::time_t>(when);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return ScreenText::text(kTextArenaStage7);
    // tm_mon counts months from 0, hence the + 1. Four minutes and seven seconds past nine on 5
    // March reads "3/5   9:04:07".
    return eng::formatString("%d/%d   %d:%02d:%02d", local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                             local.tm_sec);
}

// Loads the picture into a scratch sprite and hands only its frame to the item, so a picture that
// fails to load leaves the item's present look untouched. Picture 0 also changes nothing.
void showHead(eng::SpriteItem* item, int picture)
{
    if (picture == 0 || item == nullptr) return;
    eng::Sprite* head = eng::Sprite::create();
    if (!PictureUtil::showImageOrFrame(head, eng::formatString("%d_head.png", picture))) return;
    item->setNormalFrame(head->frame());
}

// The popup becomes a child of the scene, not of this layer, so it does not slide with the layer.
// With no running scene it is not added.
void addToRunningScene(eng::Node* popup)
{
    eng::Scene* scene = eng::SceneRunner::shared().runningScene();
    if (scene != nullptr) scene->add(popup, ArenaLayer::kPopupZ);
}
}  // namespace

ArenaLayer::~ArenaLayer()
{
    // The observers were registered with this object as their target; one left behind would be
    // called on a destroyed screen by the next post.
    eng::Notifications::shared().forgetAll(this);
}

bool ArenaLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_nameLabel1", _nameLabel1) || bind("_nameLabel2", _nameLabel2) || bind("_levelLabel1", _levelLabel1) ||
           bind("_levelLabel2", _levelLabel2) || bind("_cardAvatarItem1", _cardAvatarItem1) ||
           bind("_cardAvatarItem2", _cardAvatarItem2) || bind("_titleLabel1", _titleLabel1) ||
           bind("_titleLabel2", _titleLabel2) || bind("_rankLabel1", _rankLabel1) || bind("_rankLabel2", _rankLabel2) ||
           bind("_descLabel1", _descLabel1) || bind("_descLabel2", _descLabel2) ||
           bind("_nowStage1TTF", _nowStage1TTF) || bind("_nowStage2TTF", _nowStage2TTF) ||
           bind("_nextStage1TTF", _nextStage1TTF) || bind("_nextStage2TTF", _nextStage2TTF) ||
           bind("_curPointsValueLabel", _curPointsValueLabel) ||
           bind("_totalPointsValueLabel", _totalPointsValueLabel) ||
           bind("_convertPointsValueLabel", _convertPointsValueLabel) || bind("_menuFamous", _menuFamous) ||
           bind("_menuGod", _menuGod);
}

eng::MenuSelector ArenaLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    // The layout's "God" names stand for the gold arena: onClickGodProgress asks for kGold, just
    // as onClickGold does.
    return eng::selectorFor(this, target, name,
                            {{"onClickFamous", &ArenaLayer::onClickFamous},
                             {"onClickGold", &ArenaLayer::onClickGold},
                             {"onClickFamousProgress", &ArenaLayer::onClickFamousProgress},
                             {"onClickGodProgress", &ArenaLayer::onClickGodProgress}});
}

void ArenaLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    eng::List* entries = eng::List::create();
    // The drop-down gets a single entry, the rules title, which is why menuDelegate can ignore the
    // index it is given.
    entries->push(eng::Text::create(ScreenText::text(kTitleArenaRule)));
    ScreenTitle::setUp(this, ScreenText::text(kTitleArena), "HomeLayer", "homeLayer.ccbi", entries);
    setupView();
    setTouchEnabled(false);
    loadLayerWithAction();
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &ArenaLayer::doGotArenaSignUpView, kPostArenaSignUpView);
    centre.observe(this, &ArenaLayer::doGotShopList, kPostFiveShopList);
    centre.observe(this, &ArenaLayer::doGotRoundList, kPostArenaRounds);
    centre.observe(this, &ArenaLayer::doGotConvertCharm, kPostArenaCharmConverted);
    centre.observe(this, &ArenaLayer::doGotRoundDetail, kPostArenaRoundDetail);
    centre.observe(this, &ArenaLayer::doGotArenaReward, kPostArenaRewards);
}

void ArenaLayer::setupView()
{
    ArenaModel* arena = ArenaModel::sharedArenaModel();
    ScreenText::setText(_nameLabel1, TextValue::of(arena->getRoleName1()));
    ScreenText::setText(_nameLabel2, TextValue::of(arena->getRoleName2()));
    // Formatted once for both labels, so the two cannot differ.
    const std::string next = nextStageText(arena->getNextStageTime());
    ScreenText::setText(_nextStage1TTF, next);
    ScreenText::setText(_nextStage2TTF, next);
    const std::string stage = stageText(arena->getStage());
    if (!stage.empty()) {
        ScreenText::setText(_nowStage1TTF, stage);
        ScreenText::setText(_nowStage2TTF, stage);
    }
    // Before the arena opens nothing else of the model means anything.
    if (arena->getStage() == 0) return;
    ScreenText::setText(_levelLabel1, eng::formatString("lv.%d", arena->getRoleLevel1()));
    ScreenText::setText(_levelLabel2, eng::formatString("lv.%d", arena->getRoleLevel2()));
    showHead(_cardAvatarItem1, arena->getRoleHead1());
    showHead(_cardAvatarItem2, arena->getRoleHead2());
    // A role signed up for one arena loses the button of the other: a famous sign-up disables
    // _menuGod, a gold one _menuFamous. Nothing here enables them again, so the state lasts as
    // long as this screen.
    if (arena->getIsSignUp() == 1) {
        if (arena->getArenaType() == ArenaModel::kFamous && _menuGod != nullptr) _menuGod->setEnabled(false);
        if (arena->getArenaType() == ArenaModel::kGold && _menuFamous != nullptr) _menuFamous->setEnabled(false);
    }
    showPoints();
}

// Kept apart from setupView so that a conversion can refresh the three point labels without
// touching the names, heads and buttons.
void ArenaLayer::showPoints()
{
    ArenaModel* arena = ArenaModel::sharedArenaModel();
    ScreenText::setText(_curPointsValueLabel, std::to_string(arena->getCurScore()));
    ScreenText::setText(_totalPointsValueLabel, std::to_string(arena->getTotalScore()));
    ScreenText::setText(_convertPointsValueLabel, std::to_string(arena->getConvtCharm()));
}

// Both sign-up buttons pass through this level check: level 19 gets the alert, level 20 sends the
// request. A missing player counts as too low, so no request goes out before the player is known.
void ArenaLayer::signUpView(int kind)
{
    Player* player = MainGameModel::sharedMainGameModel()->getPlayer();
    if (player == nullptr || player->getLevel() < kSignUpLevel) {
        alert(alertText(kAlertInfo130));
        return;
    }
    ArenaModel::sharedArenaModel()->arenaSignUpView(kind);
}

void ArenaLayer::onClickFamous(eng::Object*)
{
    signUpView(ArenaModel::kFamous);
}

void ArenaLayer::onClickGold(eng::Object*)
{
    signUpView(ArenaModel::kGold);
}

// Unlike signing up, viewing the progress has no level check.
void ArenaLayer::onClickFamousProgress(eng::Object*)
{
    ArenaModel::sharedArenaModel()->arenaRoundView(ArenaModel::kFamous);
}

void ArenaLayer::onClickGodProgress(eng::Object*)
{
    ArenaModel::sharedArenaModel()->arenaRoundView(ArenaModel::kGold);
}

void ArenaLayer::doGotArenaSignUpView(eng::Object*)
{
    // The sign-up screen is opened by the answer, not by the click, so a request without an answer
    // leaves the hub in place.
    changeLayerWithAction("ArenaSignUpLayer", "arenaSignUpLayer.ccbi");
}

void ArenaLayer::doGotShopList(eng::Object*)
{
    changeLayerWithAction("FiveMonsterShopLayer", "fiveMonsterShopLayer.ccbi");
}

void ArenaLayer::doGotRoundList(eng::Object*)
{
    // A fresh bracket is read for each answer. When the layout cannot be read, the failure is
    // logged and the hub stays usable.
    auto* bracket = eng::LayoutReader().readAs<ArenaRoundLayer>("arenaRoundLayer");
    if (bracket == nullptr) {
        eng::log("ArenaLayer: arenaRoundLayer.ccbi could not be read; no bracket");
        return;
    }
    addToRunningScene(bracket);
    // The action starts after the popup has been handed to the scene; keep this order.
    bracket->playAction();
}

void ArenaLayer::doGotConvertCharm(eng::Object* posted)
{
    // A post with no object, or with one that is not an eng::Int, counts as 0 and so ends in the
    // failure alert.
    auto* charm = dynamic_cast<eng::Int*>(posted);
    const long long value = charm != nullptr ? charm->value() : 0;
    eng::log("ret = %lld", value);
    if (value <= 0) {
        alert(alertText(kAlertInfo132));
        return;
    }
    // The posted charm serves only the alert text, where the first "<value>" is replaced: 30 puts
    // "30" in its place. The labels are read again from the model by showPoints.
    alert(eng::text::replaceFirst(alertText(kAlertInfo131), "<value>", std::to_string(value)));
    showPoints();
}

void ArenaLayer::doGotRoundDetail(eng::Object*)
{
    // The popup is told it shows an arena opponent before it is added to the scene.
    auto* detail = eng::LayoutReader().readAs<ArenaRoundDetailLayer>("arenaRoundDetailLayer");
    if (detail == nullptr) {
        eng::log("ArenaLayer: arenaRoundDetailLayer.ccbi could not be read; no opponent detail");
        return;
    }
    (void)detail->initWiteType(ArenaRoundDetailLayer::kArena);
    addToRunningScene(detail);
}

void ArenaLayer::doGotArenaReward(eng::Object*)
{
    if (auto* scene = BaseController::running()) scene->showArenaRules();
}

void ArenaLayer::menuDelegate(int)
{
    ArenaModel::sharedArenaModel()->arenaRewardView();
}

// The text is kept in a member because the caller gets a bare pointer, which a local string would
// leave dangling. The pointer holds until the next call or the end of this screen. The right
// caption works the same way.
const char* ArenaLayer::textLeftMenuItemLabel()
{
    leftCaption_ = ScreenText::text(kTitleCharmConvert);
    return leftCaption_.c_str();
}

const char* ArenaLayer::textRightMenuItemLabel()
{
    rightCaption_ = ScreenText::text(kTitleCharmShop);
    return rightCaption_.c_str();
}

void ArenaLayer::onClickLeft()
{
    // A tap during the slide is ignored, so no request starts while the screen is moving in or
    // out.
    if (getIsMoving()) return;
    ArenaModel* arena = ArenaModel::sharedArenaModel();
    // With no charm to gain, the same alert as for a failed conversion is shown at once and
    // nothing is sent.
    if (arena->getConvtCharm() <= 0) {
        alert(alertText(kAlertInfo132));
        return;
    }
    arena->arenaCharmConvert();
}

void ArenaLayer::onClickRight()
{
    if (getIsMoving()) return;
    // The list is asked for through the five-monster model; its answer comes back to
    // doGotShopList, which opens the shop.
    FiveMonsterModel::sharedFiveMonsterModel()->FiveShopList();
}
