#pragma once
#include "View/BaseLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableView.h"

/// The event list ("eventLayer.ccbi"), a content screen of the main scene
/// that slides in: one banner row (EventNode) per event of the friend
/// model; a tap opens the event's page on the platform side. Title bar:
/// Return to the hub; the right button asks for the event rewards (316) and
/// their arrival ("got42") switches to them. Reference-counted; owned by the
/// main scene while it is the current screen.
class EventLayer : public BaseLayer,
                   public eng::NodeLoadedListener,
                   public eng::TableViewDataSource,
                   public eng::TableViewDelegate,
                   public SwordMenuDelegate {
public:
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 85;

    static EventLayer* create() { return eng::make<EventLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~EventLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// The event's web box, unless the screen is moving.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;
    /// "got42": the rewards arrived; switches to them.
    void doGetList(eng::Object* posted);

    const char* textRightMenuItemLabel() override;
    /// Asks for the event rewards.
    void onClickRight() override;

    int getRowCount() const { return rowCount_; }
    eng::TableView* getTableView() const { return tableView_.get(); }

private:
    int rowCount_ = 0;
    eng::WeakRef<eng::TableView> tableView_;
    std::string rightCaption_;
};

using EventLayerLoader = eng::LayerLoaderFor<EventLayer>;
