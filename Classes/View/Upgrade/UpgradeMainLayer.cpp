/*
 * Shows the state of a card level-up, taken from the shared UpgradeModel: the hero before and
 * after feeding, the chosen food, experience, cost and skills. The pickers leave their choices in
 * that model and this screen reads them when it loads, so no data passes directly between the
 * screens. onNodeLoaded stops at an add hint when there is no hero; otherwise showCards fills the
 * food slots and showInfo draws the hero's figures, bars and skills. onClickRight sends the hero
 * and food to the server, and doUpgrade is registered for the same command.
 */
#include "View/Upgrade/UpgradeMainLayer.h"

#include "View/Card/CardHeadNode.h"
#include "View/Card/CardNode.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "View/Upgrade/UpgradeHeroSelectLayer.h"
#include "engine/actions/Forever.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/SpriteItem.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/CardLevelupData.h"
#include "models/CardSkillData.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/UpgradeModel.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/GameConstants.h"
#include "util/GrayUtil.h"
#include "util/ParseUtil.h"
#include "util/PictureUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/SynchroBlink.h"
#include "util/TextValue.h"

namespace {

using ScreenText::text;

constexpr float kBlinkSeconds = 2.0f;
constexpr char kFont[] = "FZCuYuan-M03S.ttf";
constexpr float kSkillLevelFontSize = 10;
constexpr float kSkillRowWidth = 240;

void setLabel(eng::TextLabel* label, const std::string& value)
{
    if (label != nullptr) label->setText(value);
}

void setNumber(eng::TextLabel* label, int value)
{
    setLabel(label, std::to_string(value));
}

// Earlier actions are stopped first, so calling this again on a node replaces its blinking and
// never stacks a second one on it.
void blink(eng::Node* node, int from, int to)
{
    if (node == nullptr) return;
    node->stopActions();
    node->run(eng::Forever::create(SynchroBlink::create(kBlinkSeconds, from, to)));
}

// A whole of zero or less gives 0 and avoids the division; this covers a hero whose cap has no
// level-up row. The cast precedes the multiplication, so the product is not limited to int. The
// result is not clamped: 50 of 200 gives 25, but 300 of 200 gives 150.
float percentOf(int part, int whole)
{
    return whole > 0 ? static_cast<float>(part) * 100.0f / static_cast<float>(whole) : 0.0f;
}

}  // namespace

// The observers registered in onNodeLoaded point at this object and must not outlive it.
UpgradeMainLayer::~UpgradeMainLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

eng::MenuSelector UpgradeMainLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    // The five food buttons share one handler, since each of them leads to the same picker.
    return eng::selectorFor(this, target, name,
                            {{"onClickHero", &UpgradeMainLayer::onClickHero},
                             {"onClickNewCard", &UpgradeMainLayer::onClickHeroNew},
                             {"onClickBtn1", &UpgradeMainLayer::onClickBtn},
                             {"onClickBtn2", &UpgradeMainLayer::onClickBtn},
                             {"onClickBtn3", &UpgradeMainLayer::onClickBtn},
                             {"onClickBtn4", &UpgradeMainLayer::onClickBtn},
                             {"onClickBtn5", &UpgradeMainLayer::onClickBtn}});
}

bool UpgradeMainLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_heroAdd", _heroAdd) || bind("_heroNew", _heroNew) || bind("_heroOld", _heroOld) ||
           bind("_expNode", _expNode) || bind("_expBar", _expBar) || bind("_expLabel", _expLabel) ||
           bind("_lv1", _lv1) || bind("_att1", _att1) || bind("_hp1", _hp1) || bind("_lv2", _lv2) ||
           bind("_att2", _att2) || bind("_hp2", _hp2) || bind("_boostViewLabel", _boostViewLabel) ||
           bind("_count", _count) || bind("_useMoney", _useMoney) || bind("_newCard", _newCard) ||
           bind("_card1", _card1) || bind("_card2", _card2) || bind("_card3", _card3) || bind("_card4", _card4) ||
           bind("_card5", _card5);
}

void UpgradeMainLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    SlideInLayer::onNodeLoaded(node, loader);
    // The way in decides the way back: the title bar returns to the home screen or to the card
    // group screen.
    const bool fromHome = MainGameModel::sharedMainGameModel()->getIsFromHome();
    eng::List* entries = eng::List::create();
    entries->push(eng::Text::create(text(kTitleOneMerger)));
    ScreenTitle::setUp(this, text(kTitleUpgradeMain), fromHome ? "HomeLayer" : "CardGroupLayer",
                       fromHome ? "homeLayer.ccbi" : "cardGroupLayer.ccbi", entries);
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &UpgradeMainLayer::onClickHero, guideStepName(22));
    centre.observe(this, &UpgradeMainLayer::onClickRight, guideStepName(27));
    observeCommand(this, kCmdCardLevelup, &UpgradeMainLayer::doUpgrade);

    blink(_heroAdd, 50, 255);
    UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
    // The count and the cost are written before the hero test, so they are filled in even when the
    // method returns early.
    setNumber(_count, upgrade->getSelectList() != nullptr ? static_cast<int>(upgrade->getSelectList()->size()) : 0);
    setNumber(_useMoney, upgrade->getNeedMoney());
    if (upgrade->getHero() == nullptr) {
        showNoHero();
        return;
    }
    showCards();
    showInfo();
}

void UpgradeMainLayer::setLeftEnabled(bool enabled)
{
    if (TitleLayer* bar = ScreenTitle::bar()) bar->setSwordEnable(true, enabled);
}

void UpgradeMainLayer::showNoHero()
{
    setLeftEnabled(false);
    if (_heroOld == nullptr) return;
    eng::Sprite* hint = eng::Sprite::create();
    (void)PictureUtil::showFrame(hint, "blueAddBtn.png");
    hint->setPosition(0, -2);
    // The tag lets showInfo find and remove the hint once there is a hero.
    _heroOld->add(hint, 0, kAddHintTag);
    blink(hint, 255, 0);
}

// Maps an index to its food sprite. The result is null outside the range and also for a sprite the
// layout did not bind, so callers must test it.
eng::Sprite* UpgradeMainLayer::slot(int index) const
{
    eng::Sprite* const slots[kFoodSlots] = {_card1, _card2, _card3, _card4, _card5};
    return index >= 0 && index < kFoodSlots ? slots[index] : nullptr;
}

