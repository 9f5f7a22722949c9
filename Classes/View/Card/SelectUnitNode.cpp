/*
 * Fills one card row with a card's values, stars, suit, face and head picture, and decides whether
 * a touch lies on the row's bar. initWithCardAndType does the main filling and picks which of
 * three extra values is shown; setNanbanDetail and showAboutDeputy then work on the card it
 * stored, so they must come after it. Rows are reused for other cards, so filling also hides or
 * blanks what the previous card left. The deputy display is the exception and is put back by
 * resetAboutDeputy.
 */
#include "View/Card/SelectUnitNode.h"

#include "View/Card/CardHeadNode.h"
#include "engine/core/Log.h"
#include "engine/core/Map.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Label.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/files/Files.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/DeputyModel.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {

using ScreenText::show;

constexpr int kFaceJack = 11;
constexpr int kFaceAce = 14;
constexpr eng::Rgb kOddSuitColour{227, 30, 37};
constexpr eng::Rgb kEvenSuitColour{0, 0, 0};
constexpr const char* kBackground = "changhengtiao.png";
constexpr const char* kGrayBackground = "changhengtiaohui.png";
constexpr const char* kDeputyLabel = "deputy_label_1";
constexpr int kDeputyHolder = 1;
constexpr int kDeputyServant = 2;

void setText(eng::Node* label, const std::string& text)
{
    // A null node, or one that is no eng::Label, fails the cast and is passed over.
    if (auto* l = dynamic_cast<eng::Label*>(label)) l->setText(text);
}

}  // namespace

bool SelectUnitNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_bg", _bg) || bind("_nameLabel", _nameLabel) || bind("_hpLabel", _hpLabel) ||
           bind("_attLabel", _attLabel) || bind("_selected", _selected) || bind("_star1", _star1) ||
           bind("_star2", _star2) || bind("_star3", _star3) || bind("_star4", _star4) || bind("_star5", _star5) ||
           bind("_headPlaceholder", _headPlaceholder) || bind("_priceNode", _priceNode) ||
           bind("_priceLabel", _priceLabel) || bind("_expNode", _expNode) || bind("_expLabel", _expLabel) ||
           bind("_cdNode", _cdNode) || bind("_cdLabel", _cdLabel) || bind("_faceLabel", _faceLabel) ||
           bind("_suitSprite", _suitSprite) || bind("_lockIcon", _lockIcon) || bind("_starNode", _starNode) ||
           bind("_markLayer", _markLayer) || bind("_deputyNode", _deputyNode) || bind("_deputyOne", _deputyOne) ||
           bind("_deputyTwo", _deputyTwo) || bind("_deputyTTF", _deputyTTF);
}

void SelectUnitNode::setStar(int n)
{
    eng::Sprite* upper[] = {_star2, _star3, _star4, _star5};
    // The star at array index k stands for k + 2 stars. With n = 3, _star2 and _star3 are shown
    // and _star4 and _star5 hidden; n of 1 or less hides all four. _star1 is not touched.
    for (int k = 0; k < 4; ++k) show(upper[k], n >= k + 2);
}

bool SelectUnitNode::canRefillHead(const Card* card) const
{
    // The head must still hang in this row's placeholder; one that was removed or moved elsewhere
    // is not refilled.
    if (head_ == nullptr || head_->parent() != _headPlaceholder) return false;
    // A head keeps its old picture when the new one is missing: only a head
    // whose picture will be replaced, or is already the right one, is reused.
    const CardData* now = card->getCardData();
    const Card* before = head_->getCard();
    const CardData* was = before != nullptr ? before->getCardData() : nullptr;
    if (now == nullptr) return false;
    // With the same picture resource the old picture is already right, so the file need not be
    // looked for. Otherwise a resource number of 12 requires 12_head.png to exist.
    if (was != nullptr && was->getCardRes() == now->getCardRes()) return true;
    return eng::Files::shared().exists(eng::formatString("%d_head.png", now->getCardRes()));
}

void SelectUnitNode::showHead(Card* card)
{
    // Refilling the head a list row already has spares reading its layout
    // for every row a list shows.
    if (canRefillHead(card)) {
        head_->initWithCard(card);
        return;
    }
    // Old children go first, so that the placeholder never holds two heads. If the layout then
    // cannot be read, head_ stays null and isClickBar accepts the whole row.
    _headPlaceholder->removeAll();
    head_ = nullptr;
    auto* head = eng::LayoutReader().readAs<CardHeadNode>("cardHeadNode.ccbi");
    if (head == nullptr) {
        eng::log("SelectUnitNode: cardHeadNode.ccbi could not be read; the row has no head");
        return;
    }
    head->initWithCard(card);
    _headPlaceholder->add(head);
    head_ = head;
}

