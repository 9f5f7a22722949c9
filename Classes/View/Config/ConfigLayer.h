#pragma once
#include "View/AlertBoxDelegate.h"
#include "View/BaseLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableView.h"

/// The settings list of the main scene ("configLayer.ccbi"): one row per
/// settings entry of the text tables (sound, card catalogue, web page,
/// logout); a row leads to its entry and the logout row asks first. The
/// catalogue opens on answer 108. It slides in. Reference-counted; owned by the main scene while it is the
/// current screen.
class ConfigLayer : public BaseLayer,
                    public AlertBoxDelegate,
                    public SwordMenuDelegate,
                    public eng::TableViewDataSource,
                    public eng::TableViewDelegate,
                    public eng::NodeLoadedListener {
public:
    static ConfigLayer* create() { return eng::make<ConfigLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~ConfigLayer() override;

    /// Runs the action of a row's key ("config_0" sound, "config_1" asks for
    /// the card catalogue (108), "config_2" account binding, "config_3"
    /// logout, "config_4" and "config_6" web pages, "config_5" nothing,
    /// "config_7" the teaching battles).
    void touchRow(const std::string& key);
    /// Answer 108: the collected cards replace the session's lit cards (a
    /// cut list keeps the ids before the cut), then the catalogue opens.
    void doCardBookList(eng::Object* answer);
    /// Logout confirmed: the channel listener neither logs in again nor
    /// returns to the title by itself, the channel SDK logs out and the
    /// session ends.
    void onClickAlertOK() override;

    /// The title bar has no right button here.
    void onClickRight() override {}
    const char* textRightMenuItemLabel() override { return nullptr; }

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    eng::TableView* tableView() const { return table_; }

private:
    eng::Ref<eng::List> rows_;
    eng::TableView* table_ = nullptr;
};

using ConfigLayerLoader = eng::LayerLoaderFor<ConfigLayer>;
