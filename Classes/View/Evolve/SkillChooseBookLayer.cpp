/*
 * Lets the player pick one skill book stack and passes it to the preview through the shared growth
 * model. takeBooks builds a private list, books_, whose size total_ drives the paging; the three
 * tables of the paged list then ask for rows, and pageOf and bookAt turn a table's tag and row
 * into an index in books_. Touches pass through this layer to the paged list, with the starting
 * point kept so that a tap can be told apart as icon or row. The pick stays in chosen_ until
 * onClickRight writes it to the model.
 */
#include "View/Evolve/SkillChooseBookLayer.h"

#include "View/Evolve/SkillBookUnitNode.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Shop/PreviewInfoLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TableCell.h"
#include "models/ConfigDataModel.h"
#include "models/Evolve/SkillBook.h"
#include "models/UpgradeModel.h"
#include "scenes/MainGameController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"
#include "util/TripleTableView.h"

namespace {

constexpr int kPage = TripleTableView::kUnitsPerPage;
constexpr float kRowWidth = 320;
constexpr float kRowHeight = 55;
constexpr const char* kRowLayout = "skillBookUnitNode.ccbi";

UpgradeModel* growth()
{
    return UpgradeModel::sharedUpgradeModel();
}

}  // namespace

SkillChooseBookLayer::~SkillChooseBookLayer()
{
    // Pending timers and the list's delegate both point at this layer, so they are cut before it
    // goes away, and the three page tables are released as well.
    removeAllTimers();
    if (list_ != nullptr) {
        list_->setDelegate(nullptr);
        for (int tag : {TripleTableView::kPrevTableTag, TripleTableView::kCurTableTag, TripleTableView::kNextTableTag})
            ScreenList::release(list_->tableWithTag(tag));
    }
}

bool SkillChooseBookLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_noListLabel", _noListLabel);
}

void SkillChooseBookLayer::setRightEnabled(bool enabled)
{
    if (TitleLayer* bar = ScreenTitle::bar()) bar->setSwordEnable(enabled);
}

void SkillChooseBookLayer::takeBooks()
{
    growth()->cleanSkillBook();
    // A list of its own, so that moving the chosen book to the front leaves the model's order
    // alone.
    books_ = eng::List::create();
    if (eng::List* held = growth()->getSkillBookList()) {
        for (std::size_t i = 0; i < held->size(); ++i) books_->push(held->at(i));
    }
    chosen_ = growth()->getCurSkillBook();
    if (chosen_ != nullptr) {
        // A chosen book spent since stays listed, first, at its count.
        books_->removeFirst(chosen_.get());
        // Removed above and inserted here, a book that is still held appears once; one that is no
        // longer held is added, which makes total_ one larger than the held count.
        books_->insert(0, chosen_.get());
    }
    total_ = static_cast<int>(books_->size());
}

void SkillChooseBookLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    ScreenTitle::setUp(this, ScreenText::text(kTitleSkillBookChoose), "SkillMainLayer", "skillMainLayer.ccbi");
    takeBooks();
    if (chosen_ == nullptr) setRightEnabled(false);
    list_ = TripleTableView::create();
    // The books, total_ and the delegate have to be in place before the pages are prepared,
    // because the row callbacks read all of them.
    list_->setDelegate(this);
    add(list_, 0, kPagedTableTag);
    list_->prepareTableView(total_);
    list_->setTitlePageVisible(false);
    if (total_ == 0) {
        // The switch that reads this screen takes down the alerts it finds,
        // so the alert comes once the switch is over.
        addOnce(&SkillChooseBookLayer::showNoBooks, 0);
    } else {
        ScreenText::show(_noListLabel, false);
    }
    loadLayerWithAction();
}

void SkillChooseBookLayer::showNoBooks(float)
{
    if (auto* main = MainGameController::sharedMainGameController())
        main->showAlertBox(ConfigDataModel::shareConfigDataModel()->getText(kAlertInfo102).c_str(), nullptr);
}

// The current table shows page getPageCount(), counted from 1, and a neighbour is offset by the
// distance of its tag from kCurTableTag. With page 2 current, a tag one higher gives page 3 and a
// tag one lower gives page 1.
int SkillChooseBookLayer::pageOf(eng::TableView* table) const
{
    return (list_ != nullptr ? list_->getPageCount() : 1) + table->tag() - TripleTableView::kCurTableTag;
}

int SkillChooseBookLayer::numberOfCellsInTableView(eng::TableView* table)
{
    if (table == nullptr || table->tag() < 0) return 0;
    const int q = pageOf(table);
    // With 10 rows to a page and 23 books, pages 1 and 2 are full, page 3 gets 23 - 20 = 3 rows,
    // and page 4 comes to -7, which is returned as 0. With exactly 20 books page 3 gets 0.
    const int rows = q <= total_ / kPage ? kPage : total_ - kPage * (q - 1);
    return rows < 0 ? 0 : rows;
}

eng::Size SkillChooseBookLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

SkillBook* SkillChooseBookLayer::bookAt(eng::TableView* table, int idx) const
{
    if (table == nullptr || books_ == nullptr) return nullptr;
    // Pages count from 1 and rows from 0: with 10 rows to a page, row 2 of page 3 is book 22. A
    // page before the first gives a negative index, which must be caught before the cast to an
    // unsigned type.
    const int index = kPage * (pageOf(table) - 1) + idx;
    if (index < 0) return nullptr;
    return books_->at<SkillBook>(static_cast<std::size_t>(index));
}

