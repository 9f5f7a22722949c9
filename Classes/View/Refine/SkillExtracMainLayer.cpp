/*
 * Shows the first card of a private queue and lets one of its skills be extracted. Loading copies
 * the growth model's queue, and setupView then derives everything else from the queue's head: card
 * picture, skills, title buttons and a fresh table. Touching a row sets the chosen skill, the
 * right button asks, OK sends the request, and the answer removes the card and sets up the next
 * one. Cards leave both the private queue and the model's, so the two stay in step. A waiting
 * flag, set on sending and cleared by the first answer, makes other answers count for nothing.
 */
#include "View/Refine/SkillExtracMainLayer.h"

#include "View/Card/CardHeadNode.h"
#include "View/Evolve/SkillUnitNode.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/actions/Forever.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableCell.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/CardSkillData.h"
#include "models/ConfigDataModel.h"
#include "models/Evolve/SkillBookData.h"
#include "models/Evolve/SkillData.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/UpgradeModel.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/AnswerBody.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/PictureUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/SynchroBlink.h"
#include "util/TextValue.h"

namespace {

using ScreenText::text;

constexpr const char* kRowLayout = "skillUnitNode.ccbi";
constexpr const char* kSheet = "upgrade.plist";
constexpr int kPercentUnit = 100;
constexpr int kMarkedRows = 20;

// Null when the cell holds no row, as happens if the row layout could not be read.
eng::Node* markOf(eng::TableCell* cell)
{
    auto* row = dynamic_cast<SkillUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    return row != nullptr ? row->getSelected() : nullptr;
}

UpgradeModel* growth()
{
    return UpgradeModel::sharedUpgradeModel();
}

// A null list gives an empty one, so callers need no check of their own. The copy holds the same
// objects, but removing from it leaves the source list unchanged.
eng::List* copyOf(eng::List* list)
{
    eng::List* copy = eng::List::create();
    for (std::size_t i = 0; list != nullptr && i < list->size(); ++i) copy->push(list->at(i));
    return copy;
}

void showGuidePictures(int picture, int editionPicture)
{
    if (MainGameController* main = MainGameController::sharedMainGameController()) {
        main->showGuidePic(picture);
        main->showGuidePicQX(editionPicture);
    }
}

}  // namespace

// The table and the notifications both call back into this layer, so both are cut off before it is
// gone.
SkillExtracMainLayer::~SkillExtracMainLayer()
{
    eng::Notifications::shared().forgetAll(this);
    ScreenList::release(tableView_.get());
}

// The chain stops at the first name that binds and gives false when none of them does.
bool SkillExtracMainLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_node", _node) || bind("_infoBtn", _infoBtn) || bind("_infoNode", _infoNode) ||
           bind("_useMoney", _useMoney) || bind("_percentLabel", _percentLabel);
}

eng::MenuSelector SkillExtracMainLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(
        this, target, name,
        {{"onClickHero", &SkillExtracMainLayer::onClickHero}, {"onClickInfo", &SkillExtracMainLayer::onClickInfo}});
}

void SkillExtracMainLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    (void)eng::SpriteFrames::shared().addSheet(kSheet);
    tmpQuestion_ = 0;
    eng::List* entries = ConfigDataModel::shareConfigDataModel()->getEvolveList();
    ScreenTitle::setUp(this, entries != nullptr ? TextValue::of(entries->at<eng::Text>(kTitleEntry)) : std::string(),
                       "EvolveListLayer", "evolveListLayer.ccbi");
    enableTitle(false, false);
    // The queue must be in place before setupView, which reads its first card.
    queue_ = copyOf(growth()->getRefineryCardList());
    setupView();
    ScreenText::show(_infoNode, false);
    setTouchEnabled(false);
    loadLayerWithAction();
    observeCommand(this, kCmdExtractSkill, &SkillExtracMainLayer::doSplitDone);
}

// An empty queue has to come out as null here, because setupView and the button handlers tell the
// state without a card by that.
Card* SkillExtracMainLayer::getCard() const
{
    return queue_ != nullptr ? queue_->at<Card>(0) : nullptr;
}

void SkillExtracMainLayer::enableTitle(bool right, bool left)
{
    if (TitleLayer* bar = ScreenTitle::bar()) bar->setSwordEnable(right, left);
}

