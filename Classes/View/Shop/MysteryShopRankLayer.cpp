/*
 * Shows the mystery ranking from what the shop model already holds: the player's rank and score,
 * and a table with one row per list entry. It sends no request and observes no posts, so the list
 * has to be in the model before the screen opens.
 */
#include "View/Shop/MysteryShopRankLayer.h"

#include "View/Pk/PkUnitNode.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "engine/core/List.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TableCell.h"
#include "models/ShopModel.h"
#include "models/Social/Friend.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

namespace {
ShopModel* shop()
{
    return ShopModel::sharedShopModel();
}
}  // namespace

MysteryShopRankLayer::~MysteryShopRankLayer()
{
    // No observers were registered, so the table is the one thing to let go here.
    ScreenList::release(table_);
}

bool MysteryShopRankLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_rankLabel", _rankLabel) || bind("_scoreLabel", _scoreLabel);
}

void MysteryShopRankLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    ScreenTitle::setUp(nullptr, ScreenText::text(kTitleMenuMysteryRank), "MysteryShopLayer", "mysteryShopLayer.ccbi");
    table_ = ScreenList::addTo(this, this, this, kHeightLess);
    const int rank = shop()->getMysteryRank();
    // Rank 0 is not shown as a number; the text of kTextInfo97 takes its place.
    ScreenText::setText(_rankLabel, rank != 0 ? std::to_string(rank) : ScreenText::text(kTextInfo97));
    ScreenText::setText(_scoreLabel, std::to_string(shop()->getCurMysteryScore()));
    loadLayerWithAction();
}

int MysteryShopRankLayer::numberOfCellsInTableView(eng::TableView*)
{
    return static_cast<int>(shop()->getMysteryRankList()->size());
}

eng::Size MysteryShopRankLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* MysteryShopRankLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "pkUnitNode.ccbi");
    auto* row = dynamic_cast<PkUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    Friend* player = shop()->getMysteryRankList()->at<Friend>(static_cast<std::size_t>(idx));
    // A missing row node or player still yields a cell, without this player's data, because the
    // table expects one for the index.
    if (row == nullptr || player == nullptr) return cell;
    (void)row->initWithFriendInMysteryShop(player);
    // Moved after the fill, so that the fill cannot override the position this list needs.
    if (eng::TextLabel* rank = row->getRankLabel()) rank->setPosition(kRankLabelX, kRankLabelY);
    return cell;
}
