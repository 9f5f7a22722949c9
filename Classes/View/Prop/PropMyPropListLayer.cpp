/*
 * Lists the player's equipment and runs one of two modes on the selected piece: raising its star,
 * or selling it and handing it to the card screen. Loading reads mode, filter and selection from
 * the shared equipment model, builds a sorted list of its own and feeds it to the paged tables. A
 * tap changes the selection and the title bar's buttons. Selling and star-up go through a
 * question: the click notes what is pending, the OK sends it, and the answer updates model, list
 * and bar.
 */
#include "View/Prop/PropMyPropListLayer.h"

#include <algorithm>
#include <vector>

#include "View/Prop/PropListPages.h"
#include "View/Prop/PropUnitNode.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Touch.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TableCell.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Prop/Equip.h"
#include "models/Prop/EquipData.h"
#include "models/Prop/EquipSplit.h"
#include "models/Prop/EquipStarData.h"
#include "models/PropModel.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/BodyWriter.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"
#include "util/TripleTableView.h"

namespace {

using ScreenText::text;

constexpr float kRowWidth = 320;
constexpr float kRowHeight = 55;
// The position is the filter number: menuDelegate stores it in the model and takePieces compares
// it with a piece's type, 0 meaning no filter. Reordering the keys changes what each entry
// filters; kFilterCount must match their number.
constexpr const char* kFilterKeys[] = {kTitleMenuAll, kTitleMenuWeapon, kTitleMenuArmor, kTitleMenuTreasure,
                                       kTitleMenuMount};
constexpr int kFilterCount = 5;

PropModel* equipment()
{
    return PropModel::sharedPropModel();
}

// The row for the star after the piece's current one: a piece at star 3 reads row 4. Callers take
// null to mean that there is no further star.
EquipStarData* nextStarRow(const Equip* piece)
{
    return ConfigDataModel::shareConfigDataModel()->getEquipStarData(piece->getStar() + 1);
}

/// The first fragment kind the model holds of `equipId`, or null.
EquipSplit* fragmentsOf(int equipId)
{
    eng::List* kinds = equipment()->getMyEquipSplitList();
    for (std::size_t i = 0; kinds != nullptr && i < kinds->size(); ++i) {
        auto* kind = kinds->at<EquipSplit>(i);
        if (kind != nullptr && kind->getId() == equipId) return kind;
    }
    return nullptr;
}

int ownedFragments(const Equip* piece)
{
    const EquipSplit* kind = fragmentsOf(piece->getEquipId());
    return kind != nullptr ? kind->getCount() : 0;
}

// A piece without config data gets type 0, so it shows up under the unfiltered list alone.
int typeOf(const Equip* piece)
{
    const EquipData* data = piece->getEquipData();
    return data != nullptr ? data->getEquipType() : 0;
}

/// The first piece worn by the player's cards with `piece`'s server id: a
/// worn piece is listed once by its card as well as by the model.
Equip* wornCopyOf(const Equip* piece)
{
    // Compared by server id and not by pointer, since the card's list may hold a separate object
    // for the same piece.
    const std::string id = TextValue::of(piece->getRoleEquipId());
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    eng::List* cards = role != nullptr ? role->getCardList() : nullptr;
    for (std::size_t i = 0; cards != nullptr && i < cards->size(); ++i) {
        auto* card = cards->at<Card>(i);
        eng::List* worn = card != nullptr ? card->getEquipList() : nullptr;
        for (std::size_t k = 0; worn != nullptr && k < worn->size(); ++k) {
            auto* copy = worn->at<Equip>(k);
            if (copy != nullptr && TextValue::of(copy->getRoleEquipId()) == id) return copy;
        }
    }
    return nullptr;
}

// Without a main scene the message is dropped. The questions pass this screen as delegate to
// receive the OK; plain notices pass null.
void alert(const std::string& message, int buttons, AlertBoxDelegate* delegate)
{
    if (auto* main = MainGameController::sharedMainGameController())
        main->showAlertBox(message.c_str(), buttons, delegate);
}

}  // namespace

// Observers and timers refer to this screen, and the tables call back into it, so all three are
// cut loose before the members go.
PropMyPropListLayer::~PropMyPropListLayer()
{
    eng::Notifications::shared().forgetAll(this);
    removeAllTimers();
    PropListPages::release(list_);
}

bool PropMyPropListLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_noListLabel", _noListLabel);
}

void PropMyPropListLayer::setButtons(bool right, bool left)
{
    if (TitleLayer* bar = ScreenTitle::bar()) bar->setSwordEnable(right, left);
}

void PropMyPropListLayer::refreshBar()
{
    if (TitleLayer* bar = ScreenTitle::bar()) bar->updateSwordMenu();
}

