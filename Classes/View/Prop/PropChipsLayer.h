#pragma once
#include <string>

#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/Geometry.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/ui/TableView.h"
#include "models/Prop/EquipSplit.h"
#include "util/TripleTableViewDelegate.h"

class TripleTableView;

namespace eng {
class TextLabel;
}

/// The equipment fragments ("propChipsLayer.ccbi") to exchange for pieces:
/// the kinds the role holds (used-up kinds dropped from the equipment model
/// first), in the model's order, in pages of 20 (paged list, tag 196). A
/// tap on a row's icon opens the fragments' popup; a tap elsewhere on the
/// row selects the kind or clears the selection; the right button
/// exchanges a full set of the selected kind (154). A content screen of the
/// main scene that slides in. Reference-counted; owned by the main scene
/// while it is the current screen.
class PropChipsLayer : public SlideInLayer,
                       public eng::MemberAssigner,
                       public eng::TableViewDataSource,
                       public eng::TableViewDelegate,
                       public SwordMenuDelegate,
                       public TripleTableViewDelegate {
public:
    static constexpr const char* kRowLayout = "propChipsUnitNode.ccbi";
    /// The growth menu entry that titles the screen.
    static constexpr int kTitleEntry = 6;
    /// Tag and z of the fragments' popup on this screen.
    static constexpr int kPreviewTag = 1001;

    static PropChipsLayer* create() { return eng::make<PropChipsLayer>(); }
    bool init() { return SlideInLayer::init(); }
    ~PropChipsLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// The alert that the role holds no fragments.
    void showNoFragments(float dt);
    /// Answer 154: a nonzero result spends a set of the selected kind (the
    /// kind leaves when no more than a set was held); zero changes nothing.
    void doGotChange(eng::Object* answer);

    /// Exchanges a set of the selected kind (154).
    void onClickRight() override;
    const char* textRightMenuItemLabel() override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// On the icon: the fragments' popup; right of it: selects or clears the kind.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;
    /// The fragments come whole: a new page asks for nothing.
    void loadNextPage(int /*side*/) override {}

    /// Where a touch began (world space), then the paged list's gesture.
    void ccTouchesBegan(const eng::TouchSet& touches) override;
    void ccTouchesMoved(const eng::TouchSet& touches) override;
    void ccTouchesEnded(const eng::TouchSet& touches) override;

    TripleTableView* pagedList() const { return list_; }
    /// The kinds shown, in list order.
    eng::List* kinds() const { return kinds_.get(); }
    int total() const { return total_; }
    EquipSplit* getSelected() const { return selected_.get(); }
    /// The kind row `idx` of `table` shows; null past the list.
    EquipSplit* kindAt(eng::TableView* table, int idx) const;

    eng::TextLabel* _noListLabel = nullptr;

private:
    void showKind(EquipSplit* kind);
    void select(EquipSplit* kind, eng::TableView* table, eng::TableCell* cell);
    static void setRightEnabled(bool enabled);

    TripleTableView* list_ = nullptr;
    eng::Ref<eng::List> kinds_;
    int total_ = 0;
    eng::Ref<EquipSplit> selected_;
    /// The kind the exchange waiting on its answer names.
    eng::Ref<EquipSplit> sent_;
    eng::Point touchStart_;
    std::string rightCaption_;
};

using PropChipsLayerLoader = eng::LayerLoaderFor<PropChipsLayer>;
