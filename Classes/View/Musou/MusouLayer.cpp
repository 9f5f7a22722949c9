/*
 * Runs a gate scene in one of two modes, picked at load by whether the model holds an attacked
 * position. Loading chooses the passes and builds both gates, then either shows a broken gate with
 * the forward button or places hidden cards and starts their fall, whose last step reveals the
 * fight button. The forward button moves the two gates; when they arrive, finishCityAction shifts
 * nextPass into curPass, puts the gates back and starts the next fall. The same two gate nodes
 * serve every round, while the card sprites are made anew.
 */
#include "View/Musou/MusouLayer.h"

#include <vector>

#include "View/Card/BigCardNode.h"
#include "View/Musou/MusouCityNode.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/OnTarget.h"
#include "engine/actions/Parallel.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Animations.h"
#include "engine/draw/FrameAnimation.h"
#include "engine/draw/PlayFrames.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/MenuItem.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/ConstantData.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Musou/MusouPlayer.h"
#include "models/Musou/NpcCardData.h"
#include "models/Musou/TowerData.h"
#include "models/Musou/TowerPassData.h"
#include "models/MusouModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "scenes/MusouController.h"
#include "util/AnimationUtils.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"

namespace {

constexpr int kTwoButtons = 2;
constexpr int kOneButton = 1;
// Gold of one musou point.
constexpr int kPointPriceConstant = 47;
constexpr int kGuidePicture = 83;
constexpr std::uint8_t kOpaque = 255;
constexpr float kFallSeconds = 0.2f;
constexpr float kShakeSeconds = 0.05f;
constexpr float kStoneShake = 2;
constexpr float kCardBounce = 5;
constexpr float kWalkShakeSeconds = 0.1f;
constexpr float kWalkShake = 5;
constexpr unsigned kWalkShakeRounds = 3;
// Where the front gate goes (past the viewer) and where the back gate comes.
const eng::Point kFrontGateGone(-25, 600);
constexpr float kFrontGateGoneScale = 6.0f;
const eng::Point kBackGateArrives(0, 8);
constexpr float kBackGateArrivesScale = 1.0f;

MusouModel* model()
{
    return MusouModel::sharedMusouModel();
}

ConfigDataModel* config()
{
    return ConfigDataModel::shareConfigDataModel();
}

// Reads as 0 while the player or the assets are missing, and onClickOK then offers a purchase
// instead of a fight.
int musouPoints()
{
    Player* me = MainGameModel::sharedMainGameModel()->getPlayer();
    PlayerAsset* assets = me != nullptr ? me->getPlayerAsset() : nullptr;
    return assets != nullptr ? assets->getMusouPoint() : 0;
}

/// A move by `delta` and back, `seconds` each way.
eng::Action* thereAndBack(float seconds, eng::Point delta)
{
    // The second move negates the first, so the target ends where it began: (-2, 0) is followed by
    // (2, 0). The moves are relative, so the caller needn't know where the target stands.
    return eng::Sequence::create(
        {eng::MoveBy::create(seconds, delta), eng::MoveBy::create(seconds, eng::Point(-delta.x, -delta.y))});
}

BigCardNode* readFace()
{
    auto* face = eng::LayoutReader().readAs<BigCardNode>("bigCardNode.ccbi");
    if (face == nullptr) eng::log("MusouLayer: bigCardNode.ccbi could not be read; no defence card");
    return face;
}

BigCardNode* npcFace(NpcCardData* npc)
{
    if (npc == nullptr) return nullptr;
    BigCardNode* face = readFace();
    // A missing card, an unreadable layout and a failed init all come out as null, so placeCard
    // has a single case for an empty spot.
    return face != nullptr && face->initWithNpcCard(npc) ? face : nullptr;
}

BigCardNode* holderFace(Card* card)
{
    if (card == nullptr) return nullptr;
    BigCardNode* face = readFace();
    return face != nullptr && face->initWithCard(card) ? face : nullptr;
}

}  // namespace

MusouLayer::~MusouLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

