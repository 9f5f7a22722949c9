/*
 * Plays a card draw as one chain of timed actions and lets the player repeat it. Loading the
 * layout picks the door by currency, turns the shop model's rewards into hidden card faces and a
 * piece count, and schedules the reveal. The reveal collects its steps in a list, the shared
 * opening first, then the cards, then what follows them, and runs the list as a sequence. Draw
 * again runs the closing steps, sends the purchase and sets waiting_; the reward post then goes
 * through processRewardData and startReveal again, in that order, because the reveal reads what
 * the rewards left in cardCount_ and bestStar_.
 */
#include "View/Shop/CardLuckydrawLayer.h"

#include <algorithm>

#include "View/Card/BigCardNode.h"
#include "View/GuideLayer.h"
#include "View/Shop/DrawOffer.h"
#include "View/Shop/DrawPurchaseAnswer.h"
#include "View/Shop/RevealedCards.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/OnTarget.h"
#include "engine/actions/Parallel.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/Int.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Text.h"
#include "engine/draw/Animations.h"
#include "engine/draw/PlayFrames.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/DrawCardWordData.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "models/Reward.h"
#include "models/RewardTypes.h"
#include "models/Shop/ShopItemData.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "scenes/MainGameController.h"
#include "util/AnimationUtils.h"
#include "util/AudioConstants.h"
#include "util/AudioUtil.h"
#include "util/FillBar.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {
// The second tutorial's step at which the draw leads back to the hub.
constexpr int kSecondHubStep = 14;
// The tutorial's step that waits on the revealed cards, and the second
// tutorial's steps whose circle the revealed cards bring up.
constexpr int kAfterDrawStep = 65;
constexpr int kSecondFirstCircle = 7;
constexpr int kSecondOtherCircle = 12;
// The offer without a progress bar, and the offers whose box progress shows.
constexpr int kNoBarItem = 101;
constexpr int kGoldCurrency = 2;
// Values handed to showSnsBox, this one for a best star of 4 and the next for a best star of 5;
// they are not star counts themselves.
constexpr int kShareFourStar = 2;
constexpr int kShareFiveStar = 3;
// Past this campaign level (this one while the tutorial runs) a rare card
// offers the share box.
constexpr int kShareLevel = 101;
constexpr int kShareLevelInTutorial = 104;
constexpr float kShareDelay = 2.0f;
// Used twice in the shared opening: between the first sound and the door, and again before the
// pieces and the light, which therefore come one second after the reveal begins.
constexpr float kDoorStepSeconds = 0.5f;
constexpr float kCardMoveSeconds = 0.2f;
constexpr float kResetMoveSeconds = 0.2f;
constexpr float kLightFadeSeconds = 0.1f;
// Where a repeat draw slides the card holder, 480 to the left of its resting place at (0, 0);
// showCardCommon puts it back.
constexpr eng::Point kCardsAway{-480, 0};
constexpr int kLightAction = 57;
constexpr int kPercentZ = 2;
// Slots: three in the first row, four in every later one.
constexpr int kFirstRowCards = 3;
constexpr int kRowCards = 4;
constexpr float kFirstRowX[kFirstRowCards] = {-80, 0, 80};
constexpr float kRowX[kRowCards] = {-120, -40, 40, 120};
constexpr float kTopRowY = 135;
constexpr float kRowStep = 110;

// Leaves a null step out, so callers can pass a factory's result straight in and the sequence gets
// no null entry.
void addStep(eng::List* steps, eng::Action* step)
{
    if (step != nullptr) steps->push(step);
}

/// The box progress of offer `item`: 100, 102 and 103 have one.
int boxProgress(int item)
{
    ShopModel* shop = ShopModel::sharedShopModel();
    switch (item) {
        case 100:
            return shop->getBuyPer1();
        case 102:
            return shop->getBuyPer3();
        case 103:
            return shop->getBuyPer4();
        default:
            return 0;
    }
}

// Looks the offer up by the shop model's current id on each call, so nothing is cached here.
// Callers have to test for null, which stands for an id without an offer.
ShopItemData* currentItem()
{
    return ConfigDataModel::shareConfigDataModel()->getShopItemData(ShopModel::sharedShopModel()->getShopItemSeqId());
}

}  // namespace

