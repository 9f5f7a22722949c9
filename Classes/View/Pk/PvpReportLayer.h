#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/BaseLayer.h"
#include "View/SwordMenuDelegate.h"
#include "View/TitleMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableView.h"

namespace eng {
class TextLabel;
}

class PvpReport;

/// The PvP battle reports ("pvpReportLayer.ccbi") of the PK model's
/// reportType: a copy of that kind's list taken at load, one
/// `PkReportUnitNode` row each. Solo PK, robbing, the tower and the
/// tournament share a title drop-down whose choice asks for its list and
/// reloads the screen on it; the arena's list has no drop-down and Return
/// leads back to the arena sign-up. Touching a report (not an arena stage
/// banner) chooses it for replay and asks to confirm; OK asks the server
/// for the replay (command 406), which plays as a battle of kind 9.
/// Reference-counted; owned by the main scene while it is the current
/// screen.
class PvpReportLayer : public BaseLayer,
                       public eng::NodeLoadedListener,
                       public eng::MemberAssigner,
                       public eng::TableViewDataSource,
                       public eng::TableViewDelegate,
                       public SwordMenuDelegate,
                       public TitleMenuDelegate,
                       public AlertBoxDelegate {
public:
    static constexpr int kHelpType = 18;
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;
    /// The drop-down entry of the tournament; the others are type - 2.
    static constexpr int kFiveTab = 3;

    static PvpReportLayer* create() { return eng::make<PvpReportLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~PvpReportLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// A drop-down entry (0 to 3): asks for that kind's list unless it is
    /// the one shown.
    void menuDelegate(int tag) override;
    /// "got31", "got32", "got33", "got80": that kind's list arrived; the
    /// screen reloads on it.
    void gotList1(eng::Object* object);
    void gotList2(eng::Object* object);
    void gotList3(eng::Object* object);
    void gotList4(eng::Object* object);

    void onClickRight() override {}
    const char* textRightMenuItemLabel() override { return nullptr; }
    int onClickHelp() override { return kHelpType; }
    /// The replay is confirmed: asks for it.
    void onClickAlertOK() override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    /// The reports shown (PvpReport), copied at load.
    eng::List* tempList() const { return tempList_.get(); }
    /// The list (tag 195); null before the layout has loaded.
    eng::TableView* table() const { return table_; }
    /// The report touched last; null before any.
    PvpReport* selected() const { return selected_.get(); }

    // Layout member: a child of this screen, owned by it.
    eng::TextLabel* _noListLabel = nullptr;

private:
    void setUpTitle(int type);
    void reloadOn(int type);

    eng::Ref<eng::List> tempList_;
    eng::Ref<PvpReport> selected_;
    eng::TableView* table_ = nullptr;
    int rows_ = 0;
};

using PvpReportLayerLoader = eng::LayerLoaderFor<PvpReportLayer>;
