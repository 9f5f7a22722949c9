/*
 * Shows the friend list and keeps it in step when a friend is removed. onNodeLoaded copies the
 * list, builds the table and observes the removal post; reloadView then takes the current friend
 * out of the model's list, redraws and refreshes the title bar.
 */
#include "View/Social/MyFriendsLayer.h"

#include "View/FriendApplyLayer.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "models/ConfigDataModel.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/StageModel.h"
#include "scenes/MainGameController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"

MyFriendsLayer::~MyFriendsLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

int MyFriendsLayer::popupKind() const
{
    return FriendApplyLayer::kKindFriend;
}

void MyFriendsLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    // Copied before the title is set up, because the title's count reads getRowCount(), which is 0
    // until then.
    copyRows(FriendModel::sharedFriendModel()->getFriendList());
    ScreenTitle::setUp(this, ConfigDataModel::shareConfigDataModel()->getText(kTitleMyFriends), "SocialLayer",
                       "socialLayer.ccbi");
    buildTable(0, 0);
    setTouchEnabled(false);
    loadLayerWithAction();
    eng::Notifications::shared().observe(this, &MyFriendsLayer::reloadView, kPostFriendRemoved);
}

const char* MyFriendsLayer::textLeftInfoLabel()
{
    Player* me = MainGameModel::sharedMainGameModel()->getPlayer();
    // Kept in a member because the returned pointer must outlive the call; the next call replaces
    // the text. 12 friends with a limit of 30 end in 12/30, and with no player the limit reads 0.
    leftInfo_ = eng::formatString("%s%d/%d", ConfigDataModel::shareConfigDataModel()->getText(kTextInfo44).c_str(),
                                  getRowCount(), me != nullptr ? me->getMaxFriendCount() : 0);
    return leftInfo_.c_str();
}

void MyFriendsLayer::reloadView(eng::Object*)
{
    FriendModel* model = FriendModel::sharedFriendModel();
    eng::List* friends = model->getFriendList();
    friends->removeFirst(model->getCurFriend());
    redraw(friends);
    StageModel::sharedStageModel()->updateFriendList();
    FriendApplyLayer::closeShown();
    // Comes after the redraw, since the count is taken from the copied rows and would still
    // include the removed friend before it.
    if (TitleLayer* bar = ScreenTitle::bar()) bar->updateSwordMenu();
    if (MainGameController* main = MainGameController::sharedMainGameController()) {
        main->showAlertBox(kAlertInfo5, nullptr);
    }
}
