#pragma once
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/ui/TableView.h"

class NightmareStage;
class StageUnitNode;

/// The base of the two dungeon lists of the main scene: once the layout
/// has loaded, the title bar (the subclass's) with this screen as its
/// delegate, the stage model's stageType, one row per type-2 dungeon of the
/// subclass's list in list order, and the slide in. Building a row makes
/// its dungeon current and loads its saved state. Touches on rows are
/// ignored while the screen moves. Reference-counted; owned by the main
/// scene while it is the current screen.
class DungeonListLayer : public SlideInLayer,
                         public eng::TableViewDataSource,
                         public eng::TableViewDelegate,
                         public SwordMenuDelegate {
public:
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;
    /// The only dungeon type listed; a group's other difficulties are
    /// reached through the detail screen's tabs.
    static constexpr int kListedType = 2;

    ~DungeonListLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    /// Opens row `idx` as a touch would (the subclass's rule).
    virtual void chooseRow(int idx) = 0;

    /// No left or right button, no left info.
    void onClickRight() override {}
    const char* textRightMenuItemLabel() override { return nullptr; }

    /// NightmareStage records: the rows, in list order.
    eng::List* getRows() const { return rows_.get(); }
    eng::TableView* getTableView() const { return tableView_.get(); }

protected:
    /// The stage model's list the rows come from.
    virtual eng::List* sourceList() const = 0;
    /// The stage model's stageType while this list is shown.
    virtual int stageType() const = 0;
    /// Title, top button and Return of the title bar (this screen becomes
    /// its delegate afterwards).
    virtual void setUpTitle() = 0;
    /// After the row filler: the subclass's own styling of a row.
    virtual void styleRow(StageUnitNode&, NightmareStage&) {}
    /// The dungeon of row `idx`, or null.
    NightmareStage* rowAt(int idx) const;

private:
    eng::Ref<eng::List> rows_;
    int rowCount_ = 0;
    // A child; read through a weak link in case it went first.
    eng::WeakRef<eng::TableView> tableView_;
};
