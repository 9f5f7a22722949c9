/*
 * Presents the outcome of a battle and leads the player out of it. showResult informs the models,
 * dresses the banner and starts a bounce whose first step turns touch on and whose last step
 * permits leaving. The level goal is filled in separately, at once for a lost battle or when the
 * stage list notification arrives. A finished touch then ends the battle in the model and, once
 * the bounce is done or has been waited out, fades to the scene chosen from the battle type. Two
 * flags, animationDone_ and leaving_, guard that exit.
 */
#include "View/Battle/ResultLayer.h"

#include "View/LightLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/SceneRunner.h"
#include "models/BattleModel.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/MusouModel.h"
#include "models/NanbanModel.h"
#include "models/Player.h"
#include "models/StageModel.h"
#include "scenes/ClearController.h"
#include "util/AudioUtil.h"
#include "util/CcbLoaderUtil.h"
#include "util/PictureUtil.h"

namespace {

// The banner grows from 0 to full size in 0.2 s, dips to 0.8 and recovers in 0.05 s each, about
// 0.3 s in all and well within the patience limit.
constexpr float kBounceIn = 0.2f;
constexpr float kBounceBack = 0.05f;
constexpr float kBounceLow = 0.8f;
/// A touch this many whole seconds after the banner began cuts the bounce short.
constexpr std::int64_t kPatienceSeconds = 2;
constexpr const char* kWinSound = "se05.mp3";
constexpr const char* kLoseSound = "se04.mp3";
constexpr const char* kStarPicture = "star.png";
constexpr const char* kGoalMetPicture = "yes.png";
constexpr const char* kGoalMissedPicture = "no.png";
/// A level's status counts its stars from here on: 3 is one star.
constexpr int kStatusOfFirstStar = 3;
/// The battle's result when it was lost.
constexpr int kBattleLost = 2;

/// Where a battle of each type leads: the target scene and its page.
struct NextScene {
    int target;
    int page;
};

// Has a side effect for type 12, so call it just once for each departure. `resumed` matters for
// types 2 and 10 alone: a resumed battle goes to the main game's page 6, otherwise to the
// dungeon's reward page.
NextScene nextSceneOf(int battleType, bool resumed)
{
    using C = SceneTarget;
    switch (battleType) {
        case 1:
            return {C::kMainGame, 6};
        case 2:
        case 10:
            return resumed ? NextScene{C::kMainGame, 6} : NextScene{C::kDungeon, ClearController::kBattleRewardPage};
        case 3:
            return {C::kMainGame, 10};
        case 4:
            return {C::kMainGame, 12};
        case 5:
            return {C::kMainGame, 13};
        case 6:
            return {C::kMainGame, 14};
        case 7:
        case 8:
            return {C::kMusou, ClearController::kBattleRewardPage};
        case 9:
            return {C::kMainGame, 15};
        case 12: {
            BattleModel* model = BattleModel::shareBattleModel();
            // The resume flag is used up here; left set, it would send the next battle of type 12
            // to page 6 instead of 19.
            if (model->getIsResumeQjj()) {
                model->setIsResumeQjj(false);
                return {C::kMainGame, 6};
            }
            return {C::kMainGame, 19};
        }
        case 13:
            return {C::kMainGame, 20};
        case 14:
            return {C::kMainGame, 21};
        case 15:
            return {C::kMainGame, 26};
        default:
            // No other battle type occurs; the hub is the safe landing.
            eng::log("ResultLayer: battle type %d has no next scene; going to the hub", battleType);
            return {C::kMainGame, 0};
    }
}

}  // namespace

