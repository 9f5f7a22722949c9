/*
 * Builds the battle scene from its layouts and plays the lists of turns that arrive by
 * notification. An arriving list is copied, the progress flags are reset and its first turn starts
 * as an action on this scene. When the player's turn reports its end, the next turn is selected,
 * and the following update starts it. The end of the opponent's turn, or of a list that has no
 * such turn while the battle goes on, gives the buttons back and closes the playback.
 */
#include "scenes/BattleController.h"

#include "View/Battle/BattleFlyNameLayer.h"
#include "View/Battle/BattleLayer.h"
#include "View/Battle/BattleOppCardLayer.h"
#include "View/Battle/BattleTalkLayer.h"
#include "View/Battle/BattleTechLayer.h"
#include "View/Battle/ResultLayer.h"
#include "View/Card/CardDetailLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/Textures.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SceneRunner.h"
#include "models/Battle/Battle.h"
#include "models/Battle/BattleTurn.h"
#include "models/BattleModel.h"
#include "models/DeviceModel.h"
#include "models/ModelPosts.h"
#include "scenes/BattleTurnPlayback.h"
#include "util/AnimationUtils.h"
#include "util/AudioUtil.h"

namespace {
// Not owned. Set by init and cleared by the destructor.
BattleController* live = nullptr;

constexpr int kTallDeviceId = 2;
constexpr float kBandY = 22;
constexpr const char* kBandPicture = "ip5shangxiadi.png";
}  // namespace

BattleController* BattleController::sharedBattleController()
{
    return live;
}

bool BattleController::init()
{
    if (!BaseController::init()) return false;
    // Set before the layouts are read, so code that runs during their loading can already find
    // this scene.
    live = this;
    eng::SpriteFrames& frames = eng::SpriteFrames::shared();
    // A missing sheet is only logged; the scene is still built.
    if (!frames.addSheet("effect.plist")) eng::log("BattleController: effect.plist is not in the art");
    if (!frames.addSheet("battle.plist")) eng::log("BattleController: battle.plist is not in the art");
    AnimationUtils::loadBladeAnimation();
    AnimationUtils::loadBladeHeroAnimation();
    AnimationUtils::loadChooseCardAnimation();
    AudioUtil* audio = AudioUtil::sharedAudioUtil();
    audio->stopAllEffect();
    audio->playBGM(BattleModel::shareBattleModel()->getBattleType() == BattleModel::kBattleTypeNightmare ? "bgm3.m4a"
                                                                                                         : "bgm2.m4a");
    audio->resumeBGM();

    const bool tall = DeviceModel::sharedDeviceModel()->getDeviceId() == kTallDeviceId;
    if (tall) {
        const eng::Size window = eng::SceneRunner::shared().view().designSize();
        eng::Layer* bands = eng::Layer::create();
        // One band near each edge: in a window 1000 high they are placed at y 22 and y 978. A band
        // whose picture cannot be loaded is left out.
        for (float y : {kBandY, window.height - kBandY}) {
            if (eng::Sprite* band = eng::Sprite::create(kBandPicture)) {
                band->setPosition(window.width / 2, y);
                bands->add(band);
            }
        }
        add(bands);
    }

    battleLayer_ = eng::LayoutReader().readAs<BattleLayer>("battleLayer.ccbi");
    // The only layout the scene cannot do without. The other five may be null, and their users
    // have to test for that.
    if (battleLayer_ == nullptr) {
        eng::log("BattleController: battleLayer.ccbi could not be read; no battle scene");
        return false;
    }
    flyNameLayer_ = eng::LayoutReader().readAs<BattleFlyNameLayer>("battleFlyNameLayer.ccbi");
    techLayer_ = eng::LayoutReader().readAs<BattleTechLayer>("battleTechLayer.ccbi");
    oppCardLayer_ = eng::LayoutReader().readAs<BattleOppCardLayer>("battleOppCardLayer.ccbi");
    talkLayer_ = eng::LayoutReader().readAs<BattleTalkLayer>("battleTalkLayer.ccbi");
    resultLayer_ = eng::LayoutReader().readAs<ResultLayer>("resultLayer.ccbi");
    for (eng::Node* layer : {static_cast<eng::Node*>(battleLayer_), static_cast<eng::Node*>(flyNameLayer_),
                             static_cast<eng::Node*>(techLayer_), static_cast<eng::Node*>(oppCardLayer_),
                             static_cast<eng::Node*>(talkLayer_), static_cast<eng::Node*>(resultLayer_)}) {
        if (layer == nullptr) continue;
        if (tall) layer->setPosition(0, kTallScreenOffset);
        add(layer);
    }
    if (resultLayer_ != nullptr) resultLayer_->setVisible(false);

    addUpdate();
    // Starts as an empty list, not null, because finishPlayerBattleTurn indexes it without a test.
    curBattleTrunArr_ = eng::List::create();
    BattleModel::shareBattleModel()->setIsPlaying(false);
    // Registered last, so no turns can arrive before the layers exist.
    eng::Notifications::shared().observe(this, &BattleController::doGotBattleCards, kPostBattleTurns);
    return true;
}

BattleController::~BattleController()
{
    // Comes first, so that no notification reaches an object that is being taken down.
    eng::Notifications::shared().forgetAll(this);
    // Another battle scene may have initialised before this one is destroyed; its pointer must
    // then be left alone.
    if (live == this) live = nullptr;
    curBattleTrunArr_ = nullptr;
    eng::SpriteFrames::shared().dropUnused();
    eng::Textures::shared().dropUnused();
}

