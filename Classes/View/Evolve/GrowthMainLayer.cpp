/*
 * Runs a growth screen whose differences between stages all come from stage_: slots, pickers,
 * fees, level cap and command. The chosen hero and materials live in the shared UpgradeModel,
 * because opening a picker replaces this layer; on return a new layer reads them back. Loading
 * draws the slots and then works out experience, cost and reached level, which showInfo stores in
 * the model for the preview. The right button sends the choice once hero and slots are filled, and
 * the answer arrives through the observers registered on load.
 */
#include "View/Evolve/GrowthMainLayer.h"

#include "View/Card/CardHeadNode.h"
#include "View/Card/CardNode.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/actions/Forever.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/SpriteItem.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/CardLevelupData.h"
#include "models/ConfigDataModel.h"
#include "models/ConstantData.h"
#include "models/ModelPosts.h"
#include "models/UpgradeModel.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/CcbLoaderUtil.h"
#include "util/ParseUtil.h"
#include "util/PictureUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/SynchroBlink.h"
#include "util/TextValue.h"

namespace {

using ScreenText::text;

// Length passed for each blink cycle; kFewestStars is the star count that maps to the first entry
// of the stage's fee constants.
constexpr float kBlinkSeconds = 2.0f;
constexpr int kFewestStars = 3;
/// Silver per experience point: constant 14 + the hero's stars.
constexpr int kPricePerExpBase = 14;

// A label the layout did not bind stays null and is skipped.
void setNumber(eng::TextLabel* label, int value)
{
    if (label != nullptr) label->setText(std::to_string(value));
}

// Earlier actions are stopped first, so that two endless blinks never run on one node.
void blink(eng::Node* node, int from, int to)
{
    if (node == nullptr) return;
    node->stopActions();
    node->run(eng::Forever::create(SynchroBlink::create(kBlinkSeconds, from, to)));
}

// A missing row counts as 0, which makes the price or fee built on it vanish instead of failing.
int constant(int id)
{
    ConstantData* row = ConfigDataModel::shareConfigDataModel()->getConstantData(id);
    return row != nullptr ? row->getConstantNum() : 0;
}

int starsOf(Card* card)
{
    return card != nullptr && card->getCardData() != nullptr ? card->getCardData()->getStar() : 0;
}

}  // namespace

GrowthMainLayer::~GrowthMainLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

eng::MenuSelector GrowthMainLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClickHero", &GrowthMainLayer::onClickHero},
                             {"onClickNewCard", &GrowthMainLayer::onClickHeroNew},
                             {"onClickBtn1", &GrowthMainLayer::onClickBtn1},
                             {"onClickBtn2", &GrowthMainLayer::onClickBtn2},
                             {"onClickBtn3", &GrowthMainLayer::onClickBtn3},
                             {"onClickBtn4", &GrowthMainLayer::onClickBtn4},
                             {"onClickBtn5", &GrowthMainLayer::onClickBtn5}});
}

bool GrowthMainLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    // Each bind is tried in turn until one returns true. Members the layout does not name are left
    // unbound, which is why the drawing code checks them for null.
    eng::MemberBinder bind(this, target, name, node);
    return bind("_heroAdd", _heroAdd) || bind("_heroNew", _heroNew) || bind("_heroOld", _heroOld) ||
           bind("_newCard", _newCard) || bind("_lv1", _lv1) || bind("_lv2", _lv2) || bind("_att1", _att1) ||
           bind("_att2", _att2) || bind("_hp1", _hp1) || bind("_hp2", _hp2) || bind("_skill1", _skill1) ||
           bind("_skill2", _skill2) || bind("_useMoney", _useMoney) || bind("_descLabel", _descLabel) ||
           bind("_needLabel", _needLabel) || bind("_card1", _card1) || bind("_card2", _card2) ||
           bind("_card3", _card3) || bind("_card4", _card4) || bind("_card5", _card5);
}

void GrowthMainLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    ScreenTitle::setUp(this, text(stage_.titleKey), "EvolveListLayer", "evolveListLayer.ccbi");
    setTouchEnabled(false);
    loadLayerWithShow();
    blink(_heroAdd, 50, 255);
    // Stays disabled until showInfo has stored the level and experience that the preview reads.
    if (_newCard != nullptr) _newCard->setEnabled(false);
    if (UpgradeModel::sharedUpgradeModel()->getHero() != nullptr) {
        showCards();
        showInfo();
    } else {
        showNoHero();
    }
    MainGameController* main = MainGameController::sharedMainGameController();
    if (stage_.guidePicture != 0 && main != nullptr) main->showGuidePic(stage_.guidePicture);
    // A stage with an answer code listens to two commands, both ending in doUpgrade. A stage with
    // answer 0 sends through the model and waits for the model's notification instead.
    if (stage_.answer != 0) {
        observeCommand(this, stage_.answer, &GrowthMainLayer::doUpgrade);
        observeCommand(this, stage_.answerAgain, &GrowthMainLayer::doUpgrade);
    } else {
        eng::Notifications::shared().observe(this, &GrowthMainLayer::doUpgrade, kPostCardDeified);
    }
}

// Slots count from 1, the array from 0. The entry is a pointer to an UpgradeModel getter, so the
// card is read afresh on each call; an out-of-range slot, an unset getter and an empty slot all
// give null.
Card* GrowthMainLayer::slotCard(int n) const
{
    if (n < 1 || n > stage_.slotCount) return nullptr;
    GrowthStage::SlotCard get = stage_.slotCards[static_cast<std::size_t>(n - 1)];
    return get != nullptr ? (UpgradeModel::sharedUpgradeModel()->*get)() : nullptr;
}

eng::Sprite* GrowthMainLayer::slotSprite(int n) const
{
    // Built on each call from the bound members, so it cannot hold sprites from before binding.
    eng::Sprite* const slots[GrowthStage::kMaxSlots] = {_card1, _card2, _card3, _card4, _card5};
    return n >= 1 && n <= GrowthStage::kMaxSlots ? slots[n - 1] : nullptr;
}

void GrowthMainLayer::setRightEnabled(bool enabled)
{
    if (TitleLayer* bar = ScreenTitle::bar()) bar->setSwordEnable(enabled);
}

void GrowthMainLayer::showNoHero()
{
    setRightEnabled(false);
    if (_heroOld == nullptr) return;
    eng::Sprite* hint = eng::Sprite::create();
    (void)PictureUtil::showFrame(hint, "blueAddBtn.png");
    hint->setPosition(0, -2);
    // The tag lets showInfo find and remove the hint once there is a hero.
    _heroOld->add(hint, 0, kAddHintTag);
    blink(hint, 255, 0);
}

void GrowthMainLayer::showCards()
{
    bool allChosen = true;
    for (int n = 1; n <= stage_.slotCount; ++n) {
        Card* card = slotCard(n);
        // Taken before the sprite check, so an empty slot keeps the right button off even if the
        // layout has no sprite for it. One empty slot is enough: the flag never turns true again.
        allChosen = allChosen && card != nullptr;
        eng::Sprite* shown = slotSprite(n);
        if (shown == nullptr) continue;
        shown->setVisible(true);
        // A blink may have stopped at any opacity, so the slot is brought back to full before its
        // new picture is set.
        shown->stopActions();
        shown->setOpacity(255);
        if (card == nullptr) {
            (void)PictureUtil::showFrame(shown, "greenAddBtn.png");
            blink(shown, 255, 0);
            continue;
        }
        if (card->getCardData() != nullptr) {
            (void)PictureUtil::showImageOrFrame(shown,
                                                eng::formatString("%d_head.png", card->getCardData()->getCardRes()));
        }
        CardHeadNode::addEvolveIcon(shown, card->getEvolveStatus());
    }
    setRightEnabled(allChosen);
}

// Silver for the materials' experience at a price set by the hero's stars, plus a fixed fee. For 4
// stars the price is constant 18 and the fee is entry 1 of the stage's list; with 120 experience,
// a price of 3 and a fee of 1000 the cost is 120 * 3 + 1000 = 1360. Stars outside the fee list pay
// no fee but still pay by experience.
int GrowthMainLayer::costOf(int experience, int stars) const
{
    const int fee = stars >= kFewestStars && stars < kFewestStars + static_cast<int>(stage_.feeConstants.size())
                        ? constant(stage_.feeConstants[static_cast<std::size_t>(stars - kFewestStars)])
                        : 0;
    return experience * constant(kPricePerExpBase + stars) + fee;
}

