#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "View/SwordMenuDelegate.h"
#include "View/TitleMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableView.h"
#include "models/PkModel.h"
#include "util/TripleTableViewDelegate.h"

class TripleTableView;

/// The PK ranking ("pkRankLayer.ccbi"): pages of 20 ranks in the paged
/// list, opened on the page of the player's own rank (PK mode 1, its row
/// scrolled into view) or on the first page (mode 2). Turning a page asks
/// the server for the page after the next one in the direction of travel
/// when it is not held yet (command 414), with touch off until the ranks
/// arrive ("got43") or the wait gives up ("timeout"). Each row shows the
/// held player of its rank (`PkUnitNode`), marked when the rank is lucky
/// now; a rank not held yet shows a blank row. The title bar's buttons
/// reopen it on the first page or the player's own, once their ranks are
/// held; its top button asks for the lucky-rank winners (command 432) and
/// their answer opens the lucky-rank popup. Reference-counted; owned by the
/// main scene while it is the current screen.
class PkRankLayer : public BaseLayer,
                    public eng::NodeLoadedListener,
                    public eng::TableViewDataSource,
                    public eng::TableViewDelegate,
                    public SwordMenuDelegate,
                    public TitleMenuDelegate,
                    public TripleTableViewDelegate {
public:
    /// Opens on the player's own page, or on the first.
    static constexpr int kModeMyRank = 1;
    static constexpr int kModeFirstPage = 2;
    /// No page past rank 1000 is asked for.
    static constexpr int kLastFetchPage = 48;
    /// Row size, and the rows shown above the player's own row.
    static constexpr float kRowHeight = 55;
    static constexpr int kRowsAbove = 6;
    static constexpr int kTallRowsAbove = 7;
    static constexpr float kTallOffsetLift = 33;
    /// The lucky mark of a row: its picture and where it sits.
    static constexpr const char* kLuckyIconFrame = "rank_lucky_icon.png";
    static constexpr float kLuckyIconX = 220;
    /// The lucky-rank popup on the main scene.
    static constexpr int kLuckyPopupTag = 1001;
    static constexpr int kLuckyPopupZ = 1001;

    static PkRankLayer* create() { return eng::make<PkRankLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~PkRankLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    /// The page the list opens on: 1 in mode 2, else the page of the
    /// player's rank (page 1 for a rank below 1).
    static int startPage();

    /// "got43": further ranks arrived; the tables show them, touch on.
    void doGotRankList3(eng::Object* object);
    /// "timeout": a page asked for will not come; the list takes touches
    /// again with the rows it has.
    void pageWaitGaveUp(eng::Object* object);
    /// A neighbour table was made after a page turn (1 back, 2 forward).
    void loadNextPage(int side) override;
    /// The title bar's top button (its one entry): asks for the lucky-rank
    /// winners.
    void menuDelegate(int tag) override;
    /// "got1007": the winners arrived; the lucky-rank popup opens over the
    /// main scene.
    void doGotLuckyRank(eng::Object* object);

    // The screen takes every touch for the paged list.
    void ccTouchesBegan(const eng::TouchSet& touches) override;
    void ccTouchesMoved(const eng::TouchSet& touches) override;
    void ccTouchesEnded(const eng::TouchSet& touches) override;

    /// "got29": the ranks around the player's own arrived; reopens on them.
    void doGotRankList(eng::Object* object);
    /// "got30": the first pages arrived; reopens on the first page.
    void doGotRankList2(eng::Object* object);

    // Title bar: left to the first page, right to the player's own rank
    // (an alert below rank 1000, which is never fetched).
    void onClickLeft() override;
    void onClickRight() override;
    const char* textLeftMenuItemLabel() override;
    const char* textRightMenuItemLabel() override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;

    TripleTableView* pagedList() const { return list_; }
    /// The rank row `idx` of `table` shows: page pageCount - 1, pageCount
    /// or pageCount + 1 for the previous, current and next table.
    int rankAt(eng::TableView* table, int idx) const;

private:
    void scrollToMyRank();
    void askRanks(int start);
    void reopen(int mode);
    void takeTouches();

    TripleTableView* list_ = nullptr;
    int total_ = 0;
    bool awaitingPage_ = false;
    std::string leftCaption_;
    std::string rightCaption_;
};

using PkRankLayerLoader = eng::LayerLoaderFor<PkRankLayer>;
