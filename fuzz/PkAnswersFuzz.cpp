// The PK model's answers other than the rank page (own information, rob
// information, solo list, rob list, reports, lucky ranks and their winners)
// and the ranking form of the other-player record, on arbitrary bodies. The
// first byte picks the answer; the rest is its body, read twice so that the
// second pass replaces what the first kept. Checks: no crash; no list holds
// more rows than whole rows fit in the bytes; each list answer posts its
// notification once per answer, the information answers post none; the
// arena's list never begins with a banner, never holds two in a row, and
// each banner names the stage of the fight after it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "PostTally.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "models/ModelPosts.h"
#include "models/Pk/PvpReport.h"
#include "models/PkModel.h"
#include "models/Social/Friend.h"
#include "net/Command.h"

namespace {

void check(bool condition)
{
    if (!condition) std::abort();
}

/// What the first byte picks; the last entry is the record reader alone.
constexpr short kAnswers[] = {kCmdPkMyInfo,     kCmdMyRobInfo,    kCmdSoloList,      kCmdRobList,
                              kCmdPkReportList, kCmdCurLuckyRank, kCmdNextLuckyRank, 0};

/// The smallest whole rows: a PK opponent (two empty strings, a byte, five
/// integers), a rob target (and two integers), a common report (three empty
/// strings, two bytes, three integers), an arena report (three empty
/// strings, a byte, eight integers), a lucky rank (three empty strings, an
/// integer).
constexpr std::size_t kMinOpponentBytes = 2 + 2 + 4 + 1 + 4 * 4;
constexpr std::size_t kMinRobBytes = kMinOpponentBytes + 8;
constexpr std::size_t kMinReportBytes = 2 + 1 + 2 + 2 + 4 + 4 + 1 + 4;
constexpr std::size_t kMinArenaBytes = 2 + 1 + 2 + 2 + 4 * 8;
constexpr std::size_t kMinLuckyBytes = 2 + 2 + 4 + 2;
/// The ranking form: two empty strings, a byte, four integers.
constexpr std::size_t kMinMysteryBytes = 2 + 2 + 4 + 1 + 4 * 3;

const std::vector<std::string> kPosts = {kPostSoloList,      kPostRobList,          kPostSoloReports,
                                         kPostRobReports,    kPostTowerReports,     kPostFiveReports,
                                         kPostArenaReports,  kPostLuckyRankWinners, kPostRankListMine,
                                         kPostRankListFirst, kPostRankListFurther};

void checkArenaBanners(eng::List* reports)
{
    bool previousWasBanner = true;  // so that a banner first fails
    for (std::size_t k = 0; k < reports->size(); ++k) {
        auto* report = reports->at<PvpReport>(k);
        const bool banner = report->getType() == 0;
        if (banner) {
            check(!previousWasBanner);
            check(k + 1 < reports->size());
            check(report->getIsPromoted() == reports->at<PvpReport>(k + 1)->getArenaLevel());
        }
        previousWasBanner = banner;
    }
}

void checkMysteryForm(const std::string& bytes)
{
    Friend* player = Friend::create();
    eng::Text* body = eng::Text::create(bytes);
    const bool whole = player->initWithMysteryData(body);
    check(!whole || bytes.size() - body->size() >= kMinMysteryBytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const short command = kAnswers[data[0] % (sizeof(kAnswers) / sizeof(kAnswers[0]))];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if (command == 0) {
        checkMysteryForm(bytes);
        eng::AutoreleasePool::shared().drain();
        return 0;
    }
    PkModel* model = PkModel::sharedPkModel();
    eng::Ref<PostTally> tally = PostTally::create(kPosts);
    for (int pass = 0; pass < 2; ++pass) {
        eng::Notifications::shared().post(commandName(command), eng::Text::create(bytes));
    }
    int posted = 0;
    for (const std::string& name : kPosts) posted += tally->count(name);
    switch (command) {
        case kCmdSoloList:
            check(tally->count(kPostSoloList) == 2 && posted == 2);
            break;
        case kCmdRobList:
            check(tally->count(kPostRobList) == 2 && posted == 2);
            break;
        case kCmdNextLuckyRank:
            check(tally->count(kPostLuckyRankWinners) == 2 && posted == 2);
            break;
        case kCmdPkReportList:
            check(posted <= 2);
            break;
        default:
            check(posted == 0);
    }
    check(model->getSoloList()->size() <= bytes.size() / kMinOpponentBytes);
    check(model->getRobList()->size() <= bytes.size() / kMinRobBytes);
    const std::size_t reports = model->getSoloReportList()->size() + model->getRobReportList()->size() +
                                model->getMusouReportList()->size() + model->getFiveReportList()->size();
    check(reports <= bytes.size() / kMinReportBytes);
    check(model->getArenaReportList()->size() <= 2 * (bytes.size() / kMinArenaBytes));
    checkArenaBanners(model->getArenaReportList());
    check(model->getLuckyRankList()->size() <= bytes.size() / kMinLuckyBytes);
    check(model->getLuckyRankLastList()->size() <= bytes.size() / kMinLuckyBytes);
    tally = nullptr;
    PkModel::purgePkModel();
    eng::AutoreleasePool::shared().drain();
    return 0;
}