bool MusouLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // The chain stops at the first bind that reports true; when none does, the caller gets false.
    return bind("_sky", _sky) || bind("_land", _land) || bind("_cloud1", _cloud1) || bind("_cloud2", _cloud2) ||
           bind("_moon", _moon) || bind("_contentNode", _contentNode) || bind("_backCityPosNode", _backCityPosNode) ||
           bind("_frontCityPosNode", _frontCityPosNode) || bind("_centerNode", _centerNode) ||
           bind("_centerStone", _centerStone) || bind("_centerSmoke", _centerSmoke) || bind("_leftNode", _leftNode) ||
           bind("_leftStone", _leftStone) || bind("_leftSmoke", _leftSmoke) || bind("_rightNode", _rightNode) ||
           bind("_rightStone", _rightStone) || bind("_rightSmoke", _rightSmoke) ||
           bind("_musouPointLabel", _musouPointLabel) || bind("_musouMenuItem", _musouMenuItem) ||
           bind("_musouMenuNode", _musouMenuNode) || bind("_musouForwardMenuItem", _musouForwardMenuItem) ||
           bind("_musouForwardNode", _musouForwardNode);
}

eng::MenuSelector MusouLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClickOK", &MusouLayer::onClickOK}, {"onClickForward", &MusouLayer::onClickForward}});
}

void MusouLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    // flydownAction looks the smoke up by its key later, so the loading has to come before the
    // first fall.
    AnimationUtils::loadMusouSmokeAnimation();
    // The walk moves and scales the gates away from their places, so the layout's values are kept
    // here for resetCity. Without a marker node the scale stays 1.
    if (_frontCityPosNode != nullptr) {
        frontCityPos = _frontCityPosNode->position();
        frontCityScale = _frontCityPosNode->scale();
    }
    if (_backCityPosNode != nullptr) {
        backCityPos = _backCityPosNode->position();
        backCityScale = _backCityPosNode->scale();
    }
    leftCardSprite = rightCardSprite = centerCardSprite = nullptr;
    for (eng::Node* smoke : {_leftSmoke, _rightSmoke, _centerSmoke}) hideSmoke(smoke);

    MusouModel* tower = model();
    const int attacked = tower->getFightOccupyPos();
    // Position 0 stands for pass mode; an attacked position is non-zero.
    const bool occupy = attacked != 0;
    if (!occupy) {
        const int lastPassed = tower->getLastPassedId();
        justWon = lastPassed != 0;
        // After a win the front gate is the pass just beaten, otherwise the one after the current
        // id. With lastPassed 7 the gates are 7 and 8; with no win and a current id of 7 they are
        // 8 and 9.
        const int front = justWon ? lastPassed : tower->getCurTowerPassId() + 1;
        curPass = config()->getTowerPassData(front);
        nextPass = config()->getTowerPassData(front + 1);
        // Cleared once it has been read, so the next load of this screen doesn't show the same win
        // again.
        if (justWon) tower->setLastPassedId(0);
        for (eng::Sprite* sprite : {_cloud1, _cloud2, _moon}) ScreenText::show(sprite, false);
    } else {
        if (_sky != nullptr) (void)PictureUtil::showImage(_sky, "musou_bg_pk.png");
        if (_land != nullptr) (void)PictureUtil::showImage(_land, "musou_land_pk.png");
        if (_leftStone != nullptr) (void)PictureUtil::showFrame(_leftStone, "kacaoxiao2.png");
        if (_rightStone != nullptr) (void)PictureUtil::showFrame(_rightStone, "kacaoxiao2.png");
        if (_centerStone != nullptr) (void)PictureUtil::showFrame(_centerStone, "kacaoda2.png");
        for (eng::Sprite* sprite : {_cloud1, _cloud2, _moon}) ScreenText::show(sprite, true);
        justWon = false;
        // Occupy mode has no passes: showBackCity hides the back gate, and updateTopInfo gets
        // null.
        curPass = nextPass = nullptr;
        if (tower->getLastWinPos() != 0) tower->setLastWinPos(0);
    }

    backCity = readCity();
    showBackCity();
    frontCity = readCity();
    if (frontCity != nullptr) {
        if (occupy) {
            frontCity->showTowerPK(attacked);
        } else {
            frontCity->showTowerPass(curPass);
        }
    }

    updateMusouPoint();
    if (MusouController* scene = MusouController::sharedMusouController()) scene->updateTopInfo(curPass);
    // Must come before breakDoor below, because it makes both gates intact and would undo the
    // broken one.
    resetCity();

    // After a win no cards are placed and no fall starts. The scene waits for the forward button,
    // and the fight button returns at the end of the fall that follows the walk.
    if (!occupy && justWon) {
        if (frontCity != nullptr) frontCity->breakDoor();
        ScreenText::show(_musouMenuNode, false);
        ScreenText::show(_musouForwardNode, true);
        for (eng::Node* stone : {_leftStone, _rightStone, _centerStone}) ScreenText::show(stone, false);
    } else {
        if (occupy) {
            genPlayerDefenceCard();
        } else {
            genDefenceCard();
        }
        startFall();
    }

    eng::Notifications::shared().observe(this, &MusouLayer::doGotPlayerAsset, kPostAssetsChanged);
    observeCommand(this, kCmdBuyMusouPoint, &MusouLayer::doBuyMusouPoint);
}

