/*
 * Fills a table with the guild's applicants and applies the server's decisions to it. Rows are
 * read from tempList_, a snapshot of the model's list, so row index and list position agree until
 * refresh takes a new snapshot and reloads the table. An answer changes the model first and then
 * goes through refresh.
 */
#include "View/Guild/GuildApplyLayer.h"

#include "View/FriendApplyLayer.h"
#include "View/Guild/GuildTabs.h"
#include "View/ScreenList.h"
#include "View/Social/SocialFriendUnitNode.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/ui/TableCell.h"
#include "models/GuildModel.h"
#include "models/Social/Friend.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "util/AnswerBody.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"

namespace {

constexpr float kRowWidth = 320;
constexpr float kRowHeight = 55;
constexpr const char* kRowLayout = "socialFriendUnitNode.ccbi";

GuildModel* guilds()
{
    return GuildModel::sharedGuildModel();
}

}  // namespace

GuildApplyLayer::~GuildApplyLayer()
{
    // Ends the observations started in onNodeLoaded, so that no later answer is delivered to a
    // destroyed screen.
    eng::Notifications::shared().forgetAll(this);
    ScreenList::release(table_);
}

void GuildApplyLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    // Taken before the table exists, so the data source methods already have rows to report when
    // the table asks.
    tempList_ = guilds()->getApplyList()->snapshot();
    tabs_ = GuildTabs::create(this, GuildTabs::kApplicants);
    tabs_->setUpTitle(this, ScreenText::text(kTitleGuildApplyList), "GuildInfoLayer", "guildInfoLayer.ccbi");
    table_ = ScreenList::addTo(this, this, this);
    observeCommand(this, kCmdGuildRejectAll, &GuildApplyLayer::doRejectAll);
    observeCommand(this, kCmdGuildDecideApply, &GuildApplyLayer::doGotDecision);
    SlideInLayer::onNodeLoaded(node, loader);
}

void GuildApplyLayer::refresh()
{
    tempList_ = guilds()->getApplyList()->snapshot();
    if (table_ != nullptr) table_->reload();
}

void GuildApplyLayer::doRejectAll(eng::Object* answer)
{
    if (!rejectSent_) return;
    // Reset before the result is read: a refusal also ends the wait, and a further answer is
    // ignored until the next click.
    rejectSent_ = false;
    const auto ok = AnswerBody::resultOf(answer);
    if (ok && *ok == 0) return;
    guilds()->getApplyList()->clear();
    refresh();
}

void GuildApplyLayer::doGotDecision(eng::Object* answer)
{
    // The reads run on a copy in the order of the body, the ok byte and then the id.
    eng::Ref<eng::Text> rest = AnswerBody::copyOf(answer);
    unsigned char ok = 0;
    std::string id;
    if (rest == nullptr || !ParseUtil::readByte(*rest, ok) || ok == 0) return;
    if (!ParseUtil::readString(*rest, id)) {
        eng::log("GuildApplyLayer: answer 328 without the applicant's id, list kept");
        return;
    }
    (void)guilds()->removeApplicant(id);
    refresh();
}

void GuildApplyLayer::onClickRight()
{
    if (getIsMoving()) return;
    // Marks the request as this screen's own; doRejectAll drops an answer that finds the flag
    // unset.
    rejectSent_ = true;
    SocketClient::shareSocketClient()->sendData(kCmdGuildRejectAll, RequestBody::withPlayerId());
}

const char* GuildApplyLayer::textRightMenuItemLabel()
{
    // Kept in a member because the returned pointer must outlive this call; the next call replaces
    // the text behind it.
    rightCaption_ = ScreenText::text(kMenu23);
    return rightCaption_.c_str();
}

void GuildApplyLayer::menuDelegate(int tag)
{
    if (tabs_ != nullptr) tabs_->choose(tag);
}

int GuildApplyLayer::numberOfCellsInTableView(eng::TableView*)
{
    return tempList_ != nullptr ? static_cast<int>(tempList_->size()) : 0;
}

eng::Size GuildApplyLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* GuildApplyLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, kRowLayout);
    auto* row = dynamic_cast<SocialFriendUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    // Without the expected row node or a snapshot the cell is returned unfilled.
    if (row != nullptr && tempList_ != nullptr)
        row->showFriend(tempList_->at<Friend>(static_cast<std::size_t>(idx)), false);
    return cell;
}

void GuildApplyLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    // Touches are ignored while the screen slides. The cell's index is a position in the snapshot,
    // and an entry that yields no Friend opens nothing.
    if (getIsMoving() || cell == nullptr || tempList_ == nullptr) return;
    if (auto* applicant = tempList_->at<Friend>(static_cast<std::size_t>(cell->index())))
        (void)FriendApplyLayer::openFor(applicant, FriendApplyLayer::kKindGuildApplicant);
}
