#pragma once
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "View/TitleMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/ui/TableView.h"

class Tower;

/// The tower list ("musouListLayer.ccbi"): one MusouNpcNode row per tower
/// reached, the newest on top. A passed tower asks for its positions (474),
/// an open one leads to the ready screen; the left info (the musou points)
/// opens the buy-points dialog. A content screen of the main scene that
/// slides in, with tutorial picture 5 the first time; Return leads to the
/// index. Reference-counted; owned by the main scene while it is the
/// current screen.
class MusouListLayer : public SlideInLayer,
                       public eng::TableViewDataSource,
                       public eng::TableViewDelegate,
                       public SwordMenuDelegate,
                       public TitleMenuDelegate {
public:
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;
    /// The title menu's DLD entry (the title shows no menu today).
    static constexpr int kDldEntry = 1;

    static MusouListLayer* create() { return eng::make<MusouListLayer>(); }
    bool init() { return SlideInLayer::init(); }
    ~MusouListLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// A passed tower sends 474; an open one opens the ready screen; a
    /// touch while the screen moves is ignored.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    void onClickRight() override {}
    /// No right button.
    const char* textRightMenuItemLabel() override { return nullptr; }
    /// Opens the buy-points dialog proposing nothing; it returns here.
    void onClickLeftInfo() override;
    /// "text_info_51" and the player's musou points.
    const char* textLeftInfoLabel() override;
    /// Entry kDldEntry: the DLD list (fetched first when the model has none).
    void menuDelegate(int tag) override;

    /// Answer 474 and push 456: the positions are read and their screen opens.
    void doTowerOccupyInfo(eng::Object* body);
    /// "got54": the DLD list opens.
    void doGotDldList(eng::Object* sender);

    /// The towers shown, newest first.
    eng::List* getTowerList() const { return towerList.get(); }
    /// The list shown (tag 195); null before the layout has loaded.
    eng::TableView* table() const { return table_; }

protected:
    /// Tutorial picture 5.
    int guidePicture() const override { return 5; }

private:
    eng::Ref<eng::List> towerList;
    eng::TableView* table_ = nullptr;
    std::string leftCaption_;
};

using MusouListLayerLoader = eng::LayerLoaderFor<MusouListLayer>;