bool CardLuckydrawLayer::init()
{
    if (!SlideInLayer::init()) return false;
    setTouchMode(eng::TouchMode::OneByOne);
    return true;
}

// The observers and the delayed startReveal refer to this object, so both are dropped here;
// otherwise a late answer or timer would call into a destroyed screen.
CardLuckydrawLayer::~CardLuckydrawLayer()
{
    eng::Notifications::shared().forgetAll(this);
    eng::Scheduler::shared().removeAllFor(this);
}

bool CardLuckydrawLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // The chain stops at the first name that matches and yields false when none does. Each string
    // has to equal the variable name in the layout file, or that member stays null; the code below
    // tests the members for null for this reason.
    return bind("_burstLight", _burstLight) || bind("_door", _door) || bind("_bgSprite", _bgSprite) ||
           bind("_jindutiao", _jindutiao) || bind("_titleLabel", _titleLabel) || bind("_titleLabel2", _titleLabel2) ||
           bind("_goldLabel", _goldLabel) || bind("_silverLabel", _silverLabel) || bind("_contentNode", _contentNode) ||
           bind("_cardPlaceholder", _cardPlaceholder) || bind("_luckydrawMenu", _luckydrawMenu) ||
           bind("_menuTTFHolder", _menuTTFHolder) || bind("_menuLabel", _menuLabel) || bind("_pieceIcon", _pieceIcon) ||
           bind("_superPieceIcon", _superPieceIcon) || bind("_pieceCountLabel", _pieceCountLabel) ||
           bind("_pieceBg", _pieceBg) || bind("_wordLabel", _wordLabel) || bind("_greenMenuItem", _greenMenuItem) ||
           bind("_orangeMenuItem", _orangeMenuItem) || bind("_jinduNode", _jinduNode) ||
           bind("_percentLabel", _percentLabel);
}

eng::MenuSelector CardLuckydrawLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClickReturn", &CardLuckydrawLayer::onClickReturn},
                             {"onClickLuckydraw", &CardLuckydrawLayer::onClickLuckydraw}});
}

// The order matters: doorKind_ is set before the door animation is loaded for it, and the rewards
// are processed before the reveal is scheduled. Without an offer the titles stay empty, the silver
// door is used and the bar stays at 0.
void CardLuckydrawLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    SlideInLayer::onNodeLoaded(node, loader);
    cardCount_ = 0;
    waiting_ = false;
    if (const Player* role = MainGameModel::sharedMainGameModel()->getPlayer()) {
        if (const PlayerAsset* assets = role->getPlayerAsset()) {
            ScreenText::setText(_goldLabel, eng::formatString("%d", assets->getGold()));
            ScreenText::setText(_silverLabel, eng::formatString("%lld", assets->getSilver()));
        }
    }
    ShopItemData* item = currentItem();
    const std::string name = item != nullptr ? TextValue::of(item->getShopItemName()) : std::string();
    ScreenText::setText(_titleLabel, name);
    ScreenText::setText(_titleLabel2, name);
    if (item != nullptr && item->getShopItemSeqId() == kNoBarItem) {
        ScreenText::show(_titleLabel, true);
        ScreenText::show(_jinduNode, false);
    } else if (_jinduNode != nullptr) {
        // The bar starts at 0 and has to exist before updatePercent, which returns at once while
        // bar_ is null.
        bar_ = FillBar::fromLeft("luckdrawjindutiao.png", 0);
        _jinduNode->add(bar_);
        updatePercent();
    }
    const bool gold = item != nullptr && item->getSaleCoinFlag() == kGoldCurrency;
    doorKind_ = gold ? 2 : 1;
    if (_bgSprite != nullptr) (void)PictureUtil::showImage(_bgSprite, gold ? "men2.png" : "men1.png");
    if (_door != nullptr) (void)PictureUtil::showImage(_door, gold ? "kai2_1.png" : "kai1_1.png");
    ScreenText::show(_greenMenuItem, !gold);
    ScreenText::show(_orangeMenuItem, gold);
    showWord();
    AnimationUtils::loadDoorAnimation(doorKind_);
    ScreenText::show(_burstLight, false);
    hidePieceAndMenu();
    processRewardData();
    eng::Notifications& centre = eng::Notifications::shared();
    observeCommand(this, kCmdShopBuy, &CardLuckydrawLayer::doShopBuy);
    centre.observe(this, &CardLuckydrawLayer::doGotRewardList, kPostRewardList);
    centre.observe(this, &CardLuckydrawLayer::doGotPlayerAsset, kPostAssetsChanged);
    centre.observe(this, &CardLuckydrawLayer::onClickReturn, guideStepName(31));
    addOnce(&CardLuckydrawLayer::startReveal, kRevealDelay);
}