// Searches down from the stage's cap, so the first row whose total is covered is the highest level
// reached and surplus experience stops at the cap. If level 12 needs 900 in total and level 13
// needs 1100, 1000 experience gives 12. Levels without a row are passed over, and 0 means that no
// row fitted.
int GrowthMainLayer::levelReached(int cardId, int experience) const
{
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    for (int level = stage_.levelCap; level >= 1; --level) {
        CardLevelupData* row = config->getCardLevelupData(cardId, level);
        if (row != nullptr && experience >= row->getAllExp()) return level;
    }
    return 0;
}

void GrowthMainLayer::showFace(eng::Node* holder, Card* hero, int level, int evolveStatus)
{
    if (holder == nullptr || hero == nullptr || hero->getCardData() == nullptr) return;
    // The old face goes first, so repeated calls leave one face in the holder instead of a stack.
    holder->removeByTag(kFaceTag);
    auto* face = eng::LayoutReader().readAs<CardNode>("cardNode.ccbi");
    if (face == nullptr) return;
    // Drawn as of the stage's status: the row is shared by every face of the card.
    face->initLevelInfo(hero->getCardData(), level, evolveStatus);
    holder->add(face, 0, kFaceTag);
}

// Works from the current choice, so it also gives a result while some slots are still empty: they
// add nothing.
void GrowthMainLayer::showInfo()
{
    UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
    Card* hero = upgrade->getHero();
    if (hero == nullptr) return;
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    int experience = 0;
    for (int n = 1; n <= stage_.slotCount; ++n) {
        Card* material = slotCard(n);
        if (material == nullptr) continue;
        // The configured row for the card id is preferred; the card's own data serves only when
        // there is none.
        CardData* row = config->getCardData(material->getCardId());
        if (row == nullptr) row = material->getCardData();
        // A material gives its base experience and what it has gathered: 50 + 30 and 40 + 0 make
        // 120.
        experience += (row != nullptr ? row->getExp() : 0) + material->getCurExp();
    }
    const int cost = costOf(experience, starsOf(hero));
    // The hero's own experience counts towards the level but not towards the cost, which is worked
    // out from the materials alone.
    const int reached = levelReached(hero->getCardId(), experience + hero->getCurExp());
    // Kept in the model because onClickHeroNew builds its preview from the level and experience
    // stored here.
    upgrade->setGetExp(experience);
    upgrade->setNeedMoney(cost);
    upgrade->setHeroLevel(reached);

    if (_heroOld != nullptr) _heroOld->removeByTag(kAddHintTag);
    showFace(_heroOld, hero, hero->getLevel(), stage_.statusBefore);
    showFace(_heroNew, hero, reached, stage_.statusAfter);
    if (_newCard != nullptr) _newCard->setEnabled(true);
    setNumber(_lv1, hero->getLevel());
    setNumber(_att1, hero->getAttack());
    setNumber(_hp1, hero->getHp());
    CardLevelupData* after = reached > 0 ? config->getCardLevelupData(hero->getCardId(), reached) : nullptr;
    // With no level reached or no row for it, the right-hand figures repeat the hero's present
    // ones.
    if (after == nullptr) {
        setNumber(_lv2, hero->getLevel());
        setNumber(_att2, hero->getAttack());
        setNumber(_hp2, hero->getHp());
    } else {
        // The cap is shown as a word: with a cap of 15, reaching 15 shows "Max" and reaching 14
        // shows "14".
        if (_lv2 != nullptr) _lv2->setText(reached == stage_.levelCap ? std::string("Max") : std::to_string(reached));
        setNumber(_att2, after->getAttack());
        setNumber(_hp2, after->getHp());
    }
    if (stage_.skillsBefore != nullptr && _skill1 != nullptr) _skill1->setText(stage_.skillsBefore);
    if (stage_.skillsAfter != nullptr && _skill2 != nullptr) _skill2->setText(stage_.skillsAfter);
    setNumber(_useMoney, cost);
}

