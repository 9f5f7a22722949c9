/*
 * Fills the large card face from a configuration row, a player's card or a computer's card. The
 * artwork, name and stars come from drawFace, while initLevelInfo supplies the values and skill
 * lines that depend on the level. The two card entry points run both parts in that order and
 * differ in where evolve status, attack and HP come from. Redrawing is expected: stars and skill
 * lines are cleared before new ones are added, and the suit's layout height is remembered at load
 * time as the base for its lift.
 */
#include "View/Card/BigCardNode.h"

#include <vector>

#include "View/Card/BigCardSkillNode.h"
#include "engine/core/List.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/GlyphLabel.h"
#include "engine/draw/RenderTarget.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "models/Card.h"
#include "models/CardLevelupData.h"
#include "models/CardSkillData.h"
#include "models/ConfigDataModel.h"
#include "models/Evolve/SkillData.h"
#include "models/Musou/NpcCardData.h"
#include "util/PictureUtil.h"
#include "util/TextValue.h"

namespace {

constexpr eng::Rgb kRedFace{227, 30, 37};
/// A suit drawn without a face value sits this much higher.
constexpr float kBareSuitLift = 15;

// A member the layout did not bind stays null and is skipped, here and in setText.
void setShown(eng::Node* node, bool shown)
{
    if (node != nullptr) node->setVisible(shown);
}

void setText(eng::GlyphLabel* label, const std::string& text)
{
    if (label != nullptr) label->setText(text);
}

/// "card_bm", "card_bg": the evolved picture for status 1 to 3, else the suit's.
std::string facePicture(const char* kind, int evolveStatus, int suit)
{
    // Evolve status 1 to 3 selects picture 80 to 82, whatever the suit: status 2 gives
    // "card_bm_81_b.png", while status 0 with suit 3 gives "card_bm_3_b.png".
    const int number = evolveStatus >= 1 && evolveStatus <= 3 ? 79 + evolveStatus : suit;
    return std::string(kind) + "_" + std::to_string(number) + "_b.png";
}

// 11 to 14 index the court letters, so 11 is "J" and 14 is "A". A larger value would read past the
// table; drawFaceValue checks for that before calling.
std::string faceValueText(int face)
{
    static const char* const kCourt[] = {"J", "Q", "K", "A"};
    if (face <= 10) return std::to_string(face);
    return kCourt[face - 11];
}

/// Whole UTF-8 characters, each kept with all its bytes.
std::vector<std::string> characters(const std::string& text)
{
    std::vector<std::string> out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = eng::text::utf8SequenceLength(static_cast<unsigned char>(text[at]));
        // substr stops at the end of the text, so a last character cut short yields just the bytes
        // that are there.
        out.push_back(text.substr(at, length));
        at += length;
    }
    return out;
}

}  // namespace

bool BigCardNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // The chain stops at the first bind that reports a match; a name none of them takes returns
    // false.
    return bind("_cardBm", _cardBm) || bind("_cardAvatar", _cardAvatar) || bind("_cardBar", _cardBar) ||
           bind("_cardFrame", _cardFrame) || bind("_hpLabel", _hpLabel) || bind("_attackLabel", _attackLabel) ||
           bind("_levelLabel", _levelLabel) || bind("_cardNameLabel0", _cardNameLabel0) ||
           bind("_cardNameLabel1", _cardNameLabel1) || bind("_cardNameLabel2", _cardNameLabel2) ||
           bind("_cardNameLabel3", _cardNameLabel3) || bind("_suitSprite", _suitSprite) ||
           bind("_faceLabel", _faceLabel) || bind("_cdTurnLabel", _cdTurnLabel) || bind("_starNode", _starNode) ||
           bind("_skillNode", _skillNode);
}

void BigCardNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    // Taken once, before drawFace can move the sprite.
    if (_suitSprite != nullptr) suitLayoutY_ = _suitSprite->position().y;
}

bool BigCardNode::initWithCardData(CardData* data)
{
    if (data == nullptr) return false;
    drawFace(data, data->getEvolveStatus());
    return true;
}

// The evolve status is passed in separately because a player's card carries its own, which may
// differ from the row's.
void BigCardNode::drawFace(CardData* data, int evolveStatus)
{
    cardData_ = data;
    const int suit = data->getSuit();
    PictureUtil::showImage(_cardAvatar, std::to_string(data->getCardRes()) + "_body_b.png");
    PictureUtil::showImage(_cardBm, facePicture("card_bm", evolveStatus, suit));
    // Suits 5 and 6 have pictures of their own, numbered 80 and 81, and show no face value, so the
    // suit sprite moves up by 15.
    if (suit == 5 || suit == 6) {
        PictureUtil::showImage(_suitSprite, suit == 5 ? "suit_80_b.png" : "suit_81_b.png");
        setShown(_faceLabel, false);
        // From the layout's place, so a face drawn again is not lifted twice.
        if (_suitSprite != nullptr) _suitSprite->setPositionY(suitLayoutY_ + kBareSuitLift);
    } else {
        PictureUtil::showImage(_suitSprite, "suit_" + std::to_string(suit) + "_b.png");
    }
    PictureUtil::showImage(_cardFrame, facePicture("card_bg", evolveStatus, suit));
    drawFaceValue(data->getFace(), suit);
    drawName(TextValue::of(data->getName()));
    if (_starNode != nullptr) {
        // Clears the stars of an earlier draw, which would otherwise pile up under the new ones.
        _starNode->removeAll();
        for (int i = 0; i < data->getStar(); ++i) {
            eng::Sprite* star = eng::Sprite::create();
            PictureUtil::showImage(star, "star_b.png");
            // Stars run from x = -50 in steps of 25, so five of them end at 50 and are centred on
            // the node; fewer stars stay left-aligned.
            star->setPosition(kStarStep * static_cast<float>(i) - 2 * kStarStep, 0);
            _starNode->add(star);
        }
    }
}

