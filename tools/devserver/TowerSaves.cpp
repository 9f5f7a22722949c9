/*
 * Converts a role's tower state to and from JSON in the state file. Encoding writes each field
 * under its own key; decoding reads the same keys back, checks types and ranges, and stops at the
 * first malformed value with a message. Both sides must agree on key names and on the order inside
 * a DLD entry.
 */
#include "TowerSaves.h"

#include "SaveFields.h"

namespace devserver {

namespace {

using saves::fail;
using saves::readInt;

}  // namespace

void TowerSaves::encode(const RoleTower& tower, Json::Value& out)
{
    Json::Value t(Json::objectValue);
    t["lastPass"] = tower.lastPass;
    t["heldTower"] = tower.heldTower;
    t["heldPos"] = tower.heldPos;
    Json::Value dld(Json::arrayValue);
    // Entries are stored as bare triples in the order id, monster, star, so id 6, monster 1, star
    // 1 becomes [6,1,1]; decode reads by index.
    for (const DldEntry& entry : tower.dld) {
        Json::Value e(Json::arrayValue);
        e.append(entry.id);
        e.append(entry.monsterId);
        e.append(entry.star);
        dld.append(e);
    }
    t["dld"] = dld;
    t["dldRefreshTime"] = Json::Int64(tower.dldRefreshTime);
    t["nextDldId"] = tower.nextDldId;
    out["tower"] = t;
}

// Values go straight into `tower` as they are read, so after a false return it can be partly
// filled and is not a usable state.
bool TowerSaves::decode(const Json::Value& in, RoleTower& tower, std::string& error)
{
    if (!in.isObject() || !in.isMember("tower")) return true;
    const Json::Value& t = in["tower"];
    if (!t.isObject()) return fail(error, "is not an object");
    if (!readInt(t, "lastPass", tower.lastPass) || !readInt(t, "heldTower", tower.heldTower) ||
        !readInt(t, "heldPos", tower.heldPos) || !readInt(t, "nextDldId", tower.nextDldId)) {
        return fail(error, "holds a value that is not a whole number");
    }
    if (tower.lastPass < 0 || tower.heldPos < 0 || tower.heldPos > 3)
        return fail(error, "holds a pass or position out of range");
    if (t.isMember("dldRefreshTime")) {
        if (!t["dldRefreshTime"].isInt64()) return fail(error, "holds a DLD refresh time that is not a time");
        tower.dldRefreshTime = t["dldRefreshTime"].asInt64();
    }
    if (!t.isMember("dld")) return true;
    if (!t["dld"].isArray()) return fail(error, "holds a DLD list that is not a list");
    for (const Json::Value& e : t["dld"]) {
        // The size test comes before the indexing, so the three index reads stay within the array.
        if (!e.isArray() || e.size() != 3 || !e[0].isInt() || !e[1].isInt() || !e[2].isInt()) {
            return fail(error, "holds a DLD entry that is not three whole numbers");
        }
        tower.dld.push_back(DldEntry{e[0].asInt(), e[1].asInt(), e[2].asInt()});
    }
    return true;
}

}  // namespace devserver
