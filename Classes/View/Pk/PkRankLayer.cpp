/*
 * Shows the ranking through three neighbouring tables (previous, current, next) of one paged list,
 * filling rows from the ranks held in the PK model. The model is the shared state: its mode and
 * own rank choose the opening page, its rank map fills the rows, and its rank count sizes the
 * tables. A page turn reaches loadNextPage(), which may ask for ranks and freeze touch;
 * doGotRankList3() or pageWaitGaveUp() thaws it. The title buttons instead set the mode and
 * replace the whole screen through reopen(), at once if the ranks are held, otherwise when their
 * answer comes.
 */
#include "View/Pk/PkRankLayer.h"

#include <string>

#include "View/Pk/LuckyRankLayer.h"
#include "View/Pk/PkUnitNode.h"
#include "View/Pk/PvpSheet.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "engine/core/Log.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/TableCell.h"
#include "models/ConfigDataModel.h"
#include "models/DeviceModel.h"
#include "models/ModelPosts.h"
#include "models/Pk/LuckyRank.h"
#include "models/PkModel.h"
#include "models/Social/Friend.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/PictureUtil.h"
#include "util/RequestBody.h"
#include "util/TripleTableView.h"

namespace {

constexpr int kTallDevice = 2;
constexpr int kPage = TripleTableView::kUnitsPerPage;
constexpr float kRowWidth = 320;
constexpr int kRowTag = 123;
// The edition's tutorial picture of the ranking (none in this edition).
constexpr int kGuidePicture = 123;
// The ranking hides the row's mark, and its rank and battle count take the
// mark's place at the right end.
const eng::Point kRankLabelAt(275, 33);
const eng::Point kCntLabelAt(275, 17);

// loadNextPage() asks this for the first rank of a page and takes the answer for the whole page.
bool held(int rank)
{
    const eng::Map* ranks = PkModel::sharedPkModel()->getRankDic();
    return ranks != nullptr && ranks->has(rank);
}

bool lucky(int rank)
{
    // A plain scan, run once for each row that has a player; without a list no rank counts as
    // lucky.
    eng::List* ranks = PkModel::sharedPkModel()->getLuckyRankList();
    if (ranks == nullptr) return false;
    for (std::size_t i = 0; i < ranks->size(); ++i) {
        auto* entry = ranks->at<LuckyRank>(i);
        if (entry != nullptr && entry->getRank() == rank) return true;
    }
    return false;
}

/// A row as its layout has it, under kRowTag of `cell`.
void addFreshRow(eng::TableCell* cell)
{
    if (eng::Node* row = eng::LayoutReader().read("pkUnitNode.ccbi")) {
        row->setPosition(0, 0);
        cell->add(row, 0, kRowTag);
    } else {
        eng::log("PkRankLayer: pkUnitNode.ccbi could not be read; the row is empty");
    }
}

}  // namespace

PkRankLayer::~PkRankLayer()
{
    // The notification centre knows this screen by address, so it must forget it before the object
    // is gone.
    eng::Notifications::shared().forgetAll(this);
    // A table that outlives the screen (held by a running move or a touch)
    // must not ask it for rows.
    if (list_ != nullptr) {
        for (int tag : {TripleTableView::kPrevTableTag, TripleTableView::kCurTableTag, TripleTableView::kNextTableTag})
            ScreenList::release(list_->tableWithTag(tag));
    }
}

int PkRankLayer::startPage()
{
    PkModel* pk = PkModel::sharedPkModel();
    if (pk->getMode() == kModeFirstPage) return 1;
    // A rank not yet known (0) or a corrupt one must not open on page 0 or
    // below, where the paged list has no units.
    const int rank = pk->getMyRank();
    // With 20 ranks to a page, rank 20 gives 19 / 20 + 1 = page 1 and rank 21 gives 20 / 20 + 1 =
    // page 2. Subtracting 1 first keeps the last rank of a page on that page.
    return rank < 1 ? 1 : (rank - 1) / kPage + 1;
}

void PkRankLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    PvpSheet::load();
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    eng::List* entries = eng::List::create();
    entries->push(eng::Text::create(config->getText(kTextInfo1013)));
    ScreenTitle::setUp(this, config->getText(kTitlePkRank), "PkSoloLayer", "pkSoloLayer.ccbi", entries);

    // total_ is the count at opening, used by scrollToMyRank(); numberOfCellsInTableView() reads
    // the model's current count instead, so it follows later answers.
    total_ = PkModel::sharedPkModel()->getMaxRankCnt();
    list_ = TripleTableView::create();
    list_->setDelegate(this);
    list_->prepareTableView(total_, startPage());
    add(list_, 0, kPagedTableTag);
    list_->setTitlePageVisible(false);
    // Has to follow prepareTableView(), as the scroll works on the current table and the list's
    // page count.
    if (PkModel::sharedPkModel()->getMode() == kModeMyRank) scrollToMyRank();

    setTouchEnabled(false);
    loadLayerWithAction();
    if (auto* scene = BaseController::running()) scene->showGuidePicQX(kGuidePicture);
    eng::Notifications& centre = eng::Notifications::shared();
    // The answers for the player's own ranks and for the first page reopen the screen, while
    // further ranks refresh the tables in place.
    centre.observe(this, &PkRankLayer::doGotRankList, kPostRankListMine);
    centre.observe(this, &PkRankLayer::doGotRankList2, kPostRankListFirst);
    centre.observe(this, &PkRankLayer::doGotRankList3, kPostRankListFurther);
    centre.observe(this, &PkRankLayer::doGotLuckyRank, kPostLuckyRankWinners);
    centre.observe(this, &PkRankLayer::pageWaitGaveUp, kPostTimeout);
}

