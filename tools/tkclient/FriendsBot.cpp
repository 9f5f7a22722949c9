#include "FriendsBot.h"

#include <utility>

#include "BotText.h"
#include "MainScreen.h"
#include "TapTargets.h"
#include "Trace.h"
#include "View/FriendApplyLayer.h"
#include "View/FriendBoxLayer.h"
#include "View/Home/BottomBarLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Social/FindFriendLayer.h"
#include "View/Social/MyFriendsLayer.h"
#include "View/Social/SocialLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/ui/SpriteItem.h"
#include "models/FriendModel.h"
#include "models/Social/Friend.h"

namespace tkclient {

namespace {

// The development server's second non-player character: a veteran role
// neither has as a friend nor hears from (its friend and requests are the
// others), once the requests are answered.
constexpr const char* kSearchId = "800003";
constexpr int kRequestsRow = 0;
constexpr int kFriendsRow = 1;
constexpr unsigned long long kPopupOpenFrames = 12;
constexpr unsigned long long kStallFrames = 60 * 60;

FriendModel* friends()
{
    return FriendModel::sharedFriendModel();
}

std::size_t sizeOf(const eng::List* list)
{
    return list != nullptr ? list->size() : 0;
}

std::string nameOf(eng::Object* player)
{
    auto* row = dynamic_cast<Friend*>(player);
    return row != nullptr ? textOf(row->getFriendName()) : std::string("?");
}

std::string namesOf(const eng::List* list)
{
    std::string out;
    for (std::size_t i = 0; list != nullptr && i < list->size(); ++i) {
        out += (out.empty() ? "" : ", ") + nameOf(list->at(i));
    }
    return out.empty() ? std::string("none") : out;
}

}  // namespace

FriendsBot::FriendsBot(Trace& trace, Fingers fingers) : HubRoad(std::move(fingers)), trace_(trace) {}

std::string FriendsBot::waitingFor() const
{
    switch (step_) {
        case Step::Hub:
            return "the hub";
        case Step::Social:
        case Step::BackToSocial:
            return "the social page";
        case Step::Requests:
            return "the friend requests";
        case Step::Accept:
            return "the request's popup";
        case Step::Accepted:
            return "the accepted request";
        case Step::RefuseMenu:
        case Step::Refused:
            return "the refused requests";
        case Step::Search:
            return "the search's answer";
        case Step::FriendBox:
            return "the friend box";
        case Step::Asked:
            return "the friend request's answer";
        case Step::Friends:
            return "the friend list";
        case Step::FriendsBack:
            return "the hub after the friend list";
        case Step::Done:
            return "nothing";
    }
    return "?";
}

std::string FriendsBot::doneText() const
{
    return "the bot went round the social page";
}

void FriendsBot::enter(Step step)
{
    step_ = step;
    markStep();
}

bool FriendsBot::tapReturn()
{
    return tapNode(mainReturnButton(), "Return on " + waitingFor());
}

void FriendsBot::afterFrame()
{
    if (status_ != Status::Playing) return;
    if (framesInStep() > kStallFrames) {
        fail("the social page showed nothing new for 60 s while waiting for " + waitingFor());
        return;
    }
    switch (step_) {
        case Step::Hub:
            return stepHub();
        case Step::Social:
            return stepSocial(kRequestsRow, Step::Requests);
        case Step::Requests:
            return stepRequests();
        case Step::Accept:
            return stepAccept();
        case Step::Accepted:
            return stepAccepted();
        case Step::RefuseMenu:
            return stepRefuseMenu();
        case Step::Refused:
            return stepRefused();
        case Step::Search:
            return stepSearch();
        case Step::FriendBox:
            return stepFriendBox();
        case Step::Asked:
            return stepAsked();
        case Step::BackToSocial:
            return stepSocial(kFriendsRow, Step::Friends);
        case Step::Friends:
            return stepFriends();
        case Step::FriendsBack:
            return stepFriendsBack();
        case Step::Done:
            return;
    }
}

void FriendsBot::stepHub()
{
    if (settledMainScreen<HomeLayer>() == nullptr) return;
    BottomBarLayer* bottom = MainGameController::sharedMainGameController()->getBottomBarLayer();
    if (tapNode(bottom != nullptr ? TapTargets::bySelector(bottom, "onClickSocial") : nullptr, "social")) {
        enter(Step::Social);
    }
}

void FriendsBot::stepSocial(int row, Step next)
{
    SocialLayer* social = settledMainScreen<SocialLayer>();
    if (social == nullptr || social->getTableView() == nullptr) return;
    const std::optional<eng::Point> centre = TapTargets::rowCentre(social->getTableView(), row);
    if (!centre) {
        fail("the social page shows no row " + std::to_string(row));
        return;
    }
    tap(centre->x, centre->y, row == kRequestsRow ? "friend requests" : "friends");
    enter(next);
}

void FriendsBot::stepRequests()
{
    FindFriendLayer* requests = settledMainScreen<FindFriendLayer>();
    if (requests == nullptr || requests->getTableView() == nullptr) return;
    eng::List* waiting = friends()->getRequestList();
    trace_.line("bot", "the friend requests: " + namesOf(waiting));
    requestsBefore_ = sizeOf(waiting);
    if (requestsBefore_ == 0) {
        enter(Step::Search);
        return stepSearch();
    }
    const std::optional<eng::Point> centre = TapTargets::rowCentre(requests->getTableView(), 0);
    if (!centre) {
        fail("the request list shows no first row");
        return;
    }
    tap(centre->x, centre->y, "the request of " + nameOf(waiting->at(0)));
    enter(Step::Accept);
}

void FriendsBot::stepAccept()
{
    FriendApplyLayer* popup = FriendApplyLayer::shown();
    if (popup == nullptr || framesInStep() < kPopupOpenFrames) return;
    if (tapNode(TapTargets::bySelector(popup, "onClickOK"), "accept")) enter(Step::Accepted);
}

void FriendsBot::stepAccepted()
{
    if (FriendApplyLayer::shown() != nullptr || settledMainScreen<FindFriendLayer>() == nullptr) return;
    if (sizeOf(friends()->getRequestList()) >= requestsBefore_) return;
    trace_.line("bot", "accepted; the friends: " + namesOf(friends()->getFriendList()));
    enter(Step::RefuseMenu);
}

void FriendsBot::stepRefuseMenu()
{
    if (settledMainScreen<FindFriendLayer>() == nullptr) return;
    if (sizeOf(friends()->getRequestList()) == 0) {
        enter(Step::Search);
        return;
    }
    requestsBefore_ = sizeOf(friends()->getRequestList());
    TitleLayer* title = mainTitleBar();
    // The title menu's one entry is chosen at the top button's press.
    if (tapNode(title != nullptr ? title->_topButton : nullptr, "refuse all")) enter(Step::Refused);
}

void FriendsBot::stepRefused()
{
    if (settledMainScreen<FindFriendLayer>() == nullptr || sizeOf(friends()->getRequestList()) != 0) return;
    trace_.line("bot", "refused " + std::to_string(requestsBefore_) + " more; no request waits");
    enter(Step::Search);
}

void FriendsBot::stepSearch()
{
    FindFriendLayer* search = settledMainScreen<FindFriendLayer>();
    if (search == nullptr || search->getInput() == nullptr) return;
    if (!typeInto(search->getInput(), kSearchId, "the search field")) return;
    trace_.line("bot", std::string("typed the search id ") + kSearchId);
    if (tapNode(TapTargets::bySelector(search, "onClickSearch"), "search")) enter(Step::FriendBox);
}

void FriendsBot::stepFriendBox()
{
    FriendBoxLayer* box = settledMainScreen<FriendBoxLayer>();
    if (box == nullptr) return;
    if (box->getFriend() == nullptr) {
        fail("the search found nobody for " + std::string(kSearchId));
        return;
    }
    asked_ = textOf(box->getFriend()->getFriendName());
    trace_.line("bot", "found " + asked_ + ", level " + std::to_string(box->getFriend()->getFriendLV()));
    if (tapNode(TapTargets::byTag(box, FriendBoxLayer::kSendTag), "ask " + asked_ + " to be friends")) {
        enter(Step::Asked);
    }
}

void FriendsBot::stepAsked()
{
    // The box leads back to the search once the server has answered.
    if (settledMainScreen<FindFriendLayer>() == nullptr) return;
    trace_.line("bot", "asked " + asked_ + " to be friends");
    if (tapReturn()) enter(Step::BackToSocial);
}

void FriendsBot::stepFriends()
{
    MyFriendsLayer* list = settledMainScreen<MyFriendsLayer>();
    if (list == nullptr || list->getTableView() == nullptr) return;
    const std::string names = namesOf(friends()->getFriendList());
    trace_.line("bot", "the friend list shows " + std::to_string(list->getRowCount()) + " rows: " + names);
    if (names.find(asked_) == std::string::npos) {
        fail(asked_ + " is not among the friends");
        return;
    }
    if (tapReturn()) enter(Step::FriendsBack);
}

void FriendsBot::stepFriendsBack()
{
    if (settledMainScreen<HomeLayer>() != nullptr) {
        finish("back on the hub with " + std::to_string(sizeOf(friends()->getFriendList())) + " friends");
        trace_.line("bot", message_);
        enter(Step::Done);
        return;
    }
    if (settledMainScreen<SocialLayer>() != nullptr && framesInStep() > kPopupOpenFrames) {
        if (tapReturn()) markStep();
    }
}

}  // namespace tkclient
