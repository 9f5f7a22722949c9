// The hub's background duties: the home information answer and the claim
// of a share reward owed from a share that finished with no player loaded.
#include "View/Home/HomeLayer.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "models/Home/HomeInfo.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"

namespace {

// "share_status" of a share that finished with no player loaded, and of
// one whose reward has been granted.
constexpr int kShareOwed = 2;
constexpr int kShareRewarded = 1;
constexpr unsigned char kGranted = 1;

}  // namespace

void HomeLayer::doGotLoad(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    // Other observers may read the same answer: read a copy.
    eng::Ref<eng::Text> copy = body->clone();
    const HomeInfo::Read read = HomeInfo::store(*copy);
    if (read.worldBoss && MainGameModel::sharedMainGameModel()->getIsWorldBossOpen()) addBossParticle();
    if (read.firstPay) showFirstPay();
    if (read.monthDays) showMonthDays();
}

void HomeLayer::checkShareReward(float)
{
    Player* player = MainGameModel::sharedMainGameModel()->getPlayer();
    if (player == nullptr || player->getPlayerId() == nullptr) return;
    eng::Settings& settings = eng::Settings::shared();
    const std::string owner = settings.getString(kSharePlayerId);
    if (owner != player->getPlayerId()->str() || settings.getInt(kShareStatus) != kShareOwed) return;
    shareRewardSent_ = true;
    std::string body;
    ParseUtil::writeString(body, owner);
    ParseUtil::writeInt(body, settings.getInt(kShareSysType));
    SocketClient::shareSocketClient()->sendData(kCmdSysReward, body);
}

void HomeLayer::doGotShareReward(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (!shareRewardSent_ || body == nullptr) return;
    // The daily model reads the same answer: read a copy.
    eng::Ref<eng::Text> copy = body->clone();
    unsigned char result = 0;
    if (!ParseUtil::readByte(*copy, result)) {
        eng::log("HomeLayer: share reward answer is empty; the share stays owed");
        return;
    }
    if (result != kGranted) return;
    eng::Settings& settings = eng::Settings::shared();
    if (Player* player = MainGameModel::sharedMainGameModel()->getPlayer()) {
        player->spendShareCount(settings.getInt(kShareSysType));
    }
    settings.setInt(kShareStatus, kShareRewarded);
    if (!settings.flush()) eng::log("HomeLayer: the rewarded share was not saved");
    if (BaseController* scene = BaseController::running()) scene->showAlertBox(kAlertInfo41, nullptr);
}
