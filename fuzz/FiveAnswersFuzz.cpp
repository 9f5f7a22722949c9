// The tournament model's answers and pushes on arbitrary bodies. The first
// byte picks the answer; the rest is its body, read twice so that the
// second pass meets what the first kept. Checks: no crash; an answer posts
// only its own notifications, at most once each a pass; no list holds more
// rows than whole rows fit in the bytes (the team list's pages twice over);
// the knockout marks a side a loser only when some decided match beat it.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "PostTally.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "models/Five/FiveBattleInfo.h"
#include "models/Five/FiveTeam.h"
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
    std::vector<std::string> posts;  ///< the notifications it may post
};

const std::vector<Answer> kAnswers = {
    {kCmdFiveView, {kPostFiveView}},
    {kCmdFiveApplyView, {kPostFiveTeamMates, kPostFiveView}},
    {kCmdFiveKickOther, {kPostFiveTeamMates}},
    {kCmdFiveBeKick, {kPostFiveTeamMates}},
    {kCmdFiveTeamApply, {}},
    {kCmdFiveTeamList, {kPostFiveTeamList}},
    {kCmdFiveSearch, {kPostFiveSearch}},
    {kCmdFiveTeamInfo, {}},
    {kCmdFiveSupportTeamInfo, {}},
    {kCmdFiveApplyList, {kPostFiveApplyList}},
    {kCmdFiveApplyPass, {}},
    {kCmdFiveRound1, {kPostFiveRound1}},
    {kCmdFiveRound2, {kPostFiveRound2}},
    {kCmdFiveRound3, {kPostFiveRound3}},
    {kCmdFiveShopList, {kPostFiveShopList}},
    {kCmdFiveEnd, {}},
};

const std::vector<std::string> kPosts = {kPostFiveView,   kPostFiveTeamMates, kPostFiveTeamList,
                                         kPostFiveSearch, kPostFiveApplyList, kPostFiveRound1,
                                         kPostFiveRound2, kPostFiveRound3,    kPostFiveShopList};

/// The smallest whole rows: a featured player (two empty strings, four
/// integers, a byte), a member (two empty strings, three integers, a byte, an
/// empty list), a team of the list (three empty strings, four integers, a
/// byte), of the second round (an empty string, six integers, a byte), a
/// match (twelve fields, two of them bytes), a charm shop item and a card.
constexpr std::size_t kMinFeaturedBytes = 2 + 2 + 4 * 4 + 1;
constexpr std::size_t kMinMemberBytes = 2 + 2 + 3 * 4 + 1 + 2;
constexpr std::size_t kMinTeamBytes = 3 * 2 + 4 * 4 + 1;
constexpr std::size_t kMinRound2Bytes = 2 + 6 * 4 + 1;
constexpr std::size_t kMinMatchBytes = 10 * 4 + 2;
constexpr std::size_t kMinCardBytes = 2 + 6 * 4 + 1 + 2 + 2;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const Answer& answer = kAnswers[data[0] % kAnswers.size()];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    FiveMonsterModel* model = FiveMonsterModel::sharedFiveMonsterModel();
    model->setCurTeam(FiveTeam::create());
    eng::Ref<PostTally> tally = PostTally::create(kPosts);
    for (int pass = 0; pass < 2; ++pass) {
        eng::Notifications::shared().post(commandName(answer.command), eng::Text::create(bytes));
    }
    const std::set<std::string> own(answer.posts.begin(), answer.posts.end());
    for (const std::string& name : kPosts) check(tally->count(name) <= (own.count(name) > 0 ? 2 : 0));

    const std::size_t n = bytes.size();
    check(model->getFives()->size() <= n / kMinFeaturedBytes);
    check(model->getTeamMate()->size() <= n / kMinMemberBytes);
    check(model->getApplyList()->size() <= n / kMinMemberBytes);
    check(model->getCurTeam()->getFives()->size() <= n / kMinMemberBytes);
    check(model->getMyCards()->size() <= n / kMinCardBytes);
    check(model->getTeamDict()->size() <= 2 * (n / kMinTeamBytes));
    check(static_cast<std::size_t>(model->getMaxTeamCnt()) == model->getTeamDict()->size());
    check(model->getRound2TeamList()->size() <= n / kMinRound2Bytes);
    check(model->getRound3eamList()->size() <= n / kMinMatchBytes);

    std::set<int> beaten;
    for (eng::Object* object : *model->getRound3eamList()) {
        auto* match = static_cast<FiveBattleInfo*>(object);
        if (match->getWinnerId() == 0) continue;
        beaten.insert(match->getWinnerId() == match->getAttId() ? match->getDefId() : match->getAttId());
    }
    for (eng::Object* object : *model->getRound3eamList()) {
        auto* match = static_cast<FiveBattleInfo*>(object);
        check(match->getIsAttLose() == (beaten.count(match->getAttId()) > 0));
        check(match->getIsDefLose() == (beaten.count(match->getDefId()) > 0));
    }
    tally = nullptr;
    FiveMonsterModel::purgeFiveMonsterModel();
    eng::AutoreleasePool::shared().drain();
    return 0;
}