bool ResultLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // The chain stops at the first name that binds, and an unknown name falls through to false. A
    // new member needs its own entry here or its pointer stays null.
    return bind("_resultBg", _resultBg) || bind("_lightNode", _lightNode) || bind("_shadow", _shadow) ||
           bind("_resultSprite", _resultSprite) || bind("_fogBack", _fogBack) || bind("_fogFront", _fogFront) ||
           bind("_winStar", _winStar) || bind("_levelDescNode", _levelDescNode) ||
           bind("_levelDescLabel", _levelDescLabel) || bind("_star1", _star1) || bind("_star2", _star2) ||
           bind("_star3", _star3) || bind("_markSprite", _markSprite);
}

void ResultLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    animationDone_ = false;
    leaving_ = false;
    // The goal stays hidden until fillLevelGoal has something to show.
    if (_levelDescNode != nullptr) _levelDescNode->setVisible(false);
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    eng::Notifications::shared().observe(this, &ResultLayer::doGotLevelPass, kPostStageList);
}

ResultLayer::~ResultLayer()
{
    // Pairs with the observe call in onNodeLoaded; without it a later notification could reach a
    // destroyed layer.
    eng::Notifications::shared().forgetAll(this);
}

void ResultLayer::showResult(int result)
{
    eng::Scheduler::shared().setTimeScale(1.0f);
    BattleModel* model = BattleModel::shareBattleModel();
    const int type = model->getBattleType();
    // Kept now because leave() needs it after endBattle has been called on the model.
    wasResumed_ = model->getIsResume();
    const bool won = result == kWon;
    // Unlike the other mode-specific reports below, this one is sent for a defeat as well as a
    // win.
    if (type == BattleModel::kBattleTypeNanban) NanbanModel::sharedNanbanModel()->postBattleResult(result);
    PictureUtil::showFrame(_resultBg, won ? "shenglibeijing.png" : "shibaibeijing.png");
    PictureUtil::showFrame(_shadow, won ? "shenglijianying.png" : "shibaijianying.png");
    PictureUtil::showImage(_resultSprite, won ? "shengli.png" : "shibai.png");
    if (_fogBack != nullptr) _fogBack->setVisible(!won);
    if (_fogFront != nullptr) _fogFront->setVisible(!won);
    if (won) {
        auto* light = eng::LayoutReader().readAs<LightLayer>("lightLayer.ccbi");
        // The rays are sized to the background and placed from its bottom centre, so they are left
        // out when the background or their holder is absent.
        if (light != nullptr && _resultBg != nullptr && _lightNode != nullptr) {
            const eng::Size size = _resultBg->contentSize();
            light->initWithSizePos(size, eng::Point(size.width / 2, 0));
            _lightNode->add(light);
        }
        StageModel::sharedStageModel()->battleWin();
        if (type == BattleModel::kBattleTypeNightmare || type == BattleModel::kBattleTypeActivity)
            StageModel::sharedStageModel()->winFbBattle();
        if (type == BattleModel::kBattleTypeDld) MusouModel::sharedMusouModel()->refreshDldList();
        if (type == BattleModel::kBattleTypeTeach) GuideModel::sharedGuideModel()->teachBattleWin();
    } else {
        StageModel::sharedStageModel()->battleLose();
        if (type == BattleModel::kBattleTypeTeach) GuideModel::sharedGuideModel()->teachBattleLose();
    }
    if (_resultSprite != nullptr) {
        _resultSprite->setScale(0);
        // The order matters: show() has to run first to make the layer visible while the banner is
        // still at scale 0, and finishAction() last, as it unlocks leaving.
        _resultSprite->run(
            eng::Sequence::create({eng::CallFunc::create([this] { show(); }), eng::ScaleTo::create(kBounceIn, 1),
                                   eng::ScaleTo::create(kBounceBack, kBounceLow), eng::ScaleTo::create(kBounceBack, 1),
                                   eng::CallFunc::create([this] { finishAction(); })}));
    }
    // Whole seconds are stored, so the wait can be shorter than two: a start at 10.9 is kept as
    // 10, and a touch at 12.0 already passes.
    showTime_ = eng::Clock::shared().wallSeconds();
    AudioUtil* audio = AudioUtil::sharedAudioUtil();
    audio->pauseBGM();
    audio->playEffect(eng::Text::create(won ? kWinSound : kLoseSound));
}