void PropMyPropListLayer::setTitle()
{
    eng::List* entries = eng::List::create();
    for (const char* key : kFilterKeys) entries->push(eng::Text::create(text(key)));
    const char* title = type_ == PropModel::kTypeStarUp ? kTitlePropEvolve : kTitlePropMine;
    ScreenTitle::setUp(this, text(title), "EvolveListLayer", "evolveListLayer.ccbi", entries);
    if (TitleLayer* bar = ScreenTitle::bar()) bar->updateMenu(equipment()->getSelectMode());
}

// Rebuilds pieces_ as a separate list, so its order and filter leave the model's list alone; a
// removal has to be made in both.
void PropMyPropListLayer::takePieces()
{
    PropModel* model = equipment();
    const int filter = model->getSelectMode();
    std::vector<eng::Ref<Equip>> shown;
    if (eng::List* owned = model->getMyEquipList()) {
        for (std::size_t i = 0; i < owned->size(); ++i) {
            auto* piece = owned->at<Equip>(i);
            if (piece != nullptr && (filter == 0 || typeOf(piece) == filter)) shown.emplace_back(piece);
        }
    }
    // Highest star first; the stable sort keeps the model's order among equals. Stars 2, 5, 2, 4
    // become 5, 4, 2, 2, and if the last piece is selected it then moves to the front, which puts
    // it on page 1.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const eng::Ref<Equip>& a, const eng::Ref<Equip>& b) { return a->getStar() > b->getStar(); });
    pieces_ = eng::List::create();
    for (const eng::Ref<Equip>& piece : shown) pieces_->push(piece.get());
    if (selected_ != nullptr) {
        const std::size_t at = pieces_->indexOf(selected_.get());
        if (at != eng::List::npos) pieces_->moveToFront(at);
    }
    total_ = static_cast<int>(pieces_->size());
}

void PropMyPropListLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    // The order matters: the title needs the mode, the bar's captions and the sort need the
    // selection, and the paged list needs the total.
    type_ = equipment()->getType();
    setTitle();
    selected_ = equipment()->getCurEquip();
    refreshBar();
    if (selected_ == nullptr) setButtons(false, false);
    takePieces();
    list_ = TripleTableView::create();
    // The delegate is set before the tables are prepared, because row counts and cells come from
    // this screen.
    list_->setDelegate(this);
    add(list_, 0, kPagedTableTag);
    list_->prepareTableView(total_);
    list_->setTitlePageVisible(false);
    SlideInLayer::onNodeLoaded(node, loader);
    if (total_ == 0) {
        // The switch that reads this screen takes down the alerts it finds,
        // so the alert comes once the switch is over.
        addOnce(&PropMyPropListLayer::showNoPieces, 0);
    } else {
        ScreenText::show(_noListLabel, false);
    }
    observeCommand(this, kCmdEquipSell, &PropMyPropListLayer::doSellDone);
    observeCommand(this, kCmdEquipStarUp, &PropMyPropListLayer::doUpgradeDone);
}

void PropMyPropListLayer::showNoPieces(float)
{
    alert(ConfigDataModel::shareConfigDataModel()->getAlertInfo(kAlertInfo98), 1, nullptr);
}

// A new filter does not re-sort in place: the choice goes into the model and the screen is
// replaced by a fresh one, which reads it on loading. Touches on the old list are turned off for
// the slide.
void PropMyPropListLayer::menuDelegate(int index)
{
    if (index < 0 || index >= kFilterCount || getIsMoving()) return;
    equipment()->setSelectMode(index);
    if (list_ != nullptr) list_->setViewTouchEnabled(false);
    changeLayerWithAction("PropMyPropListLayer", "propMyPropListLayer.ccbi");
}

const char* PropMyPropListLayer::textRightMenuItemLabel()
{
    if (type_ == PropModel::kTypeStarUp) {
        // Kept in a member because the method returns a raw pointer into the text; it holds until
        // the next call rewrites the caption. The left caption and the info text work the same
        // way.
        rightCaption_ = text(kTextInfo209);
    } else {
        rightCaption_ = text(selected_ != nullptr && selected_->getIsLock() ? kTextInfo152 : kTextInfo144);
    }
    return rightCaption_.c_str();
}

const char* PropMyPropListLayer::textLeftMenuItemLabel()
{
    // The left slot has two uses: in star-up mode this returns null and textLeftInfoLabel gives
    // the fragment count, otherwise the reverse.
    if (type_ == PropModel::kTypeStarUp) return nullptr;
    leftCaption_ = text(kButtonSell);
    return leftCaption_.c_str();
}

