// The home information answer (1010) on arbitrary bodies, read twice into
// the models as the hub reads it. Checks: no crash; the answer is marked
// held; the double-gold list keeps its old values until the body reaches
// it, then holds no more values than the body has whole ones after the
// count.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Int.h"
#include "engine/core/List.h"
#include "engine/core/Text.h"
#include "models/FiveMonsterModel.h"
#include "models/Home/HomeInfo.h"
#include "models/MainGameModel.h"
#include "models/ShopModel.h"

namespace {

void check(bool condition)
{
    if (!condition) std::abort();
}

// Four flags, the month-card days and the double-gold flag come before the
// list; its count is two bytes, each value four.
constexpr std::size_t kBeforeList = 9;
constexpr std::size_t kCountSize = 2;
constexpr std::size_t kValueSize = 4;
constexpr int kStale = -77;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ShopModel* shop = ShopModel::sharedShopModel();
    for (int pass = 0; pass < 2; ++pass) {
        shop->getQxDoubleGoldList()->clear();
        shop->getQxDoubleGoldList()->push(eng::Int::create(kStale));
        MainGameModel::sharedMainGameModel()->setIsGetLoadInfo(false);
        eng::Ref<eng::Text> body = eng::Text::create(bytes);
        (void)HomeInfo::store(*body);
        check(MainGameModel::sharedMainGameModel()->getIsGetLoadInfo());
        const eng::List* values = shop->getQxDoubleGoldList();
        if (size < kBeforeList) {
            check(values->size() == 1 && values->at<eng::Int>(0)->value() == kStale);
        } else {
            const std::size_t room = size >= kBeforeList + kCountSize ? size - kBeforeList - kCountSize : 0;
            check(values->size() <= room / kValueSize);
        }
    }
    ShopModel::purgeShopModel();
    FiveMonsterModel::purgeFiveMonsterModel();
    MainGameModel::purgeMainGameModel();
    eng::AutoreleasePool::shared().drain();
    return 0;
}
