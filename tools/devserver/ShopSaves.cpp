/*
 * Writes a role's shop state to JSON and reads it back. Lists become arrays of number pairs, read
 * by position, so encode and decode must agree on keys and pair order. decode checks the form of
 * each value before taking it, but fills the shop as it goes: after a refusal the shop may be
 * partly filled.
 */
#include "ShopSaves.h"

#include <utility>

#include "SaveFields.h"

namespace devserver {

namespace {

using saves::fail;
using saves::readInt;

/// Whether `e` is an array of `n` whole numbers.
bool isInts(const Json::Value& e, Json::ArrayIndex n)
{
    // The length must match exactly, so a pair with a third number is refused too.
    if (!e.isArray() || e.size() != n) return false;
    for (const Json::Value& v : e) {
        if (!v.isInt()) return false;
    }
    return true;
}

/// Reads the list `key` of `in` (absent: nothing), each entry an array of
/// `n` whole numbers handed to `take`.
template <typename Take>
bool readRows(const Json::Value& in, const char* key, Json::ArrayIndex n, Take take)
{
    // An absent key succeeds without calling `take`. On a bad entry, the entries before it have
    // already been handed over.
    if (!in.isMember(key)) return true;
    if (!in[key].isArray()) return false;
    for (const Json::Value& e : in[key]) {
        if (!isInts(e, n)) return false;
        take(e);
    }
    return true;
}

}  // namespace

void ShopSaves::encode(const RoleShop& shop, Json::Value& out)
{
    Json::Value s(Json::objectValue);
    s["stocked"] = shop.stocked;
    Json::Value treasures(Json::arrayValue);
    // Three of box 1 are saved as [1, 3]: box id first, count second.
    for (const OwnedTreasure& t : shop.treasures) {
        Json::Value e(Json::arrayValue);
        e.append(t.boxId);
        e.append(t.cnt);
        treasures.append(e);
    }
    s["treasures"] = treasures;
    Json::Value fragments(Json::arrayValue);
    for (const auto& [cardId, cnt] : shop.fragments) {
        Json::Value e(Json::arrayValue);
        e.append(cardId);
        e.append(cnt);
        fragments.append(e);
    }
    s["fragments"] = fragments;
    Json::Value goods(Json::arrayValue);
    // JSON object keys are strings, so this map with number keys is saved as pairs: three
    // purchases left of row 2 give [2, 3].
    for (const auto& [id, left] : shop.goodsLeft) {
        Json::Value e(Json::arrayValue);
        e.append(id);
        e.append(left);
        goods.append(e);
    }
    s["goodsLeft"] = goods;
    Json::Value progress(Json::arrayValue);
    for (int bar : shop.progress) progress.append(bar);
    s["progress"] = progress;
    s["generic4"] = shop.generic4;
    s["generic5"] = shop.generic5;
    s["mysteryScore"] = shop.mysteryScore;
    s["rankScore"] = shop.rankScore;
    s["drawn"] = shop.drawn;
    s["draws"] = shop.draws;
    s["freeDrawDay"] = shop.freeDrawDay;
    s["buyDay"] = shop.buyDay;
    s["actionBuys"] = shop.actionBuys;
    s["bagBuys"] = shop.bagBuys;
    s["friendBuys"] = shop.friendBuys;
    out["shop"] = s;
}

bool ShopSaves::decode(const Json::Value& in, RoleShop& shop, std::string& error)
{
    if (!in.isObject() || !in.isMember("shop")) return true;
    const Json::Value& s = in["shop"];
    if (!s.isObject()) return fail(error, "is not an object");
    if (s.isMember("stocked")) {
        if (!s["stocked"].isBool()) return fail(error, "holds a stocked flag that is not true or false");
        shop.stocked = s["stocked"].asBool();
    }
    // Ties each key to its field. A new number needs an entry here as well as a line in encode, or
    // it is saved and not read back.
    const std::pair<const char*, int*> numbers[] = {
        {"generic4", &shop.generic4},       {"generic5", &shop.generic5},     {"mysteryScore", &shop.mysteryScore},
        {"rankScore", &shop.rankScore},     {"drawn", &shop.drawn},           {"draws", &shop.draws},
        {"freeDrawDay", &shop.freeDrawDay}, {"buyDay", &shop.buyDay},         {"actionBuys", &shop.actionBuys},
        {"bagBuys", &shop.bagBuys},         {"friendBuys", &shop.friendBuys},
    };
    for (const auto& [key, value] : numbers) {
        if (!readInt(s, key, *value)) return fail(error, "holds a value that is not a whole number");
    }
    // ShopService takes `draws % kWords + 1` as the word number, which is 1 or more only while
    // draws is not negative.
    if (shop.drawn < 0 || shop.draws < 0) return fail(error, "holds a negative draw count");
    // The && stops at the first malformed list. Treasures and fragments are appended, so the shop
    // should come in with both empty; goodsLeft is assigned by id, so the last of two equal ids
    // counts.
    const bool rows =
        readRows(s, "treasures", 2,
                 [&](const Json::Value& e) {
                     shop.treasures.push_back(OwnedTreasure{e[0].asInt(), e[1].asInt()});
                 }) &&
        readRows(s, "fragments", 2,
                 [&](const Json::Value& e) { shop.fragments.emplace_back(e[0].asInt(), e[1].asInt()); }) &&
        readRows(s, "goodsLeft", 2, [&](const Json::Value& e) { shop.goodsLeft[e[0].asInt()] = e[1].asInt(); });
    if (!rows) return fail(error, "holds a list whose entries are not pairs of whole numbers");
    if (s.isMember("progress")) {
        // The length has to equal the fixed number of bars, which keeps the loop below within both
        // arrays.
        if (!isInts(s["progress"], static_cast<Json::ArrayIndex>(shop.progress.size())))
            return fail(error, "holds a progress that is not four whole numbers");
        for (Json::ArrayIndex i = 0; i < shop.progress.size(); ++i) shop.progress[i] = s["progress"][i].asInt();
    }
    return true;
}

}  // namespace devserver
