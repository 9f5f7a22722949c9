#pragma once
#include <string>

#include "View/Guild/GuildTabs.h"
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "View/TitleMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/ui/TableView.h"

/// The applicants to the role's guild ("guildApplyLayer.ccbi"), a content
/// screen of the main scene that slides in with the guild tabs: a copy of
/// the guild model's applicants taken when it loads (list tag 195). A
/// touched applicant opens the member popup (kind 4), whose decision (328)
/// takes the applicant off the model and the copy; the right button refuses
/// them all (333), and the list stays until the server's yes. Reference-
/// counted; owned by the main scene while it is the current screen.
class GuildApplyLayer : public SlideInLayer,
                        public eng::TableViewDataSource,
                        public eng::TableViewDelegate,
                        public SwordMenuDelegate,
                        public TitleMenuDelegate {
public:
    static GuildApplyLayer* create() { return eng::make<GuildApplyLayer>(); }
    bool init() { return SlideInLayer::init(); }
    ~GuildApplyLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// Answer 333: `u8 ok` (a body without it counts as done); 0 keeps the applicants.
    void doRejectAll(eng::Object* answer);
    /// Answer 328: `u8 ok`, when ok `str applicantId`; the applicant was decided.
    void doGotDecision(eng::Object* answer);

    // Title bar.
    void onClickRight() override;
    const char* textRightMenuItemLabel() override;
    void menuDelegate(int tag) override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    /// The applicants shown (`Friend`).
    virtual eng::List* getTempList() const { return tempList_.get(); }
    virtual void setTempList(eng::List* value) { tempList_ = value; }
    /// The list shown; null before the layout has loaded.
    eng::TableView* table() const { return table_; }

private:
    /// Takes the model's applicants anew and reloads the list.
    void refresh();

    eng::Ref<eng::List> tempList_;
    eng::TableView* table_ = nullptr;
    eng::Ref<GuildTabs> tabs_;
    /// A refusal of everyone sent and not yet answered.
    bool rejectSent_ = false;
    std::string rightCaption_;
};

using GuildApplyLayerLoader = eng::LayerLoaderFor<GuildApplyLayer>;
