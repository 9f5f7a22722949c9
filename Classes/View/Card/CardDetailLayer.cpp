/*
 * Runs the card detail popup from loading to removal. Loading binds the layout's nodes and sets up
 * touch handling. showCard then fills every section from one Card, and showCardData takes the same
 * path after building a Card from a configuration row. The skill list is a table that reads its
 * rows back from skillList_ and curCard_, so both are set before it reloads. Touches open and hide
 * the small panels, and a plain tap leads through close to removeMe, which tells the delegate.
 */
#include "View/Card/CardDetailLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "View/Card/BigCardNode.h"
#include "View/Card/CardDetailDelegate.h"
#include "View/Card/CardDetailUnitNode.h"
#include "View/Card/CardFetterLayer.h"
#include "View/PopupMotion.h"
#include "engine/core/Notifications.h"
#include "engine/draw/GlyphLabel.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/files/Files.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/PictureItem.h"
#include "engine/ui/TableCell.h"
#include "models/CardLevelupData.h"
#include "models/CardSkillData.h"
#include "models/ConfigDataModel.h"
#include "models/DeputyModel.h"
#include "models/ModelPosts.h"
#include "util/AudioUtil.h"
#include "util/CcbLoaderUtil.h"
#include "util/PictureUtil.h"

namespace {
constexpr const char* kExpBarFrame = "jingyetiao.png";
constexpr const char* kPlainPanel = "kapaixiangqing.png";
constexpr int kPlainPanelStars = 2;
constexpr int kDeputyEvolveStatus = 3;
// Three rows of 55 points make 165, which fits in the list height of 177, while a fourth would
// bring it to 220.
constexpr int kShortList = 3;
constexpr eng::Size kRowSize{320, 55};
constexpr eng::Point kListMaxExtra{0, 12};
constexpr eng::Point kListMinExtra{0, 5};
}  // namespace

// Cuts the links that lead back here: the observer registered in onNodeLoaded and the table's
// delegate and data source. Without this they could still call into a destroyed popup.
CardDetailLayer::~CardDetailLayer()
{
    eng::Notifications::shared().forgetAll(this);
    if (table_ != nullptr) {
        table_->setDelegate(nullptr);
        table_->setDataSource(nullptr);
    }
}

bool CardDetailLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // The chain stops at the first member that takes the name, and the true result reports the
    // node as bound.
    if (bind("_mask", _mask) || bind("_cardDetailBg", _cardDetailBg) || bind("_contentNode", _contentNode) ||
        bind("_cardPlaceholder", _cardPlaceholder) || bind("_expProgressPlaceholder", _expProgressPlaceholder) ||
        bind("_lvLabel", _lvLabel) || bind("_expLabel", _expLabel) || bind("_hpLabel", _hpLabel) ||
        bind("_attackLabel", _attackLabel) || bind("_levelLabel", _levelLabel) || bind("_cdTurnLabel", _cdTurnLabel) ||
        bind("_posNode", _posNode) || bind("_shadowLayer", _shadowLayer) || bind("_equipNode", _equipNode) ||
        bind("_equipInfoNode", _equipInfoNode) || bind("_equipNameLabel", _equipNameLabel) ||
        bind("_equipDescLabel", _equipDescLabel) || bind("_equipSkillLabel", _equipSkillLabel) ||
        bind("_equipLvLabel", _equipLvLabel) || bind("_deputyNode", _deputyNode) || bind("_deputyOne", _deputyOne) ||
        bind("_deputyTwo", _deputyTwo) || bind("_deputyInfoNode", _deputyInfoNode) || bind("_deputyDes", _deputyDes) ||
        bind("_deputyMenuItem", _deputyMenuItem) || bind("_deputyMenu", _deputyMenu) ||
        bind("_fetterMenu", _fetterMenu)) {
        return true;
    }
    // These layout names count from 0, so "_skillNameLabel0" goes to index 0 and
    // "_skillNameLabel2" to the last one.
    for (std::size_t i = 0; i < _skillNameLabel.size(); ++i) {
        const std::string n = std::to_string(i);
        if (bind(("_skillNameLabel" + n).c_str(), _skillNameLabel[i]) ||
            bind(("_skillDescLabel" + n).c_str(), _skillDescLabel[i]) ||
            bind(("_skillFlag" + n).c_str(), _skillFlag[i])) {
            return true;
        }
    }
    // Slot names count from 1 like the equipment types, so "_equip1" is stored at index 0.
    for (std::size_t i = 0; i < _equip.size(); ++i) {
        if (bind(("_equip" + std::to_string(i + 1)).c_str(), _equip[i])) return true;
    }
    return false;
}