void CardLuckydrawLayer::showWord()
{
    DrawCardWordData* word =
        ConfigDataModel::shareConfigDataModel()->getWordData(ShopModel::sharedShopModel()->getWordId());
    ScreenText::setText(_wordLabel, word != nullptr ? TextValue::of(word->getWord()) : std::string());
}

void CardLuckydrawLayer::hidePieceAndMenu()
{
    // The casts give the braced list one element type; the members are pointers to different node
    // classes, and the loop could not deduce a type from them.
    for (eng::Node* part : {static_cast<eng::Node*>(_pieceIcon), static_cast<eng::Node*>(_superPieceIcon),
                            static_cast<eng::Node*>(_pieceBg), static_cast<eng::Node*>(_pieceCountLabel),
                            static_cast<eng::Node*>(_luckydrawMenu), static_cast<eng::Node*>(_menuLabel)}) {
        ScreenText::show(part, false);
    }
}

// Works in two passes. The first counts the rewards that are not pieces and folds all pieces into
// one record; the second makes the faces and writes the piece count. Two cards with piece rewards
// of 3 and 2 give cardCount_ 2, three kept entries and the label "5". A null list gives no cards
// and no pieces.
void CardLuckydrawLayer::processRewardData()
{
    ShopModel* shop = ShopModel::sharedShopModel();
    eng::Ref<eng::List> kept = eng::List::create();
    eng::Ref<Reward> fragments;
    cardCount_ = 0;
    if (eng::List* rewards = shop->getLuckydrawRewardList()) {
        for (std::size_t i = 0; i < rewards->size(); ++i) {
            auto* reward = rewards->at<Reward>(i);
            if (reward == nullptr) continue;
            const int type = reward->getRewardType();
            if (type != RewardTypes::kPiece && type != RewardTypes::kSuperPiece) {
                ++cardCount_;
                kept->push(reward);
            } else if (fragments == nullptr) {
                // A copy: the sum must not change the record the list shares.
                fragments = Reward::create();
                // The first piece reward decides the kind and item id of the sum; later ones add
                // only their count.
                fragments->setRewardType(type);
                fragments->setItemId(reward->getItemId());
                fragments->setCount(reward->getCount());
            } else {
                fragments->setCount(fragments->getCount() + reward->getCount());
            }
        }
    }
    if (fragments != nullptr) kept->push(fragments.get());
    if (_cardPlaceholder != nullptr) _cardPlaceholder->removeAll();
    ScreenText::show(_burstLight, false);
    // Starts again from 0 for each draw and rises to the highest star among the faces made: 3, 5
    // and 4 stars give 5. It later selects the light's tint, the sound and the share box.
    bestStar_ = 0;
    for (std::size_t i = 0; i < kept->size(); ++i) {
        auto* reward = kept->at<Reward>(i);
        const int type = reward->getRewardType();
        if (type == RewardTypes::kPiece || type == RewardTypes::kSuperPiece) {
            fragmentKind_ = type;
            ScreenText::setText(_pieceCountLabel, eng::formatString("%d", reward->getCount()));
            continue;
        }
        if (type != RewardTypes::kCard || _cardPlaceholder == nullptr) continue;
        CardData* data = ConfigDataModel::shareConfigDataModel()->getCardData(reward->getItemId());
        // The star is read only once a face exists, so this relies on faceOf giving null for
        // missing card data.
        BigCardNode* face = RevealedCards::faceOf(data);
        if (face == nullptr) continue;
        _cardPlaceholder->add(face);
        bestStar_ = std::max(bestStar_, data->getStar());
        // With several cards each face starts at scale 0 and grows by itself. A single card keeps
        // its own scale, and the holder is shrunk after the loop instead, because showCard grows
        // the holder.
        if (cardCount_ != 1) face->setScale(0);
    }
    if (cardCount_ == 1 && _cardPlaceholder != nullptr) _cardPlaceholder->setScale(0);
    RevealedCards::tintLight(_burstLight, bestStar_);
    // Done last, since the loops above read the rewards out of this list. With the model's list
    // cleared, loading the screen again does not show the same draw twice.
    shop->setLuckydrawRewardList(nullptr);
}