const char* PropMyPropListLayer::textLeftInfoLabel()
{
    if (type_ != PropModel::kTypeStarUp) return nullptr;
    if (selected_ == nullptr) {
        leftInfo_ = text(kTextInfo208) + "0";
        return leftInfo_.c_str();
    }
    const EquipSplit* kind = fragmentsOf(selected_->getEquipId());
    const EquipStarData* next = nextStarRow(selected_.get());
    // With 12 fragments held and 30 needed the text ends in "12/30". No fragment kind, no next
    // star or a need of 0 gives the other text instead.
    if (kind != nullptr && next != nullptr && next->getNeedCnt() != 0) {
        leftInfo_ = text(kTextInfo208) + std::to_string(kind->getCount()) + "/" + std::to_string(next->getNeedCnt());
    } else {
        leftInfo_ = text(kTextInfo218);
    }
    return leftInfo_.c_str();
}

bool PropMyPropListLayer::canStarUp(const Equip* piece)
{
    const EquipStarData* next = nextStarRow(piece);
    // Holding exactly the needed count is enough, and a need of 0 passes without any fragments.
    return next != nullptr && next->getNeedCnt() <= ownedFragments(piece);
}

void PropMyPropListLayer::onClickLeft()
{
    if (getIsMoving() || selected_ == nullptr || type_ == PropModel::kTypeStarUp) return;
    // Nothing is sent yet: the mark tells onClickAlertOK which question the OK belongs to.
    pending_ = Pending::kSell;
    const EquipData* data = selected_->getEquipData();
    std::string question = text(kTextInfo149);
    question = eng::text::replaceFirst(question, "<name>", data != nullptr ? TextValue::of(data->getEquipName()) : "");
    question = eng::text::replaceFirst(question, "<coin>", std::to_string(data != nullptr ? data->getPrice() : 0));
    alert(question, 2, this);
}

void PropMyPropListLayer::onClickRight()
{
    if (getIsMoving() || selected_ == nullptr) return;
    if (type_ == PropModel::kTypeStarUp) {
        const EquipStarData* next = nextStarRow(selected_.get());
        // At the last star there is no row to price the step, so no question is asked.
        if (next == nullptr) return;
        pending_ = Pending::kStarUp;
        alert(eng::text::replaceFirst(text(kTextInfo210), "<cnt>", std::to_string(next->getNeedCnt())), 2, this);
        return;
    }
    if (list_ != nullptr) list_->setViewTouchEnabled(false);
    // The model carries the piece and its lock state across the switch, so both are set before the
    // change of screen starts.
    equipment()->setCurEquip(selected_.get());
    equipment()->setIsForOff(selected_->getIsLock());
    changeLayerWithAction("PropCardListLayer", "propCardListLayer.ccbi");
}

void PropMyPropListLayer::onClickAlertOK()
{
    const Pending pending = pending_;
    // Cleared before the checks, so one question leads to one request at most, even if OK arrives
    // again.
    pending_ = Pending::kNone;
    if (getIsMoving() || selected_ == nullptr || pending == Pending::kNone) return;
    // Remembers the piece the request names, as the selection can change before the answer comes.
    sent_ = selected_;
    BodyWriter body;
    body.raw(RequestBody::withPlayerId());
    // The order of writes is the request's layout: a sale has a 16-bit 1 ahead of the piece's id,
    // a star-up goes straight to the id.
    if (pending == Pending::kSell) body.i16(1);
    body.str(TextValue::of(selected_->getRoleEquipId()));
    SocketClient::shareSocketClient()->sendData(pending == Pending::kSell ? kCmdEquipSell : kCmdEquipStarUp, body);
}

void PropMyPropListLayer::doSellDone(eng::Object* answer)
{
    auto* body = dynamic_cast<eng::Text*>(answer);
    unsigned char result = 0;
    int received = 0;
    // The result byte is read first and the amount after it. Any result but 1 ends here with the
    // lists and selection unchanged.
    if (body == nullptr || !ParseUtil::readByte(*body, result) || result != 1) return;
    if (!ParseUtil::readInt(*body, received)) {
        eng::log("PropMyPropListLayer: the sale answer is cut; nothing changed");
        return;
    }
    // The piece the request named: the selection may have moved since.
    eng::Ref<Equip> sold = sent_ != nullptr ? sent_ : selected_;
    sent_ = nullptr;
    if (sold == nullptr) return;
    alert(text(kTextInfo150) + std::to_string(received), 1, nullptr);
    equipment()->setCurEquip(nullptr);
    // The local reference keeps the piece alive while both lists let go of it.
    if (eng::List* owned = equipment()->getMyEquipList()) owned->removeFirst(sold.get());
    pieces_->removeFirst(sold.get());
    total_ = static_cast<int>(pieces_->size());
    selected_ = nullptr;
    setButtons(false, false);
    // The list learns the new total before the reload, so its paging and the row counts rest on
    // the same number.
    if (list_ != nullptr) list_->updateTotalUnitCount(total_);
    PropListPages::reloadAll(list_);
}

