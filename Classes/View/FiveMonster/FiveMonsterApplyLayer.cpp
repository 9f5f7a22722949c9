/*
 * Shows the applications held by the tournament model as table rows and passes a touched one on to
 * the player popup. The table callbacks read tempList_, a snapshot, so row indexes keep their
 * meaning while the model's own list changes; a new application appears after refresh(). Loading
 * therefore takes the snapshot before it creates the table that asks for it.
 */
#include "View/FiveMonster/FiveMonsterApplyLayer.h"

#include "View/Card/CardHeadNode.h"
#include "View/FiveMonster/FiveMonsterInfoNode.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Social/SocialFriendUnitNode.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/TableCell.h"
#include "models/Five/Fives.h"
#include "models/FiveMonsterModel.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {

constexpr float kRowWidth = 320;
constexpr float kRowHeight = 55;
constexpr const char* kRowLayout = "socialFriendUnitNode.ccbi";

FiveMonsterModel* model()
{
    return FiveMonsterModel::sharedFiveMonsterModel();
}

// Fills a row from one applicant. The evolve icon goes onto the avatar sprite, so it is added only
// when the sprite exists and the picture call reports success; head 12, for example, asks for
// "12_head.png".
void showApplicant(SocialFriendUnitNode& row, const Fives& applicant)
{
    ScreenText::show(row.getTimeLabel(), false);
    ScreenText::setText(row.getLvLabel(), eng::formatString("Lv.%d", applicant.getLevel()));
    ScreenText::setText(row.getNameLabel(), TextValue::of(applicant.getName()));
    eng::Sprite* avatar = row.getAvatar();
    if (avatar != nullptr &&
        PictureUtil::showImageOrFrame(avatar, eng::formatString("%d_head.png", applicant.getHead()))) {
        CardHeadNode::addEvolveIcon(avatar, applicant.getEvolveStatus());
    }
}

}  // namespace

FiveMonsterApplyLayer::~FiveMonsterApplyLayer()
{
    // table_ is still null here if the layout never loaded.
    ScreenList::release(table_);
}

void FiveMonsterApplyLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    ScreenTitle::setUp(this, ScreenText::text("title_five_9"), "FiveMonsterTeamListLayer",
                       "fiveMonsterTeamListLayer.ccbi");
    tempList_ = model()->getApplyList()->snapshot();
    table_ = ScreenList::addTo(this, this, this);
    SlideInLayer::onNodeLoaded(node, loader);
}

void FiveMonsterApplyLayer::refresh()
{
    // The copy is replaced before the reload, because the reload reads the row count and the rows
    // from it.
    tempList_ = model()->getApplyList()->snapshot();
    if (table_ != nullptr) table_->reload();
}

int FiveMonsterApplyLayer::numberOfCellsInTableView(eng::TableView*)
{
    return tempList_ != nullptr ? static_cast<int>(tempList_->size()) : 0;
}

eng::Size FiveMonsterApplyLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* FiveMonsterApplyLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, kRowLayout);
    auto* row = dynamic_cast<SocialFriendUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    // A missing applicant or a row of another type leaves the cell unfilled, but the table still
    // gets its cell.
    Fives* applicant = tempList_ != nullptr ? tempList_->at<Fives>(static_cast<std::size_t>(idx)) : nullptr;
    if (row != nullptr && applicant != nullptr) showApplicant(*row, *applicant);
    return cell;
}

void FiveMonsterApplyLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    // Touches during the slide are dropped. The cell's index is used directly as the position in
    // tempList_, which matches the order tableCellAtIndex filled the rows in.
    if (getIsMoving() || cell == nullptr || tempList_ == nullptr) return;
    Fives* applicant = tempList_->at<Fives>(static_cast<std::size_t>(cell->index()));
    if (applicant == nullptr) return;
    // Set before the popup opens, so the model already names this applicant when the popup is
    // built.
    model()->setCurFive(applicant);
    (void)FiveMonsterInfoNode::openForApplicant(applicant);
}
