// The init operations of the card widget: the face of a configuration row
// or a player's card, and the badges each use of the widget shows.
#include <string>

#include "View/Card/CardNode.h"
#include "View/Card/CardNodeParts.h"
#include "engine/core/Text.h"
#include "engine/draw/CharMapLabel.h"
#include "engine/draw/GlyphLabel.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/CardExtraInfo.h"
#include "models/CardLevelupData.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "util/GrayUtil.h"
#include "util/PictureUtil.h"

using cardparts::setShown;

namespace {
constexpr eng::Rgb kOddSuitFace{227, 30, 37};
constexpr float kRaisedSuit = 6;
constexpr float kHandScale = 0.8f;
constexpr float kSmallScale = 0.7f;
constexpr int kBackZ = 100;

void showText(eng::GlyphLabel* label, const std::string& text)
{
    if (label != nullptr) label->setText(text);
}

// The limit is tested on `hp` while `shown` is printed, and the two may differ: initWithDataBase
// tests the HP without the refining bonus and prints it with the bonus. An `hp` of 1000000 gives
// the question marks; 999999 prints `shown`, even if that is larger.
std::string hpText(int hp, int shown)
{
    return hp > CardNode::kMaxShownHp ? CardNode::kHiddenHp : std::to_string(shown);
}

std::string picture(const char* head, int number, const char* tail)
{
    return head + std::to_string(number) + tail;
}

// Evolve statuses 1 to 3 have pictures of their own (80, 81, 82).
bool isEvolved(int evolveStatus)
{
    return evolveStatus >= 1 && evolveStatus <= 3;
}

// Faces up to 10 print as numbers, and 11 to 14 index the table from 0, so 13 gives kCourt[2],
// "K". Above 14 the text is empty, and drawFace then leaves the label's text alone.
std::string faceText(int face)
{
    static const char* const kCourt[] = {"J", "Q", "K", "A"};
    if (face <= 10) return std::to_string(face);
    return face <= 14 ? kCourt[face - 11] : std::string();
}

// The first refining record of this card (by player card id) whose card
// still has its row's attack or HP; records of the id that match neither
// are skipped.
CardExtraInfo* refiningBonus(Card* card)
{
    // Session, player, record list, row and player card id may each be null, and each of these
    // means no bonus.
    MainGameModel* session = MainGameModel::currentMainGameModel();
    Player* player = session != nullptr ? session->getPlayer() : nullptr;
    eng::List* records = player != nullptr ? player->getCardExtraInfoList() : nullptr;
    CardData* row = card->getCardData();
    if (records == nullptr || row == nullptr || card->getPlayerCardId() == nullptr) return nullptr;
    for (eng::Object* entry : *records) {
        auto* info = dynamic_cast<CardExtraInfo*>(entry);
        if (info == nullptr || info->getCardId() == nullptr) continue;
        if (!info->getCardId()->equals(card->getPlayerCardId()->view())) continue;
        // One equal value is enough. With a row of attack 100 and HP 500, a card of 120 and 500
        // still gets the record, while one of 120 and 550 does not.
        if (card->getAttack() == row->getAttack() || card->getHp() == row->getHp()) return info;
    }
    return nullptr;
}
}  // namespace

// The row is stored before the null test, so a null row clears the stored one and hides the
// hourglass but leaves the pictures and labels as they were.
void CardNode::drawFace(CardData* data, int evolveStatus)
{
    setCardData(data);
    setShown(_sandClock, false);
    if (data == nullptr) return;
    PictureUtil::showImageOrFrame(_cardAvatar, picture("", data->getCardRes(), "_body.png"));
    // Evolve status 2 gives 81 and so "card_bm_81_s.png" and "card_bg_81_s.png", whatever the
    // suit. Status 0 with suit 3 gives "card_bm_3_s.png" and "card_bg_3_s.png".
    const int look = isEvolved(evolveStatus) ? 79 + evolveStatus : data->getSuit();
    PictureUtil::showImageOrFrame(_cardBm, picture("card_bm_", look, "_s.png"));
    PictureUtil::showImageOrFrame(_cardFrame, picture("card_bg_", look, "_s.png"));

    const int suit = data->getSuit();
    const bool symbolOnly = suit == 5 || suit == 6;
    // Suits 5 and 6 read "suit_80.png" and "suit_81.png"; the others use their own number.
    PictureUtil::showImageOrFrame(_suitSprite, picture("suit_", symbolOnly ? 75 + suit : suit, ".png"));
    if (_suitSprite != nullptr) {
        // The height is counted from the stored layout place and not from the present position, so
        // drawing the face again does not lift the symbol by another 6.
        _suitSprite->setPosition(suitHome_.x, suitHome_.y + (symbolOnly ? kRaisedSuit : 0));
    }
    if (_faceLabel != nullptr) {
        if (symbolOnly) _faceLabel->setVisible(false);
        const std::string face = faceText(data->getFace());
        if (!face.empty()) _faceLabel->setText(face);
        if (suit % 2 != 0) _faceLabel->setColor(kOddSuitFace);
    }
    showText(_cardNameLabel, data->getName() != nullptr ? data->getName()->str() : std::string());
}

void CardNode::showLevelBadge()
{
    setShown(_level, true);
    setShown(_levelLabel, true);
    setShown(_sandClock, false);
}

