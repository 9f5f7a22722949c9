#pragma once
#include <string>

#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/ui/TableView.h"

class GuildInfo;

/// The base of the plain guild lists (the search result, the role's
/// applications): one GuildUnitNode row per guild of `guildList()`, the
/// title bar with its title and no buttons, Return to the guild list; a row
/// touched opens the guild's popup. Reference-counted; owned by the main
/// scene while it is the current screen.
class GuildTableLayer : public SlideInLayer,
                        public eng::TableViewDataSource,
                        public eng::TableViewDelegate,
                        public SwordMenuDelegate {
public:
    bool init() { return SlideInLayer::init(); }
    ~GuildTableLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    void onClickRight() override {}
    const char* textRightMenuItemLabel() override { return nullptr; }

    /// The list shown (tag 195); null before the layout has loaded.
    eng::TableView* table() const { return table_; }

protected:
    /// The guilds shown, read when the screen loads and on each reload.
    virtual eng::List* guildList() const = 0;
    /// The title key.
    virtual const char* titleKey() const = 0;
    /// Whether the popup opens in application mode.
    virtual bool popupForApplication() const { return false; }
    /// The row count, taken when the list was last loaded.
    int rows_ = 0;
    eng::TableView* table_ = nullptr;
};
