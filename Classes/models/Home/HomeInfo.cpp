#include "models/Home/HomeInfo.h"

#include "engine/core/Int.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "models/FiveMonsterModel.h"
#include "models/MainGameModel.h"
#include "models/ShopModel.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"

namespace {

// Reads the answer up to its first missing field; false there (a cut list
// has been logged by readList, `listCut` then).
bool readFields(eng::Text& b, HomeInfo::Read& read, bool& listCut)
{
    MainGameModel* session = MainGameModel::sharedMainGameModel();
    ShopModel* shop = ShopModel::sharedShopModel();
    bool flag = false;
    int number = 0;
    if (!RecordFields::flag(b, flag)) return false;
    session->setIsWorldBossOpen(flag);
    read.worldBoss = true;
    if (!RecordFields::flag(b, flag)) return false;
    session->setIsEvilOpen(flag);
    if (!RecordFields::flag(b, flag)) return false;
    session->setIsEvolveCanReset4Skills(flag);
    if (!RecordFields::flag(b, flag)) return false;
    shop->setIsFirstPay(flag);
    read.firstPay = true;
    if (!RecordFields::i32(b, number)) return false;
    shop->setMonthlyCardLastTime(number);
    read.monthDays = true;
    if (!RecordFields::flag(b, flag)) return false;
    shop->setIsQxDoubleGold(flag);
    if (shop->getQxDoubleGoldList() == nullptr) shop->setQxDoubleGoldList(eng::List::create());
    eng::List& values = *shop->getQxDoubleGoldList();
    values.clear();
    // Only values the body holds: a count larger than the body keeps what
    // arrived and never makes one of bytes that are not there.
    const bool whole = readList(b, "HomeInfo double-gold values", [&values](eng::Text& body) {
        int value = 0;
        if (!ParseUtil::readInt(body, value)) return false;
        values.push(eng::Int::create(value));
        return true;
    });
    if (!whole) {
        listCut = true;
        return false;
    }
    if (!RecordFields::i32(b, number)) return false;
    shop->setQxDoubleGoldTime(number);
    if (!RecordFields::i32(b, number)) return false;
    FiveMonsterModel::sharedFiveMonsterModel()->setFiveStartTime(number);
    return true;
}

}  // namespace

HomeInfo::Read HomeInfo::store(eng::Text& body)
{
    MainGameModel::sharedMainGameModel()->setIsGetLoadInfo(true);
    Read read;
    bool listCut = false;
    if (!readFields(body, read, listCut) && !listCut) {
        eng::log("HomeInfo: answer ends inside its fixed fields; the rest keep their values");
    }
    return read;
}