void CardLuckydrawLayer::playSound(const char* file)
{
    AudioUtil::sharedAudioUtil()->playEffect(eng::Text::create(file));
}

void CardLuckydrawLayer::openDoor()
{
    playSound(kSe15);
    // The lookup must use the same door kind that loadDoorAnimation was given. When nothing is
    // found the door stays as it is and only the sound plays.
    eng::FrameAnimation* animation = eng::Animations::shared().find(doorKind_ == 2 ? kAnimateDoor2 : kAnimateDoor1);
    if (_door != nullptr && animation != nullptr) _door->run(eng::PlayFrames::create(animation));
}

void CardLuckydrawLayer::showPiece()
{
    if (fragmentKind_ != RewardTypes::kPiece && fragmentKind_ != RewardTypes::kSuperPiece) return;
    ScreenText::show(fragmentKind_ == RewardTypes::kPiece ? _pieceIcon : _superPieceIcon, true);
    ScreenText::show(_pieceBg, true);
    ScreenText::show(_pieceCountLabel, true);
}

void CardLuckydrawLayer::showLight()
{
    RevealedCards::turnLight(_burstLight, kLightAction);
}

// Only builds the list; the caller appends its own steps and runs it. The holder is moved at once
// and not as a step, because a repeat draw has left it off to the side and the cards have to
// appear around the centre.
eng::Ref<eng::List> CardLuckydrawLayer::showCardCommon()
{
    if (_cardPlaceholder != nullptr) _cardPlaceholder->setPosition(0, 0);
    eng::Ref<eng::List> steps = eng::List::create();
    addStep(steps.get(), eng::CallFunc::create([this] { playSound(kSe12); }));
    addStep(steps.get(), eng::Wait::create(kDoorStepSeconds));
    addStep(steps.get(), eng::CallFunc::create(this, &CardLuckydrawLayer::openDoor));
    addStep(steps.get(), eng::Wait::create(kDoorStepSeconds));
    addStep(steps.get(), eng::CallFunc::create(this, &CardLuckydrawLayer::showPiece));
    addStep(steps.get(), eng::CallFunc::create(this, &CardLuckydrawLayer::showLight));
    // Evaluated while the list is built and captured by value, so bestStar_ has to be final before
    // the reveal starts.
    const bool rare = bestStar_ >= RevealedCards::kRareStar;
    addStep(steps.get(), eng::CallFunc::create([this, rare] { playSound(rare ? kSe17 : kSe06); }));
    return steps;
}

// Only a count of exactly 1 takes the single-card reveal. A draw of pieces alone, with count 0,
// goes through show10Cards, which then adds no card steps but still brings up the pieces and the
// menu.
void CardLuckydrawLayer::startReveal(float)
{
    if (cardCount_ == 1) {
        showCard();
    } else {
        show10Cards();
    }
}

// Index 0 gives (-80, 135). Index 5 is the third of the second row: later is 2, row is 1, so (40,
// 25). Index 9 has later 6, row 2 and column 2, so (40, -85). The index must not be negative.
eng::Point CardLuckydrawLayer::slotOf(int index)
{
    if (index < kFirstRowCards) return eng::Point(kFirstRowX[index], kTopRowY);
    const int later = index - kFirstRowCards;
    const int row = 1 + later / kRowCards;
    return eng::Point(kRowX[later % kRowCards], kTopRowY - kRowStep * static_cast<float>(row));
}

