// The Nanban model's twelve answers on arbitrary bodies. The first byte
// picks the answer; the rest is its body, read twice so that the second
// pass meets what the first kept. Checks: no crash; an answer posts only
// notifications it may post, at most once a pass; no list holds more
// entries than whole entries fit in the bytes; the battle count never grows
// past what a record announced.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "PostTally.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "models/ModelPosts.h"
#include "models/Nanban/NanbanCardGroup.h"
#include "models/NanbanModel.h"
#include "net/Command.h"

namespace {

void check(bool condition)
{
    if (!condition) std::abort();
}

struct Answer {
    short command;
    std::set<std::string> posts;  ///< what it may post
};

/// What the first byte picks. The group answers may also post the saved
/// notice: their save is answered by 2001, never by themselves.
const Answer kAnswers[] = {{kCmdNanbanBattleResult, {kPostNanbanView}},
                           {kCmdNanbanPropsShop, {kPostNanbanPropsShop}},
                           {kCmdNanbanGroup, {kPostNanbanGroup}},
                           {kCmdNanbanReset, {kPostNanbanReset}},
                           {kCmdNanbanDefense, {kPostNanbanDefense}},
                           {kCmdNanbanProps, {kPostNanbanProps}},
                           {kCmdNanbanUseProp, {kPostNanbanPropUsed}},
                           {kCmdNanbanSaveGroup, {kPostNanbanGroupSaved, kPostNanbanGroup, kPostNanbanDefense}},
                           {kCmdNanbanBeginDefense, {}},
                           {kCmdNanbanEnemyDetail, {kPostNanbanEnemyDetail}},
                           {kCmdNanbanBuyProp, {kPostNanbanPropBought}},
                           {kCmdNanbanVipRules, {kPostNanbanVipRules}}};

/// The smallest whole entries: an enemy card (five integers), an owned prop
/// (an integer, an empty string, an integer), an offer (five integers and
/// three empty strings), a buff id (an empty string).
constexpr std::size_t kMinEnemyCardBytes = 5 * 4;
constexpr std::size_t kMinOwnedPropBytes = 4 + 2 + 4;
constexpr std::size_t kMinOfferBytes = 5 * 4 + 3 * 2;
constexpr std::size_t kMinBuffBytes = 2;

const std::vector<std::string> kPosts = {kPostNanbanView,       kPostNanbanPropsShop,  kPostNanbanGroup,
                                         kPostNanbanDefense,    kPostNanbanReset,      kPostNanbanProps,
                                         kPostNanbanPropUsed,   kPostNanbanPropBought, kPostNanbanEnemyDetail,
                                         kPostNanbanGroupSaved, kPostNanbanVipRules};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const Answer& answer = kAnswers[data[0] % (sizeof(kAnswers) / sizeof(kAnswers[0]))];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    NanbanModel* model = NanbanModel::sharedNanbanModel();
    eng::Ref<PostTally> tally = PostTally::create(kPosts);
    for (int pass = 0; pass < 2; ++pass) {
        eng::Notifications::shared().post(commandName(answer.command), eng::Text::create(bytes));
    }
    int posted = 0;
    for (const std::string& name : kPosts) {
        const int count = tally->count(name);
        check(count <= 2);
        check(count == 0 || answer.posts.count(name) == 1);
        posted += count;
    }
    check(posted <= 2);
    check(model->getDetailCardList()->size() <= bytes.size() / kMinEnemyCardBytes);
    check(model->getPropsList()->size() <= bytes.size() / kMinOwnedPropBytes);
    check(model->getPropsShopList()->size() <= bytes.size() / kMinOfferBytes);
    check(model->getCurrentBuffList()->size() <= bytes.size() / kMinBuffBytes);
    NanbanCardGroup* group = model->getNanbanCardGroup();
    check(group->getCardList()->size() <=
          static_cast<std::size_t>(group->getTotalCount() > 0 ? group->getTotalCount() : 0));
    check(group->getCardBattleList()->size() <= group->getCardList()->size());
    check(group->getDeadCardList()->size() <= bytes.size() / 2);
    tally = nullptr;
    NanbanModel::purgeNanbanModel();
    eng::AutoreleasePool::shared().drain();
    return 0;
}
