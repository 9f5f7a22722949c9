/*
 * Shows the model's monster list as table rows and puts an alert between a touch and its request,
 * except when an empty list is refreshed. ask() stores a mode and opens the alert; onClickAlertOK
 * reads that mode later, together with selectedDld, so both must be set before the question opens.
 * A new list comes back as the kPostDldList notification, and doGotDldList then renews the count,
 * the table and the title bar. Rows are counted from the copy in dldCount but read from the model,
 * so the two must be kept in step.
 */
#include "View/Musou/DLDLayer.h"

#include "View/Musou/DLDUnitNode.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TableCell.h"
#include "models/ConfigDataModel.h"
#include "models/ConstantData.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/MusouModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "scenes/BaseController.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

namespace {
constexpr int kTwoButtons = 2;
// Gold of one started minute of an early refresh.
constexpr int kRefreshPriceConstant = 57;
constexpr long kSecondsPerMinute = 60;

MusouModel* model()
{
    return MusouModel::sharedMusouModel();
}

// A missing player or asset record counts as 0 points, so an entry with a positive cost then leads
// to the buy question.
int musouPoints()
{
    Player* me = MainGameModel::sharedMainGameModel()->getPlayer();
    PlayerAsset* assets = me != nullptr ? me->getPlayerAsset() : nullptr;
    return assets != nullptr ? assets->getMusouPoint() : 0;
}

std::string alertText(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getAlertInfo(key);
}

std::string withNumber(std::string text, const char* mark, long number)
{
    return eng::text::replaceFirst(std::move(text), mark, std::to_string(number));
}

/// The question before an early refresh: one unit of constant 57 a started minute.
std::string paidRefreshText(long left)
{
    ConstantData* row = ConfigDataModel::shareConfigDataModel()->getConstantData(kRefreshPriceConstant);
    const long unit = row != nullptr ? row->getConstantNum() : 0;
    const long minutes = left / kSecondsPerMinute;
    const long seconds = left % kSecondsPerMinute;
    if (minutes > 0) {
        // A part minute is charged as a whole one, while the text names just the full minutes: 125
        // seconds left give minutes 2 and seconds 5, so the text says 2 and the price is 3 units.
        // Exactly 120 seconds cost 2 units.
        const long started = seconds > 0 ? minutes + 1 : minutes;
        return withNumber(withNumber(alertText(kAlertInfo83), "<m>", minutes), "<money>", started * unit);
    }
    return withNumber(withNumber(alertText(kAlertInfo84), "<s>", seconds), "<money>", unit);
}
}  // namespace

DLDLayer::~DLDLayer()
{
    // The layer registered itself as an observer in onNodeLoaded; without this a later
    // notification would be sent to a destroyed object.
    eng::Notifications::shared().forgetAll(this);
    ScreenList::release(table_);
}

bool DLDLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_infoLabel", _infoLabel);
}

void DLDLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    ScreenTitle::setUp(this, ScreenText::text(kTitleDld), "MusouIndexLayer", "musouIndexLayer.ccbi");
    if (TitleLayer* bar = ScreenTitle::bar()) bar->setButton("MusouListLayer", "musouListLayer.ccbi");
    // Must be set before the table is built below, because numberOfCellsInTableView answers from
    // this field and not from the model.
    dldCount = static_cast<int>(model()->getDldList()->size());
    refreshTitleBar();
    selectedDld = nullptr;
    dldAlertMode = kAlertNone;
    ScreenText::show(_infoLabel, dldCount == 0);
    table_ = ScreenList::addTo(this, this, this);
    SlideInLayer::onNodeLoaded(node, loader);
    eng::Notifications::shared().observe(this, &DLDLayer::doGotDldList, kPostDldList);
}

void DLDLayer::refreshTitleBar()
{
    if (TitleLayer* bar = ScreenTitle::bar()) bar->updateSwordMenu();
}

void DLDLayer::doGotDldList(eng::Object*)
{
    // The count changes before the reload, so that the table does not ask for rows by the old
    // length.
    dldCount = static_cast<int>(model()->getDldList()->size());
    if (table_ != nullptr) table_->reload();
    ScreenText::show(_infoLabel, false);
    refreshTitleBar();
}

int DLDLayer::numberOfCellsInTableView(eng::TableView*)
{
    return dldCount;
}