MusouCityNode* MusouLayer::readCity()
{
    auto* city = eng::LayoutReader().readAs<MusouCityNode>("musouCityNode.ccbi");
    if (city == nullptr) {
        eng::log("MusouLayer: musouCityNode.ccbi could not be read; no gate");
        return nullptr;
    }
    // Without a content node the gate hangs on the layer itself, so it still has a parent. Callers
    // must expect null when the layout can't be read.
    if (_contentNode != nullptr) {
        _contentNode->add(city);
    } else {
        add(city);
    }
    return city;
}

void MusouLayer::showBackCity()
{
    if (backCity == nullptr) return;
    // With no next pass the gate is hidden rather than removed, so later calls can go on using the
    // same node.
    backCity->setVisible(nextPass != nullptr);
    backCity->showTowerPass(nextPass);
}

void MusouLayer::startFall()
{
    // Both buttons go before the delay begins, so a fight can't be started from here while the
    // cards are still to fall; showMenuItem brings the fight button back. Cards must be placed
    // before the delay ends, as the fall takes whichever sprites are set by then.
    if (frontCity != nullptr) frontCity->resetDoor();
    ScreenText::show(_musouMenuNode, false);
    ScreenText::show(_musouForwardNode, false);
    addOnce(&MusouLayer::fallAfterDelay, kCardsDelay);
}

void MusouLayer::fallAfterDelay(float)
{
    showDefenceCard4Fight();
}

void MusouLayer::updateMusouPoint()
{
    ScreenText::setText(_musouPointLabel,
                        eng::formatString("%s%d", ScreenText::text(kTextInfo51).c_str(), musouPoints()));
}

void MusouLayer::doGotPlayerAsset(eng::Object*)
{
    updateMusouPoint();
}

void MusouLayer::doBuyMusouPoint(eng::Object*) {}

void MusouLayer::resetCity()
{
    // After a walk the front gate stands at (-25, 600) with scale 6 and the back gate at (0, 8)
    // with scale 1. Restoring both lets the same nodes show the next pair of passes.
    if (frontCity != nullptr) {
        frontCity->setScale(frontCityScale);
        frontCity->setPosition(frontCityPos);
        frontCity->resetDoor();
    }
    if (backCity != nullptr) {
        backCity->setScale(backCityScale);
        backCity->setPosition(backCityPos);
        backCity->resetDoor();
    }
}

void MusouLayer::clearSpots()
{
    for (eng::Node* spot : {_leftNode, _rightNode, _centerNode}) {
        if (spot != nullptr) spot->removeAll();
    }
    // The sprites belonged to the spots just emptied, so the pointers would dangle if they were
    // kept.
    leftCardSprite = rightCardSprite = centerCardSprite = nullptr;
}

eng::Sprite* MusouLayer::placeCard(BigCardNode* face, eng::Node* spot, eng::Sprite* stone)
{
    // The face serves as the source of the picture and isn't added to the scene; the sprite
    // rendered from it joins the spot.
    eng::Sprite* card = face != nullptr && spot != nullptr ? face->renderOneSprite() : nullptr;
    if (card == nullptr) {
        ScreenText::show(stone, false);
        return nullptr;
    }
    // Hidden so that the card isn't seen at its resting place before its turn; the first step of
    // flydownAction shows it.
    card->setVisible(false);
    spot->add(card);
    // An earlier round may have left the stone hidden, by a won pass or an empty spot, so it is
    // made visible again.
    if (stone != nullptr) {
        stone->setVisible(true);
        stone->setOpacity(kOpaque);
    }
    return card;
}

void MusouLayer::genDefenceCard()
{
    clearSpots();
    // The old cards are gone by now, so without a pass the fall consists of the button step alone.
    if (curPass == nullptr) return;
    leftCardSprite = placeCard(npcFace(curPass->getLeftNpcCard()), _leftNode, _leftStone);
    rightCardSprite = placeCard(npcFace(curPass->getRightNpcCard()), _rightNode, _rightStone);
    centerCardSprite = placeCard(npcFace(curPass->getCenterNpcCard()), _centerNode, _centerStone);
}

