/*
 * Shows the tournament's teams in a paged table and fetches further parts from the server as the
 * player pages on. The model holds the teams in a dictionary keyed by position; a table's page and
 * row give the key, and each team list post brings the total up to date. The title bar's buttons
 * lead to founding a team or, for a leader, to the applications. Touches are passed by hand to the
 * paged table, which uses this screen as its delegate.
 */
#include "View/FiveMonster/FiveMonsterTeamListLayer.h"

#include <cmath>

#include "View/FiveMonster/FiveMonsterKeyLayer.h"
#include "View/FiveMonster/FiveMonsterTeamUnitNode.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "engine/input/Touch.h"
#include "engine/ui/TableCell.h"
#include "models/Five/FiveTeam.h"
#include "models/FiveMonsterModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"
#include "util/TripleTableView.h"

namespace {

using ScreenText::text;

constexpr float kRowWidth = 320;
constexpr float kRowHeight = 55;
constexpr int kFirstPage = 1;

FiveMonsterModel* model()
{
    return FiveMonsterModel::sharedFiveMonsterModel();
}

// Membership is read from the team mates held: an empty list means the player is in no team.
bool inTeam()
{
    return !model()->getTeamMate()->empty();
}

bool isTeamLeader()
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    const std::string me = role != nullptr ? TextValue::of(role->getPlayerId()) : std::string();
    // inTeam is needed as well as the comparison: with no player and no leader id, both texts
    // would be empty and would match.
    return inTeam() && TextValue::of(model()->getLeaderId()) == me;
}

}  // namespace

FiveMonsterTeamListLayer::~FiveMonsterTeamListLayer()
{
    eng::Notifications::shared().forgetAll(this);
    // The paged table has up to three tables, for the previous, current and next page, and each is
    // released; list_ is still null if the layout never loaded.
    if (list_ != nullptr) {
        for (int tag : {TripleTableView::kPrevTableTag, TripleTableView::kCurTableTag, TripleTableView::kNextTableTag})
            ScreenList::release(list_->tableWithTag(tag));
    }
}

int FiveMonsterTeamListLayer::heldCount() const
{
    return static_cast<int>(model()->getTeamDict()->size());
}

void FiveMonsterTeamListLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    if (TitleLayer* bar = ScreenTitle::bar()) {
        bar->setTitleInfo(eng::Text::create(text(kTitleFive4)), eng::Text::create(text(kTitleFive8)), nullptr);
        bar->setBackMenu("FiveMonsterReadyLayer", "fiveMonsterReadyLayer.ccbi");
        bar->setButton("FiveMonsterSearchLayer", "fiveMonsterSearchLayer.ccbi");
        bar->setSwordMenuDelegate(this);
        bar->updateSwordMenu();
        // Only a team's leader can see the applications to it.
        if (!isTeamLeader()) bar->setSwordEnable(false);
    }
    // Counted before the paged table is prepared, because the total sets how many pages it starts
    // with.
    total_ = heldCount();
    list_ = TripleTableView::create();
    add(list_, 0, kPagedTableTag);
    list_->prepareTableView(total_, kFirstPage);
    list_->setDelegate(this);
    list_->setTitlePageVisible(false);
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &FiveMonsterTeamListLayer::doGotApplyList, kPostFiveApplyList);
    centre.observe(this, &FiveMonsterTeamListLayer::doGotTeamList, kPostFiveTeamList);
    SlideInLayer::onNodeLoaded(node, loader);
}

// Asks for more teams when the player nears the end of those held. Taking kPage as 10 and 50 teams
// held, pages 1 to 3 return early, as 5 - 2 is at least the page; page 4 asks for 10 teams from
// position 50. The page passed in is ignored in favour of the list's own.
void FiveMonsterTeamListLayer::loadNextPage(int)
{
    if (list_ == nullptr) return;
    const int p = list_->getPageCount();
    // The division is done in double so that a part page counts as a page: 45 teams at 10 a page
    // give 4.5 and so 5.
    const int loadedPages = static_cast<int>(std::ceil(model()->getMaxTeamCnt() / static_cast<double>(kPage)));
    if (loadedPages - 2 >= p) return;
    const int start = (p + 1) * kPage;
    // Every answer is appended after the teams held, so asking twice for the
    // same part before its answer came would hold its teams twice.
    if (start <= askedFrom_ && model()->getMaxTeamCnt() <= askedFrom_) return;
    // Remembered when asking, not when answered, so the check above also works while the answer is
    // still on its way.
    askedFrom_ = start;
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeInt(body, start);
    ParseUtil::writeInt(body, kPage);
    SocketClient::shareSocketClient()->sendData(kCmdFiveTeamList, body);
}

