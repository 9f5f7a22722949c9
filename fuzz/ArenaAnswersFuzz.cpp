// The arena model's ten answers on arbitrary bodies. The first byte picks
// the answer; the rest is its body, read twice so that the second pass
// meets what the first kept. Checks: no crash; no list holds more rows than
// whole rows fit in the bytes (the appended rows of 1970 twice over); an
// answer posts only its own notification, at most once a pass, and the
// points, conversion and sign-up answers post exactly when their fields are
// whole; the knockout's round counts never exceed its matches.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "PostTally.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "models/ArenaModel.h"
#include "models/FiveMonsterModel.h"
#include "models/ModelPosts.h"
#include "net/Command.h"

namespace {

void check(bool condition)
{
    if (!condition) std::abort();
}

struct Answer {
    short command;
    const char* post;  ///< null: posts nothing
};

/// What the first byte picks.
const Answer kAnswers[] = {{kCmdArenaView, nullptr},
                           {kCmdArenaCharm, kPostArenaView},
                           {kCmdArenaConvert, kPostArenaCharmConverted},
                           {kCmdArenaSignUpView, kPostArenaSignUpView},
                           {kCmdArenaSignUp, kPostArenaSignedUp},
                           {kCmdArenaCharts, kPostArenaCharts},
                           {kCmdArenaRoundDetail, kPostArenaRoundDetail},
                           {kCmdArenaRounds, kPostArenaRounds},
                           {kCmdArenaRewards, kPostArenaRewards},
                           {kCmdArenaReportRows, kPostArenaReportRows}};

/// The smallest whole rows: a chart row (two empty strings, four integers),
/// a match (three empty strings, nine integers), an arena row (seven
/// integers), a card (an empty string, six integers, a byte, two empty
/// lists, and its last byte not counted).
constexpr std::size_t kMinRankBytes = 2 + 2 + 4 * 4;
constexpr std::size_t kMinMatchBytes = 3 * 2 + 9 * 4;
constexpr std::size_t kMinRowBytes = 7 * 4;
constexpr std::size_t kMinCardBytes = 2 + 6 * 4 + 1 + 2 + 2;
/// The points answer's four integers.
constexpr std::size_t kPointBytes = 4 * 4;

const std::vector<std::string> kPosts = {kPostArenaView,           kPostArenaSignUpView,  kPostArenaSignedUp,
                                         kPostArenaCharts,         kPostArenaReportRows,  kPostArenaRounds,
                                         kPostArenaCharmConverted, kPostArenaRoundDetail, kPostArenaRewards};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const Answer& answer = kAnswers[data[0] % (sizeof(kAnswers) / sizeof(kAnswers[0]))];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    ArenaModel* model = ArenaModel::sharedArenaModel();
    eng::Ref<PostTally> tally = PostTally::create(kPosts);
    for (int pass = 0; pass < 2; ++pass) {
        eng::Notifications::shared().post(commandName(answer.command), eng::Text::create(bytes));
    }
    int posted = 0;
    for (const std::string& name : kPosts) posted += tally->count(name);
    const int own = answer.post != nullptr ? tally->count(answer.post) : 0;
    check(posted == own && own <= 2);
    if (answer.command == kCmdArenaCharm || answer.command == kCmdArenaConvert) {
        check(own == (bytes.size() >= kPointBytes ? 2 : 0));
    } else if (answer.command == kCmdArenaSignUp) {
        check(own == (!bytes.empty() && bytes[0] == 1 ? 2 : 0));
    }
    check(model->getArenaCharts()->size() <= bytes.size() / kMinRankBytes);
    check(model->getRoundTeamList()->size() <= bytes.size() / kMinMatchBytes);
    check(model->getArenaReports()->size() <= 2 * (bytes.size() / kMinRowBytes));
    check(model->getDetailCardList()->size() <= bytes.size() / kMinCardBytes);
    const int counted = model->getWinNum16() + model->getWinNum8() + model->getWinNum4() + model->getWinNum2();
    check(counted >= 0 && static_cast<std::size_t>(counted) <= model->getRoundTeamList()->size());
    tally = nullptr;
    ArenaModel::purgeArenaModel();
    FiveMonsterModel::purgeFiveMonsterModel();
    eng::AutoreleasePool::shared().drain();
    return 0;
}
