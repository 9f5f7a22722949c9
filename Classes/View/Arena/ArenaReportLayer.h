#pragma once
#include "View/AlertBoxDelegate.h"
#include "View/Arena/ArenaPagedLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/Object.h"
#include "engine/layout/LayerLoaderFor.h"
#include "models/Arena/ArenaReport.h"

/// The arena reports screen (no screen switches to it; a layout may hold
/// it): the arena model's reports as they were when it loaded, 20 to a
/// page. A tap on a row offers the replay of its match ("alert_info_61");
/// the battle kind is set to replay and the campaign's current friend,
/// level and stage are cleared at the tap, and OK asks for the replay
/// (command 406). Reference-counted; owned by the main scene while it is
/// the current screen.
class ArenaReportLayer : public ArenaPagedLayer, public SwordMenuDelegate, public AlertBoxDelegate {
public:
    static ArenaReportLayer* create() { return eng::make<ArenaReportLayer>(); }

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// Reports held only: nothing is asked for.
    void loadNextPage(int /*side*/) override {}
    /// A tap on a row of the current page selects its report and offers the
    /// replay; ignored while the screen slides.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;
    /// Asks for the replay of the selected report.
    void onClickAlertOK() override;

    void onClickRight() override {}
    const char* textRightMenuItemLabel() override { return nullptr; }

    /// The report chosen last, or null.
    ArenaReport* selectedReport() const { return selected_.get(); }

protected:
    const char* rowLayout() const override;
    void fillRow(eng::Node* row, int index) override;

private:
    eng::Ref<ArenaReport> selected_;
};

using ArenaReportLayerLoader = eng::LayerLoaderFor<ArenaReportLayer>;