void MusouLayer::genPlayerDefenceCard()
{
    clearSpots();
    MusouPlayer* holder = model()->getFightPlayer();
    // A missing holder gives null for each index, and placeCard then hides all three stones.
    auto cardAt = [holder](int index) { return holder != nullptr ? holder->getCardByIndex(index) : nullptr; };
    // Index 0 goes to the centre, and the fall runs left, right, centre, so the holder's first
    // card is the last to land.
    centerCardSprite = placeCard(holderFace(cardAt(0)), _centerNode, _centerStone);
    leftCardSprite = placeCard(holderFace(cardAt(1)), _leftNode, _leftStone);
    rightCardSprite = placeCard(holderFace(cardAt(2)), _rightNode, _rightStone);
}

void MusouLayer::showDefenceCard4Fight()
{
    std::vector<eng::Action*> steps;
    if (leftCardSprite != nullptr) steps.push_back(flydownAction(leftCardSprite, _leftStone, _leftSmoke));
    if (rightCardSprite != nullptr) steps.push_back(flydownAction(rightCardSprite, _rightStone, _rightSmoke));
    if (centerCardSprite != nullptr) steps.push_back(flydownAction(centerCardSprite, _centerStone, _centerSmoke));
    // Added without a condition, so steps has an entry even with no cards and front() below is
    // valid.
    steps.push_back(eng::CallFunc::create(this, &MusouLayer::showMenuItem));
    eng::Action* fall = steps.front();
    // Folds the list into nested pairs that run in order: left, centre and the button become
    // ((left, centre), button). A single step runs as it is.
    for (std::size_t i = 1; i < steps.size(); ++i) fall = eng::Sequence::create({fall, steps[i]});
    run(fall);
}

eng::Action* MusouLayer::flydownAction(eng::Sprite* card, eng::Node* stone, eng::Sprite* smoke)
{
    // The actions are built together but run in turn, so the start state is set in a callback when
    // this card's fall begins, not now. The callback holds a bare pointer, so the card has to stay
    // on its spot until then.
    eng::Action* start = eng::CallFunc::create([card]() {
        card->setOpacity(0);
        card->setPosition(0, kCardDropHeight);
        card->setVisible(true);
    });
    // The layer runs the whole sequence, so OnTarget directs the move and the fade at the card. It
    // covers the 1100 units down to its spot's origin in 0.2 seconds.
    eng::Action* fall =
        eng::OnTarget::create(card, eng::Parallel::create({eng::MoveTo::create(kFallSeconds, eng::Point(0, 0)),
                                                           eng::FadeIn::create(kFallSeconds)}));
    std::vector<eng::Action*> landing;
    if (stone != nullptr) {
        // Left and back, then right and back: four moves of 0.05 seconds make 0.2, while the
        // card's bounce takes 0.1.
        landing.push_back(eng::OnTarget::create(
            stone, eng::Sequence::create({thereAndBack(kShakeSeconds, eng::Point(-kStoneShake, 0)),
                                          thereAndBack(kShakeSeconds, eng::Point(kStoneShake, 0))})));
    }
    // This step doesn't depend on stone or smoke, so landing.front() exists even when both are
    // null.
    landing.push_back(eng::OnTarget::create(card, thereAndBack(kShakeSeconds, eng::Point(0, kCardBounce))));
    if (smoke != nullptr) {
        eng::FrameAnimation* puff = eng::Animations::shared().find(kAnimateSmoke);
        // The fallback for an animation that is missing or has no frames: the smoke is shown and
        // hidden at once, and the landing still gets a valid action.
        eng::Action* puffOnce = eng::Sequence::create({eng::Show::create(), eng::Hide::create()});
        if (puff != nullptr && puff->frameCount() > 0)
            puffOnce = eng::Sequence::create({eng::Show::create(), eng::PlayFrames::create(puff), eng::Hide::create()});
        landing.push_back(eng::OnTarget::create(smoke, puffOnce));
    }
    eng::Action* together = landing.front();
    // Shake, bounce and smoke start together. The next card's fall follows this one in the outer
    // sequence, so it waits for the landing to finish.
    for (std::size_t i = 1; i < landing.size(); ++i) together = eng::Parallel::create({together, landing[i]});
    return eng::Sequence::create({start, fall, together});
}

void MusouLayer::showMenuItem()
{
    ScreenText::show(_musouMenuNode, true);
    if (MusouController* scene = MusouController::sharedMusouController()) scene->showGuidePicQX(kGuidePicture);
}

void MusouLayer::showSmoke(eng::Node* smoke)
{
    ScreenText::show(smoke, true);
}

void MusouLayer::hideSmoke(eng::Node* smoke)
{
    ScreenText::show(smoke, false);
}

