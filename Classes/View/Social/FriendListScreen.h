#pragma once
#include "View/BaseLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/ui/TableView.h"

/// What the friend search and the friend list share: a shown copy of one of
/// the friend model's player lists in the screen's table (rows of
/// "socialFriendUnitNode.ccbi", 320 x 55), a touched row opening the action
/// popup, and the redraw that keeps the scroll position of a long list. The
/// title bar has no right button. Reference-counted; owned by the main
/// scene while it is the current screen.
class FriendListScreen : public BaseLayer,
                         public eng::TableViewDataSource,
                         public eng::TableViewDelegate,
                         public SwordMenuDelegate {
public:
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;
    /// A redraw of more rows than these keeps the scroll offset.
    static constexpr int kRowsShownAtOnce = 6;

    bool init();
    ~FriendListScreen() override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// Opens the action popup of the row's player (ignored while sliding).
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    const char* textRightMenuItemLabel() override { return nullptr; }
    void onClickRight() override {}

    /// The players shown (a copy of the model's list).
    virtual eng::List* getTempFriendList() const { return tempFriendList_.get(); }
    virtual void setTempFriendList(eng::List* value) { tempFriendList_ = value; }
    int getRowCount() const { return rowCount_; }
    /// The table; null before the layout has loaded or once it is gone.
    eng::TableView* getTableView() const { return tableView_.get(); }

protected:
    /// The popup kind a touched row opens.
    virtual int popupKind() const = 0;
    /// True when the rows show the players' search ids.
    virtual bool showsSearchId() const = 0;
    /// Copies `source` into the shown list and takes its count.
    void copyRows(eng::List* source);
    /// Builds the table `heightLess` lower than the usual list, at `z`.
    void buildTable(float heightLess, int z);
    /// Copies `source` and reloads; more than kRowsShownAtOnce rows keep
    /// the scroll offset, fewer start at the top.
    void redraw(eng::List* source);

private:
    eng::Ref<eng::List> tempFriendList_;
    int rowCount_ = 0;
    eng::WeakRef<eng::TableView> tableView_;
};