// The cards follow one another because each adds its steps to the same sequence: the star appears,
// then the face grows and moves to its slot together in 0.2 seconds. Ten cards thus take about 2
// seconds.
void CardLuckydrawLayer::show10Cards()
{
    eng::Ref<eng::List> steps = showCardCommon();
    if (_cardPlaceholder != nullptr) {
        int index = 0;
        for (eng::Node* child : _cardPlaceholder->children()) {
            auto* face = dynamic_cast<BigCardNode*>(child);
            if (face == nullptr) continue;
            // The lambda keeps a bare pointer, so the faces must stay in the holder until the
            // sequence has passed them.
            addStep(steps.get(), eng::CallFunc::create([face] { face->showStar(); }));
            addStep(steps.get(),
                    eng::OnTarget::create(
                        face, eng::Parallel::create({eng::ScaleTo::create(kCardMoveSeconds, kCardScale),
                                                     eng::MoveTo::create(kCardMoveSeconds, slotOf(index))})));
            // Counts faces and not children, so a child of another class leaves no empty slot.
            ++index;
        }
    }
    finishReveal(steps.get());
    run(eng::Sequence::create(steps.get()));
}

void CardLuckydrawLayer::showCard()
{
    eng::Ref<eng::List> steps = showCardCommon();
    if (_cardPlaceholder != nullptr) {
        addStep(steps.get(), eng::OnTarget::create(_cardPlaceholder, RevealedCards::grow()));
    }
    finishReveal(steps.get());
    run(eng::Sequence::create(steps.get()));
}

// Appends the closing steps to either reveal. The level must lie above the threshold: while
// getSuperIOGuild() is 0, level 104 gets no share step and 105 does; otherwise 102 is the first.
// The menu comes last, so that draw again is not on screen while cards are still coming out.
void CardLuckydrawLayer::finishReveal(eng::List* steps)
{
    const Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    const int threshold = GuideModel::sharedGuideModel()->getSuperIOGuild() == 0 ? kShareLevelInTutorial : kShareLevel;
    if (role != nullptr && role->getMaxLevelId() > threshold) {
        addStep(steps, eng::Wait::create(kShareDelay));
        addStep(steps, eng::CallFunc::create(this, &CardLuckydrawLayer::shareBestCard));
    }
    // Both reveals hand the tutorial on: its draw may bring many cards.
    addStep(steps, eng::CallFunc::create(this, &CardLuckydrawLayer::showGuide));
    addStep(steps, eng::CallFunc::create(this, &CardLuckydrawLayer::showLuckydrawMenu));
}

// Does nothing for a best star other than 4 or 5. The two-second wait before it depends on the
// level alone, so it also passes for common cards.
void CardLuckydrawLayer::shareBestCard()
{
    MainGameController* main = MainGameController::sharedMainGameController();
    if (main == nullptr) return;
    if (bestStar_ == 5) {
        main->showSnsBox(eng::Int::create(kShareFiveStar));
    } else if (bestStar_ == 4) {
        main->showSnsBox(eng::Int::create(kShareFourStar));
    }
}

void CardLuckydrawLayer::showLuckydrawMenu()
{
    ScreenText::show(_luckydrawMenu, true);
    ScreenText::show(_menuLabel, true);
    ScreenText::setText(_menuLabel, ScreenText::text(cardCount_ == 1 ? kMenu27 : kMenu26));
}

// Without a main scene or an overlay there is nothing to do. The first case needs
// getSuperIOGuild() to be 0; the circle steps go by the tag alone, and the tag itself is passed on
// to choose the circle.
void CardLuckydrawLayer::showGuide()
{
    GuideModel* guide = GuideModel::sharedGuideModel();
    MainGameController* main = MainGameController::sharedMainGameController();
    auto* overlay = main != nullptr ? dynamic_cast<GuideLayer*>(main->childByTag(BaseController::kGuideTag)) : nullptr;
    if (overlay == nullptr) return;
    const int tag = guide->getGuideTag();
    if (guide->getSuperIOGuild() == 0 && tag == kAfterDrawStep) {
        overlay->reset();
    } else if (tag == kSecondFirstCircle || tag == kSecondOtherCircle) {
        overlay->drawNewCircle(tag);
    }
}

void CardLuckydrawLayer::onClickAlertOK()
{
    onClickLuckydraw(nullptr);
}

void CardLuckydrawLayer::onClickLuckydraw(eng::Object*)
{
    resetLuckydraw();
    DrawOffer::buy(ShopModel::sharedShopModel()->getShopItemSeqId());
    waiting_ = true;
}

