/*
 * Sends the player's PK requests and turns their answers into lists, ranking entries and
 * notifications. Answers arrive through the observers registered in init, and some handlers send
 * the next request themselves: own information leads either to the lucky ranks and then a ranking
 * page, or to the rob information and then the rob targets. rankRequestKind_ links a ranking
 * request to the notification its answer posts. The report answer fills one of five lists, chosen
 * by the kind at its head.
 */
#include "models/PkModel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Text.h"
#include "models/BattleModel.h"
#include "models/ModelPosts.h"
#include "models/ModelRegistry.h"
#include "models/Pk/LuckyRank.h"
#include "models/Social/Friend.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"
#include "util/RequestBody.h"

namespace {
// Set by sharedPkModel and set back to null by the destructor, so a later call can build a new
// model.
PkModel* instance = nullptr;

constexpr int kPage = 20;
/// Around the player's own rank: from two pages before its page, 100 ranks.
constexpr int kMinePagesBefore = 2;
constexpr int kMineCount = 100;
constexpr int kFirstCount = 60;
/// The arena rows of this stage follow the ones before them without a banner.
constexpr int kStageWithoutBanner = 6;

void send(short command, const std::string& body)
{
    SocketClient::shareSocketClient()->sendData(command, body);
}

void sendWithPlayerId(short command)
{
    send(command, RequestBody::withPlayerId());
}

/// Asks `command` with the player id and one string, then sets the kind of
/// the battle its answer starts.
void askBattle(short command, const std::string& text, int battleType)
{
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeString(body, text);
    send(command, body);
    BattleModel::shareBattleModel()->setBattleType(battleType);
}

/// Replaces `into` with the LuckyRank rows of `object`'s body.
void readLuckyRanks(eng::Object* object, const char* what, eng::List& into)
{
    // Emptied before the body is looked at, so an answer without a text body leaves an empty list
    // rather than the old rows.
    into.clear();
    if (auto* body = dynamic_cast<eng::Text*>(object)) (void)readRecordList<LuckyRank>(*body, what, into);
}
}  // namespace

