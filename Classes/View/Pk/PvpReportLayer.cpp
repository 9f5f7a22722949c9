/*
 * Lists the PK model's reports of one type and turns a touched row into a replay request. Loading
 * builds the title, copies the reports, makes the table and then observes the four list posts. A
 * drop-down choice only sends a request; the post that answers it stores the new type in the model
 * and changes to a fresh layer, which reads that type as it loads. A touched report goes to the
 * model at once, but the replay waits for the alert's OK.
 */
#include "View/Pk/PvpReportLayer.h"

#include "View/Pk/PkReportUnitNode.h"
#include "View/Pk/PvpSheet.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/Notifications.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TableCell.h"
#include "models/ModelPosts.h"
#include "models/Pk/PvpReport.h"
#include "models/PkModel.h"
#include "models/StageModel.h"
#include "scenes/BaseController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

namespace {
constexpr const char* kRowLayout = "pkReportUnitNode.ccbi";
constexpr int kTwoButtonAlert = 2;
// The edition's tutorial picture of the reports (none in this edition).
constexpr int kGuidePicture = 71;

// Gives the drop-down index of a report type and is the reverse of the sum in `menuDelegate`. With
// `kTypeSolo` at 2, type 2 gives 0 and type 3 gives 1. The result is not bounded, so a caller has
// to check it before using it as an index.
int tabOf(int type)
{
    return type == PvpReport::kTypeFive ? PvpReportLayer::kFiveTab : type - PvpReport::kTypeSolo;
}
}  // namespace

PvpReportLayer::~PvpReportLayer()
{
    // The observers were registered with this layer's pointer, so they go before the layer does; a
    // later post would otherwise call into a destroyed object.
    eng::Notifications::shared().forgetAll(this);
    ScreenList::release(table_);
}

bool PvpReportLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_noListLabel", _noListLabel);
}

void PvpReportLayer::setUpTitle(int type)
{
    const std::string title = ScreenText::text(kTitleReport);
    if (type == PvpReport::kTypeArena) {
        ScreenTitle::setUp(this, title, "ArenaSignUpLayer", "arenaSignUpLayer.ccbi");
        return;
    }
    eng::List* tabs = eng::List::create();
    // The order of the keys fixes the tags: solo is 0 and the tournament is last at 3, which is
    // `kFiveTab`. Moving a key means changing `tabOf` and `menuDelegate` as well.
    for (const char* key : {kTitlePkSolo, kTitlePkRob, kTitleMusou, kTitleFive1})
        tabs->push(eng::Text::create(ScreenText::text(key)));
    ScreenTitle::setUp(this, title, "HomeLayer", "homeLayer.ccbi", tabs);
    const int tab = tabOf(type);
    // A kind no tab stands for keeps the first entry on the button.
    if (TitleLayer* bar = ScreenTitle::bar(); bar != nullptr && tab > 0 && tab <= kFiveTab) bar->updateMenu(tab);
}

void PvpReportLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    PvpSheet::load();
    const int type = PkModel::sharedPkModel()->getReportType();
    setUpTitle(type);

    // Only the list is new, the reports in it are shared with the model. A change to the model's
    // list therefore cannot put `tempList_` out of step with `rows_`.
    tempList_ = eng::List::create();
    if (eng::List* reports = PkModel::sharedPkModel()->reportListOf(type)) {
        for (std::size_t i = 0; i < reports->size(); ++i) tempList_->push(reports->at(i));
    }
    rows_ = static_cast<int>(tempList_->size());
    if (rows_ > 0) ScreenText::show(_noListLabel, false);
    // The table takes its row count and its rows from this layer, so `rows_` and `tempList_` are
    // set before it is made.
    table_ = ScreenList::addTo(this, this, this);

    setTouchEnabled(false);
    loadLayerWithAction();
    if (auto* scene = BaseController::running()) scene->showGuidePicQX(kGuidePicture);
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &PvpReportLayer::gotList1, kPostSoloReports);
    centre.observe(this, &PvpReportLayer::gotList2, kPostRobReports);
    centre.observe(this, &PvpReportLayer::gotList3, kPostTowerReports);
    centre.observe(this, &PvpReportLayer::gotList4, kPostFiveReports);
}

void PvpReportLayer::menuDelegate(int tag)
{
    // Undoes `tabOf`: tag 1 becomes `kTypeSolo` + 1, and tag 3 is taken out first because the
    // tournament's type does not follow that sum.
    const int type = tag == kFiveTab ? PvpReport::kTypeFive : tag + PvpReport::kTypeSolo;
    if (type == PkModel::sharedPkModel()->getReportType()) return;
    // The model's report type stays as it is until the list arrives. If no answer comes, the type
    // still matches the rows on screen.
    PkModel::sharedPkModel()->reportList(type);
}

void PvpReportLayer::reloadOn(int type)
{
    // The type is stored before the change of layer, since the new layer reads it in
    // `onNodeLoaded` to pick its title and list.
    PkModel::sharedPkModel()->setReportType(type);
    changeLayerWithAction("PvpReportLayer", "pvpReportLayer.ccbi");
}

// Each post has its own handler because the posted object is not read: which method runs is what
// tells the type.
void PvpReportLayer::gotList1(eng::Object*)
{
    reloadOn(PvpReport::kTypeSolo);
}

void PvpReportLayer::gotList2(eng::Object*)
{
    reloadOn(PvpReport::kTypeRob);
}

void PvpReportLayer::gotList3(eng::Object*)
{
    reloadOn(PvpReport::kTypeTower);
}

void PvpReportLayer::gotList4(eng::Object*)
{
    reloadOn(PvpReport::kTypeFive);
}

int PvpReportLayer::numberOfCellsInTableView(eng::TableView*)
{
    return rows_;
}

eng::Size PvpReportLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* PvpReportLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, kRowLayout);
    auto* row = dynamic_cast<PkReportUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    // A cell whose tagged child is not a `PkReportUnitNode` is still returned, just unfilled.
    if (row != nullptr && tempList_ != nullptr)
        (void)row->initWithReport(tempList_->at<PvpReport>(static_cast<std::size_t>(idx)));
    return cell;
}

void PvpReportLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    // Touches are dropped while the layer slides in or out.
    if (getIsMoving() || cell == nullptr || tempList_ == nullptr) return;
    auto* report = tempList_->at<PvpReport>(static_cast<std::size_t>(cell->index()));
    if (report == nullptr) return;
    // Set ahead of the arena test, so `selected()` may also return a stage banner; that touch ends
    // below without an alert.
    selected_ = report;
    PkModel* pk = PkModel::sharedPkModel();
    // A stage banner of the arena is no fight.
    if (pk->getReportType() == PvpReport::kTypeArena && report->getIsPromoted() > 0) return;
    pk->chooseReplay(report);
    StageModel* stages = StageModel::sharedStageModel();
    // Clears the friend, level and stage of an earlier choice, so that none of them is still set
    // when the replay starts.
    stages->setCurFriend(nullptr);
    stages->setCurLevel(nullptr);
    stages->setCurStage(nullptr);
    // Passing this layer as the delegate brings the OK to `onClickAlertOK`. With no running
    // controller there is no alert, and no replay is asked for.
    if (auto* scene = BaseController::running()) scene->showAlertBox(kAlertInfo61, kTwoButtonAlert, this);
}

void PvpReportLayer::onClickAlertOK()
{
    // The report chosen is the model's curReport; the replay asks for it.
    if (selected_ != nullptr) PkModel::sharedPkModel()->replay();
}
