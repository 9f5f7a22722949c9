#pragma once
#include <string>

#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/Geometry.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/ui/TableView.h"
#include "util/TripleTableViewDelegate.h"

class FiveTeam;
class TripleTableView;

/// The tournament's team list ("fiveMonsterTeamListLayer.ccbi"), a content
/// screen of the main scene that slides in: the teams the model holds in
/// pages of 20 in the paged list (tag 196), page p showing the teams keyed
/// 20 × (p − 1) on. Turning to a page asks for the 20 teams after those
/// held once the pages held run out two pages ahead (664); "got67" widens
/// the list. A team touched opens (FiveMonsterKeyLayer::openTeam). The
/// title bar opens the search, the creation (left; not while in a team) and,
/// for a team leader only, the applications to the team (right, 674).
/// Reference-counted; owned by the main scene while it is the current
/// screen.
class FiveMonsterTeamListLayer : public SlideInLayer,
                                 public eng::TableViewDataSource,
                                 public eng::TableViewDelegate,
                                 public SwordMenuDelegate,
                                 public TripleTableViewDelegate {
public:
    static constexpr int kPage = 20;

    static FiveMonsterTeamListLayer* create() { return eng::make<FiveMonsterTeamListLayer>(); }
    bool init() { return SlideInLayer::init(); }
    ~FiveMonsterTeamListLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// After a page turn: asks for the next 20 teams (from the page two
    /// ahead of the current one) when fewer than two pages beyond it are
    /// held, unless that part was already asked for.
    void loadNextPage(int side) override;
    /// "got67": the list covers the teams now held.
    void doGotTeamList(eng::Object* object);
    /// "got70": the applications to the role's team arrived; their screen opens.
    void doGotApplyList(eng::Object* object);

    // Title bar.
    /// The creation; while in a team, the alert "alert_info_110".
    void onClickLeft() override;
    /// The applications to the role's team (674).
    void onClickRight() override;
    const char* textLeftMenuItemLabel() override;
    const char* textRightMenuItemLabel() override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    // The screen takes every touch for the paged list.
    void ccTouchesBegan(const eng::TouchSet& touches) override;
    void ccTouchesMoved(const eng::TouchSet& touches) override;
    void ccTouchesEnded(const eng::TouchSet& touches) override;

    TripleTableView* pagedList() const { return list_; }
    /// The number of teams the list covers.
    int total() const { return total_; }
    /// The key in the team dictionary of row `idx` of `table`.
    int keyAt(eng::TableView* table, int idx) const;
    /// Where the last touch began.
    eng::Point touchStart() const { return touchStart_; }

private:
    int heldCount() const;
    /// The page `table` shows.
    int pageOf(eng::TableView* table) const;
    FiveTeam* teamAt(eng::TableView* table, int idx) const;

    TripleTableView* list_ = nullptr;
    int total_ = 0;
    eng::Point touchStart_;
    /// The start of the last part asked for by this screen; the answer to
    /// it is awaited until the teams held reach past it.
    int askedFrom_ = -1;
    std::string leftCaption_;
    std::string rightCaption_;
};

using FiveMonsterTeamListLayerLoader = eng::LayerLoaderFor<FiveMonsterTeamListLayer>;