eng::MenuSelector CardDetailLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name, {{"showFetters", &CardDetailLayer::showFetters}});
}

// Needs the members to be bound already, because the opening motion is prepared on _mask and
// _contentNode.
void CardDetailLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    PopupMotion::prepare(_mask, _contentNode);
    // Loading clears the delegate, so setDelegate has to be called after the layout has been read.
    delegate_ = nullptr;
    isClosing_ = false;
    isMoved_ = false;
    skillList_ = eng::List::create();
    eng::Notifications::shared().observe(this, &CardDetailLayer::showCardDeputy, kPostOneCardDeputy);
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

// The order matters. curCard_ comes first because the table asks for its level while showSkill
// reloads it, and the big card comes before showSkill, which looks the face up by its tag to
// redraw its skill lines.
void CardDetailLayer::showCard(Card* card)
{
    if (card == nullptr) return;
    curCard_ = card;
    showBigCard(card);
    if (_lvLabel != nullptr) _lvLabel->setText("Lv." + std::to_string(card->getLevel()));
    showExperience(card);
    showBackground(card);
    showEquip(card);
    showSkill(card);
    // Only an owned card at this evolve status has its deputies requested. The answer does not
    // come back here but through the notification that showCardDeputy observes.
    if (card->getEvolveStatus() == kDeputyEvolveStatus && !card->getIsPreview() && card->getPlayerCardId() != nullptr) {
        DeputyModel::sharedDeputyModel()->requestOneCardDeputy(card->getPlayerCardId());
    }
}

// The local reference ends with this method; curCard_, set in showCard, is what keeps the made
// card alive afterwards.
void CardDetailLayer::showCardData(CardData* data)
{
    if (data == nullptr) return;
    eng::Ref<Card> card = Card::create();
    card->setCardId(data->getCardId());
    card->setLevel(0);
    card->setCurExp(0);
    card->setCardData(data);
    card->setSkillList(data->getCardSkillList());
    showCard(card.get());
}

void CardDetailLayer::showBigCard(Card* card)
{
    if (_cardPlaceholder == nullptr) return;
    // The popup can be filled again, so the previous face goes first; otherwise two faces would
    // share the tag and lie on each other.
    if (eng::Node* old = _cardPlaceholder->childByTag(kBigCardTag)) old->detach();
    const char* layout = card->getEvolveStatus() == 0 ? "bigCardNode.ccbi" : "bigCardEvolveNode.ccbi";
    auto* face = eng::LayoutReader().readAs<BigCardNode>(layout);
    if (face == nullptr) return;
    (void)face->initWithCard(card);
    _cardPlaceholder->add(face, 0, kBigCardTag);
}