void BattleController::doGotBattleCards(eng::Object* turns)
{
    auto* list = dynamic_cast<eng::List*>(turns);
    // A null object, another type or an empty list is ignored, and the state of the current
    // playback stays untouched.
    if (list == nullptr || list->size() == 0) return;
    BattleModel* model = BattleModel::shareBattleModel();
    model->setIsPlaying(true);
    isStarted_ = true;
    // These flags and the index must be reset together: update reads the flags each frame, and
    // values left from the previous list could start a turn at the wrong time or keep the second
    // one from starting.
    isFinished_ = false;
    isPlayerTurnDone_ = false;
    isNextTurnStarted_ = false;
    turnIndex_ = 0;
    curBattle_ = model->getBattle();
    if (curBattle_ != nullptr) curBattle_->setIsPlaying(true);
    // The list may be the model's own: copy it before clearing ours.
    eng::Ref<eng::List> arrived(list);
    curBattleTrunArr_ = eng::List::create();
    for (std::size_t k = 0; k < arrived->size(); ++k) curBattleTrunArr_->push(arrived->at(k));
    curBattleTurn_ = curBattleTrunArr_->at<BattleTurn>(0);
    processBattleTurn();
}

void BattleController::processBattleTurn()
{
    if (battleLayer_ == nullptr || curBattleTurn_ == nullptr) return;
    // The playback object lives only for this call, while the action it returns runs on over later
    // frames, so that action must not refer back to it.
    BattleTurnPlayback playback(*this, turnIndex_);
    run(playback.processBattleTurn(curBattleTurn_.get()));
}

void BattleController::update(float)
{
    // Starts at most one turn per list. With two turns, the end of the first sets
    // isPlayerTurnDone_, the next update plays the second, and isNextTurnStarted_ then blocks this
    // path until a new list arrives.
    if (isFinished_ || !isPlayerTurnDone_ || isNextTurnStarted_) return;
    isNextTurnStarted_ = true;
    processBattleTurn();
}

void BattleController::finishPlayerBattleTurn()
{
    isPlayerTurnDone_ = true;
    ++turnIndex_;
    // Past the end the list gives null. With two turns the index goes from 0 to 1 and the second
    // is selected; with one turn, index 1 finds nothing and the code below closes the list.
    if (BattleTurn* next = curBattleTrunArr_->at<BattleTurn>(static_cast<std::size_t>(turnIndex_))) {
        curBattleTurn_ = next;
        return;
    }
    // Without the opponent's turn nothing else would hand the buttons back:
    // a battle that goes on ends this list as an opponent's turn does.
    if (curBattleTurn_ != nullptr && curBattleTurn_->getResult() == 0) {
        finishOppBattleTurn();
        return;
    }
    // Reached only with a non-zero result or no current turn. Setting this also stops update,
    // which would otherwise see the player's turn as done and play it again.
    isFinished_ = true;
    if (curBattle_ != nullptr) curBattle_->setIsPlaying(false);
}

void BattleController::finishOppBattleTurn()
{
    BattleModel::shareBattleModel()->setIsPlaying(false);
    // Without a current turn the result counts as 0, the value of a battle that goes on.
    const int result = curBattleTurn_ != nullptr ? curBattleTurn_->getResult() : 0;
    if (battleLayer_ != nullptr) {
        battleLayer_->enableMenu();
        if (curBattleTurn_ != nullptr) battleLayer_->updateTurnInfo(curBattleTurn_->getTurn());
        battleLayer_->readyAutoNextTurn(result);
    }
    isFinished_ = true;
    if (curBattle_ != nullptr) curBattle_->setIsPlaying(false);
}

void BattleController::showCardDetail(Card* card, CardDetailDelegate* delegate)
{
    auto* detail = eng::LayoutReader().readAs<CardDetailLayer>("cardDetailLayer.ccbi");
    if (detail == nullptr) {
        eng::log("BattleController: cardDetailLayer.ccbi could not be read; no card detail");
        // Leaves before the pause below, so a failed read cannot stop the battle with no popup on
        // screen.
        return;
    }
    detail->setDelegate(delegate);
    detail->showCard(card);
    // Halts the turn action and update while the card is on view; resumePlayback is the
    // counterpart.
    pauseTimersAndActions();
    add(detail, kCardDetailZ, kCardDetailTag);
    detail->playAction();
}

// Has to be called once the card detail is done with, or the turn stays frozen where it was.
void BattleController::resumePlayback()
{
    resumeTimersAndActions();
}

void BattleController::showOppCard()
{
    if (oppCardLayer_ != nullptr) oppCardLayer_->showContent();
}

void BattleController::onExit()
{
    // The scheduler is shared by the whole game, so a changed battle speed would otherwise carry
    // over into the next scene.
    eng::Scheduler::shared().setTimeScale(1.0f);
    BaseController::onExit();
}

void BattleController::showBattleResult(int result)
{
    // Takes the battle from the model, not from curBattle_, which is set only when turns arrive.
    BattleModel::shareBattleModel()->getBattle()->setIsPlaying(false);
    if (resultLayer_ != nullptr) resultLayer_->showResult(result);
}
