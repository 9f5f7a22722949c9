/*
 * Shows the guild's members in pages ranked by prestige and keeps the rows in step with the
 * server's answers. Loading the layout sorts the model's own list, sizes the previous, current and
 * next tables from it and subscribes to three commands. Rows are then looked up by position in the
 * model's list, so total_ is the one thing about the members kept here, and it has to match that
 * list before the tables reload. An accepted answer goes through acceptedBody(), changes the guild
 * model, and reaches the rows through reloadTables().
 */
#include "View/Guild/GuildMemberLayer.h"

#include "View/FriendApplyLayer.h"
#include "View/Guild/GuildTabs.h"
#include "View/ScreenList.h"
#include "View/Social/SocialFriendUnitNode.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/TextLabel.h"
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
#include "util/TripleTableView.h"

namespace {

using ScreenText::text;

constexpr int kPage = TripleTableView::kUnitsPerPage;
constexpr float kRowWidth = 320;
constexpr float kRowHeight = 55;
constexpr const char* kRowLayout = "socialFriendUnitNode.ccbi";

GuildModel* guilds()
{
    return GuildModel::sharedGuildModel();
}

/// The member row: the post's name where the others show the last-online
/// time, and the prestige on the id line.
void showMember(SocialFriendUnitNode* row, Friend* member)
{
    // The general friend row is filled first; the label texts set below then replace its own.
    row->showFriend(member, false);
    const std::string postKey = GuildModel::postNameKey(member->getMemberPost());
    // A post without a name key leaves the label empty instead of looking up an empty key.
    ScreenText::setText(row->_timeLabel, postKey.empty() ? std::string() : text(postKey.c_str()));
    ScreenText::setText(row->_idLabel, eng::text::replaceFirst(text(kTextInfo62), "<cnt>",
                                                               std::to_string(member->getMemberPrestige())));
    ScreenText::show(row->_idLabel, true);
}

/// The answer's body after a yes, copied; null for a refusal or a body without its result.
eng::Ref<eng::Text> acceptedBody(eng::Object* answer)
{
    eng::Ref<eng::Text> copy = AnswerBody::copyOf(answer);
    unsigned char ok = 0;
    // The null test has to come before the copy is dereferenced. Reading the byte also moves the
    // copy past it, so the caller's next read starts at the first field after ok.
    if (copy == nullptr || !ParseUtil::readByte(*copy, ok) || ok == 0) return eng::Ref<eng::Text>();
    return copy;
}

}  // namespace

GuildMemberLayer::~GuildMemberLayer()
{
    eng::Notifications::shared().forgetAll(this);
    // list_ stays null when the layout never loaded, and then there are no tables to release.
    if (list_ != nullptr) {
        for (int tag : {TripleTableView::kPrevTableTag, TripleTableView::kCurTableTag, TripleTableView::kNextTableTag})
            ScreenList::release(list_->tableWithTag(tag));
    }
}

void GuildMemberLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    eng::List* members = guilds()->getMemberList();
    // Sorts the model's list in place, and only on loading: later answers reload the rows without
    // sorting again, even if a prestige has changed.
    members->sort([](eng::Object* a, eng::Object* b) {
        auto* left = dynamic_cast<Friend*>(a);
        auto* right = dynamic_cast<Friend*>(b);
        if (left == nullptr || right == nullptr) return false;
        return left->getMemberPrestige() > right->getMemberPrestige();
    });
    tabs_ = GuildTabs::create(this, GuildTabs::kMembers);
    tabs_->setUpTitle(this, text(kTitleGuildMemberList), "GuildInfoLayer", "guildInfoLayer.ccbi");
    // total_ is set before the tables are prepared, because numberOfCellsInTableView() works from
    // it.
    total_ = static_cast<int>(members->size());
    list_ = TripleTableView::create();
    list_->setDelegate(this);
    list_->prepareTableView(total_);
    add(list_, 0, kPagedTableTag);
    list_->setTitlePageVisible(false);
    observeCommand(this, kCmdGuildPostRefresh, &GuildMemberLayer::doGetPostUp);
    observeCommand(this, kCmdGuildKick, &GuildMemberLayer::doRemoveDone);
    observeCommand(this, kCmdGuildTransfer, &GuildMemberLayer::doTransferDone);
    SlideInLayer::onNodeLoaded(node, loader);
}

void GuildMemberLayer::loadNextPage(int) {}

void GuildMemberLayer::reloadTables()
{
    if (list_ == nullptr) return;
    for (int tag : {TripleTableView::kPrevTableTag, TripleTableView::kCurTableTag, TripleTableView::kNextTableTag})
        list_->reloadView(tag);
}

