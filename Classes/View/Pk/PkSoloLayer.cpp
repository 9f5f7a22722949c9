/*
 * Shows the solo opponents from the shared PkModel and starts fights against them. A touch that
 * needs no question goes from the base layer through freeTouch to soloFight. The right button
 * takes a longer way: onClickRight stores its purpose and asks for the player's information, and a
 * rank list notification later leads doGotRankList to open the ranking. The row count is fixed
 * when the screen loads, and both the table and rowAt rely on it.
 */
#include "View/Pk/PkSoloLayer.h"

#include "View/Pk/PkUnitNode.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TableCell.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/PkModel.h"
#include "models/Social/Friend.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

namespace {
// Values for PkModel's mode, set just before the ranking screen opens.
constexpr int kModeMyRank = 1;
constexpr int kModeFirstPage = 2;
}  // namespace

bool PkSoloLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return PkFightLayer::onAssignCCBMemberVariable(target, name, node) || bind("_rankLabel", _rankLabel);
}

void PkSoloLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    if (TitleLayer* bar = ScreenTitle::bar()) {
        bar->setTitleInfo(eng::Text::create(ScreenText::text(kTitlePkSolo)),
                          eng::Text::create(ScreenText::text(kTitlePkRob)), nullptr);
        bar->setBackMenu("HomeLayer", "homeLayer.ccbi");
        bar->setButton("PkRobLayer", "pkRobLayer.ccbi");
        bar->setSwordMenuDelegate(this);
        bar->updateSwordMenu();
    }
    PkModel* pk = PkModel::sharedPkModel();
    ScreenText::setText(_rankLabel, eng::formatString("%d", pk->getMyRank()));
    ScreenText::setText(_cntLabel, eng::formatString("%d", pk->getMyCount()));
    // Must be set before loadFightScreen: the count starts at 0, so a table filled during that
    // call would otherwise come out empty.
    rowCount_ = static_cast<int>(pk->getSoloList()->size());
    loadFightScreen(node, loader);
    eng::Notifications& centre = eng::Notifications::shared();
    // Both rank list posts share one handler, which does not look at the sender but picks the page
    // from the player's rank.
    centre.observe(this, &PkSoloLayer::doGotRankList, kPostRankListMine);
    centre.observe(this, &PkSoloLayer::doGotRankList, kPostRankListFirst);
    centre.observe(this, &PkSoloLayer::guideToRob, guideStepName(48));
}

void PkSoloLayer::guideToRob(eng::Object*)
{
    changeLayerWithAction("PkRobLayer", "pkRobLayer.ccbi");
}

void PkSoloLayer::doGotRankList(eng::Object*)
{
    PkModel* pk = PkModel::sharedPkModel();
    // The limit itself still counts as the own page: with a limit of 1000, rank 1000 gives
    // kModeMyRank and 1001 gives kModeFirstPage.
    pk->setMode(pk->getMyRank() <= PkModel::kLastAskedRank ? kModeMyRank : kModeFirstPage);
    changeLayerWithAction("PkRankLayer", "pkRankLayer.ccbi");
}

void PkSoloLayer::onClickRight()
{
    if (getIsMoving()) return;
    MainGameModel::sharedMainGameModel()->setIsFromHome(false);
    PkModel* pk = PkModel::sharedPkModel();
    // Set before myInfo, so the purpose is already in the model when the request is made.
    pk->setTargetType(PkModel::kTargetRanking);
    pk->myInfo();
}

const char* PkSoloLayer::textRightMenuItemLabel()
{
    // The member keeps the text alive after the return, until the next call replaces it.
    rightCaption_ = ScreenText::text(kTitlePkRank);
    return rightCaption_.c_str();
}

int PkSoloLayer::numberOfCellsInTableView(eng::TableView*)
{
    return rowCount_;
}

eng::TableCell* PkSoloLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "pkUnitNode.ccbi");
    auto* row = dynamic_cast<PkUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    if (row != nullptr) row->initWithFriend(rowAt(idx));
    return cell;
}

Friend* PkSoloLayer::rowAt(int idx) const
{
    eng::List* opponents = PkModel::sharedPkModel()->getSoloList();
    // Uses the same count as numberOfCellsInTableView, so the table and this lookup agree on which
    // rows exist. With 3 rows, index 3 gives null.
    return idx >= 0 && idx < rowCount_ ? opponents->at<Friend>(static_cast<std::size_t>(idx)) : nullptr;
}

int PkSoloLayer::coolDownEnd() const
{
    // The solo timer, separate from the MyCD2 that the rob screen reads; setCoolDownEnd must write
    // the same one.
    return PkModel::sharedPkModel()->getMyCD();
}

void PkSoloLayer::setCoolDownEnd(int value)
{
    PkModel::sharedPkModel()->setMyCD(value);
}

int PkSoloLayer::coolDownKind() const
{
    return PkModel::kCoolDownSolo;
}

void PkSoloLayer::freeTouch(Friend* player)
{
    // Fights without looking at what the opponent holds, unlike the rob screen. A null id becomes
    // an empty string.
    PkModel::sharedPkModel()->soloFight(player->getFriendId() != nullptr ? player->getFriendId()->str() : "");
}
