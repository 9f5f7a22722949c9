#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "View/TitleMenuDelegate.h"
#include "engine/core/Geometry.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/ui/TableView.h"
#include "models/Prop/Equip.h"
#include "util/TripleTableViewDelegate.h"

class TripleTableView;

namespace eng {
class TextLabel;
}

/// The player's equipment ("propMyPropListLayer.ccbi") in pages of 20
/// (paged list, tag 196), filtered by the equipment model's type filter
/// (title buttons: all, weapon, armour, treasure, mount) and sorted by
/// star, the piece carried back from the card list first. The equipment
/// model's type picks the mode: "my equipment" sells a piece (150, behind
/// a confirmation) and opens the card list to put it on or take it off;
/// "star-up" raises its star with fragments of its kind (146, behind a
/// confirmation). A content screen of the main scene that slides in.
/// Reference-counted; owned by the main scene while it is the current
/// screen.
class PropMyPropListLayer : public SlideInLayer,
                            public eng::MemberAssigner,
                            public eng::TableViewDataSource,
                            public eng::TableViewDelegate,
                            public SwordMenuDelegate,
                            public TitleMenuDelegate,
                            public AlertBoxDelegate,
                            public TripleTableViewDelegate {
public:
    /// The confirmation the two-button alert's OK answers.
    enum class Pending { kNone, kSell, kStarUp };
    static constexpr const char* kRowLayout = "propUnitNode.ccbi";

    static PropMyPropListLayer* create() { return eng::make<PropMyPropListLayer>(); }
    bool init() { return SlideInLayer::init(); }
    ~PropMyPropListLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// The alert that no piece passes the filter.
    void showNoPieces(float dt);
    /// Answer 150: result 1 takes the sold piece away; another changes nothing.
    void doSellDone(eng::Object* answer);
    /// Answer 146: result 1 spends the fragments and raises the piece (and
    /// its worn copy); another changes nothing.
    void doUpgradeDone(eng::Object* answer);

    /// Title button `index` 0 to 4: the type filter, and this screen again.
    void menuDelegate(int index) override;
    /// Sell (my equipment): the confirmation.
    void onClickLeft() override;
    /// My equipment: to the card list to wear or take off; star-up: the confirmation.
    void onClickRight() override;
    const char* textRightMenuItemLabel() override;
    const char* textLeftMenuItemLabel() override;
    const char* textLeftInfoLabel() override;
    /// Sends the confirmed request (150 or 146) for the selected piece.
    void onClickAlertOK() override;
    void onClickAlertCancel() override { pending_ = Pending::kNone; }

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// A tap right of a row's icon selects the piece or clears the selection.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;
    /// The pieces come whole: a new page asks for nothing.
    void loadNextPage(int /*side*/) override {}

    /// Where a touch began (world space), then the paged list's gesture.
    void ccTouchesBegan(const eng::TouchSet& touches) override;
    void ccTouchesMoved(const eng::TouchSet& touches) override;
    void ccTouchesEnded(const eng::TouchSet& touches) override;

    TripleTableView* pagedList() const { return list_; }
    /// The pieces shown, in list order.
    eng::List* pieces() const { return pieces_.get(); }
    int total() const { return total_; }
    Equip* getSelected() const { return selected_.get(); }
    Pending pending() const { return pending_; }
    /// The piece row `idx` of `table` shows; null past the list.
    Equip* pieceAt(eng::TableView* table, int idx) const;

    eng::TextLabel* _noListLabel = nullptr;

private:
    void setTitle();
    /// The model's pieces that pass the filter, by star, the carried piece first.
    void takePieces();
    void select(Equip* piece, eng::TableView* table, eng::TableCell* cell);
    /// Whether `piece`'s next star row exists and the fragments owned cover it.
    static bool canStarUp(const Equip* piece);
    static void setButtons(bool right, bool left);
    static void refreshBar();

    TripleTableView* list_ = nullptr;
    eng::Ref<eng::List> pieces_;
    int total_ = 0;
    eng::Ref<Equip> selected_;
    /// The piece the request waiting on its answer names.
    eng::Ref<Equip> sent_;
    int type_ = 0;
    Pending pending_ = Pending::kNone;
    eng::Point touchStart_;
    std::string rightCaption_;
    std::string leftCaption_;
    std::string leftInfo_;
};

using PropMyPropListLayerLoader = eng::LayerLoaderFor<PropMyPropListLayer>;
