#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/Object.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/ui/TableView.h"

namespace eng {
class TextLabel;
}  // namespace eng

#include "models/Musou/DldInfo.h"

/// The DLD monster list ("dLDLayer.ccbi"), a content screen of the main
/// scene that slides in: one DLDUnitNode row per entry of the tower model's
/// list; a row touch asks to fight it (468, battle type 12) or, short of
/// musou points, to buy them; the right title button refreshes the list
/// (free once its refresh time has come or when it is empty, else priced by
/// the started minutes); the left info opens the buy-points dialog.
/// Reference-counted; owned by the main scene while it is the current screen.
class DLDLayer : public SlideInLayer,
                 public eng::MemberAssigner,
                 public eng::TableViewDataSource,
                 public eng::TableViewDelegate,
                 public SwordMenuDelegate,
                 public AlertBoxDelegate {
public:
    /// What the open alert's OK does.
    static constexpr int kAlertNone = 0;
    static constexpr int kAlertFight = 1;
    static constexpr int kAlertBuyPoints = 2;
    static constexpr int kAlertPaidRefresh = 3;
    static constexpr int kAlertRefresh = 4;
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;

    static DLDLayer* create() { return eng::make<DLDLayer>(); }
    bool init() { return SlideInLayer::init(); }
    ~DLDLayer() override;

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// Asks to fight the entry, or to buy the points it lacks. Ignored while
    /// the screen moves.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    /// Refreshes the list: at once when it is empty, else after asking
    /// (with the price while the refresh time is ahead). Ignored while the
    /// screen moves.
    void onClickRight() override;
    /// "menu_34" once the refresh is free or the list is empty, else the
    /// minutes (or, under a minute, the seconds) left; computed when the
    /// title bar is refreshed.
    const char* textRightMenuItemLabel() override;
    /// Opens the buy-points dialog proposing nothing.
    void onClickLeftInfo() override;
    /// "text_info_51" and the player's musou points.
    const char* textLeftInfoLabel() override;
    /// Fights, opens the buy dialog with the missing points, or refreshes,
    /// by the alert that was open.
    void onClickAlertOK() override;

    /// "got54": the new list is shown.
    void doGotDldList(eng::Object* sender);

    /// The list shown (tag 195); null before the layout has loaded.
    eng::TableView* table() const { return table_; }
    int getDldAlertMode() const { return dldAlertMode; }
    DldInfo* getSelectedDld() const { return selectedDld.get(); }

    // Layout member: the empty-list hint, a child of this screen.
    eng::TextLabel* _infoLabel = nullptr;

private:
    /// Seconds until the refresh is free (0 or below: now).
    static long secondsToFreeRefresh();
    void ask(int mode, const std::string& text);
    void refreshTitleBar();

    int dldCount = 0;
    int dldAlertMode = kAlertNone;
    // Retained: a list answer arriving while the question is open replaces
    // the entries, and OK still needs the one asked about.
    eng::Ref<DldInfo> selectedDld;
    eng::TableView* table_ = nullptr;
    std::string rightCaption_;
    std::string leftCaption_;
};

using DLDLayerLoader = eng::LayerLoaderFor<DLDLayer>;