// Undoes the reveal in sequence: the holder slides away, the light fades and hides, the door
// animation runs backwards. The old faces are not removed here but in processRewardData, when the
// next rewards arrive, so they remain visible while sliding out. A missing node or animation just
// drops its step.
void CardLuckydrawLayer::resetLuckydraw()
{
    hidePieceAndMenu();
    showWord();
    eng::Ref<eng::List> steps = eng::List::create();
    if (_cardPlaceholder != nullptr)
        addStep(steps.get(),
                eng::OnTarget::create(_cardPlaceholder, eng::MoveTo::create(kResetMoveSeconds, kCardsAway)));
    if (_burstLight != nullptr) {
        addStep(steps.get(), eng::OnTarget::create(_burstLight, eng::FadeOut::create(kLightFadeSeconds)));
        addStep(steps.get(), eng::OnTarget::create(_burstLight, eng::Hide::create()));
    }
    eng::FrameAnimation* animation = eng::Animations::shared().find(doorKind_ == 2 ? kAnimateDoor2 : kAnimateDoor1);
    if (_door != nullptr && animation != nullptr) {
        eng::Ref<eng::PlayFrames> opening = eng::PlayFrames::create(animation);
        addStep(steps.get(), eng::OnTarget::create(_door, opening->reversed()));
    }
    if (!steps->empty()) run(eng::Sequence::create(steps.get()));
}

// Handles only the purchase answer, and the bar moves only when store accepts it. The cards arrive
// separately in doGotRewardList.
void CardLuckydrawLayer::doShopBuy(eng::Object* answer)
{
    if (DrawPurchaseAnswer::store(answer)) updatePercent();
}

void CardLuckydrawLayer::doGotRewardList(eng::Object* rewards)
{
    // The flag is cleared at once, so one purchase accepts one reward post and later posts are
    // ignored. An object that is not a list becomes null and is shown as a draw without cards,
    // which still ends with the menu.
    if (!waiting_) return;
    waiting_ = false;
    ShopModel::sharedShopModel()->setLuckydrawRewardList(dynamic_cast<eng::List*>(rewards));
    processRewardData();
    addOnce(&CardLuckydrawLayer::startReveal, kRevealDelay);
}

void CardLuckydrawLayer::doGotPlayerAsset(eng::Object*)
{
    const Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    const PlayerAsset* assets = role != nullptr ? role->getPlayerAsset() : nullptr;
    // A last time of 0 leaves the labels with the values they already show.
    if (assets == nullptr || assets->getLastTime() == 0) return;
    ScreenText::setText(_goldLabel, eng::formatString("%d", assets->getGold()));
    ScreenText::setText(_silverLabel, eng::formatString("%lld", assets->getSilver()));
}

void CardLuckydrawLayer::updatePercent()
{
    ShopItemData* item = currentItem();
    if (bar_ == nullptr || item == nullptr || item->getShopItemSeqId() == kNoBarItem) return;
    // A row without a reward count has nothing to fill towards.
    const int needed = item->getBuyRewardCnt();
    // The cast comes before the division, which would otherwise drop the fraction: progress 3 of
    // 10 gives 30, not 0. The value is not capped here, so 12 of 10 passes 120 to the bar.
    const float percent =
        needed > 0 ? static_cast<float>(boxProgress(item->getShopItemSeqId())) / static_cast<float>(needed) * 100 : 0;
    bar_->setPercent(percent);
    if (_percentLabel != nullptr) _percentLabel->setZOrder(kPercentZ);
}

// Claims the touch; in one-by-one mode its end is delivered only to a layer that returned true
// here.
bool CardLuckydrawLayer::ccTouchBegan(eng::Touch*)
{
    return true;
}

void CardLuckydrawLayer::ccTouchEnded(eng::Touch* touch)
{
    RevealedCards::openDetailAt(_cardPlaceholder, touch);
}

// Serves the Return button and the tutorial post alike, so the sender is ignored. The two flags
// are set before the change of layer, for both destinations.
void CardLuckydrawLayer::onClickReturn(eng::Object*)
{
    if (MainGameController* main = MainGameController::sharedMainGameController()) {
        main->setIsBottomWillShow(true);
        main->setIsTopWillShow(true);
    }
    GuideModel* guide = GuideModel::sharedGuideModel();
    if (guide->getSuperIOGuild() != 0 && guide->getGuideTag() == kSecondHubStep) {
        changeLayerWithAction("HomeLayer", "homeLayer.ccbi");
        return;
    }
    changeLayerWithAction("ShopCardLayer", "shopCardLayer.ccbi");
}