void ResultLayer::show()
{
    setTouchEnabled(true);
    setVisible(true);
    Battle* battle = BattleModel::shareBattleModel()->getBattle();
    // After any other result the goal is left for doGotLevelPass to show.
    if (battle == nullptr || battle->getBattleResult() != kBattleLost) return;
    fillLevelGoal();
    // Must follow fillLevelGoal, which judges by the level's stored status and could mark the goal
    // as met although this battle was lost.
    PictureUtil::showFrame(_markSprite, kGoalMissedPicture);
}

void ResultLayer::doGotLevelPass(eng::Object*)
{
    fillLevelGoal();
}

void ResultLayer::fillLevelGoal()
{
    if (_levelDescNode == nullptr) return;
    BattleModel* model = BattleModel::shareBattleModel();
    if (model->getBattleType() != BattleModel::kBattleTypeStage) {
        _levelDescNode->setVisible(false);
        return;
    }
    if (_levelDescLabel != nullptr && model->getFightLevelDesc() != nullptr)
        _levelDescLabel->setText(model->getFightLevelDesc()->str());
    const int goal = model->getFightLevelStar();
    eng::Sprite* stars[] = {_star1, _star2, _star3};
    // A goal outside 1 to 3 leaves stars and mark untouched, which also keeps the index inside
    // `stars`; the description is shown all the same.
    if (goal >= 1 && goal <= 3) {
        for (int k = 0; k < goal; ++k) PictureUtil::showFrame(stars[k], kStarPicture);
        Level* level = StageModel::sharedStageModel()->getCurLevel();
        // Goal 2 needs status 2 + 3 - 1 = 4, and goal 3 needs 5. With no current level the goal
        // counts as missed.
        const bool met = level != nullptr && level->getLevelStatus() >= goal + kStatusOfFirstStar - 1;
        PictureUtil::showFrame(_markSprite, met ? kGoalMetPicture : kGoalMissedPicture);
    }
    _levelDescNode->setVisible(true);
}

void ResultLayer::finishAction()
{
    animationDone_ = true;
}

bool ResultLayer::ccTouchBegan(eng::Touch*)
{
    return true;
}

void ResultLayer::ccTouchEnded(eng::Touch*)
{
    // Runs on every finished touch, even one that comes too early to leave, so endBattle has to
    // bear repeated calls.
    BattleModel::shareBattleModel()->endBattle();
    if (leaving_) return;
    if (eng::Clock::shared().wallSeconds() >= showTime_ + kPatienceSeconds) {
        // A bounce that has not finished by now is cut short, so the banner is set to full size
        // before the fade.
        if (_resultSprite != nullptr) _resultSprite->setScale(1);
        animationDone_ = true;
    }
    if (!animationDone_) return;
    leave();
}

void ResultLayer::leave()
{
    AudioUtil::sharedAudioUtil()->playTouchSound();
    MainGameModel* session = MainGameModel::sharedMainGameModel();
    if (Player* role = session->getPlayer()) role->setLastBattleId(eng::Text::create());
    eng::Scheduler::shared().setTimeScale(1.0f);
    session->saveBattleSpeed();
    // Set before the fade starts, so that another touch during it returns early in ccTouchEnded
    // and cannot replace the scene twice.
    leaving_ = true;
    // endBattle has already been called by ccTouchEnded, so the model's battle type has to outlast
    // that call.
    const NextScene next = nextSceneOf(BattleModel::shareBattleModel()->getBattleType(), wasResumed_);
    eng::SceneRunner::shared().replaceWithFade(ClearController::kFadeSeconds,
                                               ClearController::createWithTargetController(next.target, next.page));
    BattleModel::shareBattleModel()->endBattle();
}
