#include "View/Social/TrophyListLayer.h"

#include <string>

#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "models/FriendModel.h"
#include "models/ModelPosts.h"
#include "models/TrophyReward.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"

TrophyListLayer::~TrophyListLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

void TrophyListLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    SlideInLayer::onNodeLoaded(node, loader);
    eng::Notifications& centre = eng::Notifications::shared();
    observeCommand(this, kCmdClaimTrophy, &TrophyListLayer::doGetReward);
    centre.observe(this, &TrophyListLayer::guideSelect, guideStepName(53));
}

eng::List* TrophyListLayer::shownList() const
{
    FriendModel* model = FriendModel::sharedFriendModel();
    return model->getTrophyType() == kLevelMissionPage ? model->getLevelMessionList() : model->getTrophyList();
}

void TrophyListLayer::guideSelect(eng::Object*)
{
    // The daily page's tasks are claimed with their own command.
    if (FriendModel::sharedFriendModel()->getTrophyType() == kDailyPage) return;
    eng::List* shown = shownList();
    if (shown == nullptr || shown->empty()) return;
    auto* first = shown->at<TrophyReward>(0);
    if (first == nullptr || !first->getIsGetAble()) return;
    claimedId_ = first->getTrophyId();
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeInt(body, claimedId_);
    SocketClient::shareSocketClient()->sendData(kCmdClaimTrophy, body);
}

void TrophyListLayer::doGetReward(eng::Object* answer)
{
    auto* body = dynamic_cast<eng::Text*>(answer);
    unsigned char result = 0;
    if (body == nullptr || !ParseUtil::readByte(*body, result) || result == 0 || claimedId_ == 0) return;
    FriendModel* model = FriendModel::sharedFriendModel();
    eng::List* states = model->getTrophyListData();
    TrophyReward* state = nullptr;
    for (eng::Object* o : *states) {
        auto* candidate = static_cast<TrophyReward*>(o);
        if (candidate->getTrophyId() == claimedId_) {
            state = candidate;
            break;
        }
    }
    // A trophy claimable through its kind's progress alone has no state of
    // its own yet: without one the merge would offer it again.
    if (state == nullptr) {
        state = TrophyReward::create();
        state->setTrophyId(claimedId_);
        states->push(state);
    }
    state->setIsGot(true);
    claimedId_ = 0;
    model->getAllTrophyFromData();
}