void SkillExtracMainLayer::setupView()
{
    Card* card = getCard();
    growth()->setHero(card);
    // The chosen skill belonged to the card shown before; keeping it would let the right button
    // act on a skill of another card.
    chosen_ = nullptr;
    if (card != nullptr) {
        if (_node != nullptr) {
            // Takes away the head of the previous card, found by its tag, so that heads do not
            // pile up in the slot.
            _node->removeByTag(kCardHeadTag);
            auto* head = eng::LayoutReader().readAs<CardHeadNode>("cardHeadNode.ccbi");
            if (head != nullptr) {
                (void)head->initWithCard(card, 0);
                _node->add(head, 0, kCardHeadTag);
            }
        }
        skills_ = copyOf(card->getSkillList());
        skillCount_ = static_cast<int>(skills_->size());
        if (_infoBtn != nullptr) _infoBtn->setEnabled(true);
        // Skipping is possible as soon as there is a card; the right button waits until a skill is
        // chosen.
        enableTitle(false, true);
        showGuidePictures(kCardPicture, kCardEditionPicture);
    } else {
        skills_ = eng::List::create();
        skillCount_ = 0;
        if (_infoBtn != nullptr) _infoBtn->setEnabled(false);
        enableTitle(false, false);
        addBlinkingAdd();
        showGuidePictures(kNoCardPicture, kNoCardEditionPicture);
    }
    // Comes last because the new table loads its rows at once and asks for the skill count and
    // skills set above.
    replaceList();
}

void SkillExtracMainLayer::addBlinkingAdd()
{
    if (_node == nullptr) return;
    eng::Sprite* add = eng::Sprite::create();
    (void)PictureUtil::showFrame(add, kAddPicture);
    add->setPosition(0, kAddY);
    add->run(eng::Forever::create(SynchroBlink::create(kAddBlinkSeconds, 255, 0)));
    _node->add(add);
}

// The old table is detached from this layer before it is removed, so it cannot call back if
// something else still holds it.
void SkillExtracMainLayer::replaceList()
{
    if (eng::TableView* old = tableView_.get()) {
        ScreenList::release(old);
        remove(old);
    }
    tableView_ = ScreenList::addTo(this, this, this, kListHeightLess, -1);
}

// Clears what is shown but leaves the queue alone; callers use it once the queue is empty. Unlike
// setupView it keeps the table and only reloads it.
void SkillExtracMainLayer::doReset()
{
    ScreenText::show(_infoNode, false);
    if (_infoBtn != nullptr) _infoBtn->setEnabled(false);
    skills_ = eng::List::create();
    // The count must be 0 before the reload below, or the table would ask for rows of skills that
    // are gone.
    skillCount_ = 0;
    chosen_ = nullptr;
    if (eng::TableView* list = tableView_.get()) list->reload();
    growth()->setHero(nullptr);
    enableTitle(false, false);
    if (_node != nullptr) _node->removeAll();
    addBlinkingAdd();
}

void SkillExtracMainLayer::onClickHero(eng::Object*)
{
    if (getIsMoving()) return;
    changeLayerWithAction("SkillExtracCardListLayer", "skillExtracCardListLayer.ccbi");
}

void SkillExtracMainLayer::onClickInfo(eng::Object*)
{
    Card* card = getCard();
    MainGameController* main = MainGameController::sharedMainGameController();
    if (card != nullptr && main != nullptr) main->showCardDetail(card);
}

CardSkillData* SkillExtracMainLayer::skillAt(int idx) const
{
    // The sign is checked before the cast, since -1 as a size_t would become a huge index.
    return idx >= 0 && skills_ != nullptr ? skills_->at<CardSkillData>(static_cast<std::size_t>(idx)) : nullptr;
}

bool SkillExtracMainLayer::isLocked(int idx) const
{
    CardSkillData* skill = skillAt(idx);
    Card* card = getCard();
    // A skill that opens at level 30 is locked for a card at level 29 and open from level 30 on.
    // Without a skill or a card the answer is false.
    return skill != nullptr && card != nullptr && skill->getOpenLev() > card->getLevel();
}

std::string SkillExtracMainLayer::rowName(int idx) const
{
    CardSkillData* skill = skillAt(idx);
    if (skill == nullptr) return std::string();
    const std::string name =
        skill->getSkillData() != nullptr ? TextValue::of(skill->getSkillData()->getSkillName()) : std::string();
    if (!isLocked(idx)) return name;
    // The suffix comes from a text with a "<level>" placeholder, filled with the opening level.
    return name + eng::text::replaceFirst(text(kTextInfo6), "<level>", std::to_string(skill->getOpenLev()));
}