// Draws the face alone: the attack, HP, level and cool-down texts are not written here.
bool CardNode::initWithDataConfCard(CardData* data)
{
    drawFace(data, data != nullptr ? data->getEvolveStatus() : 0);
    return true;
}

bool CardNode::initLevelInfo(CardData* data, int level)
{
    return initLevelInfo(data, level, data != nullptr ? data->getEvolveStatus() : 0);
}

bool CardNode::initLevelInfo(CardData* data, int level, int evolveStatus)
{
    drawFace(data, evolveStatus);
    if (data != nullptr) {
        // A level without a level-up row falls back to the configuration row's attack and HP. The
        // cool-down is read from the configuration row in either case.
        CardLevelupData* row = ConfigDataModel::shareConfigDataModel()->getCardLevelupData(data->getCardId(), level);
        const int attack = row != nullptr ? row->getAttack() : data->getAttack();
        const int hp = row != nullptr ? row->getHp() : data->getHp();
        showText(_attackLabel, std::to_string(attack));
        showText(_hpLabel, hpText(hp, hp));
        if (cdTurnLabel_ != nullptr) cdTurnLabel_->setText(std::to_string(data->getCdTurn()));
    }
    // Written for a null row as well, so the badge shown next carries the level asked for.
    showText(_levelLabel, std::to_string(level));
    showLevelBadge();
    hideCdNoAction();
    return true;
}

bool CardNode::initWithDataBase(Card* card)
{
    // The card's own evolution is drawn; its configuration row is shared
    // by every face of that card and stays as configured.
    drawFace(card != nullptr ? card->getCardData() : nullptr, card != nullptr ? card->getEvolveStatus() : 0);
    if (card != nullptr) {
        CardExtraInfo* bonus = refiningBonus(card);
        // The bonus goes into the labels only. A card of attack 100 with a record of 15 shows 115
        // and still holds 100.
        const int attack = card->getAttack() + (bonus != nullptr ? bonus->getAttAdd() : 0);
        const int hp = card->getCurHp() + (bonus != nullptr ? bonus->getHpAdd() : 0);
        showText(_attackLabel, std::to_string(attack));
        showText(_hpLabel, hpText(card->getCurHp(), hp));
        if (cdTurnLabel_ != nullptr) cdTurnLabel_->setText(std::to_string(card->getCurCdTurn()));
        showText(_levelLabel, std::to_string(card->getLevel()));
    }
    setCard(card);
    isChoose_ = false;
    // Clears the row, the chosen flag and both points left from an earlier use. A caller that puts
    // the card on a row must set the row after this init, or flying numbers treat the card as
    // being off the table and give it no death.
    setTableNode(nullptr);
    targetPos_ = eng::Point();
    handInitPos_ = eng::Point();
    return true;
}

// The cool-down parts are hidden whatever turns the card has left.
bool CardNode::initWithDataTable(Card* card)
{
    initWithDataBase(card);
    showLevelBadge();
    hideCdNoAction();
    return true;
}

bool CardNode::initWithDataHand(Card* card)
{
    initWithDataBase(card);
    // This hides the hourglass, so it has to come before the cool-down parts are set below. A null
    // card takes the playable branch.
    showLevelBadge();
    if (card != nullptr && card->getCurCdTurn() > 0) {
        showCdMask();
    } else {
        hideCdNoAction();
        showPlayableGlow();
    }
    setScale(kHandScale);
    return true;
}

// Goes through the table init and not the hand init, so an opponent's card shows neither cool-down
// nor playable glow.
bool CardNode::initWithDataOppHand(Card* card)
{
    initWithDataTable(card);
    setScale(kHandScale);
    return true;
}

bool CardNode::initWithDataBack(Card* card)
{
    // An earlier back is removed first, so repeated calls leave a single one. The new one is added
    // at z 100 to lie over the face.
    if (cardBack_ != nullptr) remove(cardBack_);
    cardBack_ = eng::Sprite::create("card_back_s.png");
    if (cardBack_ != nullptr) {
        cardBack_->setPosition(cardBack_->contentSize().width / 2, cardBack_->contentSize().height / 2);
        add(cardBack_, kBackZ);
    }
    setShown(_sandClock, false);
    // The card is stored although its face is not drawn, so getCard still answers for a card lying
    // face down.
    setCard(card);
    setTableNode(nullptr);
    hideCdNoAction();
    setScale(kSmallScale);
    return true;
}

bool CardNode::initWithDataDead(Card* card)
{
    initWithDataTable(card);
    setScale(kSmallScale);
    // Greying comes after the table init, which sets the pictures of this card. The name, HP,
    // attack and level texts are not in the list and keep their colours.
    for (eng::Node* part :
         {static_cast<eng::Node*>(_cardBm), static_cast<eng::Node*>(_cardAvatar), static_cast<eng::Node*>(_cardFrame),
          static_cast<eng::Node*>(_level), static_cast<eng::Node*>(_suitSprite), static_cast<eng::Node*>(_faceLabel)}) {
        if (part != nullptr) GrayUtil::createGray(part);
    }
    return true;
}

// Reads the card stored by an earlier init and does nothing without one. The HP is printed
// directly and not through hpText, so a value above kMaxShownHp is shown as a number.
void CardNode::initNanbanData()
{
    Card* card = getCard();
    if (card == nullptr) return;
    showText(_hpLabel, std::to_string(card->getNanbanHp()));
    showText(_attackLabel, std::to_string(card->getNanbanAttackNum()));
}