void PkRankLayer::menuDelegate(int)
{
    PkModel::sharedPkModel()->nextLuckyRank();
}

void PkRankLayer::doGotLuckyRank(eng::Object*)
{
    MainGameController* main = MainGameController::sharedMainGameController();
    if (main == nullptr) return;
    auto* popup = eng::LayoutReader().readAs<LuckyRankLayer>(LuckyRankLayer::kLayout);
    if (popup == nullptr) {
        eng::log("PkRankLayer: %s could not be read; no lucky-rank popup", LuckyRankLayer::kLayout);
        return;
    }
    main->add(popup, kLuckyPopupZ, kLuckyPopupTag);
}

void PkRankLayer::doGotRankList(eng::Object*)
{
    reopen(kModeMyRank);
}

void PkRankLayer::doGotRankList2(eng::Object*)
{
    reopen(kModeFirstPage);
}

void PkRankLayer::reopen(int mode)
{
    // The mode must be set before the change of layer, because the new screen reads it in
    // startPage() and again to decide whether to scroll.
    PkModel::sharedPkModel()->setMode(mode);
    changeLayerWithAction("PkRankLayer", "pkRankLayer.ccbi");
}

void PkRankLayer::onClickLeft()
{
    if (getIsMoving()) return;
    // False means there is nothing to wait for, so the screen reopens now; otherwise
    // doGotRankList2() reopens it when the ranks arrive.
    if (!PkModel::sharedPkModel()->LazyrankFirstList()) reopen(kModeFirstPage);
}

void PkRankLayer::onClickRight()
{
    if (getIsMoving()) return;
    PkModel* pk = PkModel::sharedPkModel();
    // Checked before any request, so a rank past the last one asked for gets an alert and leaves
    // the mode and the screen as they are.
    if (pk->getMyRank() > PkModel::kLastAskedRank) {
        if (auto* scene = BaseController::running()) {
            scene->showAlertBox(kAlertInfo74, nullptr);
        }
        return;
    }
    if (!pk->LazyrankMineList()) reopen(kModeMyRank);
}

const char* PkRankLayer::textLeftMenuItemLabel()
{
    // The caller gets a bare pointer, so the text is kept in a member: a local string would be
    // gone on return. The pointer holds until the next call or the end of the screen.
    leftCaption_ = ConfigDataModel::shareConfigDataModel()->getText(kMenu32);
    return leftCaption_.c_str();
}

const char* PkRankLayer::textRightMenuItemLabel()
{
    rightCaption_ = ConfigDataModel::shareConfigDataModel()->getText(kMenu33);
    return rightCaption_.c_str();
}

void PkRankLayer::scrollToMyRank()
{
    eng::TableView* table = list_->tableWithTag(TripleTableView::kCurTableTag);
    const int rank = PkModel::sharedPkModel()->getMyRank();
    if (table == nullptr || rank < 1) return;
    const int page = list_->getPageCount();
    // A full page has kPage rows and the last one the remainder: with 45 ranks, pages 1 and 2 have
    // 20 rows and page 3 has 45 - 40 = 5.
    const int rows = page <= total_ / kPage ? kPage : total_ - kPage * (page - 1);
    const int position = (rank - 1) % kPage;
    const bool tall = DeviceModel::sharedDeviceModel()->getDeviceId() == kTallDevice;
    // k counts the rows to leave below the view. Rank 25 on a full page has position 4, so k = 20
    // - 4 - 6 = 10 and the offset is -550; on a tall device k = 9 and the offset is -495 + 33 =
    // -462. Near the page's end k would turn negative, as for rank 38 (20 - 17 - 6 = -3), and is
    // held at -1, an offset of one row upwards.
    int k = rows - position - (tall ? kTallRowsAbove : kRowsAbove);
    if (k < 0) k = -1;
    table->setOffset(eng::Point(0, -kRowHeight * static_cast<float>(k) + (tall ? kTallOffsetLift : 0)));
}

void PkRankLayer::doGotRankList3(eng::Object*)
{
    if (list_ != nullptr) {
        // The list learns the new total before its tables reload, so that both work from the same
        // count.
        list_->updateTotalUnitCount(PkModel::sharedPkModel()->getMaxRankCnt());
        for (int tag : {TripleTableView::kPrevTableTag, TripleTableView::kCurTableTag, TripleTableView::kNextTableTag})
            list_->reloadView(tag);
    }
    takeTouches();
}