// The table row is looked up by book id and skill level together, so the same book gives different
// prices at different levels. Callers must expect null and show 0 instead.
SkillData* SkillExtracMainLayer::rowOf(CardSkillData* skill)
{
    if (skill == nullptr || skill->getSkillData() == nullptr) return nullptr;
    return ConfigDataModel::shareConfigDataModel()->getSkillBookData(skill->getSkillData()->getBookId(),
                                                                     skill->getSkillData()->getSkillLevel());
}

std::string SkillExtracMainLayer::bookNameOf(CardSkillData* skill)
{
    if (skill == nullptr || skill->getSkillData() == nullptr) return std::string();
    SkillBookData* book =
        ConfigDataModel::shareConfigDataModel()->getSkillBookDataFromData(skill->getSkillData()->getBookId());
    return book != nullptr ? TextValue::of(book->getBookName()) : std::string();
}

// Fills the four placeholders of one text in turn. Missing data does not stop it: numbers become 0
// and names become empty.
std::string SkillExtracMainLayer::confirmation(Card* card, CardSkillData* skill)
{
    SkillData* row = rowOf(skill);
    std::string shown = text(kTextInfo125);
    shown = eng::text::replaceFirst(shown, "<money>", std::to_string(row != nullptr ? row->getSplitCost() : 0));
    shown = eng::text::replaceFirst(shown, "<cnt>", std::to_string(row != nullptr ? row->getSplitGainCnt() : 0));
    const std::string cardName =
        card != nullptr && card->getCardData() != nullptr ? TextValue::of(card->getCardData()->getName1()) : "";
    shown = eng::text::replaceFirst(shown, "<card>", cardName);
    return eng::text::replaceFirst(shown, "<book>", bookNameOf(skill));
}

int SkillExtracMainLayer::numberOfCellsInTableView(eng::TableView*)
{
    return skillCount_;
}

eng::Size SkillExtracMainLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* SkillExtracMainLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, kRowLayout);
    auto* row = dynamic_cast<SkillUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    CardSkillData* skill = skillAt(idx);
    // The table needs a cell in any case, so one without a row or skill is returned as it is.
    if (row == nullptr || skill == nullptr) return cell;
    (void)row->initWithSkillData(skill, SkillUnitNode::kStateNone);
    // Cells are reused, so name, lock and mark are set for each row, also when they are off;
    // otherwise a row could keep the look of the skill it showed before.
    ScreenText::setText(row->getNameLabel(), rowName(idx));
    row->setLockGray(isLocked(idx));
    // The choice is compared by object, which works because the copied skill list holds the card's
    // own skill objects.
    ScreenText::show(row->getSelected(), skill == chosen_.get());
    return cell;
}

void SkillExtracMainLayer::tableCellTouched(eng::TableView* table, eng::TableCell* cell)
{
    if (getIsMoving() || cell == nullptr) return;
    const int idx = cell->index();
    CardSkillData* skill = skillAt(idx);
    // Returns before any mark is cleared, so touching a locked skill leaves the earlier choice
    // standing.
    if (skill == nullptr || isLocked(idx)) return;
    // Clears the marks of the cells on show among the first 20 indexes, so that at most the
    // touched one is marked afterwards. Cells out of view get their mark from tableCellAtIndex
    // when they return.
    for (int other = 0; table != nullptr && other < kMarkedRows; ++other) {
        eng::TableCell* shown = table->visibleCell(other);
        if (shown != nullptr) ScreenText::show(markOf(shown), false);
    }
    // A second touch on the chosen skill takes the choice back: its mark is already cleared, the
    // panel is hidden and the right button goes off.
    if (skill == chosen_.get()) {
        chosen_ = nullptr;
        ScreenText::show(_infoNode, false);
        enableTitle(false, getCard() != nullptr);
        return;
    }
    chosen_ = skill;
    SkillData* row = rowOf(skill);
    ScreenText::setText(_useMoney, std::to_string(row != nullptr ? row->getSplitCost() : 0));
    // The table stores hundredths of a percent and the division drops the rest: 2550 shows as 25%,
    // and 99 as 0%.
    ScreenText::setText(_percentLabel,
                        std::to_string(row != nullptr ? row->getSplitPercent() / kPercentUnit : 0) + "%");
    ScreenText::show(_infoNode, true);
    ScreenText::show(markOf(cell), true);
    enableTitle(true, true);
}

