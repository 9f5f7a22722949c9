/*
 * Shows the arena ranking from the rows held in the arena model and fetches more of them on
 * demand. A title menu entry asks for a new ranking and paging asks for further rows; each sets
 * appending_ before askRows sends the request. doArenaCharts reads that flag when the answer
 * arrives, to decide between replacing and extending the rows. Because the rows live in the model,
 * the screen opens with whatever is already held.
 */
#include "View/Arena/ArenaChartsLayer.h"

#include "View/Arena/ArenaChartsUnitNode.h"
#include "View/ScreenTitle.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "models/Arena/ArenaRank.h"
#include "models/ArenaModel.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/TripleTableView.h"

namespace {

constexpr int kPage = TripleTableView::kUnitsPerPage;
constexpr int kKindEntries = 3;

eng::List* charts()
{
    return ArenaModel::sharedArenaModel()->getArenaCharts();
}

int held()
{
    eng::List* rows = charts();
    return rows != nullptr ? static_cast<int>(rows->size()) : 0;
}

}  // namespace

ArenaChartsLayer::~ArenaChartsLayer()
{
    // Ends the command observation begun in onNodeLoaded, so that a late answer does not reach a
    // destroyed screen.
    eng::Notifications::shared().forgetAll(this);
}

void ArenaChartsLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    eng::List* entries = eng::List::create();
    entries->push(eng::Text::create(ScreenText::text("title_menu_famous")));
    entries->push(eng::Text::create(ScreenText::text("title_menu_god")));
    ScreenTitle::setUp(this, ScreenText::text("title_arena_charts"), "ArenaSignUpLayer", "arenaSignUpLayer.ccbi",
                       entries);
    setTotal(held());
    // Paging before any menu choice thus asks for the kind the arena model currently names.
    kind_ = ArenaModel::sharedArenaModel()->getMArenaType();
    appending_ = 0;
    buildList();
    setTouchEnabled(false);
    loadLayerWithAction();
    observeCommand(this, kCmdArenaChartsPage, &ArenaChartsLayer::doArenaCharts);
}

const char* ArenaChartsLayer::rowLayout() const
{
    return ArenaChartsUnitNode::kLayout;
}

void ArenaChartsLayer::fillRow(eng::Node* row, int index)
{
    auto* chart = dynamic_cast<ArenaChartsUnitNode*>(row);
    eng::List* rows = charts();
    if (chart != nullptr && rows != nullptr) chart->initWithRank(rows->at<ArenaRank>(static_cast<std::size_t>(index)));
}

const char* ArenaChartsLayer::textLeftInfoLabel()
{
    ArenaModel* arena = ArenaModel::sharedArenaModel();
    // Score and rank are filled in by two passes over the same text, each replacing the first
    // occurrence of its marker.
    const std::string scored = eng::text::replaceFirst(ScreenText::text("title_arena_charts_score_rank"), "<value>",
                                                       std::to_string(arena->getMSocre()));
    leftInfo_ = eng::text::replaceFirst(scored, "<rank>", std::to_string(arena->getMRank()));
    return leftInfo_.c_str();
}

void ArenaChartsLayer::menuDelegate(int index)
{
    // Only three entries exist; a request for another would lack its kind.
    if (index < 0 || index >= kKindEntries) return;
    appending_ = 0;
    // Entries count from 0 and kinds from 1, so the entries 0 to 2 ask for the kinds 1 to 3.
    kind_ = index + 1;
    askRows(0, kFirstRows);
}

void ArenaChartsLayer::loadNextPage(int side)
{
    appending_ = 1;
    const int page = currentPage();
    // Rounds up, so a partly filled last page counts as loaded.
    const int loadedPages = (total() + kPage - 1) / kPage;
    // Rows are requested only from the last loaded page on. With three pages loaded, page 1
    // returns because 3 - 2 >= 1, while page 2 asks for rows starting at 3 * kPage.
    if (side == 1 || loadedPages - 2 >= page) return;
    askRows((page + 1) * kPage, kPageRows);
}

void ArenaChartsLayer::askRows(int start, int count)
{
    // The fields go out in a fixed order: player id, kind, first row, number of rows. The answer
    // comes back later through doArenaCharts.
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeInt(body, kind_);
    ParseUtil::writeInt(body, start);
    ParseUtil::writeInt(body, count);
    SocketClient::shareSocketClient()->sendData(kCmdArenaChartsPage, body);
}

void ArenaChartsLayer::doArenaCharts(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    // Rows are read into a separate list first, so an answer without any leaves the held ones
    // untouched.
    eng::Ref<eng::List> arrived = eng::List::create();
    const bool whole = readRecordList<ArenaRank>(*body, "ArenaChartsLayer 909", *arrived);
    if (arrived->empty()) {
        // An empty answer changes nothing; a cut one was logged by the read.
        if (whole) {
            if (BaseController* scene = BaseController::running()) scene->showAlertBox("alert_info_134", nullptr);
        }
        return;
    }
    ArenaModel* arena = ArenaModel::sharedArenaModel();
    if (arena->getArenaCharts() == nullptr) arena->setArenaCharts(eng::List::create());
    eng::List* rows = arena->getArenaCharts();
    // With 20 rows held and 10 arriving, a menu request ends with 10 rows and a paging request
    // with 30.
    if (!rows->empty() && appending_ == 0) rows->clear();
    rows->append(arrived.get());
    int score = 0;
    int rank = 0;
    // Score and rank follow the rows in the body, so they are read only after a complete list, and
    // the rank only after the score. An answer that ends after the score updates the score and
    // keeps the old rank.
    const bool scored = whole && ParseUtil::readInt(*body, score);
    if (scored) arena->setMSocre(score);
    const bool ranked = scored && ParseUtil::readInt(*body, rank);
    if (ranked) arena->setMRank(rank);
    if (whole && !ranked) eng::log("ArenaChartsLayer: answer 909 ends before the player's score and rank; they stay");
    setTotal(held());
    if (appending_ == 0) {
        // A new ranking builds the list afresh; further rows only raise the unit count of the
        // existing table.
        rebuild();
    } else if (TripleTableView* view = pagedList()) {
        view->updateTotalUnitCount(total());
    }
    appending_ = 0;
}

void ArenaChartsLayer::rebuild()
{
    buildList();
    setTouchEnabled(false);
    loadLayerWithAction();
}
