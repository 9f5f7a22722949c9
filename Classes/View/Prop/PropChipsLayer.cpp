/*
 * Lists the player's equipment fragments by kind and exchanges enough of one kind for a piece.
 * Loading copies the model's list into `kinds_`, with `total_` as its size, and the paged tables
 * read both through `PropListPages`. A tap on a row's head opens a preview, and one on its bar
 * selects the kind, which enables the right button if there are enough fragments. The button sends
 * the request and remembers the kind in `sent_`; `doGotChange` spends its fragments on success, so
 * the model's list and the copy must be changed together.
 */
#include "View/Prop/PropChipsLayer.h"

#include "View/Prop/PropChipsUnitNode.h"
#include "View/Prop/PropListPages.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Shop/PreviewInfoLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TableCell.h"
#include "models/ConfigDataModel.h"
#include "models/Prop/EquipSplit.h"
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

constexpr float kRowWidth = 320;
constexpr float kRowHeight = 55;

// Gives an empty string while the configuration has no such list, so the title can still be set
// up.
std::string evolveEntry(int index)
{
    eng::List* entries = ConfigDataModel::shareConfigDataModel()->getEvolveList();
    return entries != nullptr ? TextValue::of(entries->at<eng::Text>(static_cast<std::size_t>(index))) : std::string();
}

void alert(const std::string& message)
{
    // No delegate is passed, so closing the alert has no further effect on this screen.
    if (auto* main = MainGameController::sharedMainGameController()) main->showAlertBox(message.c_str(), nullptr);
}

}  // namespace

PropChipsLayer::~PropChipsLayer()
{
    // Observers and timers both call back into this layer. The delayed "no fragments" alert may
    // still be waiting when the screen closes, so the timers go too.
    eng::Notifications::shared().forgetAll(this);
    removeAllTimers();
    PropListPages::release(list_);
}

bool PropChipsLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_noListLabel", _noListLabel);
}

void PropChipsLayer::setRightEnabled(bool enabled)
{
    if (TitleLayer* bar = ScreenTitle::bar()) bar->setSwordEnable(enabled);
}

void PropChipsLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    ScreenTitle::setUp(this, evolveEntry(kTitleEntry), "EvolveListLayer", "evolveListLayer.ccbi");
    // Nothing is selected yet, so there is nothing to exchange.
    setRightEnabled(false);
    PropModel* model = PropModel::sharedPropModel();
    // Runs before the model's list is read, so that the copy below starts from the list it leaves
    // behind.
    model->cleanPropSplit();
    // The copy has its own order and length but shares the `EquipSplit` objects, so a changed
    // count shows in both lists while a removal has to be made in each.
    kinds_ = eng::List::create();
    if (eng::List* held = model->getMyEquipSplitList()) {
        for (std::size_t i = 0; i < held->size(); ++i) kinds_->push(held->at(i));
    }
    total_ = static_cast<int>(kinds_->size());
    list_ = TripleTableView::create();
    list_->setDelegate(this);
    add(list_, 0, kPagedTableTag);
    list_->prepareTableView(total_);
    list_->setTitlePageVisible(false);
    SlideInLayer::onNodeLoaded(node, loader);
    if (total_ == 0) {
        ScreenText::setText(_noListLabel, ConfigDataModel::shareConfigDataModel()->getAlertInfo(kAlertInfo126));
        // The switch that reads this screen takes down the alerts it finds,
        // so the alert comes once the switch is over.
        addOnce(&PropChipsLayer::showNoFragments, 0);
    } else {
        ScreenText::show(_noListLabel, false);
    }
    observeCommand(this, kCmdEquipExchange, &PropChipsLayer::doGotChange);
}

void PropChipsLayer::showNoFragments(float)
{
    alert(ConfigDataModel::shareConfigDataModel()->getAlertInfo(kAlertInfo126));
}

const char* PropChipsLayer::textRightMenuItemLabel()
{
    // Stored in a member so that the returned pointer outlives this call.
    rightCaption_ = ScreenText::text(kTextInfo207);
    return rightCaption_.c_str();
}

void PropChipsLayer::onClickRight()
{
    if (getIsMoving() || selected_ == nullptr) return;
    // Remembered apart from the selection, because the player may tap another row before the
    // answer arrives.
    sent_ = selected_;
    SocketClient::shareSocketClient()->sendData(
        kCmdEquipExchange,
        BodyWriter().raw(RequestBody::withPlayerId()).str(TextValue::of(selected_->getRoleEquipSplitId())));
}

