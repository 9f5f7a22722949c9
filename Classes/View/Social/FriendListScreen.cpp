/*
 * Keeps its own copy of a player list and feeds a table from it. copyRows fills the copy and its
 * count, and the table callbacks take their rows from these, so a change in the source list shows
 * after the next redraw. Subclasses call copyRows before buildTable and supply the popup kind.
 */
#include "View/Social/FriendListScreen.h"

#include "View/FriendApplyLayer.h"
#include "View/ScreenList.h"
#include "View/Social/SocialFriendUnitNode.h"
#include "engine/ui/TableCell.h"
#include "models/Social/Friend.h"

bool FriendListScreen::init()
{
    // copyRows and the table callbacks use the list unchecked, so it must exist before the layout
    // loads.
    tempFriendList_ = eng::List::create();
    return BaseLayer::init();
}

FriendListScreen::~FriendListScreen()
{
    ScreenList::release(tableView_.get());
}

int FriendListScreen::numberOfCellsInTableView(eng::TableView*)
{
    return rowCount_;
}

eng::Size FriendListScreen::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* FriendListScreen::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "socialFriendUnitNode.ccbi");
    if (auto* row = dynamic_cast<SocialFriendUnitNode*>(cell->childByTag(ScreenList::kRowTag))) {
        row->showFriend(tempFriendList_->at<Friend>(static_cast<std::size_t>(idx)), showsSearchId());
    }
    return cell;
}

void FriendListScreen::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    if (getIsMoving() || cell == nullptr || cell->index() < 0) return;
    Friend* player = tempFriendList_->at<Friend>(static_cast<std::size_t>(cell->index()));
    if (player != nullptr) (void)FriendApplyLayer::openFor(player, popupKind());
}

void FriendListScreen::copyRows(eng::List* source)
{
    // The copy is emptied first, so passing the shown list itself as the source would lose its
    // rows.
    tempFriendList_->clear();
    if (source != nullptr) {
        for (eng::Object* o : *source) tempFriendList_->push(o);
    }
    rowCount_ = static_cast<int>(tempFriendList_->size());
}

void FriendListScreen::buildTable(float heightLess, int z)
{
    tableView_ = ScreenList::addTo(this, this, this, heightLess, z);
}

void FriendListScreen::redraw(eng::List* source)
{
    copyRows(source);
    eng::TableView* table = tableView_.get();
    if (table == nullptr) return;
    // Read before reload() so that the position can be put back: 7 rows keep it, 6 do not.
    const eng::Point offset = table->offset();
    table->reload();
    if (rowCount_ > kRowsShownAtOnce) table->setOffset(offset);
}
