#pragma once
#include <string>

#include "View/Arena/ArenaPagedLayer.h"
#include "View/SwordMenuDelegate.h"
#include "View/TitleMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"

/// The arena charts ("arenaChartsLayer.ccbi"): the arena model's chart rows
/// of one kind, 20 to a page, the player's own score and rank in the title
/// bar. The drop-down chooses the famous or the gold arena (command 909,
/// the first 60 rows, replacing the list); paging right asks for the page
/// after the next one when it is not held (909, 20 rows, appended). The
/// first rows are those the sign-up screen asked for. Reference-counted;
/// owned by the main scene while it is the current screen.
class ArenaChartsLayer : public ArenaPagedLayer, public SwordMenuDelegate, public TitleMenuDelegate {
public:
    /// Rows asked for by a drop-down choice, and by a further page.
    static constexpr int kFirstRows = 60;
    static constexpr int kPageRows = 20;

    static ArenaChartsLayer* create() { return eng::make<ArenaChartsLayer>(); }
    ~ArenaChartsLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// Drop-down entry 0, 1 or 2: kind 1, 2 or 3 from its first row; any
    /// other index has no entry and is ignored.
    void menuDelegate(int index) override;
    /// A neighbour table was made: a next-page table asks for the page
    /// after it when that is not held.
    void loadNextPage(int side) override;
    /// Answer 909: the rows replace the list (a new kind) or extend it (a
    /// further page); an empty answer shows "alert_info_134".
    void doArenaCharts(eng::Object* body);

    void onClickRight() override {}
    const char* textRightMenuItemLabel() override { return nullptr; }
    /// "title_arena_charts_score_rank" with the player's score and rank.
    const char* textLeftInfoLabel() override;

    /// The arena kind shown.
    int kind() const { return kind_; }
    /// A further page was asked for and not answered with rows yet.
    bool isAppending() const { return appending_ != 0; }

protected:
    const char* rowLayout() const override;
    void fillRow(eng::Node* row, int index) override;

private:
    void askRows(int start, int count);
    void rebuild();

    int kind_ = 0;
    int appending_ = 0;
    std::string leftInfo_;
};

using ArenaChartsLayerLoader = eng::LayerLoaderFor<ArenaChartsLayer>;