void PropChipsLayer::doGotChange(eng::Object* answer)
{
    auto* body = dynamic_cast<eng::Text*>(answer);
    unsigned char result = 0;
    // Any result other than 0 is a success here; an unreadable answer is handled like a refusal
    // and leaves the counts alone.
    if (body == nullptr || !ParseUtil::readByte(*body, result) || result == 0) return;
    // The kind the request named: the selection may have moved since.
    eng::Ref<EquipSplit> spent = sent_ != nullptr ? sent_ : selected_;
    // Cleared so that a later answer cannot spend this kind a second time. `spent` is a counted
    // reference and keeps the object alive while both lists drop it below.
    sent_ = nullptr;
    if (spent == nullptr) return;
    // With 12 fragments and 10 needed, 2 are left and the row stays. With exactly 10 the
    // comparison fails and the kind is removed, so no row with a count of 0 remains.
    if (spent->getCount() > spent->getNeedCount()) {
        spent->setCount(spent->getCount() - spent->getNeedCount());
    } else {
        if (eng::List* held = PropModel::sharedPropModel()->getMyEquipSplitList()) held->removeFirst(spent.get());
        kinds_->removeFirst(spent.get());
        // `total_` follows the copy's size and the list is told before the redraw below; otherwise
        // the tables would still ask for the removed row.
        total_ = static_cast<int>(kinds_->size());
        if (list_ != nullptr) list_->updateTotalUnitCount(total_);
        // Only a selection of the spent kind is dropped; one made since the request stays as it
        // is.
        if (selected_ == spent) {
            selected_ = nullptr;
            setRightEnabled(false);
        }
    }
    PropListPages::reloadAll(list_);
    alert(ScreenText::text(kTextInfo214));
}

int PropChipsLayer::numberOfCellsInTableView(eng::TableView* table)
{
    return PropListPages::rowsOf(list_, table, total_);
}

eng::Size PropChipsLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

EquipSplit* PropChipsLayer::kindAt(eng::TableView* table, int idx) const
{
    return PropListPages::itemAt<EquipSplit>(list_, table, idx, kinds_.get());
}

eng::TableCell* PropChipsLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, kRowLayout);
    auto* row = dynamic_cast<PropChipsUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    EquipSplit* kind = kindAt(table, idx);
    // A reused cell may still show another kind's mark, so the mark is set on every fill, after
    // the row has been filled.
    if (row != nullptr && kind != nullptr) {
        (void)row->initWithEquipSplit(kind, true);
        ScreenText::show(row->getSelected(), kind == selected_.get());
    }
    return cell;
}

void PropChipsLayer::tableCellTouched(eng::TableView* table, eng::TableCell* cell)
{
    if (getIsMoving() || table == nullptr || cell == nullptr) return;
    if (table->tag() != TripleTableView::kCurTableTag) return;
    auto* row = dynamic_cast<PropChipsUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    EquipSplit* kind = kindAt(table, cell->index());
    if (row == nullptr || kind == nullptr) return;
    // The place where the touch began decides: the head side shows information and leaves the
    // selection alone, the bar selects.
    if (!row->isClickBar(touchStart_)) {
        showKind(kind);
        return;
    }
    select(kind, table, cell);
}

void PropChipsLayer::showKind(EquipSplit* kind)
{
    auto* preview = eng::LayoutReader().readAs<PreviewInfoLayer>("previewInfoLayer.ccbi");
    if (preview == nullptr) {
        eng::log("PropChipsLayer: the fragments' information cannot be shown");
        return;
    }
    // The preview is added to this layer before it is filled; the same constant serves as its
    // depth and its tag.
    add(preview, kPreviewTag, kPreviewTag);
    preview->initWithEquipSplit(kind);
}

void PropChipsLayer::select(EquipSplit* kind, eng::TableView* table, eng::TableCell* cell)
{
    // Marks on the touched page are hidden first, which is all the redrawing needed when the
    // selected kind is tapped again.
    PropListPages::hideMarks<PropChipsUnitNode>(table);
    if (kind == selected_.get()) {
        selected_ = nullptr;
        setRightEnabled(false);
        return;
    }
    selected_ = kind;
    // The earlier choice may be on a neighbouring page, so those are redrawn. The touched page is
    // not reloaded; its one new mark is set by hand below.
    PropListPages::reloadSides(list_);
    if (auto* row = dynamic_cast<PropChipsUnitNode*>(cell->childByTag(ScreenList::kRowTag)))
        ScreenText::show(row->getSelected(), true);
    // A kind with too few fragments can be selected but not exchanged: 9 of 10 leaves the button
    // disabled, 10 of 10 enables it.
    setRightEnabled(kind->getCount() >= kind->getNeedCount());
}

void PropChipsLayer::ccTouchesBegan(const eng::TouchSet& touches)
{
    // Must be stored before the tables get the touch, since `tableCellTouched` uses it to tell
    // head from bar.
    if (!touches.empty()) touchStart_ = touches.front()->location();
    if (list_ != nullptr) list_->ccTouchesBegan(touches);
}

void PropChipsLayer::ccTouchesMoved(const eng::TouchSet& touches)
{
    if (list_ != nullptr) list_->ccTouchesMoved(touches);
}

void PropChipsLayer::ccTouchesEnded(const eng::TouchSet& touches)
{
    // A touch that ends during the slide is not passed on, so it selects nothing and opens no
    // preview.
    if (getIsMoving()) return;
    if (list_ != nullptr) list_->ccTouchesEnded(touches);
}