// The card stores its total experience, so the part gained within the level is that total less the
// level's own getAllExp. With a total of 130, an all-experience of 100 and 60 needed by the next
// row, the label reads "30/60" and the bar stands at 50. With no next row the card is at its top
// level: "max" and a full bar.
void CardDetailLayer::showExperience(Card* card)
{
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    CardLevelupData* now = config->getCardLevelupData(card->getCardId(), card->getLevel());
    CardLevelupData* next = config->getCardLevelupData(card->getCardId(), card->getLevel() + 1);
    // A missing row counts as 0, and a total below the level's threshold is held at 0 instead of
    // going negative.
    const int gained = std::max(0, card->getCurExp() - (now != nullptr ? now->getAllExp() : 0));
    float percent = 100;
    std::string text = "max";
    if (next != nullptr) {
        text = std::to_string(gained) + "/" + std::to_string(next->getNeedExp());
        // A need of 0 or less shows a full bar, which also avoids dividing by zero.
        percent =
            next->getNeedExp() > 0 ? static_cast<float>(gained) / static_cast<float>(next->getNeedExp()) * 100 : 100;
    }
    if (_expLabel != nullptr) _expLabel->setText(text);
    if (_expProgressPlaceholder == nullptr) return;
    // The placeholder holds the bar as a child, so the old one is taken off before expBar_ points
    // to the new one.
    if (expBar_ != nullptr) expBar_->detach();
    eng::Sprite* fill = eng::Sprite::create();
    PictureUtil::showFrame(fill, kExpBarFrame);
    expBar_ = eng::ProgressBar::create(fill);
    expBar_->setKind(eng::ProgressKind::Bar);
    // The fixed point is the left edge and only the width changes, so the bar grows to the right.
    expBar_->setMidpoint(eng::Point(0, 0.5f));
    expBar_->setBarChangeRate(eng::Point(1, 0));
    expBar_->setPercent(percent);
    _expProgressPlaceholder->add(expBar_);
}

// Three stars look for "kapaixiangqing3.png". Two stars or fewer, missing card data or a missing
// file all end at the plain panel.
void CardDetailLayer::showBackground(Card* card)
{
    const int stars = card->getCardData() != nullptr ? card->getCardData()->getStar() : 0;
    std::string panel = kPlainPanel;
    if (stars > kPlainPanelStars) {
        const std::string starred = "kapaixiangqing" + std::to_string(stars) + ".png";
        if (eng::Files::shared().exists(starred)) panel = starred;
    }
    PictureUtil::showImageOrFrame(_cardDetailBg, panel);
}

void CardDetailLayer::showSkill(Card* card)
{
    // The table below shows the skills, so the layout's fixed name and description labels are
    // hidden.
    for (eng::TextLabel* label : _skillNameLabel) {
        if (label != nullptr) label->setVisible(false);
    }
    for (eng::TextLabel* label : _skillDescLabel) {
        if (label != nullptr) label->setVisible(false);
    }
    // The links are copied into a list of the popup's own, so later additions to or removals from
    // the card's list cannot put skillCount_ out of step with the rows the table asks for.
    skillList_ = eng::List::create();
    if (eng::List* links = card->getSkillList()) {
        for (eng::Object* link : *links) skillList_->push(link);
    }
    skillCount_ = static_cast<int>(skillList_->size());
    if (_shadowLayer != nullptr && skillCount_ <= kShortList) _shadowLayer->setVisible(false);

    if (_posNode != nullptr) {
        // A refill builds a new table; the old one loses its delegate before it leaves the scene.
        if (table_ != nullptr) {
            table_->setDelegate(nullptr);
            table_->detach();
        }
        table_ = eng::TableView::create(this, eng::Size(kListWidth, kListHeight));
        table_->setDirection(eng::ScrollDirection::Vertical);
        table_->setDelegate(this);
        table_->setMaxOffsetExtra(kListMaxExtra);
        table_->setMinOffsetExtra(kListMinExtra);
        table_->setPosition(0, 0);
        table_->setFillOrder(eng::FillOrder::TopDown);
        _posNode->add(table_, 0, kListTag);
        table_->reload();
        table_->setTouchPriority(kInnerTouchPriority);
    }

    // The face drew the row's links; the card's own may differ (learnt skills).
    if (_cardPlaceholder == nullptr) return;
    // The cast gives null when the face could not be loaded, and the lines are then left out.
    if (auto* face = dynamic_cast<BigCardNode*>(_cardPlaceholder->childByTag(kBigCardTag))) {
        face->showSkillLines(skillList_.get(), card->getLevel());
    }
}

int CardDetailLayer::numberOfCellsInTableView(eng::TableView*)
{
    return skillCount_;
}

