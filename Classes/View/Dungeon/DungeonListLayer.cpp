/*
 * Builds a scrolling list of dungeons from a subclass's source list. Loading sets the title and
 * stage type, collects the listed dungeons in rows_ and only then adds the table, which asks this
 * object for its row count, sizes and cells. A touch passes the row index to chooseRow unless the
 * screen is moving.
 */
#include "View/Dungeon/DungeonListLayer.h"

#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Stage/StageUnitNode.h"
#include "View/TitleLayer.h"
#include "engine/ui/TableCell.h"
#include "models/Dungeon/NightmareStage.h"
#include "models/StageModel.h"

DungeonListLayer::~DungeonListLayer()
{
    ScreenList::release(tableView_.get());
}

void DungeonListLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    setUpTitle();
    if (TitleLayer* bar = ScreenTitle::bar()) {
        bar->setSwordMenuDelegate(this);
        bar->updateSwordMenu();
    }
    StageModel::sharedStageModel()->setStageType(stageType());
    rows_ = eng::List::create();
    for (eng::Object* object : *sourceList()) {
        auto* dungeon = static_cast<NightmareStage*>(object);
        if (dungeon->getStageFbType() == kListedType) rows_->push(dungeon);
    }
    rowCount_ = static_cast<int>(rows_->size());
    tableView_ = ScreenList::addTo(this, this, this);
    SlideInLayer::onNodeLoaded(node, loader);
}

NightmareStage* DungeonListLayer::rowAt(int idx) const
{
    return idx >= 0 && rows_ != nullptr ? rows_->at<NightmareStage>(static_cast<std::size_t>(idx)) : nullptr;
}

int DungeonListLayer::numberOfCellsInTableView(eng::TableView*)
{
    return rowCount_;
}

eng::Size DungeonListLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* DungeonListLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "stageUnitNode.ccbi");
    NightmareStage* dungeon = rowAt(idx);
    auto* row = dynamic_cast<StageUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    // A cell without a dungeon or a row node is returned unfilled.
    if (dungeon == nullptr || row == nullptr) return cell;
    // The row shows the floor reached, which is the saved state's.
    StageModel::sharedStageModel()->openFb(dungeon);
    row->initWithNightmareStage(dungeon);
    styleRow(*row, *dungeon);
    return cell;
}

void DungeonListLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    if (getIsMoving() || cell == nullptr) return;
    // Building cells moves the current dungeon, so after scrolling it need not be the touched one;
    // chooseRow has to set it from the index.
    chooseRow(cell->index());
}
