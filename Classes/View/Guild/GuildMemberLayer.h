#pragma once
#include <string>

#include "View/Guild/GuildTabs.h"
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "View/TitleMenuDelegate.h"
#include "engine/core/Object.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/ui/TableView.h"
#include "util/TripleTableViewDelegate.h"

class Friend;

class TripleTableView;

/// The members of the role's guild ("guildMemberLayer.ccbi"), a content
/// screen of the main scene that slides in with the guild tabs: the guild
/// model's members sorted by prestige, highest first (equal prestige in no
/// set order), in pages of 20 (paged list, tag 196). A touched member opens
/// the member popup (kind 3); the right button brings the posts up to date
/// (338). The popup's kick (332) and hand-over (340) answers reach this
/// list. Reference-counted; owned by the main scene while it is the current
/// screen.
class GuildMemberLayer : public SlideInLayer,
                         public eng::TableViewDataSource,
                         public eng::TableViewDelegate,
                         public SwordMenuDelegate,
                         public TitleMenuDelegate,
                         public TripleTableViewDelegate {
public:
    static GuildMemberLayer* create() { return eng::make<GuildMemberLayer>(); }
    bool init() { return SlideInLayer::init(); }
    ~GuildMemberLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// The members come whole: a new page asks for nothing.
    void loadNextPage(int side) override;
    /// Answer 338: `u8 ok`, when ok `i16 n | n × (str playerId | i32 post)`.
    void doGetPostUp(eng::Object* answer);
    /// Answer 332: `u8 ok`, when ok `str playerId`; the member leaves the
    /// list and the member popup closes.
    void doRemoveDone(eng::Object* answer);
    /// Answer 340: `u8 ok`, when ok the new posts; the rows show them.
    void doTransferDone(eng::Object* answer);

    // Title bar.
    void onClickRight() override;
    const char* textRightMenuItemLabel() override;
    void menuDelegate(int tag) override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    // The screen takes every touch for the paged list.
    void ccTouchesBegan(const eng::TouchSet& touches) override;
    void ccTouchesMoved(const eng::TouchSet& touches) override;
    void ccTouchesEnded(const eng::TouchSet& touches) override;

    TripleTableView* pagedList() const { return list_; }
    /// The member row `idx` of `table` shows; null past the list.
    Friend* memberAt(eng::TableView* table, int idx) const;
    /// The member count the list was last sized with.
    int total() const { return total_; }

private:
    /// The page `table` shows (1-based).
    int pageOf(eng::TableView* table) const;
    void reloadTables();

    TripleTableView* list_ = nullptr;
    int total_ = 0;
    eng::Ref<GuildTabs> tabs_;
    std::string rightCaption_;
};

using GuildMemberLayerLoader = eng::LayerLoaderFor<GuildMemberLayer>;
