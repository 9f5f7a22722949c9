#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/BaseLayer.h"
#include "View/SwordMenuDelegate.h"
#include "View/TitleMenuDelegate.h"
#include "engine/core/Geometry.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableView.h"
#include "util/TripleTableViewDelegate.h"

class Card;
class PropCardUnitNode;
class TripleTableView;

/// The card list for equipment ("propCardListLayer.ccbi"): puts the
/// equipment model's `curEquip` on the chosen card (142) or, when the model
/// says the piece is worn, lists only the card wearing it to take it off
/// (148). A success keeps the model's pieces and the cards' worn lists in
/// step, alerts, and OK returns to the equipment list. Four sorts in the
/// title menu (star, cool-down, newest, locked first). Reference-counted;
/// owned by the main scene while it is the current screen.
class PropCardListLayer : public BaseLayer,
                          public eng::NodeLoadedListener,
                          public eng::TableViewDataSource,
                          public eng::TableViewDelegate,
                          public TripleTableViewDelegate,
                          public SwordMenuDelegate,
                          public TitleMenuDelegate,
                          public AlertBoxDelegate {
public:
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;
    static constexpr const char* kRowLayout = "propCardUnitNode.ccbi";

    static PropCardListLayer* create() { return eng::make<PropCardListLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~PropCardListLayer() override;

    /// Lists the cards for the model's piece, observes 142 and 148, slides in.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// Sends 148 (take off) or 142 (put on the chosen card).
    void onClickRight() override;
    const char* textRightMenuItemLabel() override;
    /// Sorts by `tag`: 0 star, 1 cool-down lowest first, 2 newest, 3 locked first.
    void menuDelegate(int tag) override;
    /// The success alert's OK: back to the equipment list.
    void onClickAlertOK() override;

    /// Answer 142: on success the piece is worn by the chosen card in
    /// place of its piece of that type.
    void doEquipOnDone(eng::Object* body);
    /// Answer 148: on success no card wears the piece.
    void doEquipOffDone(eng::Object* body);

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// A tap on a row's bar (right of the head) toggles the choice.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;
    void loadNextPage(int /*side*/) override {}

    void ccTouchesBegan(const eng::TouchSet& touches) override;
    void ccTouchesMoved(const eng::TouchSet& touches) override;
    void ccTouchesEnded(const eng::TouchSet& touches) override;

    eng::List* getCards() const { return cards_.get(); }
    Card* getChosenCard() const { return chosen_.get(); }
    TripleTableView* getTableView() const { return list_; }
    /// The row of the current page that shows `card`, or null.
    PropCardUnitNode* rowOf(Card* card) const;

private:
    void listCards();
    void setRightEnabled(bool enabled);
    void reloadAll();
    int pageOf(eng::TableView* table) const;
    Card* cardAt(eng::TableView* table, int idx) const;
    static void alert(const char* textKey, AlertBoxDelegate* delegate);

    TripleTableView* list_ = nullptr;
    eng::Ref<eng::List> cards_;
    eng::Ref<Card> chosen_;
    eng::Point touchStart_;
    std::string rightCaption_;
};

using PropCardListLayerLoader = eng::LayerLoaderFor<PropCardListLayer>;
