#pragma once
#include "View/BaseLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/Geometry.h"
#include "engine/core/List.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableView.h"
#include "util/TripleTableViewDelegate.h"

class Card;
class SelectUnitNode;
class TitleLayer;
class TripleTableView;

/// The common part of the screens on which the player picks cards from a
/// paged list (the reinforcement choice, the sell list, the level-up hero
/// picker): the list of cards shown, its paged view (tag 196) with one
/// card row ("selectUnitNode.ccbi", tag 123 in its 320 x 55 cell) per
/// card, the selection marks the screen decides, and the touch road (a
/// row counts only when the touch began on its bar, never while the
/// screen slides). The screen is the title bar's button delegate.
/// Reference-counted; owned by the main scene while it is the current
/// screen.
class CardPickerLayer : public BaseLayer,
                        public eng::NodeLoadedListener,
                        public eng::TableViewDataSource,
                        public eng::TableViewDelegate,
                        public TripleTableViewDelegate,
                        public SwordMenuDelegate {
public:
    static constexpr int kRowTag = 123;
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;
    static constexpr const char* kRowLayout = "selectUnitNode.ccbi";

    bool init() { return BaseLayer::init(); }
    ~CardPickerLayer() override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// A tap on a row of the current page, on its bar: rowTouched.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;
    void loadNextPage(int /*side*/) override {}

    /// Where a touch began (world space), then the paged view's gesture.
    void ccTouchesBegan(const eng::TouchSet& touches) override;
    void ccTouchesMoved(const eng::TouchSet& touches) override;
    void ccTouchesEnded(const eng::TouchSet& touches) override;

    /// The cards shown, in list order.
    eng::List* getCards() const { return cards_.get(); }
    TripleTableView* getTableView() const { return tableView_.get(); }
    /// The page shown, from 1 (1 before the list is built).
    int currentPage() const;
    /// The index in the list of row `row` of the current page.
    int cardIndexOnPage(int row) const;
    /// Card `index` of the list, or null.
    Card* cardAt(int index) const;
    /// The row of the current page's table that shows `card`, or null
    /// when the card is not on the page.
    SelectUnitNode* rowOf(Card* card) const;

protected:
    /// The row type of this screen's rows.
    virtual int rowType() const = 0;
    /// The row of `card` shows its selection mark.
    virtual bool isMarked(Card* card) const = 0;
    /// A row was filled with `card` and its mark set.
    virtual void rowShown(Card* /*card*/, SelectUnitNode* /*row*/) {}
    /// A row of the current page was touched on its bar.
    virtual void rowTouched(Card* card, SelectUnitNode* row) = 0;

    /// The cards shown; the list is the screen's own.
    void setCards(eng::List* cards) { cards_ = cards; }
    /// Builds the paged view for the cards, replacing an old one; the old
    /// view's rows are filled again rather than read anew.
    void buildTableView();
    /// The single-choice toggle: tapping the card in `choice` clears it,
    /// tapping another card moves the choice and the mark to it.
    void toggleChoice(eng::Ref<Card>& choice, Card* card, SelectUnitNode* row);
    /// The main scene's title bar, or null.
    static TitleLayer* titleBar();
    /// The table of the current page, or null.
    eng::TableView* currentTable() const;

private:
    /// Takes the rows out of the old view's cells for the new view's cells.
    void keepRowsOf(TripleTableView* view);
    /// A kept row, or one read from its layout (null when it cannot be read).
    eng::Node* takeRow();

    eng::Ref<eng::List> cards_;
    eng::Ref<eng::List> spareRows_;
    // A child; read through a weak link in case it went first.
    eng::WeakRef<TripleTableView> tableView_;
    eng::Point touchStart_;
};
