/*
 * Shows the refine menu as a table and turns a tapped row into a refine type and a screen to open.
 * kRows drives both: cells take their texts from it, and a tap writes the row's type to the growth
 * model before changing the layer. RefineFMLayer reads the type back from that model when it
 * loads.
 */
#include "View/Refine/RefineListLayer.h"

#include "View/Refine/RefineTexts.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Stage/StageUnitNode.h"
#include "engine/core/List.h"
#include "engine/ui/TableCell.h"
#include "models/UpgradeModel.h"
#include "util/ScreenText.h"

namespace {

struct Row {
    int refineType;
    const char* name;
    const char* desc;
    const char* screen;
    const char* ccbi;
};

// The first and last rows open the same screen; the stored type, 1 or 3, tells it whether to
// refine or clean.
constexpr Row kRows[RefineListLayer::kRowCount] = {
    {1, RefineTexts::kFmRefineName, RefineTexts::kFmRefineDesc, "RefineFMLayer", "refineFMLayer.ccbi"},
    {2, RefineTexts::kCardRefineName, RefineTexts::kCardRefineDesc, "RefineCardLayer", "refineCardLayer.ccbi"},
    {3, RefineTexts::kFmCleanName, RefineTexts::kFmCleanDesc, "RefineFMLayer", "refineFMLayer.ccbi"},
};

// Indexes 0 to 2 give a row; -1 or 3 gives null, which callers have to check.
const Row* rowAt(int idx)
{
    return idx >= 0 && idx < RefineListLayer::kRowCount ? &kRows[idx] : nullptr;
}

}  // namespace

RefineListLayer::~RefineListLayer()
{
    ScreenList::release(tableView_.get());
}

int RefineListLayer::refineTypeAt(int idx)
{
    const Row* row = rowAt(idx);
    return row != nullptr ? row->refineType : 0;
}

void RefineListLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    // The menu has no title buttons of its own.
    ScreenTitle::setUp(nullptr, ScreenText::text(RefineTexts::kFmRefineName), "HomeLayer", "homeLayer.ccbi");
    tableView_ = ScreenList::addTo(this, this, this, 0, -1);
    loadLayerWithAction();
}

int RefineListLayer::numberOfCellsInTableView(eng::TableView*)
{
    return kRowCount;
}

eng::Size RefineListLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* RefineListLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "stageUnitNode.ccbi");
    auto* shown = dynamic_cast<StageUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    const Row* row = rowAt(idx);
    if (shown != nullptr && row != nullptr)
        shown->initWithNameAndDesc(ScreenText::text(row->name), ScreenText::text(row->desc));
    return cell;
}

void RefineListLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    if (getIsMoving() || cell == nullptr) return;
    const Row* row = rowAt(cell->index());
    if (row == nullptr) return;
    UpgradeModel* growth = UpgradeModel::sharedUpgradeModel();
    // The reset comes first so that it cannot undo the type set next, and all of this precedes the
    // layer change because the new screen reads the model while loading.
    growth->reset();
    growth->setRefineType(row->refineType);
    if (eng::List* rewards = growth->getRefineRewardList()) rewards->clear();
    changeLayerWithAction(row->screen, row->ccbi);
}
