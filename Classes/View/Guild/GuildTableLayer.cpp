/*
 * Shows guilds that a subclass supplies through guildList(), with its title key and popup mode.
 * Loading the layout sets the title, counts the rows and adds the table, which then asks this
 * class for counts, sizes and cells. The count is kept in rows_ while cells and touches read
 * guildList() anew, so a subclass that swaps its list must update rows_ and reload the table.
 */
#include "View/Guild/GuildTableLayer.h"

#include "View/Guild/GuildInfoLayer.h"
#include "View/Guild/GuildUnitNode.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "engine/core/Notifications.h"
#include "engine/ui/TableCell.h"
#include "models/ConfigDataModel.h"
#include "models/Guild/GuildInfo.h"

namespace {
constexpr float kRowWidth = 320;
constexpr float kRowHeight = 55;
}  // namespace

GuildTableLayer::~GuildTableLayer()
{
    eng::Notifications::shared().forgetAll(this);
    ScreenList::release(table_);
}

void GuildTableLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    ScreenTitle::setUp(this, ConfigDataModel::shareConfigDataModel()->getText(titleKey()), "GuildListLayer",
                       "guildListLayer.ccbi");
    eng::List* guilds = guildList();
    // The subclass needs its list ready by now; a null list shows no rows. The count is taken
    // before the table that uses it is added.
    rows_ = guilds != nullptr ? static_cast<int>(guilds->size()) : 0;
    table_ = ScreenList::addTo(this, this, this);
    SlideInLayer::onNodeLoaded(node, loader);
}

int GuildTableLayer::numberOfCellsInTableView(eng::TableView*)
{
    return rows_;
}

eng::Size GuildTableLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* GuildTableLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "guildUnitNode.ccbi");
    eng::List* guilds = guildList();
    auto* row = dynamic_cast<GuildUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    if (row != nullptr && guilds != nullptr)
        row->initWithGuildInfo(guilds->at<GuildInfo>(static_cast<std::size_t>(idx)));
    return cell;
}

void GuildTableLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    if (getIsMoving() || cell == nullptr) return;
    eng::List* guilds = guildList();
    // The guild is found by the cell's index in the current list, not stored in the cell.
    GuildInfo* guild = guilds != nullptr ? guilds->at<GuildInfo>(static_cast<std::size_t>(cell->index())) : nullptr;
    if (guild != nullptr) (void)GuildInfoLayer::openPopup(guild, popupForApplication());
}
