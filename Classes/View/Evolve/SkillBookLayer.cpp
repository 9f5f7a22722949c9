/*
 * Shows the held skill books as a paged list and runs two bulk actions on them. Loading copies the
 * model's books, builds the paged list over that copy and then subscribes to the model's posts. A
 * bulk action passes through three steps: a click records which one is pending, the confirmation
 * sends its command, and the next reward post is taken as its answer. A fresh book list repeats
 * the copy and returns to page 1. The row count and the row contents both derive from the copied
 * list and the page number of the asking table.
 */
#include "View/Evolve/SkillBookLayer.h"

#include "View/Evolve/SkillBookUnitNode.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Shop/PreviewInfoLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TableCell.h"
#include "models/ConfigDataModel.h"
#include "models/Evolve/SkillBook.h"
#include "models/ModelPosts.h"
#include "models/UpgradeModel.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/GameConstants.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"
#include "util/TripleTableView.h"

namespace {

constexpr int kPage = TripleTableView::kUnitsPerPage;
constexpr float kRowWidth = 320;
constexpr float kRowHeight = 55;
constexpr const char* kRowLayout = "skillBookUnitNode.ccbi";
constexpr int kPreviewTag = 1001;

UpgradeModel* growth()
{
    return UpgradeModel::sharedUpgradeModel();
}

// Yields an empty string when the configuration has no evolve list, so the title can be set
// without a check at the call.
std::string evolveEntry(int index)
{
    eng::List* entries = ConfigDataModel::shareConfigDataModel()->getEvolveList();
    return entries != nullptr ? TextValue::of(entries->at<eng::Text>(static_cast<std::size_t>(index))) : std::string();
}

}  // namespace

// Observers and timers are dropped first, so that neither can call into a layer that is being
// destroyed. The list is null if the layer goes away before its layout has loaded.
SkillBookLayer::~SkillBookLayer()
{
    eng::Notifications::shared().forgetAll(this);
    removeAllTimers();
    if (list_ != nullptr) {
        for (int tag : {TripleTableView::kPrevTableTag, TripleTableView::kCurTableTag, TripleTableView::kNextTableTag})
            ScreenList::release(list_->tableWithTag(tag));
    }
}

bool SkillBookLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_noListLabel", _noListLabel);
}

// Cleans the model's list before reading it, then copies the entries into a list of this layer's
// own. Later additions to or removals from the model's list therefore cannot shift the rows on
// screen until the next call. Without a model list the result is an empty list and a total of 0.
void SkillBookLayer::takeBooks()
{
    growth()->cleanSkillBook();
    books_ = eng::List::create();
    if (eng::List* held = growth()->getSkillBookList()) {
        for (std::size_t i = 0; i < held->size(); ++i) books_->push(held->at(i));
    }
    total_ = static_cast<int>(books_->size());
}

void SkillBookLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    if (TitleLayer* bar = ScreenTitle::bar()) {
        bar->setTitleInfo(eng::Text::create(evolveEntry(kTitleEntry)),
                          eng::Text::create(evolveEntry(kTitleButtonEntry)), nullptr);
        bar->setBackMenu("EvolveListLayer", "evolveListLayer.ccbi");
        bar->setButton("SkillMainLayer", "skillMainLayer.ccbi");
        bar->setSwordMenuDelegate(this);
        bar->updateSwordMenu();
    }
    // The books come before the list, which is prepared with their total. The choice of tutorial
    // picture reads the same total.
    takeBooks();
    list_ = TripleTableView::create();
    list_->setDelegate(this);
    list_->prepareTableView(total_);
    add(list_, 0, kPagedTableTag);
    list_->setTitlePageVisible(false);
    SlideInLayer::onNodeLoaded(node, loader);
    if (total_ == 0) {
        // The switch that reads this screen takes down the alerts it finds,
        // so the alert comes once the switch is over.
        addOnce(&SkillBookLayer::showNoBooks, 0);
    } else {
        ScreenText::show(_noListLabel, false);
    }
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &SkillBookLayer::doGotRewards, kPostRewardList);
    centre.observe(this, &SkillBookLayer::reset, kPostSkillBookList);
}

void SkillBookLayer::showNoBooks(float)
{
    if (auto* main = MainGameController::sharedMainGameController())
        main->showAlertBox(ConfigDataModel::shareConfigDataModel()->getText(kAlertInfo102).c_str(), nullptr);
}

void SkillBookLayer::reset(eng::Object*)
{
    takeBooks();
    if (list_ == nullptr) return;
    list_->updateTotalUnitCount(total_);
    // The page number must be back at 1 before the reloads below, because every row count and book
    // index is computed from it.
    list_->setPageCount(1);
    // Page 1 has no page before it. A previous table left in place would count as page 0 and still
    // report 20 rows, at indexes -20 to -1, none of which has a book.
    if (eng::TableView* left = list_->tableWithTag(TripleTableView::kPrevTableTag)) {
        ScreenList::release(left);
        list_->remove(left);
    }
    ScreenText::show(list_->childByTag(TripleTableView::kLeftArrowTag), false);
    list_->reloadView(TripleTableView::kCurTableTag);
    list_->reloadView(TripleTableView::kNextTableTag);
}

