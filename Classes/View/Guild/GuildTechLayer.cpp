/*
 * Lists the guild's technologies and opens the upgrade screen for the one touched. Rows and
 * touches both go through techAt(), which reads the model's list at each call, while the row count
 * is fixed when the layout loads. The chosen technology is handed to the next screen through the
 * guild model.
 */
#include "View/Guild/GuildTechLayer.h"

#include "View/Guild/GuildTechUnitNode.h"
#include "View/ScreenList.h"
#include "engine/ui/TableCell.h"
#include "models/Guild/GuildTech.h"
#include "models/GuildModel.h"
#include "util/GameConstants.h"

namespace {
constexpr float kRowWidth = 320;
constexpr float kRowHeight = 55;

GuildTech* techAt(int index)
{
    eng::List* techs = GuildModel::sharedGuildModel()->getGuildTechList();
    // Null for an index outside the list, which also covers a list that has become shorter than
    // rows_.
    return index >= 0 && static_cast<std::size_t>(index) < techs->size()
               ? techs->at<GuildTech>(static_cast<std::size_t>(index))
               : nullptr;
}
}  // namespace

GuildTechLayer::~GuildTechLayer()
{
    ScreenList::release(table_);
}

void GuildTechLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    setUpGuildTitle(kTitleGuildTech, "GuildInfoLayer", "guildInfoLayer.ccbi");
    // Counted before the table is added, as the table takes its number of rows from here.
    rows_ = static_cast<int>(GuildModel::sharedGuildModel()->getGuildTechList()->size());
    table_ = ScreenList::addTo(this, this, this);
    GuildGrowthScreen::onNodeLoaded(node, loader);
}

int GuildTechLayer::numberOfCellsInTableView(eng::TableView*)
{
    return rows_;
}

eng::Size GuildTechLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* GuildTechLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "guildTechUnitNode.ccbi");
    if (auto* row = dynamic_cast<GuildTechUnitNode*>(cell->childByTag(ScreenList::kRowTag)))
        row->initWithTech(techAt(idx));
    return cell;
}

void GuildTechLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    if (getIsMoving() || cell == nullptr) return;
    GuildTech* tech = techAt(cell->index());
    if (tech == nullptr) return;
    // Has to precede the switch: changeLayerWithAction() passes only names, so the model carries
    // the choice.
    GuildModel::sharedGuildModel()->setCurGuildTech(tech);
    changeLayerWithAction("GuildTechUpgradeLayer", "guildTechUpgradeLayer.ccbi");
}
