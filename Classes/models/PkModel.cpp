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
#include "util/RecordFields.h"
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
    soloList_ = eng::List::create();
    robList_ = eng::List::create();
    soloReportList_ = eng::List::create();
    robReportList_ = eng::List::create();
    musouReportList_ = eng::List::create();
    fiveReportList_ = eng::List::create();
    observeCommand(this, kCmdPkRankList, &PkModel::doRankList);
    observeCommand(this, kCmdSoloList, &PkModel::doSoloList);
    observeCommand(this, kCmdRobList, &PkModel::doRobList);
    observeCommand(this, kCmdPkReportList, &PkModel::doReportList);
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

void PkModel::doSoloList(eng::Object* object)
{
    soloList_->clear();
    if (auto* body = dynamic_cast<eng::Text*>(object)) {
        (void)readList(*body, "PkModel solo list", [this](eng::Text& b) {
            Friend* row = Friend::create();
            if (!row->initWithPkData(&b)) return false;
            soloList_->push(row);
            return true;
        });
    }
    soloList_->sort([](eng::Object* a, eng::Object* b) {
        return static_cast<Friend*>(a)->getRank() < static_cast<Friend*>(b)->getRank();
    });
    eng::Notifications::shared().post(kPostSoloList);
}

void PkModel::doRobList(eng::Object* object)
{
    robList_->clear();
    if (auto* body = dynamic_cast<eng::Text*>(object)) {
        (void)readList(*body, "PkModel rob list", [this](eng::Text& b) {
            Friend* row = Friend::create();
            int coin = 0;
            int chip = 0;
            if (!row->initWithPkData(&b) || !RecordFields::i32(b, coin) || !RecordFields::i32(b, chip)) return false;
            row->setCoin(coin);
            row->setChip(chip);
            robList_->push(row);
            return true;
        });
    }
    eng::Notifications::shared().post(kPostRobList);
}

void PkModel::reportList(int type)
{
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeInt(body, type);
    SocketClient::shareSocketClient()->sendData(kCmdPkReportList, body);
}

void PkModel::doReportList(eng::Object* object)
{
    soloReportList_->clear();
    robReportList_->clear();
    musouReportList_->clear();
    fiveReportList_->clear();
    auto* body = dynamic_cast<eng::Text*>(object);
    int type = 0;
    if (body == nullptr || !RecordFields::i32(*body, type)) {
        eng::log("PkModel report list: body ends before its kind; nothing posted");
        return;
    }
    struct Kind {
        int type;
        eng::List* list;
        const char* post;
    };
    const Kind kinds[] = {{2, soloReportList_.get(), kPostSoloReports},
                          {3, robReportList_.get(), kPostRobReports},
                          {4, musouReportList_.get(), kPostTowerReports},
                          {10, fiveReportList_.get(), kPostFiveReports}};
    for (const Kind& kind : kinds) {
        if (kind.type != type) continue;
        (void)readList(*body, "PkModel report list", [&kind](eng::Text& b) {
            PvpReport* report = PvpReport::create();
            if (!report->initWithData(&b) || !report->initWithTypeData(&b, kind.type)) return false;
            kind.list->push(report);
            return true;
        });
        eng::Notifications::shared().post(kind.post);
        return;
    }
    eng::log("PkModel report list: kind %d is not read here; nothing posted", type);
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