eng::Size DLDLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* DLDLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "dLDUnitNode.ccbi");
    // The cast gives null when the cell has no child under this tag or one of another type; the
    // cell is then returned unfilled.
    if (auto* row = dynamic_cast<DLDUnitNode*>(cell->childByTag(ScreenList::kRowTag)))
        row->initWithDLDInfo(model()->getDldList()->at<DldInfo>(static_cast<std::size_t>(idx)));
    return cell;
}

void DLDLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    if (getIsMoving() || cell == nullptr) return;
    DldInfo* entry = model()->getDldList()->at<DldInfo>(static_cast<std::size_t>(cell->index()));
    if (entry == nullptr) return;
    selectedDld = entry;
    // Points equal to the cost are enough: with 30 points a cost of 30 leads to the fight
    // question, a cost of 31 to the buy question.
    if (musouPoints() < entry->getCost()) {
        ask(kAlertBuyPoints, alertText(kAlertInfo87));
        return;
    }
    // The model gets the entry when the question opens, not at OK. The buy path returns earlier
    // and leaves the model's current entry as it was.
    model()->setCurDldInfo(entry);
    std::string question = withNumber(alertText(kAlertInfo85), "<star>", entry->getStar());
    ask(kAlertFight, eng::text::replaceFirst(question, "<name>", entry->getName() ? entry->getName()->str() : ""));
}

long DLDLayer::secondsToFreeRefresh()
{
    // The model's value is a point in time on the server's clock, not a duration: a value of 1000
    // at server time 940 leaves 60 seconds.
    return static_cast<long>(model()->getDldRefreshCD()) - MainGameModel::sharedMainGameModel()->getServerTime();
}

const char* DLDLayer::textRightMenuItemLabel()
{
    const long left = secondsToFreeRefresh();
    if (left < 1 || model()->getDldList()->size() == 0) {
        rightCaption_ = ScreenText::text(kMenu34);
    } else if (left / kSecondsPerMinute > 0) {
        rightCaption_ = withNumber(ScreenText::text(kTextInfo100), "<cnt>", left / kSecondsPerMinute);
    } else {
        rightCaption_ = withNumber(ScreenText::text(kTextInfo101), "<cnt>", left % kSecondsPerMinute);
    }
    // The text lives in a member because the caller gets a bare pointer; it stays valid until the
    // next call changes the string or the layer is destroyed.
    return rightCaption_.c_str();
}

void DLDLayer::onClickRight()
{
    if (getIsMoving()) return;
    const long left = secondsToFreeRefresh();
    // Tested before the time, so an empty list is requested without a question or a price even
    // while the refresh time is still ahead.
    if (model()->getDldList()->size() == 0) {
        model()->requestDldRefresh();
    } else if (left >= 1) {
        ask(kAlertPaidRefresh, paidRefreshText(left));
    } else {
        ask(kAlertRefresh, alertText(kAlertInfo86));
    }
}

void DLDLayer::onClickLeftInfo()
{
    model()->setBuyPointType(1);
    // Zero means that nothing is proposed: DLDPointLayer::setVal then leaves its field as it is.
    model()->setNeedBFCnt(0);
    changeLayerWithAction("DLDPointLayer", "dLDPointLayer.ccbi");
}

const char* DLDLayer::textLeftInfoLabel()
{
    leftCaption_ = eng::formatString("%s%d", ScreenText::text(kTextInfo51).c_str(), musouPoints());
    return leftCaption_.c_str();
}

void DLDLayer::ask(int mode, const std::string& text)
{
    dldAlertMode = mode;
    if (auto* scene = BaseController::running()) scene->showAlertBox(text.c_str(), kTwoButtons, this);
}

void DLDLayer::onClickAlertOK()
{
    switch (dldAlertMode) {
        case kAlertFight:
            if (selectedDld) model()->requestDldFight(selectedDld->getId());
            break;
        case kAlertBuyPoints:
            model()->setBuyPointType(1);
            // The shortfall is worked out at OK from the points held at that moment: a cost of 50
            // with 20 points proposes 30.
            model()->setNeedBFCnt(selectedDld ? selectedDld->getCost() - musouPoints() : 0);
            changeLayerWithAction("DLDPointLayer", "dLDPointLayer.ccbi");
            break;
        // Both refresh modes send the same request; they differ only in the question asked before.
        case kAlertPaidRefresh:
        case kAlertRefresh:
            model()->requestDldRefresh();
            break;
        default:
            break;
    }
}