PkModel* PkModel::sharedPkModel()
{
    if (instance == nullptr) {
        instance = new PkModel();
        instance->init();
        // Enlisting hands the registry the function that drops this instance at the end of the
        // session.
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
    // The containers must exist before the observers below are registered, because the handlers
    // use them without a null check.
    rankDic_ = eng::Map::create();
    soloList_ = eng::List::create();
    robList_ = eng::List::create();
    soloReportList_ = eng::List::create();
    robReportList_ = eng::List::create();
    musouReportList_ = eng::List::create();
    fiveReportList_ = eng::List::create();
    arenaReportList_ = eng::List::create();
    luckyRankList_ = eng::List::create();
    luckyRankLastList_ = eng::List::create();
    // Every handler registered from here on is bound to this object, which is why the destructor
    // has to withdraw them all.
    observeCommand(this, kCmdPkMyInfo, &PkModel::doMyInfo);
    observeCommand(this, kCmdMyRobInfo, &PkModel::doMyRobInfo);
    observeCommand(this, kCmdCurLuckyRank, &PkModel::doCurLuckyRank);
    observeCommand(this, kCmdNextLuckyRank, &PkModel::doNextLuckyRank);
    observeCommand(this, kCmdPkRankList, &PkModel::doRankList);
    observeCommand(this, kCmdSoloList, &PkModel::doSoloList);
    observeCommand(this, kCmdRobList, &PkModel::doRobList);
    observeCommand(this, kCmdPkReportList, &PkModel::doReportList);
    return true;
}

PkModel::~PkModel()
{
    // Without this the notification centre would keep calling handlers on a destroyed object.
    eng::Notifications::shared().forgetAll(this);
    // The comparison keeps the destruction of an older model from clearing the pointer to a newer
    // one.
    if (instance == this) instance = nullptr;
}

void PkModel::myInfo()
{
    sendWithPlayerId(kCmdPkMyInfo);
}

void PkModel::doMyInfo(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    if (!RecordFields::i32(*body, myRank_) || !RecordFields::i32(*body, myWinCnt_) ||
        !RecordFields::i32(*body, myLoseCnt_) || !RecordFields::i32(*body, myCount_) ||
        !RecordFields::i32(*body, myCD_)) {
        eng::log("PkModel own information: body cut; nothing more asked");
        return;
    }
    // The ranking takes precedence: with target type 3 the rob information is not asked for even
    // while isNeedGetRob_ is true. The flag stays set, so a later answer with another target type
    // still triggers it.
    if (targetType_ == kTargetRanking) {
        curLuckyRank();
    } else if (isNeedGetRob_) {
        myRobInfo();
    }
}

void PkModel::myRobInfo()
{
    sendWithPlayerId(kCmdMyRobInfo);
}

void PkModel::doMyRobInfo(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    // myCount_ is also written by doMyInfo, so whichever answer comes last decides its value.
    if (!RecordFields::i32(*body, myCoin_) || !RecordFields::i32(*body, myChips_) ||
        !RecordFields::i32(*body, myCount_) || !RecordFields::i32(*body, myCD2_)) {
        eng::log("PkModel own rob information: body cut; the rob targets are not asked");
        return;
    }
    // The flag is cleared only after a whole body, so a cut answer leaves it set and the next
    // doMyInfo can ask again. Once it is cleared, further answers just refresh the numbers.
    if (!isNeedGetRob_) return;
    isNeedGetRob_ = false;
    robList();
}

void PkModel::robList()
{
    sendWithPlayerId(kCmdRobList);
}

void PkModel::curLuckyRank()
{
    sendWithPlayerId(kCmdCurLuckyRank);
}

void PkModel::doCurLuckyRank(eng::Object* object)
{
    readLuckyRanks(object, "PkModel lucky ranks", *luckyRankList_);
    // The ranking opens on fresh pages, marked with these lucky ranks.
    rankDic_->clear();
    // Both Lazy calls send nothing when their key is already held, so the clearing above is what
    // guarantees a request and, with its answer, the notification that opens the ranking. Rank
    // 1000 still opens on the player's own pages, rank 1001 on the first ones.
    if (myRank_ <= kLastAskedRank) {
        (void)LazyrankMineList();
    } else {
        (void)LazyrankFirstList();
    }
}

void PkModel::nextLuckyRank()
{
    sendWithPlayerId(kCmdNextLuckyRank);
}

void PkModel::doNextLuckyRank(eng::Object* object)
{
    readLuckyRanks(object, "PkModel lucky-rank winners", *luckyRankLastList_);
    eng::Notifications::shared().post(kPostLuckyRankWinners);
}

void PkModel::soloFight(const std::string& opponentId)
{
    askBattle(kCmdSoloFight, opponentId, BattleModel::kBattleTypeFriend);
}

void PkModel::robFight(const std::string& targetId)
{
    askBattle(kCmdRobFight, targetId, BattleModel::kBattleTypeFriendAgain);
}

void PkModel::chooseReplay(PvpReport* report)
{
    // The model holds its own reference, so the chosen report stays usable after doReportList has
    // emptied the list it came from.
    curReport_ = report;
    BattleModel::shareBattleModel()->setBattleType(BattleModel::kBattleTypeReplay);
}

void PkModel::replay()
{
    if (curReport_ == nullptr) {
        eng::log("PkModel replay: no report chosen; nothing asked");
        return;
    }
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeString(body, curReport_->getReportId()->str());
    send(kCmdPkReplay, body);
}

void PkModel::buyChallenge()
{
    sendWithPlayerId(kCmdPkBuyChallenge);
}

void PkModel::clearCoolDown(int kind)
{
    std::string body = RequestBody::withPlayerId();
    // The kind goes out as a single byte here, unlike the integer that reportList writes.
    ParseUtil::writeByte(body, kind);
    send(kCmdPkClearCoolDown, body);
}

void PkModel::soloList()
{
    sendWithPlayerId(kCmdSoloList);
}

void PkModel::doSoloList(eng::Object* object)
{
    soloList_->clear();
    if (auto* body = dynamic_cast<eng::Text*>(object)) {
        (void)readList(*body, "PkModel solo list", [this](eng::Text& b) {
            Friend* row = Friend::create();
            // The row is pushed only once it is complete, so the sort below never meets a
            // half-read rank.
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
            // Coin and chip follow the PK part inside each row, so all three reads must succeed
            // before the row counts. Stopping at a failure also keeps the next row from being read
            // at a wrong offset.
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
    send(kCmdPkReportList, body);
}

void PkModel::doReportList(eng::Object* object)
{
    // All five lists are emptied before the kind is known. After an answer with solo reports the
    // rob list is therefore empty until its reports are asked for again, and an answer of an
    // unknown kind leaves every list empty.
    for (eng::List* list : {soloReportList_.get(), robReportList_.get(), musouReportList_.get(), fiveReportList_.get(),
                            arenaReportList_.get()})
        list->clear();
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
    // This table ties a kind to its list and notification. A new kind that uses the common row
    // also needs a case in PvpReport::initWithTypeData, or its first row fails, and one in
    // reportListOf.
    const Kind kinds[] = {{kSoloReports, soloReportList_.get(), kPostSoloReports},
                          {kRobReports, robReportList_.get(), kPostRobReports},
                          {kTowerReports, musouReportList_.get(), kPostTowerReports},
                          {kFiveReports, fiveReportList_.get(), kPostFiveReports},
                          {kArenaReports, arenaReportList_.get(), kPostArenaReports}};
    for (const Kind& kind : kinds) {
        if (kind.type != type) continue;
        if (type == kArenaReports) {
            readArenaReports(*body);
        } else {
            (void)readList(*body, "PkModel report list", [&kind](eng::Text& b) {
                PvpReport* report = PvpReport::create();
                // The second reader continues where the first stopped. The kind comes from the
                // head of the answer, since the rows do not carry it.
                if (!report->initWithData(&b) || !report->initWithTypeData(&b, kind.type)) return false;
                kind.list->push(report);
                return true;
            });
        }
        eng::Notifications::shared().post(kind.post);
        return;
    }
    eng::log("PkModel report list: kind %d is not read here; nothing posted", type);
}

void PkModel::readArenaReports(eng::Text& body)
{
    int previousStage = 0;
    bool first = true;
    (void)readList(body, "PkModel arena reports", [&](eng::Text& b) {
        PvpReport* report = PvpReport::create();
        if (!report->initWithArenaReportData(&b)) return false;
        // The arena reader leaves the type at 0, which is also what a banner has, so fights are
        // marked here.
        report->setType(kArenaReports);
        const int stage = report->getArenaLevel();
        // Rows of stages 1, 1, 2, 6, 7 become 1, 1, banner 2, 2, 6, banner 7, 7. The banner is
        // pushed only after its row was read whole, so a cut row leaves no banner at the end of
        // the list.
        if (!first && stage != previousStage && stage != kStageWithoutBanner) {
            arenaReportList_->push(PvpReport::stageSeparator(stage));
        }
        arenaReportList_->push(report);
        // Updated for stage 6 as well, although it has no banner, so that the stage after it is
        // compared with 6.
        previousStage = stage;
        first = false;
        return true;
    });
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
            // The maximum only grows here; a page of lower ranks leaves it as it is.
            if (row->getRank() > maxRankCnt_) maxRankCnt_ = row->getRank();
            return true;
        });
    }
    // Posted even for a cut page: the ranking waits on it with its touch
    // off, and shows whatever is held.
    const int kind = rankRequestKind_;
    // The kind is put back before the post, so that a new request made by an observer during the
    // post keeps the kind it sets.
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
    // Integer division finds the start of the page. Rank 205 gives 200 - 40 = 160, while rank 15
    // gives 0 - 40 = -40, which the next line raises to 0.
    int start = (myRank_ / kPage) * kPage - kMinePagesBefore * kPage;
    if (start < 0) start = 0;
    // The count shrinks near the end of the asked range: rank 950 starts at 900 and asks 100, rank
    // 990 starts at 940 and asks 60. A rank of 1060 would start at 1020 with a count of -20, hence
    // the test in doCurLuckyRank before this call.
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
    // The start goes first and the count second; both are plain integers, so swapping them would
    // go unnoticed here.
    ParseUtil::writeInt(body, start);
    ParseUtil::writeInt(body, count);
    send(kCmdPkRankList, body);
}

// The result is the model's own list and not a copy, so the next report answer changes it under
// whoever still holds the pointer.
eng::List* PkModel::reportListOf(int type) const
{
    switch (type) {
        case kSoloReports:
            return getSoloReportList();
        case kRobReports:
            return getRobReportList();
        case kTowerReports:
            return getMusouReportList();
        case kFiveReports:
            return getFiveReportList();
        case kArenaReports:
            return getArenaReportList();
        default:
            return nullptr;
    }
}
