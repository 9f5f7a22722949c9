#include "models/PkModel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Text.h"
#include "models/ModelPosts.h"
#include "models/ModelRegistry.h"
#include "models/Social/Friend.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"
#include "util/RequestBody.h"

namespace {
PkModel* instance = nullptr;

constexpr int kPage = 20;
/// Around the player's own rank: from two pages before its page, 100 ranks.
constexpr int kMinePagesBefore = 2;
constexpr int kMineCount = 100;
constexpr int kFirstCount = 60;
}  // namespace

PkModel* PkModel::sharedPkModel()
{
    if (instance == nullptr) {
        instance = new PkModel();
        instance->init();
        ModelRegistry::shared().enlist("PkModel", ModelRegistry::Lifetime::Session, &PkModel::purgePkModel);
    }
    return instance;
}

void PkModel::purgePkModel()
{
    ModelRegistry::retire(instance);
}

bool PkModel::init()
{
    rankDic_ = eng::Map::create();
    observeCommand(this, kCmdPkRankList, &PkModel::doRankList);
    return true;
}

PkModel::~PkModel()
{
    eng::Notifications::shared().forgetAll(this);
    if (instance == this) instance = nullptr;
}

void PkModel::myInfo()
{
    SocketClient::shareSocketClient()->sendData(kCmdPkMyInfo, RequestBody::withPlayerId());
}

void PkModel::soloList()
{
    SocketClient::shareSocketClient()->sendData(kCmdSoloList, RequestBody::withPlayerId());
}

void PkModel::doRankList(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body != nullptr) {
        // A cut row must not land under whatever rank its partial read left,
        // overwriting a sound entry; nor may the rows after it.
        (void)readList(*body, "PkModel rank page", [this](eng::Text& b) {
            Friend* row = Friend::create();
            if (!row->initWithPkData(&b)) return false;
            rankDic_->set(row->getRank(), row);
            if (row->getRank() > maxRankCnt_) maxRankCnt_ = row->getRank();
            return true;
        });
    }
    // Posted even for a cut page: the ranking waits on it with its touch
    // off, and shows whatever is held.
    const int kind = rankRequestKind_;
    rankRequestKind_ = kRankRequestFurther;
    if (kind == kRankRequestMine) {
        eng::Notifications::shared().post(kPostRankListMine);
    } else if (kind == kRankRequestFirst) {
        eng::Notifications::shared().post(kPostRankListFirst);
    } else {
        eng::Notifications::shared().post(kPostRankListFurther);
    }
}

bool PkModel::LazyrankMineList()
{
    if (rankDic_->has(myRank_)) return false;
    rankRequestKind_ = kRankRequestMine;
    int start = (myRank_ / kPage) * kPage - kMinePagesBefore * kPage;
    if (start < 0) start = 0;
    const int count = start > kLastAskedRank - kMineCount ? kLastAskedRank - start : kMineCount;
    askRanks(start, count);
    return true;
}

bool PkModel::LazyrankFirstList()
{
    if (rankDic_->has(0)) return false;
    rankRequestKind_ = kRankRequestFirst;
    askRanks(0, kFirstCount);
    return true;
}

void PkModel::askRanks(int start, int count)
{
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeInt(body, start);
    ParseUtil::writeInt(body, count);
    SocketClient::shareSocketClient()->sendData(kCmdPkRankList, body);
}