eng::TableCell* SkillChooseBookLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, kRowLayout);
    auto* row = dynamic_cast<SkillBookUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    SkillBook* book = bookAt(table, idx);
    if (row != nullptr && book != nullptr) {
        (void)row->initWithSkillBook(book, true);
        // Set in both directions, because initWithSkillBook leaves the mark of a selectable row as
        // it finds it.
        ScreenText::show(row->getSelected(), book == chosen_.get());
    }
    return cell;
}

bool SkillChooseBookLayer::onIcon(SkillBookUnitNode* row, eng::Point point)
{
    eng::Sprite* icon = row != nullptr ? row->getBookIcon() : nullptr;
    if (icon == nullptr || icon->parent() == nullptr) return false;
    // The icon's position is relative to its parent, so the parent converts it to world space,
    // where the touch point lies. The position is taken as the icon's middle: a 44 x 44 icon
    // centred at (40, 100) covers x 18 to 62 and y 78 to 122.
    const eng::Point centre = icon->parent()->localToWorld(icon->position());
    const eng::Size size = icon->contentSize();
    return eng::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height).contains(point);
}

void SkillChooseBookLayer::tableCellTouched(eng::TableView* table, eng::TableCell* cell)
{
    if (getIsMoving() || table == nullptr || cell == nullptr) return;
    // Taps on the previous and next page tables are ignored, since choose updates marks by hand on
    // the current page alone.
    if (table->tag() != TripleTableView::kCurTableTag) return;
    auto* row = dynamic_cast<SkillBookUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    SkillBook* book = bookAt(table, cell->index());
    if (book == nullptr) return;
    // The callback carries no touch position, so the test uses the point where the finger went
    // down.
    if (onIcon(row, touchStart_)) {
        showBook(book);
        return;
    }
    choose(book, row);
}

void SkillChooseBookLayer::showBook(SkillBook* book)
{
    MainGameController* main = MainGameController::sharedMainGameController();
    auto* preview = main != nullptr ? eng::LayoutReader().readAs<PreviewInfoLayer>("previewInfoLayer.ccbi") : nullptr;
    // Covers a missing main controller as well as a layout that could not be read, so main is not
    // null below.
    if (preview == nullptr) {
        eng::log("SkillChooseBookLayer: the book's information cannot be shown");
        return;
    }
    preview->initWithSkillBook(book);
    main->add(preview, kPreviewTag, kPreviewTag);
}

void SkillChooseBookLayer::choose(SkillBook* book, SkillBookUnitNode* row)
{
    // All marks on the shown page go first; after that a second tap on the chosen book has nothing
    // more to hide and just clears the choice.
    if (eng::TableView* table = list_->tableWithTag(TripleTableView::kCurTableTag)) {
        for (int idx = 0; idx < kPage; ++idx) {
            eng::TableCell* shown = table->visibleCell(idx);
            auto* other =
                shown != nullptr ? dynamic_cast<SkillBookUnitNode*>(shown->childByTag(ScreenList::kRowTag)) : nullptr;
            if (other != nullptr) ScreenText::show(other->getSelected(), false);
        }
    }
    if (book == chosen_.get()) {
        chosen_ = nullptr;
        setRightEnabled(false);
        return;
    }
    // Assigned before the reloads, because tableCellAtIndex compares each book with chosen_ to
    // draw the mark. The current page is not reloaded and gets its mark directly.
    chosen_ = book;
    list_->reloadView(TripleTableView::kPrevTableTag);
    list_->reloadView(TripleTableView::kNextTableTag);
    if (row != nullptr) ScreenText::show(row->getSelected(), true);
    setRightEnabled(true);
}

void SkillChooseBookLayer::onClickRight()
{
    if (getIsMoving()) return;
    // The model has to hold the book before the switch, as it is what carries the choice to the
    // next screen.
    growth()->setCurSkillBook(chosen_.get());
    if (list_ != nullptr) list_->setViewTouchEnabled(false);
    changeLayerWithAction("SkillPreviewLayer", "skillPreviewLayer.ccbi");
}

const char* SkillChooseBookLayer::textRightMenuItemLabel()
{
    rightCaption_ = ScreenText::text(kMenu8);
    return rightCaption_.c_str();
}

void SkillChooseBookLayer::ccTouchesBegan(const eng::TouchSet& touches)
{
    // Stored before the touch is passed on, so the point is current whenever the list reports a
    // tapped cell.
    if (!touches.empty()) touchStart_ = touches.front()->location();
    if (list_ != nullptr) list_->ccTouchesBegan(touches);
}

void SkillChooseBookLayer::ccTouchesMoved(const eng::TouchSet& touches)
{
    if (list_ != nullptr) list_->ccTouchesMoved(touches);
}

void SkillChooseBookLayer::ccTouchesEnded(const eng::TouchSet& touches)
{
    // While the screen is sliding the end of a touch is dropped, though its start and moves still
    // reach the list.
    if (getIsMoving()) return;
    if (list_ != nullptr) list_->ccTouchesEnded(touches);
}