void SkillBookLayer::doGotRewards(eng::Object* posted)
{
    if (!awaitsRewards_) return;
    // The wait ends with the first post, even if its payload turns out to be unusable, so a later
    // grant is not mistaken for this action's answer.
    awaitsRewards_ = false;
    auto* rewards = dynamic_cast<eng::List*>(posted);
    MainGameController* main = MainGameController::sharedMainGameController();
    if (rewards == nullptr || main == nullptr) {
        eng::log("SkillBookLayer: the rewards of the book action cannot be shown");
        return;
    }
    main->showDIYNameReward(rewards, eng::Text::create(ScreenText::text(kTextInfo1083)));
}

void SkillBookLayer::loadNextPage(int) {}

void SkillBookLayer::onClickLeft()
{
    if (getIsMoving()) return;
    // Recorded before the box opens, because the confirmation callback is the same for both
    // actions and only this value tells them apart.
    pending_ = Pending::kLeft;
    if (auto* main = MainGameController::sharedMainGameController())
        main->showAlertBox(ScreenText::text(kTextInfo1084).c_str(), 2, this);
}

void SkillBookLayer::onClickRight()
{
    if (getIsMoving()) return;
    pending_ = Pending::kRight;
    if (auto* main = MainGameController::sharedMainGameController())
        main->showAlertBox(ScreenText::text(kTextInfo1085).c_str(), 2, this);
}

// Any pending value other than kLeft selects the right action's command, so this relies on a click
// handler having run first.
void SkillBookLayer::onClickAlertOK()
{
    const short command = pending_ == Pending::kLeft ? kCmdSkillBooksLeft : kCmdSkillBooksRight;
    pending_ = Pending::kNone;
    // The next rewards are this action's answer.
    awaitsRewards_ = true;
    SocketClient::shareSocketClient()->sendData(command, RequestBody::withPlayerId());
}

// Turns a table's tag into a page number by its distance from the current table's tag, which needs
// the three tags to be consecutive. On page 3 the previous table gives 2 and the next one 4.
int SkillBookLayer::pageOf(eng::TableView* table) const
{
    return (list_ != nullptr ? list_->getPageCount() : 1) + table->tag() - TripleTableView::kCurTableTag;
}

// With 45 books and pages of 20, pages 1 and 2 are full, page 3 has 45 - 40 = 5 rows, and page 4
// comes to -15, which is returned as 0. With exactly 40 books page 3 gives 0.
int SkillBookLayer::numberOfCellsInTableView(eng::TableView* table)
{
    const int q = pageOf(table);
    const int rows = q <= total_ / kPage ? kPage : total_ - kPage * (q - 1);
    return rows < 0 ? 0 : rows;
}

eng::Size SkillBookLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

SkillBook* SkillBookLayer::bookAt(eng::TableView* table, int idx) const
{
    const int index = kPage * (pageOf(table) - 1) + idx;
    // The sign is checked before the cast, which would turn a negative index into a huge unsigned
    // one.
    if (index < 0 || books_ == nullptr) return nullptr;
    return books_->at<SkillBook>(static_cast<std::size_t>(index));
}

eng::TableCell* SkillBookLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, kRowLayout);
    auto* row = dynamic_cast<SkillBookUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    // The rows are for reading only, hence no selection box.
    if (row != nullptr) (void)row->initWithSkillBook(bookAt(table, idx), false);
    return cell;
}

void SkillBookLayer::tableCellTouched(eng::TableView* table, eng::TableCell* cell)
{
    if (getIsMoving() || cell == nullptr) return;
    // The cell's index counts within its own page, so the table is needed to find the book: row 4
    // of page 3 is book 44.
    SkillBook* book = bookAt(table, cell->index());
    MainGameController* main = MainGameController::sharedMainGameController();
    if (book == nullptr || main == nullptr) return;
    auto* preview = eng::LayoutReader().readAs<PreviewInfoLayer>("previewInfoLayer.ccbi");
    if (preview == nullptr) {
        eng::log("SkillBookLayer: the book's information cannot be shown");
        return;
    }
    preview->initWithSkillBook(book);
    // The popup is attached to the main scene and not to this layer; 1001 serves as both its
    // z-order and its tag.
    main->add(preview, kPreviewTag, kPreviewTag);
}

// Touches are held back while the screen slides, as in the two handlers below.
void SkillBookLayer::ccTouchesBegan(const eng::TouchSet& touches)
{
    if (list_ != nullptr && !getIsMoving()) list_->ccTouchesBegan(touches);
}

void SkillBookLayer::ccTouchesMoved(const eng::TouchSet& touches)
{
    if (list_ != nullptr && !getIsMoving()) list_->ccTouchesMoved(touches);
}

void SkillBookLayer::ccTouchesEnded(const eng::TouchSet& touches)
{
    if (list_ != nullptr && !getIsMoving()) list_->ccTouchesEnded(touches);
}
