/*
 * Lists the invitation achievements under the role's details and lets the player claim a finished
 * one. refill() copies the friend model's list into rows_, and the table callbacks index into that
 * copy. A touch on a claimable row stores its id in claimedId_ and sends the claim. Only a result
 * byte is read from the answer, so doGetReward relies on the stored id to find the achievement,
 * mark it as got and refresh the table.
 */
#include "View/Social/MyInvitationLayer.h"

#include <string>

#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Social/GoalRow.h"
#include "View/Social/LayoutMembers.h"
#include "View/Social/SocialFriendUnitNode.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TableCell.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Server.h"
#include "models/Social/ApplyTrophyReward.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {
// The role's lines over the list.
constexpr float kHeaderHeight = 50;
}  // namespace

bool MyInvitationLayer::init()
{
    rows_ = eng::List::create();
    return SlideInLayer::init();
}

MyInvitationLayer::~MyInvitationLayer()
{
    eng::Notifications::shared().forgetAll(this);
    // The table was given this screen as its source and delegate, so it is released along with it.
    // The weak reference yields null when the table is already gone.
    ScreenList::release(tableView_.get());
}

bool MyInvitationLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_playerLvLabel", _playerLvLabel) || bind("_playerNameLabel", _playerNameLabel) ||
           bind("_playerIdLabel", _playerIdLabel) || bind("_serverNameLabel", _serverNameLabel) ||
           bind("_cntLabel", _cntLabel) || bind("_invitationLabel", _invitationLabel) ||
           bind("_idTextLabel", _idTextLabel);
}

void MyInvitationLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    // The layout's members are bound by now, so a null one means the layout has no such name. It
    // is logged and loading goes on.
    LayoutMembers::logMissing("MyInvitationLayer", {{"_playerLvLabel", _playerLvLabel},
                                                    {"_playerNameLabel", _playerNameLabel},
                                                    {"_playerIdLabel", _playerIdLabel},
                                                    {"_serverNameLabel", _serverNameLabel},
                                                    {"_cntLabel", _cntLabel},
                                                    {"_invitationLabel", _invitationLabel},
                                                    {"_idTextLabel", _idTextLabel}});
    MainGameModel* game = MainGameModel::sharedMainGameModel();
    FriendModel* model = FriendModel::sharedFriendModel();
    if (Player* role = game->getPlayer()) {
        ScreenText::setText(_playerLvLabel, eng::formatString("%d", role->getLevel()));
        ScreenText::setText(_playerNameLabel, TextValue::of(role->getPlayerName()));
        ScreenText::setText(_playerIdLabel, TextValue::of(role->getSearchId()));
        // Opening the screen is enough to reset the role's flag, even if nothing gets claimed.
        role->setHasApplyTrophyReward(false);
    }
    if (Server* server = game->getServer()) {
        ScreenText::setText(_serverNameLabel,
                            eng::formatString("[%s]", TextValue::of(server->getServerName()).c_str()));
    }
    ScreenText::setText(_cntLabel, eng::formatString("%d", model->getMyApplyCnt()));
    ScreenTitle::setUp(this, ScreenText::text(kTitleInviteFriends), "SocialLayer", "socialLayer.ccbi");
    model->clearNew();
    // Filled before the table is built, as numberOfCellsInTableView answers from rows_.
    refill();
    tableView_ = ScreenList::addTo(this, this, this, kHeaderHeight);
    observeCommand(this, kCmdClaimApplyTrophy, &MyInvitationLayer::doGetReward);
    // The base call localises the texts and starts the slide, so it follows once the labels, table
    // and observer are set.
    SlideInLayer::onNodeLoaded(node, loader);
}

void MyInvitationLayer::refill()
{
    rows_->clear();
    for (eng::Object* o : *FriendModel::sharedFriendModel()->getApplyTrophyList()) rows_->push(o);
}

int MyInvitationLayer::numberOfCellsInTableView(eng::TableView*)
{
    return static_cast<int>(rows_->size());
}

eng::Size MyInvitationLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(320, 55);
}

eng::TableCell* MyInvitationLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "socialFriendUnitNode.ccbi");
    auto* row = dynamic_cast<SocialFriendUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    // A missing entry leaves the cell as rowCell returned it. showOn accepts a null row, so the
    // cast above needs no check of its own.
    if (auto* entry = rows_->at<ApplyTrophyReward>(static_cast<std::size_t>(idx))) {
        GoalRow::ofInvitation(*entry).showOn(row);
    }
    return cell;
}

void MyInvitationLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    if (getIsMoving() || cell == nullptr || cell->index() < 0) return;
    auto* entry = rows_->at<ApplyTrophyReward>(static_cast<std::size_t>(cell->index()));
    if (entry == nullptr || !entry->getIsGetAble()) return;
    claimedId_ = entry->getTrophyId();
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeInt(body, claimedId_);
    SocketClient::shareSocketClient()->sendData(kCmdClaimApplyTrophy, body);
}

void MyInvitationLayer::doGetReward(eng::Object* answer)
{
    auto* body = dynamic_cast<eng::Text*>(answer);
    unsigned char result = 0;
    // A result of 0 is no success, and a claimedId_ of 0 means no claim is waiting; in both cases
    // the rows stay as they are.
    if (body == nullptr || !ParseUtil::readByte(*body, result) || result == 0 || claimedId_ == 0) return;
    FriendModel* model = FriendModel::sharedFriendModel();
    // The search runs over the model's data list, not the shown rows, and stops at the first
    // match, so an id is expected to occur once. The static_cast requires that the list holds
    // nothing but ApplyTrophyReward objects.
    for (eng::Object* o : *model->getApplyTrophyListData()) {
        auto* state = static_cast<ApplyTrophyReward*>(o);
        if (state->getTrophyId() == claimedId_) {
            state->setIsGot(true);
            break;
        }
    }
    claimedId_ = 0;
    // The order matters: the got state is set above, the model works through its data here, and
    // only then are the rows copied and the table reloaded. Refilling earlier would miss the
    // change.
    model->getAllApplyTrophyFromData();
    refill();
    if (eng::TableView* table = tableView_.get()) table->reload();
    if (MainGameController* main = MainGameController::sharedMainGameController()) {
        main->showAlertBox(kAlertInfo27, nullptr);
    }
}