void PkRankLayer::pageWaitGaveUp(eng::Object*)
{
    // Without this the list would stay frozen until the screen is opened
    // again; only a page wait of this screen's own is ended here.
    if (awaitingPage_) takeTouches();
}

void PkRankLayer::takeTouches()
{
    // Cleared first, so that a later timeout meant for some other request finds no page wait to
    // end.
    awaitingPage_ = false;
    if (list_ != nullptr) list_->setViewTouchEnabled(true);
    setTouchEnabled(true);
}

void PkRankLayer::loadNextPage(int side)
{
    const int p = list_ != nullptr ? list_->getPageCount() : 0;
    // Page 48 is the last from which a fetch starts: going forward it asks from 20 * 49 = 980,
    // which brings ranks 981 to 1000.
    if (p > kLastFetchPage) return;
    // Looks two pages ahead, so the neighbour's rows are in place before it is turned to. On page
    // 3 it tests rank 81 and asks from 80, the start of page 5.
    if (side == 2 && !held(kPage * (p + 1) + 1)) {
        // The server is given the number of ranks to skip, one less than the first rank wanted.
        askRanks(kPage * (p + 1));
    } else if (side == 1 && p >= 3 && !held(kPage * (p - 3) + 1)) {
        askRanks(kPage * (p - 3));
    }
}

void PkRankLayer::askRanks(int start)
{
    // Until the ranks arrive the rows they fill would turn up empty.
    setTouchEnabled(false);
    awaitingPage_ = true;
    if (list_ != nullptr) list_->setViewTouchEnabled(false);
    std::string body = RequestBody::withPlayerId();
    // The body's order is fixed: player id, ranks to skip, then how many to send.
    ParseUtil::writeInt(body, start);
    ParseUtil::writeInt(body, kPage);
    SocketClient::shareSocketClient()->sendData(kCmdPkRankList, body);
}

void PkRankLayer::ccTouchesBegan(const eng::TouchSet& touches)
{
    if (list_ != nullptr) list_->ccTouchesBegan(touches);
}

void PkRankLayer::ccTouchesMoved(const eng::TouchSet& touches)
{
    if (list_ != nullptr) list_->ccTouchesMoved(touches);
}

void PkRankLayer::ccTouchesEnded(const eng::TouchSet& touches)
{
    if (list_ != nullptr && !getIsMoving()) list_->ccTouchesEnded(touches);
}

int PkRankLayer::numberOfCellsInTableView(eng::TableView* table)
{
    const int total = PkModel::sharedPkModel()->getMaxRankCnt();
    // The three table tags must be consecutive, as the difference from the current tag is used as
    // a page step of -1, 0 or 1.
    const int q = (list_ != nullptr ? list_->getPageCount() : 1) + table->tag() - TripleTableView::kCurTableTag;
    const int rows = q <= total / kPage ? kPage : total - kPage * (q - 1);
    // A table past the end comes out negative and is shown empty: with 45 ranks, page 4 gives 45 -
    // 60 = -15.
    return rows < 0 ? 0 : rows;
}

eng::Size PkRankLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

int PkRankLayer::rankAt(eng::TableView* table, int idx) const
{
    const int page = list_ != nullptr ? list_->getPageCount() : 1;
    // On page 3, row 4 of the current table is 20 * (3 - 1) + 4 + 1 = rank 45, and row 0 of the
    // next table is 20 * 3 + 1 = rank 61.
    return kPage * (page + table->tag() - TripleTableView::kCurTableTag - 1) + idx + 1;
}

eng::TableCell* PkRankLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    const int rank = rankAt(table, idx);
    const eng::Map* ranks = PkModel::sharedPkModel()->getRankDic();
    Friend* player = ranks != nullptr ? ranks->get<Friend>(rank) : nullptr;
    eng::TableCell* cell = table->reusableCell();
    // A new cell needs a row of its own; a reused one keeps its row when there is a player, as
    // initWithFriend() fills it again below.
    if (cell == nullptr) {
        cell = eng::TableCell::create();
        addFreshRow(cell);
    } else if (player == nullptr) {
        // A reused row still shows the rank it was made for: a rank whose
        // page has not come shows a blank row, never another rank's player.
        cell->removeByTag(kRowTag);
        addFreshRow(cell);
    }
    auto* row = dynamic_cast<PkUnitNode*>(cell->childByTag(kRowTag));
    // Rows without a player leave here, still as the layout made them.
    if (row == nullptr || player == nullptr) return cell;
    row->initWithFriend(player);
    eng::Sprite* icon = row->getPkIcon();
    // Hidden for every player first, because a reused row may still carry the lucky mark of the
    // rank it showed before.
    if (icon != nullptr) icon->setVisible(false);
    if (row->getRankLabel() != nullptr) row->getRankLabel()->setPosition(kRankLabelAt);
    if (row->getCntLabel() != nullptr) row->getCntLabel()->setPosition(kCntLabelAt);
    if (icon != nullptr && lucky(rank)) {
        (void)PictureUtil::showFrame(icon, kLuckyIconFrame);
        icon->setPositionX(kLuckyIconX);
        icon->setVisible(true);
    }
    return cell;
}