eng::Size CardDetailLayer::cellSizeForTable(eng::TableView*)
{
    return kRowSize;
}

// A recycled cell already carries its row under kRowTag, so the layout is read only for a new
// cell. Both kinds then meet at the same lookup and are filled for the index asked for. If the row
// layout failed to load, the cell is returned blank.
eng::TableCell* CardDetailLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = table->reusableCell();
    if (cell == nullptr) {
        cell = eng::TableCell::create();
        if (auto* row = eng::LayoutReader().readAs<CardDetailUnitNode>("cardDetailUnitNode.ccbi")) {
            row->setPosition(0, 0);
            cell->add(row, 0, kRowTag);
        }
    }
    auto* row = dynamic_cast<CardDetailUnitNode*>(cell->childByTag(kRowTag));
    const int level = curCard_ ? curCard_->getLevel() : 0;
    if (row != nullptr) row->showSkill(skillList_->at<CardSkillData>(static_cast<std::size_t>(idx)), level, idx);
    return cell;
}

// Rows do not react to a tap.
void CardDetailLayer::tableCellTouched(eng::TableView*, eng::TableCell*) {}

void CardDetailLayer::playAction()
{
    PopupMotion::open(_mask, _contentNode);
}

void CardDetailLayer::showFetters(eng::Object*)
{
    auto* fetters = eng::LayoutReader().readAs<CardFetterLayer>("cardFetterLayer.ccbi");
    if (fetters == nullptr) return;
    add(fetters, kFetterZ, kFetterTag);
    fetters->playAction();
}

// Returning true claims the touch, so its moves and its end are delivered here too. The start
// point and the drag flag are renewed for each touch.
bool CardDetailLayer::ccTouchBegan(eng::Touch* touch)
{
    touchStart_ = touch->location();
    isMoved_ = false;
    showPanelsAt(touchStart_);
    return true;
}

void CardDetailLayer::ccTouchMoved(eng::Touch* touch)
{
    const eng::Point at = touch->location();
    // Only vertical travel counts, and the cast drops the fraction: 25.9 points is still a tap, 26
    // is a drag. Once set, the flag stays for the rest of the touch, even if the finger returns to
    // its start.
    if (static_cast<int>(std::abs(at.y - touchStart_.y)) > kDragDistance) isMoved_ = true;
    showPanelsAt(at);
}

// An open panel uses up the touch, dragged or not, so lifting the finger hides the panel and
// leaves the popup open. The equipment panel is checked first, and one touch end hides only one
// panel.
void CardDetailLayer::ccTouchEnded(eng::Touch* touch)
{
    if (_equipInfoNode != nullptr && _equipInfoNode->isVisible()) {
        _equipInfoNode->setVisible(false);
        return;
    }
    if (_deputyInfoNode != nullptr && _deputyInfoNode->isVisible()) {
        _deputyInfoNode->setVisible(false);
        return;
    }
    // While the closing motion runs, further taps must not start it again.
    if (isClosing_ || isMoved_) return;
    if (_posNode != nullptr) {
        // The table sits at the origin of _posNode, so that node's corner in world coordinates is
        // the list's corner.
        const eng::Point corner = _posNode->localToWorld(eng::Point(0, 0));
        if (eng::Rect(corner.x, corner.y, kListWidth, kListHeight).contains(touch->location())) return;
    }
    close();
}

// The flag is set before the motion starts, and the popup itself is removed only when the motion
// calls back.
void CardDetailLayer::close()
{
    isClosing_ = true;
    AudioUtil::sharedAudioUtil()->playTouchSound();
    PopupMotion::close(_mask, _contentNode, [this] { removeMe(); });
}

void CardDetailLayer::removeMe()
{
    // Held through the call: the delegate may drop the last reference.
    eng::Ref<CardDetailLayer> keep(this);
    detach(true);
    // The flag is raised before the call, so a delegate that leads back into removeMe is not told
    // twice.
    if (delegate_ != nullptr && !toldDelegate_) {
        toldDelegate_ = true;
        delegate_->onCloseCardDetail();
    }
}