void GuildMemberLayer::doGetPostUp(eng::Object* answer)
{
    eng::Ref<eng::Text> pairs = acceptedBody(answer);
    if (pairs == nullptr) return;
    // Posts change no row count, so total_ stays as it is and a reload is enough for showMember()
    // to read the new posts.
    guilds()->applyPosts(*pairs);
    reloadTables();
}

void GuildMemberLayer::doRemoveDone(eng::Object* answer)
{
    eng::Ref<eng::Text> rest = acceptedBody(answer);
    std::string id;
    if (rest == nullptr) return;
    if (!ParseUtil::readString(*rest, id)) {
        eng::log("GuildMemberLayer: answer 332 without the member's id, list kept");
        return;
    }
    (void)guilds()->removeMember(id);
    // The count is taken from the model rather than lowered by one, so it is right whether or not
    // removeMember() found the id. It must be set before the reload, or the last page would ask
    // for a row too many.
    total_ = static_cast<int>(guilds()->getMemberList()->size());
    if (list_ != nullptr) list_->updateTotalUnitCount(total_);
    reloadTables();
    FriendApplyLayer::closeShown();
}

void GuildMemberLayer::doTransferDone(eng::Object* answer)
{
    eng::Ref<eng::Text> pairs = acceptedBody(answer);
    if (pairs == nullptr) return;
    guilds()->applyTransfer(*pairs);
    reloadTables();
}

void GuildMemberLayer::onClickRight()
{
    // Sends the request only; the rows change when the answer reaches doGetPostUp().
    if (getIsMoving()) return;
    SocketClient::shareSocketClient()->sendData(kCmdGuildPostRefresh, RequestBody::withPlayerId());
}

const char* GuildMemberLayer::textRightMenuItemLabel()
{
    // The returned pointer points into this member, so it holds until the next call or the end of
    // the screen.
    rightCaption_ = text(kMenu28);
    return rightCaption_.c_str();
}

void GuildMemberLayer::menuDelegate(int tag)
{
    if (tabs_ != nullptr) tabs_->choose(tag);
}

int GuildMemberLayer::pageOf(eng::TableView* table) const
{
    // getPageCount() serves as the number of the current page here, and the tag's distance from
    // kCurTableTag shifts it: with page 3 current, one tag below gives 2 and one above gives 4.
    return (list_ != nullptr ? list_->getPageCount() : 1) + table->tag() - TripleTableView::kCurTableTag;
}

int GuildMemberLayer::numberOfCellsInTableView(eng::TableView* table)
{
    const int q = pageOf(table);
    // With 45 members and 20 to a page, pages 1 and 2 are full, page 3 gets 45 − 40 = 5 rows and
    // page 4 gets −15, which becomes 0 below. With exactly 40, page 3 gets 0.
    const int rows = q <= total_ / kPage ? kPage : total_ - kPage * (q - 1);
    return rows < 0 ? 0 : rows;
}

eng::Size GuildMemberLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

Friend* GuildMemberLayer::memberAt(eng::TableView* table, int idx) const
{
    // Row 4 of page 3 is index 20 × 2 + 4 = 44, the 45th member.
    const int index = kPage * (pageOf(table) - 1) + idx;
    // Page 0, ahead of the first, gives negative indexes, such as −15 for row 5. They are caught
    // before the cast, which would turn them into huge positions.
    if (index < 0) return nullptr;
    return guilds()->getMemberList()->at<Friend>(static_cast<std::size_t>(index));
}

eng::TableCell* GuildMemberLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, kRowLayout);
    auto* row = dynamic_cast<SocialFriendUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    Friend* member = memberAt(table, idx);
    if (row != nullptr && member != nullptr) showMember(row, member);
    return cell;
}

void GuildMemberLayer::tableCellTouched(eng::TableView* table, eng::TableCell* cell)
{
    if (getIsMoving() || cell == nullptr) return;
    if (Friend* member = memberAt(table, cell->index()))
        (void)FriendApplyLayer::openFor(member, FriendApplyLayer::kKindGuildMember);
}

void GuildMemberLayer::ccTouchesBegan(const eng::TouchSet& touches)
{
    // Touches are dropped while the screen slides, and before the paged list exists.
    if (list_ != nullptr && !getIsMoving()) list_->ccTouchesBegan(touches);
}

void GuildMemberLayer::ccTouchesMoved(const eng::TouchSet& touches)
{
    if (list_ != nullptr && !getIsMoving()) list_->ccTouchesMoved(touches);
}

void GuildMemberLayer::ccTouchesEnded(const eng::TouchSet& touches)
{
    if (list_ != nullptr && !getIsMoving()) list_->ccTouchesEnded(touches);
}
