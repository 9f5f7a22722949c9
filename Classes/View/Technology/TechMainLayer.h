#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/BaseLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableView.h"

/// The technology list of the main scene ("techMainLayer.ccbi"): one row
/// per technology the player owns, the technology points as the title
/// bar's left information (its press explains them), reloaded when the
/// technology list arrives ("got5"). It slides in. A row's picture opens
/// the information popup, the rest of the row the level-up screen. The tutorial presses
/// its first row ("guide18") and its left information ("guide40") while it
/// is the current screen. Reference-counted; owned by the main scene while
/// it is the current screen.
class TechMainLayer : public BaseLayer,
                      public eng::NodeLoadedListener,
                      public eng::TableViewDataSource,
                      public eng::TableViewDelegate,
                      public SwordMenuDelegate,
                      public AlertBoxDelegate {
public:
    static constexpr int kHelpType = 22;
    /// The tutorial step at which the explanation's OK hands on, and the next.
    static constexpr int kExplainGuideTag = 87;
    static constexpr int kAfterExplainGuideTag = 88;

    static TechMainLayer* create() { return eng::make<TechMainLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~TechMainLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    /// "got5": the rows again from the model's list.
    void reloadView(eng::Object* object);
    /// "guide18": the first technology becomes current (index 1) and its
    /// level-up screen opens; nothing while the list is empty.
    void guideSelectTech(eng::Object* object);

    // Title bar: no buttons; the left information shows the points.
    void onClickRight() override {}
    const char* textRightMenuItemLabel() override { return nullptr; }
    const char* textLeftInfoLabel() override;
    /// The explanation of the technology points, with this screen's OK.
    void onClickLeftInfo() override;
    int onClickHelp() override { return kHelpType; }
    /// The explanation's OK: at the tutorial's explanation step (first
    /// tutorial) the tutorial goes on to its next step.
    void onClickAlertOK() override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// A row touch (not while the screen slides) makes the row's technology
    /// current with picture index row + 1; begun on the row's picture it
    /// opens the information popup, elsewhere the level-up screen.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;
    /// Records where the touch began (the row touch reads it).
    void ccTouchesBegan(const eng::TouchSet& touches) override;

    eng::TableView* tableView() const { return table_; }

private:
    /// "guide40" is also the level list's press: only the screen that is
    /// up answers it.
    void guideLeftInfo(eng::Object* object);
    bool isCurrentScreen() const;

    eng::TableView* table_ = nullptr;
    eng::Point touchStart_;
    std::string leftInfo_;
};

using TechMainLayerLoader = eng::LayerLoaderFor<TechMainLayer>;