void MusouLayer::onClickOK(eng::Object*)
{
    MusouController* scene = MusouController::sharedMusouController();
    // Tested before the stage model is touched, so a click without points leaves the stage
    // selection as it was.
    if (musouPoints() <= 0) {
        ConstantData* price = config()->getConstantData(kPointPriceConstant);
        // The config text carries a "<gold>" mark that is replaced by the price; a missing price
        // entry reads as 0.
        const std::string question =
            eng::text::replaceFirst(config()->getAlertInfo(kAlertInfo64), "<gold>",
                                    std::to_string(price != nullptr ? price->getConstantNum() : 0));
        // Passing this as the delegate brings the box's OK to onClickAlertOK, which sends the
        // purchase.
        if (scene != nullptr) scene->showAlertBox(question.c_str(), kTwoButtons, this);
        return;
    }
    StageModel* stages = StageModel::sharedStageModel();
    // Emptied before either kind of fight is requested, so a friend, level or stage chosen earlier
    // doesn't stay set during a tower fight.
    stages->setCurFriend(nullptr);
    stages->setCurLevel(nullptr);
    stages->setCurStage(nullptr);
    // The mode is read from the model again rather than kept from the load, so the attacked
    // position must still be the one this screen was built for.
    if (model()->getFightOccupyPos() != 0) {
        model()->requestOccupyFight();
    } else {
        model()->requestPassFight(curPass);
    }
}

void MusouLayer::onClickAlertOK()
{
    model()->buyMusouPoints(1);
}

void MusouLayer::onClickForward(eng::Object*)
{
    if (nextPass == nullptr) {
        if (MusouController* scene = MusouController::sharedMusouController())
            scene->showAlertBox(kAlertInfo45, kOneButton, nullptr);
        return;
    }
    // Hidden before the gates start to move, so a second touch can't begin another walk during
    // this one.
    ScreenText::show(_musouForwardNode, false);
    if (frontCity == nullptr || backCity == nullptr) return;
    frontCity->breakDoor();
    // Both gates take the same 2 seconds for moving and scaling, so they are at rest when
    // finishCityAction changes what they show.
    eng::Action* walk = eng::Parallel::create(
        {eng::OnTarget::create(frontCity,
                               eng::Parallel::create({eng::MoveTo::create(kWalkSeconds, kFrontGateGone),
                                                      eng::ScaleTo::create(kWalkSeconds, kFrontGateGoneScale)})),
         eng::OnTarget::create(backCity,
                               eng::Parallel::create({eng::MoveTo::create(kWalkSeconds, kBackGateArrives),
                                                      eng::ScaleTo::create(kWalkSeconds, kBackGateArrivesScale)}))});
    run(eng::Sequence::create({walk, eng::CallFunc::create(this, &MusouLayer::finishCityAction)}));
    eng::Action* round = eng::Sequence::create({thereAndBack(kWalkShakeSeconds, eng::Point(0, kWalkShake)),
                                                thereAndBack(kWalkShakeSeconds, eng::Point(0, -kWalkShake))});
    // A separate action shakes the layer during the walk. One round is four moves of 0.1 seconds,
    // so three rounds take 1.2 seconds and end before the 2-second walk; each round returns the
    // layer to its place.
    run(eng::Repeat::create(round, kWalkShakeRounds));
}

void MusouLayer::finishCityAction()
{
    curPass = nextPass;
    // Walking from pass 7 to 8 makes curPass 8 and looks up 9. A null result hides the back gate
    // and turns the next forward click into an alert.
    nextPass = curPass != nullptr ? config()->getTowerPassData(curPass->getPassId() + 1) : nullptr;
    MusouModel* tower = model();
    if (curPass != nullptr) {
        TowerData* current = tower->getFightTower();
        // The new pass may belong to another tower, and the model's fight tower then follows it
        // before the top bar is refreshed. When the config has no such tower, the old one stays.
        if (current == nullptr || current->getTowerId() != curPass->getTowerId()) {
            if (TowerData* next = config()->getTowerData(curPass->getTowerId())) tower->setFightTower(next);
        }
    }
    // The gates change their content before resetCity moves them back: the front node takes over
    // the pass the back gate has just shown, so the return to the old places looks like an
    // arrival.
    showBackCity();
    if (frontCity != nullptr) frontCity->showTowerPass(curPass);
    updateMusouPoint();
    if (MusouController* scene = MusouController::sharedMusouController()) scene->updateTopInfo(curPass);
    resetCity();
    // Placed before startFall, because the delayed fall gathers the card sprites that are set when
    // it fires.
    genDefenceCard();
    justWon = false;
    startFall();
}
