/*
 * Shows the rob targets held by the shared PkModel and turns a touch on one into a rob request.
 * The base layer works through the overrides here: rowAt supplies the target, the cool-down
 * methods select the rob timer, and freeTouch either robs or asks first. The direct and the
 * confirmed route both end in rob, which records the totals before the request. A refresh is a
 * round trip: onClickRight asks the model, and the kPostRobList notification brings control back
 * to doRefreshList.
 */
#include "View/Pk/PkRobLayer.h"

#include "View/Pk/PkRobUnitNode.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TableCell.h"
#include "models/FriendModel.h"
#include "models/ModelPosts.h"
#include "models/PkModel.h"
#include "models/Social/Friend.h"
#include "scenes/BaseController.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

namespace {

/// The totals the rob's gain alert compares with: taken before every rob,
/// however it was started, so the alert never measures from an older rob.
void takeTotals()
{
    // With 500 coins stored here, a later total of 620 means a gain of 120; stored after the rob,
    // the same comparison would give 0.
    PkModel* pk = PkModel::sharedPkModel();
    pk->setMyLastCoin(pk->getMyCoin());
    pk->setMyLastChips(pk->getMyChips());
}

}  // namespace

bool PkRobLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // The base is asked first, and the chain stops at the first binding that takes the name.
    return PkFightLayer::onAssignCCBMemberVariable(target, name, node) || bind("_moneyLabel", _moneyLabel) ||
           bind("_suipianLabel", _suipianLabel) || bind("_noListLabel", _noListLabel);
}

void PkRobLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    // Without a title bar only this block is skipped; the labels, list and observer are still set
    // up.
    if (TitleLayer* bar = ScreenTitle::bar()) {
        bar->setTitleInfo(eng::Text::create(ScreenText::text(kTitlePkRob)),
                          eng::Text::create(ScreenText::text(kTitlePkSolo)), nullptr);
        bar->setBackMenu("HomeLayer", "homeLayer.ccbi");
        bar->setButton("PkSoloLayer", "pkSoloLayer.ccbi");
        bar->setSwordMenuDelegate(this);
        bar->updateSwordMenu();
    }
    PkModel* pk = PkModel::sharedPkModel();
    ScreenText::setText(_moneyLabel, eng::formatString("%d", pk->getMyCoin()));
    ScreenText::setText(_suipianLabel, eng::formatString("%d", pk->getMyChips()));
    ScreenText::setText(_cntLabel, eng::formatString("%d", pk->getMyCount()));
    // This only hides the label. With an empty list it keeps the visibility the layout gave it.
    if (pk->getRobList()->size() > 0) ScreenText::show(_noListLabel, false);
    loadFightScreen(node, loader);
    eng::Notifications::shared().observe(this, &PkRobLayer::doRefreshList, kPostRobList);
}

void PkRobLayer::doRefreshList(eng::Object*)
{
    if (eng::TableView* table = getTableView()) table->reload();
    if (auto* scene = BaseController::running()) scene->showAlertBox(ScreenText::text(kTextInfo1043).c_str(), nullptr);
}

void PkRobLayer::onClickRight()
{
    if (getIsMoving()) return;
    PkModel::sharedPkModel()->robList();
}

const char* PkRobLayer::textRightMenuItemLabel()
{
    // Kept in a member so that the returned pointer outlives this call. The next call overwrites
    // it, so callers should not hold on to an older pointer.
    rightCaption_ = ScreenText::text(kMenu34);
    return rightCaption_.c_str();
}

int PkRobLayer::numberOfCellsInTableView(eng::TableView*)
{
    return static_cast<int>(PkModel::sharedPkModel()->getRobList()->size());
}

eng::TableCell* PkRobLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "pkRobUnitNode.ccbi");
    auto* row = dynamic_cast<PkRobUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    // An index outside the list gives a null target, which the row ignores, keeping its current
    // contents.
    if (row != nullptr) row->initWithFriend(rowAt(idx));
    return cell;
}

Friend* PkRobLayer::rowAt(int idx) const
{
    eng::List* targets = PkModel::sharedPkModel()->getRobList();
    // Checked against the current list size on each call: with 5 targets, 0 to 4 give a friend,
    // while -1 and 5 give null.
    return idx >= 0 && static_cast<std::size_t>(idx) < targets->size()
               ? targets->at<Friend>(static_cast<std::size_t>(idx))
               : nullptr;
}

int PkRobLayer::coolDownEnd() const
{
    // The rob timer is MyCD2; the solo screen uses MyCD, so the two cool-downs run apart.
    return PkModel::sharedPkModel()->getMyCD2();
}

void PkRobLayer::setCoolDownEnd(int value)
{
    PkModel::sharedPkModel()->setMyCD2(value);
}

int PkRobLayer::coolDownKind() const
{
    return PkModel::kCoolDownRob;
}

void PkRobLayer::freeTouch(Friend* player)
{
    // Both must be zero to ask. A target with 0 coins and 1 chip is robbed at once.
    if (player->getCoin() == 0 && player->getChip() == 0) {
        ask(kAlertRob, ScreenText::text(kTextInfo48));
        return;
    }
    rob(player);
}

void PkRobLayer::rob(Friend* target)
{
    takeTotals();
    // A target without an id is sent as an empty string, which avoids dereferencing null.
    PkModel::sharedPkModel()->robFight(target->getFriendId() != nullptr ? target->getFriendId()->str() : "");
}

void PkRobLayer::onClickAlertOK()
{
    // Taken before the base handles the answer, so that anything it starts is measured from the
    // present totals. For kAlertRob, rob takes them once more.
    takeTotals();
    PkFightLayer::onClickAlertOK();
    if (getAlertKind() != kAlertRob) return;
    // The alert carries no target, so the current friend stands for it; with none set, nothing is
    // sent.
    if (Friend* target = FriendModel::sharedFriendModel()->getCurFriend()) rob(target);
}
