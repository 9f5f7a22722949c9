// The PK model's rank-page answer (command 414) on arbitrary bodies, read
// twice so that the second pass replaces what the first stored. Checks: no
// crash; every held entry sits under its own rank; no more rows are held
// than whole rows fit in the bytes; the ranking's length covers every rank
// held; exactly one page notification per answer, and the request kind is
// back to none.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "models/PkModel.h"
#include "models/Social/Friend.h"

namespace {

void check(bool condition)
{
    if (!condition) std::abort();
}

/// The smallest whole row: two empty strings, a byte and five integers.
constexpr std::size_t kMinRowBytes = 2 + 2 + 4 + 1 + 4 * 4;

int pagePosts = 0;

class PostCounter : public eng::Object {
public:
    static PostCounter* create() { return eng::make<PostCounter>(); }
    bool init() { return true; }
    void count(eng::Object*) { ++pagePosts; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    // The first byte picks which request the answer is taken for.
    const int kind = data[0] % 3;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    PkModel* model = PkModel::sharedPkModel();
    eng::Ref<PostCounter> counter = PostCounter::create();
    eng::Notifications& centre = eng::Notifications::shared();
    for (const char* name : {"got29", "got30", "got43"}) centre.observe(counter.get(), &PostCounter::count, name);
    pagePosts = 0;
    for (int pass = 0; pass < 2; ++pass) {
        model->setRankRequestKind(kind);
        centre.post("cmd414", eng::Text::create(bytes));
        check(model->getRankRequestKind() == PkModel::kRankRequestFurther);
    }
    check(pagePosts == 2);
    eng::Map* ranks = model->getRankDic();
    check(ranks->size() <= bytes.size() / kMinRowBytes);
    for (const auto& entry : *ranks) {
        auto* player = dynamic_cast<Friend*>(entry.value);
        check(player != nullptr);
        check(entry.key.isInt && entry.key.number == player->getRank());
        check(player->getRank() <= model->getMaxRankCnt());
    }
    centre.forgetAll(counter.get());
    PkModel::purgePkModel();
    eng::AutoreleasePool::shared().drain();
    return 0;
}
