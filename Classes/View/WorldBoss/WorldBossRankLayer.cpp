/*
 * Shows the model's boss ranking as a table for which this screen is both data source and
 * delegate. The row count is taken once at load, while row contents are read from the live list
 * whenever the table asks for a cell.
 */
#include "View/WorldBoss/WorldBossRankLayer.h"

#include "View/Pk/PkUnitNode.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "engine/core/List.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/TableCell.h"
#include "models/FriendModel.h"
#include "models/Social/Friend.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

WorldBossRankLayer::~WorldBossRankLayer()
{
    ScreenList::release(tableView_.get());
}

void WorldBossRankLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    ScreenTitle::setUp(nullptr, ScreenText::text(kTextInfo131), "WorldBossMainLayer", "worldBossMainLayer.ccbi");
    // Must be set before the table is added, since the table takes its number of rows from it.
    rowCount_ = static_cast<int>(FriendModel::sharedFriendModel()->getBossRankList()->size());
    tableView_ = ScreenList::addTo(this, this, this, 0, -1);
    loadLayerWithAction();
}

int WorldBossRankLayer::numberOfCellsInTableView(eng::TableView*)
{
    return rowCount_;
}

eng::Size WorldBossRankLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* WorldBossRankLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "pkUnitNode.ccbi");
    auto* row = dynamic_cast<PkUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    eng::List* ranks = FriendModel::sharedFriendModel()->getBossRankList();
    // The live list may have become shorter than the saved count, so both bounds are tested; a
    // failing index returns the cell unfilled.
    if (row == nullptr || idx < 0 || idx >= rowCount_ || static_cast<std::size_t>(idx) >= ranks->size()) return cell;
    (void)row->initWithFriendInMysteryShop(ranks->at<Friend>(static_cast<std::size_t>(idx)));
    if (eng::TextLabel* rank = row->getRankLabel()) rank->setPosition(kRankLabelX, kRankLabelY);
    return cell;
}