bool SelectUnitNode::initWithCardAndType(Card* card, int type)
{
    type_ = type;
    theCard_ = card;
    show(_selected, false);
    // A null card still updates the stored type and card and hides the selection mark, but leaves
    // the labels as they were. The methods that work on the stored card then do nothing.
    if (card == nullptr) return true;
    CardData* data = card->getCardData();
    if (_hpLabel != nullptr) _hpLabel->setText(std::to_string(card->getHp()));
    if (_attLabel != nullptr) _attLabel->setText(std::to_string(card->getAttack()));
    setText(_nameLabel, data != nullptr ? TextValue::of(data->getName()) : std::string());
    // Without CardData the row falls back to an empty name and one star.
    setStar(data != nullptr ? data->getStar() : 1);

    if (_headPlaceholder != nullptr) showHead(card);
    if (data != nullptr) {
        // A reused row must not keep the previous card's suit or face: a
        // suit without a picture is hidden, a face beyond the ace is blank.
        show(_suitSprite,
             PictureUtil::showImageOrFrame(_suitSprite, eng::formatString("suit_%d_b.png", data->getSuit())));
        if (_faceLabel != nullptr) {
            static const char* const kCourt[] = {"J", "Q", "K", "A"};
            const int face = data->getFace();
            if (face >= kFaceJack && face <= kFaceAce) {
                // Faces 11 to 14 map to indices 0 to 3, so 12 gives kCourt[1], a "Q". A lower face
                // is written as its number, 7 as "7".
                _faceLabel->setText(kCourt[face - kFaceJack]);
            } else if (face < kFaceJack) {
                _faceLabel->setText(std::to_string(face));
            } else {
                _faceLabel->setText("");
            }
            // The colour depends on whether the suit number is odd: suits 1 and 3 get the red,
            // suits 2 and 4 the black.
            _faceLabel->setColor(data->getSuit() % 2 != 0 ? kOddSuitColour : kEvenSuitColour);
        }
    }

    const int cdTurn = data != nullptr ? data->getCdTurn() : 0;
    const int price = data != nullptr ? data->getPrice() : 0;
    // Adds the base value from the card's data to what this card has gathered itself: 100 and 25
    // show as 125. Without CardData the card's own part remains.
    const int exp = (data != nullptr ? data->getExp() : 0) + card->getCurExp();
    // Each known type sets all three value nodes and the lock icon, so a row last used with
    // another type keeps nothing of it. The lock can show with kTypeCdTurn alone. An unknown type
    // leaves these nodes unchanged.
    switch (type) {
        case kTypeCdTurn:
            show(_priceNode, false);
            show(_expNode, false);
            show(_cdNode, true);
            if (_cdLabel != nullptr) _cdLabel->setText(std::to_string(cdTurn));
            show(_lockIcon, card->getIsLock());
            break;
        case kTypeExp:
            show(_priceNode, false);
            show(_cdNode, false);
            show(_expNode, true);
            if (_expLabel != nullptr) _expLabel->setText(std::to_string(exp));
            show(_lockIcon, false);
            break;
        case kTypePrice:
            show(_expNode, false);
            show(_cdNode, false);
            show(_priceNode, true);
            if (_priceLabel != nullptr) _priceLabel->setText(std::to_string(price));
            show(_lockIcon, false);
            break;
        default:
            break;
    }
    return true;
}

bool SelectUnitNode::isClickBar(eng::Point touch) const
{
    const eng::Node* head = head_;
    // Without a head there is no edge to measure from, so a touch anywhere counts as on the bar.
    if (head == nullptr || head->parent() == nullptr) return true;
    // Takes the head's position as its centre: at x 30 with width 50 the right edge is 55. That is
    // in the parent's space, so it is converted to world space before it is compared with the
    // touch, which must be in world space too. A touch exactly on the edge does not count.
    const eng::Point edge(head->position().x + head->contentSize().width / 2, head->position().y);
    return touch.x > head->parent()->localToWorld(edge).x;
}

void SelectUnitNode::setLockGray(bool gray)
{
    PictureUtil::showFrame(_bg, gray ? kGrayBackground : kBackground);
}

// Overwrites the two labels that initWithCardAndType wrote, so it has to be called again after
// each refill.
void SelectUnitNode::setNanbanDetail()
{
    if (theCard_ == nullptr) return;
    if (_hpLabel != nullptr) _hpLabel->setText(std::to_string(theCard_->getNanbanHp()));
    if (_attLabel != nullptr) _attLabel->setText(std::to_string(theCard_->getNanbanAttackNum()));
}

// Both modes put the deputy node in the place of the stars, but neither hides the parts the other
// one shows. A reused row therefore needs resetAboutDeputy before this call. When the condition of
// the mode is not met, the row stays as it is.
void SelectUnitNode::showAboutDeputy(int mode)
{
    if (theCard_ == nullptr) return;
    if (mode == kDeputyHolder && theCard_->getDeputyNum() > 0) {
        show(_starNode, false);
        show(_deputyNode, true);
        show(_deputyOne, true);
        // One deputy lights the first mark alone, two or more light both.
        show(_deputyTwo, theCard_->getDeputyNum() > 1);
        return;
    }
    if (mode != kDeputyServant) return;
    eng::Map* served = DeputyModel::sharedDeputyModel()->getDeputyCardToCardList();
    eng::Text* id = theCard_->getPlayerCardId();
    // The map is keyed by the player card id of the deputy and gives the card it serves. A missing
    // map, id or entry means there is no master to name.
    Card* master = served != nullptr && id != nullptr ? served->get<Card>(id->str()) : nullptr;
    if (master == nullptr) return;
    show(_starNode, false);
    show(_deputyNode, true);
    if (_deputyTTF != nullptr) {
        const CardData* data = master->getCardData();
        const std::string name = data != nullptr ? TextValue::of(data->getName1()) : std::string();
        // The master's name replaces the first placeholder in the configured text; without
        // CardData it is replaced by an empty name.
        _deputyTTF->setText(
            eng::text::replaceFirst(ConfigDataModel::shareConfigDataModel()->getText(kDeputyLabel), "<n>", name));
        show(_deputyTTF, true);
    }
}

void SelectUnitNode::resetAboutDeputy()
{
    show(_starNode, true);
    for (eng::Node* node : {_deputyNode, static_cast<eng::Node*>(_deputyOne), static_cast<eng::Node*>(_deputyTwo),
                            static_cast<eng::Node*>(_deputyTTF)}) {
        show(node, false);
    }
}