void BigCardNode::drawFaceValue(int face, int suit)
{
    if (_faceLabel == nullptr) return;
    // Values above 14 have no text and leave the label as it is.
    if (face <= 14) _faceLabel->setText(faceValueText(face));
    // Odd suit numbers are the red ones.
    if (suit % 2 != 0) _faceLabel->setColor(kRedFace);
}

void BigCardNode::drawName(const std::string& name)
{
    eng::GlyphLabel* const labels[kNameLabels] = {_cardNameLabel0, _cardNameLabel1, _cardNameLabel2, _cardNameLabel3};
    // All labels are hidden first, so a two-character name does not leave the third and fourth
    // characters of a longer, earlier name showing.
    for (eng::GlyphLabel* label : labels) setShown(label, false);
    // Split by whole characters: a name of ASCII or mixed-width letters
    // keeps every character intact, and a long name shows its first four.
    const std::vector<std::string> shown = characters(name);
    for (std::size_t i = 0; i < shown.size() && i < kNameLabels; ++i) {
        if (labels[i] == nullptr) continue;
        labels[i]->setText(shown[i]);
        labels[i]->setVisible(true);
    }
}

void BigCardNode::showAttackAndHp(int attack, int hp)
{
    setText(_attackLabel, std::to_string(attack));
    // 99999 is still printed as a number; 100000 and above appear as question marks.
    setText(_hpLabel, hp > kMaxShownHp ? "??????" : std::to_string(hp));
}

bool BigCardNode::initLevelInfo(CardData* data, int level)
{
    if (data == nullptr) return false;
    cardData_ = data;
    // The level-up row is looked up by card id and level. When there is none, the card row's own
    // attack and HP are shown, whatever the level.
    CardLevelupData* values = ConfigDataModel::shareConfigDataModel()->getCardLevelupData(data->getCardId(), level);
    if (values != nullptr) {
        showAttackAndHp(values->getAttack(), values->getHp());
    } else {
        showAttackAndHp(data->getAttack(), data->getHp());
    }
    setText(_cdTurnLabel, std::to_string(data->getCdTurn()));
    setText(_levelLabel, std::to_string(level));

    showSkillLines(data->getCardSkillList(), level);
    return true;
}

void BigCardNode::showSkillLines(eng::List* links, int level)
{
    std::vector<SkillData*> open;
    if (links != nullptr) {
        for (eng::Object* entry : *links) {
            auto* link = dynamic_cast<CardSkillData*>(entry);
            // A skill opens at its own level: with an open level of 10 it is listed at level 10
            // but not at 9. Entries of another type or without skill data are passed over.
            if (link != nullptr && link->getSkillData() != nullptr && link->getOpenLev() <= level) {
                open.push_back(link->getSkillData());
            }
        }
    }
    if (_skillNode == nullptr) return;
    // A new level replaces the lines of the last one.
    _skillNode->removeAll();
    // The lines are stacked upwards from the node's origin: three skills give y = 40, 20 and 0, so
    // the last line always sits at 0 and the first on top.
    const float top = kSkillLineStep * static_cast<float>(open.size()) - kSkillLineStep;
    for (std::size_t i = 0; i < open.size(); ++i) {
        auto* line = eng::LayoutReader().readAs<BigCardSkillNode>("bigCardSkillNode.ccbi");
        // A line that cannot be loaded leaves its place empty, as positions follow the index in
        // `open`.
        if (line == nullptr) continue;
        (void)line->initWithSkill(open[i]);
        line->setPosition(0, top - kSkillLineStep * static_cast<float>(i));
        _skillNode->add(line);
    }
}

bool BigCardNode::initWithCard(Card* card)
{
    if (card == nullptr || card->getCardData() == nullptr) return false;
    // The card's own status: the row is shared by every card of that id.
    drawFace(card->getCardData(), card->getEvolveStatus());
    // The level is the card's own too, so it decides both the values and which skills are listed.
    return initLevelInfo(card->getCardData(), card->getLevel());
}

bool BigCardNode::initWithNpcCard(NpcCardData* npc)
{
    if (npc == nullptr) return false;
    CardData* data = ConfigDataModel::shareConfigDataModel()->getCardData(npc->getCardId());
    // An id without a row gives null, which initWithCardData turns into false before anything is
    // drawn or npc's level is used.
    if (!initWithCardData(data) || !initLevelInfo(data, npc->getLevel())) return false;
    // Has to follow initLevelInfo, which has just written the row's attack and HP into the same
    // labels.
    showAttackAndHp(npc->getAtk(), npc->getHp());
    return true;
}

void BigCardNode::showStar()
{
    setShown(_starNode, true);
}

eng::Sprite* BigCardNode::renderOneSprite()
{
    const eng::Size size = contentSize();
    // The size is cut to whole pixels for the render target.
    eng::RenderTarget* picture = eng::RenderTarget::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (picture == nullptr) return nullptr;
    // Moves the face itself so that it falls inside the picture. The position is not restored, so
    // a face that stays on screen must be placed again afterwards.
    setPosition(size.width / 2, size.height / 2);
    picture->begin();
    // Draws the node and its children straight into the target; only what is visited between begin
    // and end lands in the picture.
    visit();
    picture->end();
    eng::Sprite* sprite = eng::Sprite::fromTexture(picture->texture());
    // The rendered texture is upside down relative to a normal sprite image, so the sprite is
    // flipped to show the face upright.
    if (sprite != nullptr) sprite->setFlippedY(true);
    return sprite;
}