void UpgradeMainLayer::showCards()
{
    eng::List* food = UpgradeModel::sharedUpgradeModel()->getSelectList();
    const int count = food != nullptr ? static_cast<int>(food->size()) : 0;
    // Follows the same condition that onClickRight demands, at least one food card. Food beyond
    // the last slot is not drawn here but still counts and is still sent.
    setLeftEnabled(count > 0);
    for (int i = 0; i < kFoodSlots; ++i) {
        eng::Sprite* shown = slot(i);
        if (shown == nullptr) continue;
        // Stopping a blink can leave the sprite partly faded, so full opacity is restored before
        // the slot gets its picture.
        shown->stopActions();
        shown->setOpacity(255);
        auto* card = i < count ? food->at<Card>(static_cast<std::size_t>(i)) : nullptr;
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
}

void UpgradeMainLayer::showHeroFace(eng::Node* holder, Card* hero, int level)
{
    if (holder == nullptr || hero->getCardData() == nullptr) return;
    // Drops the face of an earlier call, so that a holder has one face at a time.
    holder->removeByTag(kFaceTag);
    auto* face = eng::LayoutReader().readAs<CardNode>("cardNode.ccbi");
    if (face == nullptr) return;
    // initLevelInfo receives the card data and a level but not the card, so the hero's evolve
    // status has to be put into the data first. This changes the data object itself, for everyone
    // who holds it.
    hero->getCardData()->setEvolveStatus(hero->getEvolveStatus());
    face->initLevelInfo(hero->getCardData(), level);
    holder->add(face, 0, kFaceTag);
}

void UpgradeMainLayer::showInfo()
{
    UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
    Card* hero = upgrade->getHero();
    if (hero == nullptr) return;
    if (_heroOld != nullptr) _heroOld->removeByTag(kAddHintTag);
    // Without food the figures of an earlier selection no longer apply. They are zeroed before
    // anything below reads them, and a reached level of 0 then makes the right-hand column repeat
    // the hero's present values.
    if (upgrade->getSelectList() == nullptr || upgrade->getSelectList()->empty()) {
        upgrade->setGetExp(0);
        upgrade->setNeedMoney(0);
        upgrade->setHeroLevel(0);
    }
    showHeroFace(_heroOld, hero, hero->getLevel());
    showHeroFace(_heroNew, hero, upgrade->getHeroLevel());
    if (_newCard != nullptr) _newCard->setEnabled(true);
    if (_expNode != nullptr) _expNode->setVisible(true);
    const int cap = Card::levelCap(hero->getEvolveStatus());
    // This is the cumulative experience at the level cap, not at the next level, so the label and
    // the bars measure the whole way to the cap.
    const int expCap = UpgradeHeroSelectLayer::allExp(hero, cap);
    // With 120 experience held, 80 gained and 500 at the cap, the label reads "120(+80)/500".
    setLabel(_expLabel, eng::formatString("%d(+%d)/%d", hero->getCurExp(), upgrade->getGetExp(), expCap));
    setNumber(_lv1, hero->getLevel());
    setNumber(_att1, hero->getAttack());
    setNumber(_hp1, hero->getHp());
    const int reached = upgrade->getHeroLevel();
    // The row stays null when no level is reached or the table has none for it. A hero of level 7
    // without food therefore shows 7 on both sides.
    CardLevelupData* row =
        reached > 0 ? ConfigDataModel::shareConfigDataModel()->getCardLevelupData(hero->getCardId(), reached) : nullptr;
    if (row == nullptr) {
        setNumber(_lv2, hero->getLevel());
        setNumber(_att2, hero->getAttack());
        setNumber(_hp2, hero->getHp());
    } else {
        // Attack and health come from the table row of the reached level. A status 0 hero, whose
        // cap is 10, shows "Max" on reaching 10 and "9" on reaching 9.
        setLabel(_lv2, reached == cap ? std::string("Max") : std::to_string(reached));
        setNumber(_att2, row->getAttack());
        setNumber(_hp2, row->getHp());
    }
    showBars(hero, expCap);
    showSkills(hero);
}

void UpgradeMainLayer::showBars(Card* hero, int expCap)
{
    if (_expBar == nullptr) return;
    // Everything is built anew on each call, so the old bars go first.
    _expBar->removeAll();
    const int gained = UpgradeModel::sharedUpgradeModel()->getGetExp();
    // Midpoint 0 with a change rate along x only makes a bar fill from its left edge to the right
    // at constant height.
    auto bar = [this](const char* frame, float percent, int tag) {
        eng::Sprite* picture = eng::Sprite::create();
        (void)PictureUtil::showFrame(picture, frame);
        eng::ProgressBar* shown = eng::ProgressBar::create(picture);
        shown->setKind(eng::ProgressKind::Bar);
        shown->setMidpoint(eng::Point(0, 0.5f));
        shown->setBarChangeRate(eng::Point(1, 0));
        shown->setPercent(percent);
        _expBar->add(shown, 0, tag);
        return shown;
    };
    (void)bar("qianghuajingyetiaolan.png", percentOf(hero->getCurExp() + gained, expCap), -1);
    eng::Sprite* glow = eng::Sprite::create();
    (void)PictureUtil::showFrame(glow, "qianghuajingyetiao.png");
    // Order matters here: the bar with the gain goes in first, then this glow, and the bar of
    // present experience last, on top. With 120 held, 80 gained and 400 at the cap, a 50 percent
    // bar lies under a 30 percent one, and the part sticking out is the gain.
    _expBar->add(glow);
    blink(glow, 255, 0);
    (void)bar("qianghuajingyetiaolv.png", percentOf(hero->getCurExp(), expCap), kGreenBarTag);
}

void UpgradeMainLayer::showSkills(Card* hero)
{
    if (_expNode == nullptr) return;
    // Clears the holders of an earlier call by the same tags that the loop below hands out.
    for (int i = 0; i < kSkillIcons; ++i) _expNode->removeByTag(kFirstSkillTag + i);
    eng::List* skills = hero->getSkillList();
    const int n = skills != nullptr ? static_cast<int>(skills->size()) : 0;
    const int reached = UpgradeModel::sharedUpgradeModel()->getHeroLevel();
    for (int i = 0; i < n; ++i) {
        auto* skill = skills->at<CardSkillData>(static_cast<std::size_t>(i));
        if (skill == nullptr) continue;
        eng::Node* holder = eng::Node::create();
        // Spreads the skills evenly over 240 points: three of them stand at 0, 80 and 160.
        // Multiplying before dividing keeps the rounding loss under one point, and n cannot be
        // zero inside the loop.
        holder->setPosition(static_cast<float>(i * static_cast<int>(kSkillRowWidth) / n), 0);
        eng::TextLabel* level =
            eng::TextLabel::create(eng::formatString("Lv%d", skill->getOpenLev()), kFont, kSkillLevelFontSize);
        // The label's left corner and the icon's right corner both sit on the holder's origin, so
        // the icon lies to the left of its level text.
        level->setAnchorPoint(eng::Point(0, 0));
        holder->add(level, 0, kSkillLevelTag);
        eng::Sprite* icon = eng::Sprite::create();
        if (skill->getSkillData() != nullptr) {
            (void)PictureUtil::showImageOrFrame(
                icon, eng::formatString("skill_icon_%d.png", skill->getSkillData()->getSkillPic()));
        }
        icon->setAnchorPoint(eng::Point(1, 0));
        holder->add(icon, 0, kSkillIconTag);
        _expNode->add(holder, 0, kFirstSkillTag + i);
        // Compares the opening level with the level reached, then with the present one. For a hero
        // at level 4 who would reach 6, a skill opening at 5 blinks, one opening at 8 is grey and
        // one opening at 3 stays plain.
        if (reached < skill->getOpenLev()) {
            GrayUtil::createGray(icon);
        } else if (hero->getLevel() < skill->getOpenLev()) {
            // The feeding unlocks it.
            blink(icon, 0, 255);
            blink(level, 0, 255);
        }
    }
}

const char* UpgradeMainLayer::textRightMenuItemLabel()
{
    rightCaption_ = text(kMenu7);
    return rightCaption_.c_str();
}

const char* UpgradeMainLayer::textLeftMenuItemLabel()
{
    const bool hero = UpgradeModel::sharedUpgradeModel()->getHero() != nullptr;
    // The caption names the picker that onClickLeft will open, so both must test the hero in the
    // same way. The member keeps the returned characters alive.
    leftCaption_ = text(hero ? kTitleUpgradeCard : kTitleUpgradeHero);
    return leftCaption_.c_str();
}

void UpgradeMainLayer::onClickLeft(eng::Object*)
{
    if (getIsMoving()) return;
    // Food is chosen for a particular hero, so without one the hero picker comes first. Only the
    // way to the food picker moves the main scene's bottom down.
    if (UpgradeModel::sharedUpgradeModel()->getHero() == nullptr) {
        changeLayerWithAction("UpgradeHeroSelectLayer", "upgradeHeroSelectLayer.ccbi");
        return;
    }
    changeLayerWithAction("UpgradeCardSelectLayer", "upgradeCardSelectLayer.ccbi");
    if (MainGameController* main = MainGameController::sharedMainGameController()) main->moveBottomDown();
}

void UpgradeMainLayer::onClickBtn(eng::Object* sender)
{
    // The hero test keeps the food slots inert until there is a hero; otherwise onClickLeft would
    // open the hero picker from them.
    if (getIsMoving() || UpgradeModel::sharedUpgradeModel()->getHero() == nullptr) return;
    onClickLeft(sender);
}

void UpgradeMainLayer::onClickHero(eng::Object*)
{
    changeLayerWithAction("UpgradeHeroSelectLayer", "upgradeHeroSelectLayer.ccbi");
}

void UpgradeMainLayer::onClickHeroNew(eng::Object*)
{
    UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
    Card* hero = upgrade->getHero();
    MainGameController* main = MainGameController::sharedMainGameController();
    if (hero == nullptr || main == nullptr) return;
    // The detail view gets a temporary card carrying the reached level, so the real hero keeps its
    // own level and experience while the preview is shown.
    Card* preview = Card::create();
    preview->setCardId(hero->getCardId());
    preview->setCardData(hero->getCardData());
    preview->setLevel(upgrade->getHeroLevel());
    preview->setCurExp(upgrade->getGetExp());
    preview->setSkillList(hero->getSkillList());
    preview->setEvolveStatus(hero->getEvolveStatus());
    main->showCardDetail(preview);
}

void UpgradeMainLayer::menuDelegate(int)
{
    changeLayerWithAction("MergerResLayer", "mergerResLayer.ccbi");
}

void UpgradeMainLayer::onClickRight(eng::Object*)
{
    if (getIsMoving()) return;
    UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
    Card* hero = upgrade->getHero();
    eng::List* food = upgrade->getSelectList();
    // A request needs a hero and at least one food card; otherwise the press does nothing.
    if (hero == nullptr || food == nullptr || food->empty()) return;
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeString(body, TextValue::of(hero->getPlayerCardId()));
    // The number of food cards goes ahead of their ids, so it must equal the number of strings the
    // loop writes. For two cards the body holds the player id, the hero's id, 2, and then the two
    // ids in list order.
    ParseUtil::writeShort(body, static_cast<short>(food->size()));
    for (eng::Object* entry : *food) {
        ParseUtil::writeString(body, TextValue::of(static_cast<Card*>(entry)->getPlayerCardId()));
    }
    // The model is left untouched here, so the hero and food are still in place when the answer to
    // this command arrives.
    SocketClient::shareSocketClient()->sendData(kCmdCardLevelup, body);
}
