#pragma once
#include <string>

#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/ui/TableView.h"

class Stage;

/// The campaign's chapter list of the main scene ("stageLayer.ccbi"), a
/// content screen of the main scene that slides in: a fast-start row, then
/// one row per chapter. A chapter opens when the stars won in all chapters
/// reach what it requires; the fast start plays the newest level. The title
/// bar leads to the nightmare dungeons and shows the star total. The
/// tutorial's presses open its first chapter ("guide2") and the nightmare
/// dungeons ("guide45"). Reference-counted; owned by the main scene while
/// it is the current screen.
class StageLayer : public SlideInLayer,
                   public eng::TableViewDataSource,
                   public eng::TableViewDelegate,
                   public SwordMenuDelegate {
public:
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;
    /// The title bar's help topic of this screen.
    static constexpr int kHelpTopic = 3;

    static StageLayer* create() { return eng::make<StageLayer>(); }
    ~StageLayer() override;

    /// Counts the stars and rows, builds the list, sets up the title bar
    /// (blinking when a nightmare dungeon is new), slides in and observes
    /// the tutorial's presses.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// The first chapter becomes current; its levels open at once when they
    /// are held, else they are asked for (the stage model opens the level
    /// list when they arrive).
    void guideToLevel(eng::Object* sender);
    /// The nightmare dungeons' screen.
    void guideToFb(eng::Object* sender);

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// Opens the row's chapter, or starts the fast battle (row 0), unless
    /// the chapter is the last one or still locked (an alert says so).
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    /// No right button.
    void onClickRight() override {}
    const char* textRightMenuItemLabel() override { return nullptr; }
    int onClickHelp() override { return kHelpTopic; }
    /// The star total.
    const char* textLeftInfoLabel() override;

    /// Stars won in all chapters, counted when the screen loaded.
    int getStarTotal() const { return starTotal_; }
    eng::TableView* getTableView() const { return tableView_.get(); }
    /// Opens the chapter of row `idx` (0: the fast start) as a touch would.
    void chooseRow(int idx);

private:
    void openChapter(Stage* chapter);
    void startFastBattle();

    int starTotal_ = 0;
    int rowCount_ = 0;
    std::string leftInfo_;
    // A child; read through a weak link in case it went first.
    eng::WeakRef<eng::TableView> tableView_;
};

using StageLayerLoader = eng::LayerLoaderFor<StageLayer>;
