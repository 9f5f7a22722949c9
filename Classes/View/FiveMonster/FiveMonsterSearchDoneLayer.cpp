/*
 * Shows the teams found by a search as table rows and opens the one touched. Loading takes the row
 * count from the model's search list once, then adds a table with this screen as its data source
 * and delegate. The team behind a row is looked up in the model by index when the row is drawn or
 * touched, so that list has to keep matching the count while the screen is up.
 */
#include "View/FiveMonster/FiveMonsterSearchDoneLayer.h"

#include "View/FiveMonster/FiveMonsterKeyLayer.h"
#include "View/FiveMonster/FiveMonsterTeamUnitNode.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "engine/core/List.h"
#include "engine/ui/TableCell.h"
#include "models/Five/FiveTeam.h"
#include "models/FiveMonsterModel.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

namespace {

constexpr float kRowWidth = 320;
constexpr float kRowHeight = 55;

// A negative index gives null before the cast, since -1 as std::size_t would turn into a huge
// index.
FiveTeam* foundTeam(int idx)
{
    eng::List* found = FiveMonsterModel::sharedFiveMonsterModel()->getTeamSearchList();
    return idx >= 0 ? found->at<FiveTeam>(static_cast<std::size_t>(idx)) : nullptr;
}

}  // namespace

FiveMonsterSearchDoneLayer::~FiveMonsterSearchDoneLayer()
{
    ScreenList::release(table_);
}

void FiveMonsterSearchDoneLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    ScreenTitle::setUp(this, ScreenText::text(kTitleFive8), "FiveMonsterSearchLayer", "fiveMonsterSearchLayer.ccbi");
    // Set before the table is added, because the table gets its number of rows from rows_.
    rows_ = static_cast<int>(FiveMonsterModel::sharedFiveMonsterModel()->getTeamSearchList()->size());
    table_ = ScreenList::addTo(this, this, this);
    SlideInLayer::onNodeLoaded(node, loader);
}

int FiveMonsterSearchDoneLayer::numberOfCellsInTableView(eng::TableView*)
{
    return rows_;
}

eng::Size FiveMonsterSearchDoneLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* FiveMonsterSearchDoneLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "fiveMonsterTeamUnitNode.ccbi");
    auto* row = dynamic_cast<FiveMonsterTeamUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    if (row != nullptr) row->initWithTeam(foundTeam(idx));
    return cell;
}

void FiveMonsterSearchDoneLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    // Touches are dropped while the screen slides, so a row cannot open its team in the middle of
    // a screen change.
    if (getIsMoving() || cell == nullptr) return;
    FiveMonsterKeyLayer::openTeam(foundTeam(cell->index()));
}