const char* GrowthMainLayer::textRightMenuItemLabel()
{
    // Held in a member because the returned pointer must outlive this call; it is valid until the
    // caption is next set or the layer is destroyed.
    rightCaption_ = text(stage_.titleKey);
    return rightCaption_.c_str();
}

const char* GrowthMainLayer::textLeftMenuItemLabel()
{
    UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
    const char* key = stage_.leftNoHeroKey;
    // The caption follows the choice made so far: no hero, hero without a first material, first
    // material present. For stages that walk the pickers, onClickLeft tests the same conditions,
    // so the two must change together.
    if (upgrade->getHero() != nullptr) key = slotCard(1) != nullptr ? stage_.leftFirstSlotKey : stage_.leftHeroOnlyKey;
    leftCaption_ = text(key);
    return leftCaption_.c_str();
}

void GrowthMainLayer::onClickLeft()
{
    if (getIsMoving()) return;
    const bool hero = UpgradeModel::sharedUpgradeModel()->getHero() != nullptr;
    // Stages that do not walk the pickers always open the hero picker. The others go on to the
    // next step: hero, first slot, then the picker for the remaining slots.
    if (!stage_.leftWalksPickers || !hero) {
        changeLayerWithAction(stage_.heroPicker, stage_.heroPickerCcbi);
    } else if (slotCard(1) != nullptr) {
        changeLayerWithAction(stage_.otherSlotPicker, stage_.otherSlotPickerCcbi);
    } else {
        changeLayerWithAction(stage_.firstSlotPicker, stage_.firstSlotPickerCcbi);
    }
}

void GrowthMainLayer::onClickHero(eng::Object*)
{
    changeLayerWithAction(stage_.heroPicker, stage_.heroPickerCcbi);
}

// Materials depend on the hero, so without one nothing opens.
void GrowthMainLayer::openSlotPicker(int n)
{
    UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
    if (getIsMoving() || upgrade->getHero() == nullptr) return;
    // Slots after the first share one picker, so the slot number has to be in the model before
    // that picker opens.
    if (stage_.slotSetsMaterialType) upgrade->setDeifyMaterialType(n);
    if (n == 1) {
        changeLayerWithAction(stage_.firstSlotPicker, stage_.firstSlotPickerCcbi);
    } else {
        changeLayerWithAction(stage_.otherSlotPicker, stage_.otherSlotPickerCcbi);
    }
}

void GrowthMainLayer::onClickHeroNew(eng::Object*)
{
    UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
    Card* hero = upgrade->getHero();
    MainGameController* main = MainGameController::sharedMainGameController();
    if (hero == nullptr || main == nullptr) return;
    // A separate card carries the level and status expected after the upgrade, so the hero itself
    // is not changed by looking at the preview.
    Card* preview = Card::create();
    preview->setCardId(hero->getCardId());
    preview->setCardData(hero->getCardData());
    preview->setLevel(upgrade->getHeroLevel());
    preview->setCurExp(upgrade->getGetExp());
    preview->setSkillList(hero->getSkillList());
    preview->setEvolveStatus(stage_.statusAfter);
    preview->setIsPreview(true);
    main->showCardDetail(preview);
}

void GrowthMainLayer::onClickRight()
{
    if (getIsMoving()) return;
    UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
    Card* hero = upgrade->getHero();
    if (hero == nullptr) return;
    // Checked again here although the button is disabled while a slot is empty; the loop that
    // writes the ids below uses each card without a null check.
    for (int n = 1; n <= stage_.slotCount; ++n) {
        if (slotCard(n) == nullptr) return;
    }
    // A request of 0 means the stage has no command of its own here, and the model sends the
    // choice.
    if (stage_.request == 0) {
        upgrade->postCardsToUpdate();
        return;
    }
    // The body has no field names, so the order is the contract: player id, hero, then the
    // materials from slot 1 up. With two slots that is the player id followed by three card ids.
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeString(body, TextValue::of(hero->getPlayerCardId()));
    for (int n = 1; n <= stage_.slotCount; ++n)
        ParseUtil::writeString(body, TextValue::of(slotCard(n)->getPlayerCardId()));
    SocketClient::shareSocketClient()->sendData(stage_.request, body);
}
