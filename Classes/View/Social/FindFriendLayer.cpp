/*
 * Shows the waiting friend requests in a table and searches for a player by a typed id.
 * onNodeLoaded copies the model's requests, builds the table and the field, then observes the
 * search answer and the post about changed requests. A search goes from searchID_ through
 * onClickSearch to doGetFriend, which stores the found player in the stage model and changes
 * screen. Refusing all goes from menuDelegate through the model's select list, which reloadView
 * later reads to know what to drop.
 */
#include "View/Social/FindFriendLayer.h"

#include "View/FriendApplyLayer.h"
#include "View/ScreenTitle.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/draw/NineSlice.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/ConfigDataModel.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/Social/Friend.h"
#include "models/StageModel.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/TextValue.h"

namespace {

constexpr eng::Size kFieldSize{100, 20};
constexpr float kFieldFontSize = 12;
// The field sits to the right of the role's own id.
constexpr float kFieldOffsetX = 100;
constexpr eng::Rgb kFieldColor{0, 0, 0};

Player* role()
{
    return MainGameModel::sharedMainGameModel()->getPlayer();
}

void alert(const char* key)
{
    if (MainGameController* main = MainGameController::sharedMainGameController()) main->showAlertBox(key, nullptr);
}

}  // namespace

FindFriendLayer::~FindFriendLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

bool FindFriendLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_roleIdLabel", _roleIdLabel) || bind("_searchBar", _searchBar);
}

eng::MenuSelector FindFriendLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name, {{"onClickSearch", &FindFriendLayer::onClickSearch}});
}

int FindFriendLayer::popupKind() const
{
    return FriendApplyLayer::kKindRequest;
}

void FindFriendLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    eng::List* entries = eng::List::create();
    entries->push(eng::Text::create(config->getText(kTitleMenuDeleteAll)));
    ScreenTitle::setUp(this, config->getText(kTitleFindFriend), "SocialLayer", "socialLayer.ccbi", entries);
    searchID_.clear();
    // The table's row count comes from this copy, so it is filled before buildTable.
    copyRows(FriendModel::sharedFriendModel()->getRequestList());
    // Beneath the search bar and the other children.
    buildTable(kListHeightLess, -1);
    Player* me = role();
    if (_roleIdLabel != nullptr) {
        _roleIdLabel->setText(me != nullptr ? TextValue::of(me->getSearchId()) : std::string());
    }

    input_ = eng::EditBox::create(kFieldSize, eng::NineSlice::fromFrameName("shuzikuang.png"));
    input_->setFontName(kFontName);
    input_->setFontSize(kFieldFontSize);
    input_->setFontColor(kFieldColor);
    input_->setHintColor(kFieldColor);
    input_->setHint(ConfigDataModel::shareConfigDataModel()->getText(kEditBoxInfo1));
    input_->setMaxLength(kSearchIdMaxLength);
    input_->setInputMode(eng::EditInputMode::PhoneNumber);
    input_->setReturnKey(eng::EditReturnKey::Done);
    input_->setDelegate(this);
    // Measured from the label's position: a label at x 60 puts the field at 160, and a missing
    // label puts it at 100.
    const float x = _roleIdLabel != nullptr ? _roleIdLabel->positionX() + kFieldOffsetX : kFieldOffsetX;
    input_->setPosition({x, 0});
    if (_searchBar != nullptr) {
        _searchBar->add(input_);
    } else {
        add(input_);
    }

    setTouchEnabled(false);
    loadLayerWithAction();
    // Opening the screen counts as seeing the requests, so the role's flag is reset here and the
    // post for the social dot goes out below.
    if (me != nullptr) me->setHasFriendReq(false);
    FriendModel::sharedFriendModel()->clearNew();
    observeCommand(this, kCmdSearchFriend, &FindFriendLayer::doGetFriend);
    eng::Notifications::shared().observe(this, &FindFriendLayer::reloadView, kPostFriendRequestsChanged);
    eng::Notifications::shared().post(kPostSocialDotOff);
}

void FindFriendLayer::menuDelegate(int)
{
    FriendModel* model = FriendModel::sharedFriendModel();
    eng::List* requests = model->getRequestList();
    if (requests->empty()) {
        // With nothing to refuse no command is sent; the post leads straight to reloadView, which
        // redraws and closes the popup.
        eng::Notifications::shared().post(kPostFriendRequestsChanged);
        return;
    }
    eng::List* selected = model->getSelectList();
    // Leftovers from an earlier selection are dropped first, or they would be answered together
    // with the listed requests.
    selected->clear();
    for (eng::Object* o : *requests) selected->push(o);
    model->answerRequests(0, selected);
}

void FindFriendLayer::reloadView(eng::Object* posted)
{
    FriendModel* model = FriendModel::sharedFriendModel();
    eng::List* requests = model->getRequestList();
    eng::List* selected = model->getSelectList();
    // A refusal leaves the requests where the server kept them.
    if (!FriendModel::isRefusal(posted)) {
        // Removal works on the model's list, so the redraw below copies the shortened one. With
        // requests A, B and C, current friend A and B selected, only C is left.
        requests->removeFirst(model->getCurFriend());
        for (eng::Object* o : selected->items()) requests->removeFirst(o);
    }
    // Cleared only after the loop has read it, so the next answer starts from an empty selection.
    // A refusal clears it too.
    selected->clear();
    redraw(requests);
    FriendApplyLayer::closeShown();
}

void FindFriendLayer::textChanged(eng::EditBox*, const std::string& text)
{
    searchID_ = text;
}

void FindFriendLayer::onClickSearch(eng::Object*)
{
    Player* me = role();
    // The checks run in this order: own id, full list, empty field. A full list therefore alerts
    // even when nothing was typed.
    if (me != nullptr && searchID_ == TextValue::of(me->getSearchId())) {
        alert(kAlertInfo6);
        return;
    }
    eng::List* friends = FriendModel::sharedFriendModel()->getFriendList();
    const int held = friends != nullptr ? static_cast<int>(friends->size()) : 0;
    // With a limit of 30, 29 friends still let the search go on and 30 do not.
    if (me != nullptr && held >= me->getMaxFriendCount()) {
        alert(kAlertInfo26);
        return;
    }
    if (searchID_.empty()) return;
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeString(body, searchID_);
    SocketClient::shareSocketClient()->sendData(kCmdSearchFriend, body);
}

void FindFriendLayer::doGetFriend(eng::Object* answer)
{
    auto* body = dynamic_cast<eng::Text*>(answer);
    unsigned char found = 0;
    // The found byte is read ahead of the record, since initWithData gets the same body. A zero or
    // an unreadable answer leaves the screen as it is.
    if (body == nullptr || !ParseUtil::readByte(*body, found) || found == 0) return;
    Friend* player = Friend::create();
    if (!player->initWithData(body)) {
        eng::log("FindFriendLayer: found player's record cut short; not shown");
        return;
    }
    player->setFriendType(Friend::kTypeSearch);
    StageModel* stages = StageModel::sharedStageModel();
    // The player and both flags are set before the screen changes, so they are in place when the
    // friend box opens.
    stages->setCurFriend(player);
    stages->setIsExplore(false);
    FriendModel::sharedFriendModel()->setIsSearchFriend(true);
    changeLayerWithAction("FriendBoxLayer", "friendBoxLayer.ccbi");
}
