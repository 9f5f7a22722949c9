/*
 * Lists the reports held by the arena model and offers a replay of the one tapped. A tap stores
 * the report, prepares the battle and campaign models and shows an alert with this screen as its
 * delegate; confirming it sends the stored report's id. The total is taken once at load, while the
 * rows read the model's list each time they are filled.
 */
#include "View/Arena/ArenaReportLayer.h"

#include <string>

#include "View/Arena/ArenaReportNode.h"
#include "View/ScreenTitle.h"
#include "engine/core/List.h"
#include "engine/ui/TableCell.h"
#include "models/Arena/ArenaReport.h"
#include "models/ArenaModel.h"
#include "models/BattleModel.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"
#include "util/TripleTableView.h"

namespace {

eng::List* reports()
{
    return ArenaModel::sharedArenaModel()->getArenaReports();
}

}  // namespace

void ArenaReportLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    ScreenTitle::setUp(this, ScreenText::text("title_guild_arena_report"), "ArenaSignUpLayer", "arenaSignUpLayer.ccbi");
    eng::List* held = reports();
    // No list counts as no reports, which still builds an empty paged list.
    setTotal(held != nullptr ? static_cast<int>(held->size()) : 0);
    buildList();
    setTouchEnabled(false);
    loadLayerWithAction();
}

const char* ArenaReportLayer::rowLayout() const
{
    return ArenaReportNode::kLayout;
}

void ArenaReportLayer::fillRow(eng::Node* row, int index)
{
    auto* line = dynamic_cast<ArenaReportNode*>(row);
    eng::List* held = reports();
    if (line != nullptr && held != nullptr) line->initWithData(held->at<ArenaReport>(static_cast<std::size_t>(index)));
}

void ArenaReportLayer::tableCellTouched(eng::TableView* table, eng::TableCell* cell)
{
    if (getIsMoving() || table == nullptr || cell == nullptr) return;
    // The cell knows only its place in its table; entryAt adds the page, or gives -1 for a row
    // without an entry.
    const int index = entryAt(table, cell->index());
    eng::List* held = reports();
    ArenaReport* report =
        index >= 0 && held != nullptr ? held->at<ArenaReport>(static_cast<std::size_t>(index)) : nullptr;
    if (report == nullptr) return;
    // Held by a Ref, so the report remains available until the alert is answered.
    selected_ = report;
    StageModel* campaign = StageModel::sharedStageModel();
    campaign->setCurFriend(nullptr);
    campaign->setCurLevel(nullptr);
    campaign->setCurStage(nullptr);
    BattleModel::shareBattleModel()->setBattleType(BattleModel::kBattleTypeReplay);
    if (BaseController* scene = BaseController::running()) scene->showAlertBox("alert_info_61", 2, this);
}

void ArenaReportLayer::onClickAlertOK()
{
    if (selected_ == nullptr) return;
    // The player id comes first in the body and the report id after it; the order is part of the
    // request.
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeString(body, TextValue::of(selected_->getReportId()));
    SocketClient::shareSocketClient()->sendData(kCmdPkReplay, body);
}