void PropMyPropListLayer::doUpgradeDone(eng::Object* answer)
{
    auto* body = dynamic_cast<eng::Text*>(answer);
    unsigned char result = 0;
    if (body == nullptr || !ParseUtil::readByte(*body, result) || result != 1) return;
    eng::Ref<Equip> raised = sent_ != nullptr ? sent_ : selected_;
    sent_ = nullptr;
    if (raised == nullptr) return;
    // Looked up before the star goes up, because the cost belongs to the step just made. From star
    // 2 with 25 fragments and a row 3 cost of 10, 15 remain; if row 4 needs 20, canStarUp then
    // turns both buttons off.
    const EquipStarData* next = nextStarRow(raised.get());
    if (EquipSplit* kind = fragmentsOf(raised->getEquipId()); kind != nullptr && next != nullptr)
        kind->setCount(kind->getCount() - next->getNeedCnt());
    raised->setStar(raised->getStar() + 1);
    // Assigns the new star instead of adding one, so the result is right even if the copy is the
    // same object.
    if (Equip* copy = wornCopyOf(raised.get())) copy->setStar(raised->getStar());
    refreshBar();
    // The rows are redrawn in their old order; sorting by the new star waits until takePieces runs
    // again.
    PropListPages::reloadAll(list_);
    const bool again = canStarUp(raised.get());
    setButtons(again, again);
    alert(text(kTextInfo211), 1, nullptr);
}

int PropMyPropListLayer::numberOfCellsInTableView(eng::TableView* table)
{
    return PropListPages::rowsOf(list_, table, total_);
}

eng::Size PropMyPropListLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

Equip* PropMyPropListLayer::pieceAt(eng::TableView* table, int idx) const
{
    return PropListPages::itemAt<Equip>(list_, table, idx, pieces_.get());
}

eng::TableCell* PropMyPropListLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, kRowLayout);
    auto* row = dynamic_cast<PropUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    Equip* piece = pieceAt(table, idx);
    if (row != nullptr && piece != nullptr) {
        (void)row->initWithProp(piece);
        // Set both ways on each call, so a cell that showed another piece does not keep its mark.
        ScreenText::show(row->getSelected(), piece == selected_.get());
    }
    return cell;
}

void PropMyPropListLayer::tableCellTouched(eng::TableView* table, eng::TableCell* cell)
{
    if (getIsMoving() || table == nullptr || cell == nullptr) return;
    // Taps count on the middle table alone; the previous and next tables are there for paging.
    if (table->tag() != TripleTableView::kCurTableTag) return;
    auto* row = dynamic_cast<PropUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    Equip* piece = pieceAt(table, cell->index());
    // Judged by where the touch began, so a touch that starts on the icon does not change the
    // selection.
    if (row == nullptr || piece == nullptr || !row->isClickBar(touchStart_)) return;
    select(piece, table, cell);
}

// A tap on the selected piece clears the selection, another tap moves it. Marks on the current
// table are switched by hand, which spares it a reload.
void PropMyPropListLayer::select(Equip* piece, eng::TableView* table, eng::TableCell* cell)
{
    PropListPages::hideMarks<PropUnitNode>(table);
    if (piece == selected_.get()) {
        selected_ = nullptr;
        if (type_ == PropModel::kTypeStarUp) refreshBar();
        setButtons(false, false);
        return;
    }
    selected_ = piece;
    // Must follow the change of selected_: the side tables compare their pieces with it when they
    // rebuild their cells.
    PropListPages::reloadSides(list_);
    if (auto* row = dynamic_cast<PropUnitNode*>(cell->childByTag(ScreenList::kRowTag)))
        ScreenText::show(row->getSelected(), true);
    setButtons(true, true);
    refreshBar();
    // The final button state comes after the bar refresh: star-up needs enough fragments, while in
    // the other mode a locked piece keeps the right button and loses the sale.
    if (type_ == PropModel::kTypeStarUp) {
        const bool allowed = canStarUp(piece);
        setButtons(allowed, allowed);
    } else {
        setButtons(true, !piece->getIsLock());
    }
}

void PropMyPropListLayer::ccTouchesBegan(const eng::TouchSet& touches)
{
    // Recorded before the list sees the touch, since tableCellTouched relies on it.
    if (!touches.empty()) touchStart_ = touches.front()->location();
    if (list_ != nullptr) list_->ccTouchesBegan(touches);
}

void PropMyPropListLayer::ccTouchesMoved(const eng::TouchSet& touches)
{
    if (list_ != nullptr) list_->ccTouchesMoved(touches);
}

void PropMyPropListLayer::ccTouchesEnded(const eng::TouchSet& touches)
{
    // A touch that ends while the screen slides is not passed on, so it cannot finish a gesture in
    // the list.
    if (getIsMoving()) return;
    if (list_ != nullptr) list_->ccTouchesEnded(touches);
}