void FiveMonsterTeamListLayer::doGotTeamList(eng::Object*)
{
    // The total is taken anew from the dictionary rather than added up, so it matches the teams
    // held however many the answer brought.
    total_ = heldCount();
    if (list_ != nullptr) list_->updateTotalUnitCount(total_);
}

void FiveMonsterTeamListLayer::doGotApplyList(eng::Object*)
{
    changeLayerWithAction("FiveMonsterApplyLayer", "fiveMonsterApplyLayer.ccbi");
}

// Founding a team is open only to a player without one; a member gets an alert and stays here.
void FiveMonsterTeamListLayer::onClickLeft()
{
    if (getIsMoving()) return;
    if (inTeam()) {
        if (BaseController* scene = BaseController::running())
            scene->showAlertBox(text(kAlertInfo110).c_str(), nullptr);
        return;
    }
    changeLayerWithAction("FiveMonsterCreatLayer", "fiveMonsterCreatLayer.ccbi");
}

// This only sends the request; the screen changes in doGotApplyList once the applications have
// arrived.
void FiveMonsterTeamListLayer::onClickRight()
{
    if (getIsMoving()) return;
    model()->FiveApplyList();
}

const char* FiveMonsterTeamListLayer::textLeftMenuItemLabel()
{
    // Kept in a member because the caller receives a bare pointer, which would dangle if the text
    // were a local.
    leftCaption_ = text(kTitleFive7);
    return leftCaption_.c_str();
}

const char* FiveMonsterTeamListLayer::textRightMenuItemLabel()
{
    rightCaption_ = text(kTitleFive9);
    return rightCaption_.c_str();
}

// A table's page follows from its tag: with page 4 current, the tag one above kCurTableTag means
// page 5 and the one below page 3. A null table stands for the current page.
int FiveMonsterTeamListLayer::pageOf(eng::TableView* table) const
{
    const int p = list_ != nullptr ? list_->getPageCount() : kFirstPage;
    return table != nullptr ? p + table->tag() - TripleTableView::kCurTableTag : p;
}

// Pages count from 1 and keys from 0. With kPage as 10, row 4 of page 3 has key 10 * 2 + 4 = 24.
int FiveMonsterTeamListLayer::keyAt(eng::TableView* table, int idx) const
{
    return kPage * (pageOf(table) - 1) + idx;
}

FiveTeam* FiveMonsterTeamListLayer::teamAt(eng::TableView* table, int idx) const
{
    return model()->getTeamDict()->get<FiveTeam>(keyAt(table, idx));
}

int FiveMonsterTeamListLayer::numberOfCellsInTableView(eng::TableView* table)
{
    const int n = pageOf(table);
    // With 45 teams and kPage as 10, page 4 is full with 10 rows, page 5 gets 45 - 40 = 5, and
    // page 6 comes to -5, which the next line turns into 0. With exactly 40 teams page 5 has 0
    // rows.
    const int rows = n <= total_ / kPage ? kPage : total_ - kPage * (n - 1);
    return rows < 0 ? 0 : rows;
}

eng::Size FiveMonsterTeamListLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* FiveMonsterTeamListLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "fiveMonsterTeamUnitNode.ccbi");
    auto* row = dynamic_cast<FiveMonsterTeamUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    // A key not held yet keeps the row as it was drawn.
    if (row != nullptr) row->initWithTeam(teamAt(table, idx));
    return cell;
}

void FiveMonsterTeamListLayer::tableCellTouched(eng::TableView* table, eng::TableCell* cell)
{
    if (getIsMoving() || cell == nullptr) return;
    // The table is passed along with the index because the same row number means another team on
    // each of the three pages.
    FiveMonsterKeyLayer::openTeam(teamAt(table, cell->index()));
}

void FiveMonsterTeamListLayer::ccTouchesBegan(const eng::TouchSet& touches)
{
    if (!touches.empty()) touchStart_ = (*touches.begin())->location();
    if (list_ != nullptr) list_->ccTouchesBegan(touches);
}

void FiveMonsterTeamListLayer::ccTouchesMoved(const eng::TouchSet& touches)
{
    if (list_ != nullptr) list_->ccTouchesMoved(touches);
}

void FiveMonsterTeamListLayer::ccTouchesEnded(const eng::TouchSet& touches)
{
    // The end of a touch is held back while the screen slides, so lifting the finger then does not
    // act on the list; start and movement are passed on regardless.
    if (list_ != nullptr && !getIsMoving()) list_->ccTouchesEnded(touches);
}
