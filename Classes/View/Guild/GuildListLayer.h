#pragma once
#include <string>

#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/ui/TableView.h"
#include "util/TripleTableViewDelegate.h"

class GuildInfo;
class TripleTableView;
namespace eng {
class TextLabel;
}  // namespace eng

/// The list of guilds by rank ("guildListLayer.ccbi"), a content screen of
/// the main scene that slides in, with tutorial picture 7 the first time:
/// pages of 20 guilds in the paged list (tag 196), page p showing ranks
/// 20 × (p − 1) + 1 on. Turning to a page not seen before asks for the page
/// two ahead of it (320); "got20" widens the list to the guilds held. The
/// title bar opens the search, the creation (or the own guild) and the
/// role's applications; help topic 19. Reference-counted; owned by the main
/// scene while it is the current screen.
class GuildListLayer : public SlideInLayer,
                       public eng::MemberAssigner,
                       public eng::TableViewDataSource,
                       public eng::TableViewDelegate,
                       public SwordMenuDelegate,
                       public TripleTableViewDelegate {
public:
    static constexpr int kHelpTopic = 19;

    static GuildListLayer* create() { return eng::make<GuildListLayer>(); }
    bool init() { return SlideInLayer::init(); }
    ~GuildListLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// After a page turn: asks for the page two ahead of a page not seen before.
    void loadNextPage(int side) override;
    /// "got20": the list covers the guilds now held.
    void doGotGuildList(eng::Object* object);
    /// "got22": the role's applications arrived; their screen opens.
    void doGotMyApplyList(eng::Object* object);
    /// "got25": the own guild arrived; the left caption follows it.
    void doGotMyGuild(eng::Object* object);

    // Title bar.
    void onClickLeft() override;
    void onClickRight() override;
    int onClickHelp() override { return kHelpTopic; }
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
    /// The rank row `idx` of `table` shows.
    int rankAt(eng::TableView* table, int idx) const;

    eng::TextLabel* _noListLabel = nullptr;

protected:
    /// Tutorial picture 7.
    int guidePicture() const override { return 7; }

private:
    int heldCount() const;

    TripleTableView* list_ = nullptr;
    int total_ = 0;
    std::string leftCaption_;
    std::string rightCaption_;
};

using GuildListLayerLoader = eng::LayerLoaderFor<GuildListLayer>;