void SkillExtracMainLayer::onClickLeft()
{
    if (getIsMoving()) return;
    if (Card* card = getCard()) {
        // Keeps the card alive through both removals, as the lists may hold the last references to
        // it.
        eng::Ref<Card> skipped(card);
        (void)queue_->removeFirst(card);
        // The model's queue loses the card too, or it would be back when this screen is loaded
        // again.
        if (eng::List* refinery = growth()->getRefineryCardList()) (void)refinery->removeFirst(card);
    }
    if (queue_->empty()) {
        doReset();
        // The slot then holds the add button setupView puts there.
        if (_node != nullptr) _node->removeAll();
    }
    // Runs with an empty queue as well and then takes its branch without a card.
    setupView();
}

void SkillExtracMainLayer::onClickRight()
{
    if (getIsMoving() || chosen_ == nullptr || getCard() == nullptr) return;
    if (MainGameController* main = MainGameController::sharedMainGameController())
        main->showAlertBox(confirmation(getCard(), chosen_.get()).c_str(), 2, this);
}

void SkillExtracMainLayer::onClickAlertOK()
{
    // Checked again because OK arrives in a later call than the one that opened the box.
    Card* card = getCard();
    if (card == nullptr || chosen_ == nullptr) return;
    // The fields are written in the order player id, the card's player card id, opening level. The
    // skill is identified only by the level it opens at.
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeString(body, TextValue::of(card->getPlayerCardId()));
    ParseUtil::writeInt(body, chosen_->getOpenLev());
    SocketClient::shareSocketClient()->sendData(kCmdExtractSkill, body);
    tmpQuestion_ = 1;
}

void SkillExtracMainLayer::doSplitDone(eng::Object* answer)
{
    // Only the first answer to this screen's own request counts.
    if (tmpQuestion_ == 0) return;
    // Cleared before the answer is read, so a refused or broken answer also ends the wait and a
    // new request can be made.
    tmpQuestion_ = 0;
    eng::Ref<eng::Text> body = AnswerBody::copyOf(answer);
    unsigned char first = 0;
    unsigned char second = 0;
    // A missing byte and a 0 byte are treated alike: the card stays and nothing is shown.
    if (body == nullptr || !ParseUtil::readByte(*body, first) || first == 0) return;
    if (!ParseUtil::readByte(*body, second) || second == 0) return;
    int unused = 0;
    // Both numbers are read only to check the length. A short answer is logged, and the extraction
    // still counts because the two bytes before have confirmed it.
    if (!ParseUtil::readInt(*body, unused) || !ParseUtil::readInt(*body, unused))
        eng::log("SkillExtracMainLayer: answer 136 ends before its two numbers");
    Card* card = getCard();
    if (card == nullptr) return;
    // Holds the card while it is taken out of one list after another; without it the pointer could
    // die before the last removal.
    eng::Ref<Card> spent(card);
    // Must be read now, since both doReset and setupView forget the chosen skill and the message
    // at the end still needs the book's name.
    const std::string bookName = bookNameOf(chosen_.get());
    // The books changed: the next screen that needs them asks again.
    if (eng::List* books = growth()->getSkillBookList()) books->clear();
    if (eng::List* cards = growth()->getCardList()) (void)cards->removeFirst(card);
    UpgradeModel::removeFromRole(card);
    (void)queue_->removeFirst(card);
    if (eng::List* refinery = growth()->getRefineryCardList()) (void)refinery->removeFirst(card);
    // The card is already out of the queue here, so setupView picks up the next one.
    if (queue_->empty()) {
        doReset();
    } else {
        setupView();
    }
    if (MainGameController* main = MainGameController::sharedMainGameController())
        main->showAlertBox(eng::text::replaceFirst(text(kTextInfo126), "<book>", bookName).c_str(), nullptr);
}

const char* SkillExtracMainLayer::textLeftMenuItemLabel()
{
    // Kept in a member so that the returned pointer stays valid after the call.
    leftCaption_ = text(kTextInfo232);
    return leftCaption_.c_str();
}

const char* SkillExtracMainLayer::textRightMenuItemLabel()
{
    rightCaption_ = text(kTextInfo127);
    return rightCaption_.c_str();
}
