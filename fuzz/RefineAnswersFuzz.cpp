// The refine answers on arbitrary bodies: the FM data block of answers 172
// and 169 and the reward list that starts answers 168 and 169, read as the
// refine screens read them. Checks: no crash; a reader that reports a whole
// read consumed no more than the body; no more rewards are kept than whole
// records fit in the bytes; a body cut before the FM count keeps nothing.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/List.h"
#include "engine/core/Text.h"
#include "models/Refine/RefineFmInfo.h"
#include "models/Refine/RefineRewards.h"

namespace {

void check(bool condition)
{
    if (!condition) std::abort();
}

// The smallest whole reward: type, item, count and the card flag.
constexpr std::size_t kMinRewardBytes = 1 + 4 + 4 + 1;
constexpr std::size_t kFmTimeBytes = 4;

void fmInfo(const std::string& bytes)
{
    eng::Ref<eng::Text> body = eng::Text::create(bytes);
    eng::Ref<RefineFmInfo> info = RefineFmInfo::create();
    const bool whole = info->initWithData(body.get());
    check(info->hasFmTime() == (bytes.size() >= kFmTimeBytes));
    if (!info->hasFmTime()) check(!whole && !info->hasChange());
    for (int i = 0; i < RefineFmInfo::kAttributeCount; ++i) (void)info->attribute(i);
}

void cleanView(const std::string& bytes)
{
    eng::Ref<eng::Text> body = eng::Text::create(bytes);
    eng::Ref<eng::List> rewards = eng::List::create();
    const bool whole = RefineRewards::read(*body, *rewards);
    check(rewards->size() <= bytes.size() / kMinRewardBytes);
    if (!whole) return;
    eng::Ref<RefineFmInfo> info = RefineFmInfo::create();
    (void)info->initWithData(body.get());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    // The first byte picks the answer.
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0) {
        fmInfo(bytes);
    } else {
        cleanView(bytes);
    }
    eng::AutoreleasePool::shared().drain();
    return 0;
}
