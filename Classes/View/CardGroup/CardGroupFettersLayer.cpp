/*
 * Shows the fetters of the current card group as a table popup. onNodeLoaded copies the model's
 * list into fetters_, then builds the table, which calls back into this class for row count, row
 * size and cells. Each cell holds one CardGroupFettersNode, found again by kRowTag and refilled
 * through initData when the table hands the cell back.
 */
#include "View/CardGroup/CardGroupFettersLayer.h"

#include "View/CardGroup/CardGroupFettersNode.h"
#include "engine/draw/NineSlice.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableCell.h"
#include "models/Card/Fetters.h"
#include "models/DeputyModel.h"

namespace {
constexpr eng::Size kListSize{320, 370};
constexpr eng::Point kListPosition{0, 60};
constexpr eng::Size kRowSize{250, 140};
}  // namespace

CardGroupFettersLayer::~CardGroupFettersLayer()
{
    // table_ is still null when the layer goes before onNodeLoaded has run.
    if (table_ != nullptr) table_->setDelegate(nullptr);
}

bool CardGroupFettersLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    return bindSheetMember(this, target, name, node);
}

eng::MenuSelector CardGroupFettersLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name, {{"removeLayer", &CardGroupFettersLayer::removeLayer}});
}

void CardGroupFettersLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    setUpSheet(this, kTouchPriority);
    DeputyModel* deputies = DeputyModel::sharedDeputyModel();
    // The count and the list are set before reload(), because the data source methods below answer
    // from them. The model's list must exist by now; showDeputyLayer asks for the popup only after
    // finding it non-empty.
    rowCount_ = deputies->getCardGroupDeputyCount();
    fetters_ = eng::List::create();
    for (eng::Object* fetter : *deputies->getCardGroupFettersList()) fetters_->push(fetter);
    table_ = eng::TableView::create(this, kListSize);
    table_->setPosition(kListPosition);
    table_->setDelegate(this);
    table_->setFillOrder(eng::FillOrder::TopDown);
    add(table_);
    table_->reload();
    table_->setTouchPriority(kTouchPriority);
}

bool CardGroupFettersLayer::ccTouchBegan(eng::Touch*)
{
    return true;
}

int CardGroupFettersLayer::numberOfCellsInTableView(eng::TableView*)
{
    return rowCount_;
}

eng::Size CardGroupFettersLayer::cellSizeForTable(eng::TableView*)
{
    return kRowSize;
}

eng::TableCell* CardGroupFettersLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = table->reusableCell();
    if (cell == nullptr) {
        cell = eng::TableCell::create();
        if (eng::Node* row = eng::LayoutReader().read("cardGroupFettersNode.ccbi")) {
            row->setPosition(0, 0);
            cell->add(row, 0, kRowTag);
        }
    }
    // New and reused cells meet here. If the row layout could not be read, the lookup gives null
    // and the cell is returned without a row.
    auto* row = dynamic_cast<CardGroupFettersNode*>(cell->childByTag(kRowTag));
    if (row != nullptr) row->initData(fetters_->at<Fetters>(static_cast<std::size_t>(idx)));
    return cell;
}

void CardGroupFettersLayer::tableCellTouched(eng::TableView*, eng::TableCell*) {}

void CardGroupFettersLayer::playAction()
{
    fadeInSheet();
}

void CardGroupFettersLayer::removeLayer(eng::Object*)
{
    detach(true);
}
