/*
 * Writes a role's Nanban run to JSON and reads it back, checking types and ranges on the way in.
 * Encoding puts out every key, while decoding accepts missing ones, so older files still load.
 * Decoding fills the target as it goes and stops at the first fault, so after a false the target
 * may be half filled and should not be used. Lists are appended to, which means the target has to
 * start with empty ones.
 */
#include "NanbanSaves.h"

#include "SaveFields.h"

namespace devserver {

namespace {

using saves::fail;
using saves::readInt;

Json::Value idList(const std::vector<std::string>& ids)
{
    Json::Value list(Json::arrayValue);
    for (const std::string& id : ids) list.append(id);
    return list;
}

/// Reads the list of texts `key` when present; false when it is no such list.
bool readIds(const Json::Value& in, const char* key, std::vector<std::string>& ids)
{
    if (!in.isMember(key)) return true;
    if (!in[key].isArray()) return false;
    for (const Json::Value& id : in[key]) {
        if (!id.isString()) return false;
        ids.push_back(id.asString());
    }
    return true;
}

/// A map of props id to count as pairs of whole numbers.
Json::Value countList(const std::map<int, int>& counts)
{
    // JSON object keys are text, so pairs keep the ids as numbers: two of prop 1 and one of prop 3
    // become [[1,2],[3,1]].
    Json::Value list(Json::arrayValue);
    for (const auto& [id, count] : counts) {
        Json::Value pair(Json::arrayValue);
        pair.append(id);
        pair.append(count);
        list.append(pair);
    }
    return list;
}

bool readCounts(const Json::Value& in, const char* key, std::map<int, int>& counts)
{
    if (!in.isMember(key)) return true;
    if (!in[key].isArray()) return false;
    for (const Json::Value& pair : in[key]) {
        // The size is tested before the elements are looked at. A count of 0 is accepted, a
        // negative one is not.
        if (!pair.isArray() || pair.size() != 2 || !pair[0].isInt() || !pair[1].isInt() || pair[1].asInt() < 0) {
            return false;
        }
        // If an id appears twice, the later pair wins.
        counts[pair[0].asInt()] = pair[1].asInt();
    }
    return true;
}

}  // namespace

void NanbanSaves::encode(const RoleNanban& nanban, Json::Value& out)
{
    Json::Value n(Json::objectValue);
    n["round"] = nanban.round;
    n["record"] = nanban.record;
    n["resets"] = nanban.resets;
    n["lastResult"] = nanban.lastResult;
    n["hp"] = nanban.hp;
    n["coins"] = nanban.coins;
    n["group"] = idList(nanban.group);
    n["battleCount"] = nanban.battleCount;
    n["dead"] = idList(nanban.dead);
    n["props"] = countList(nanban.props);
    n["bought"] = countList(nanban.bought);
    Json::Value buffs(Json::arrayValue);
    for (int id : nanban.buffs) buffs.append(id);
    n["buffs"] = buffs;
    out["nanban"] = n;
}

bool NanbanSaves::decode(const Json::Value& in, RoleNanban& nanban, std::string& error)
{
    if (!in.isObject() || !in.isMember("nanban")) return true;
    const Json::Value& n = in["nanban"];
    if (!n.isObject()) return fail(error, "is not an object");
    if (!readInt(n, "round", nanban.round) || !readInt(n, "record", nanban.record) ||
        !readInt(n, "resets", nanban.resets) || !readInt(n, "lastResult", nanban.lastResult) ||
        !readInt(n, "hp", nanban.hp) || !readInt(n, "coins", nanban.coins) ||
        !readInt(n, "battleCount", nanban.battleCount)) {
        return fail(error, "holds a value that is not a whole number");
    }
    // Rounds count from 1, so 0 is refused here, while the other numbers may be 0.
    if (nanban.round < 1 || nanban.record < 0 || nanban.resets < 0 || nanban.hp < 0 || nanban.coins < 0 ||
        nanban.battleCount < 0) {
        return fail(error, "holds a round, count or amount out of range");
    }
    if (!readIds(n, "group", nanban.group) || !readIds(n, "dead", nanban.dead)) {
        return fail(error, "holds a card list that is not a list of ids");
    }
    // The battle cards are the first battleCount ids of the group, so this check must come after
    // the group is read. A battleCount of 3 with two ids is refused.
    if (nanban.battleCount > static_cast<int>(nanban.group.size())) {
        return fail(error, "holds more battle cards than its group");
    }
    if (!readCounts(n, "props", nanban.props) || !readCounts(n, "bought", nanban.bought)) {
        return fail(error, "holds a props list that is not pairs of whole numbers");
    }
    if (n.isMember("buffs")) {
        if (!n["buffs"].isArray()) return fail(error, "holds buffs that are not a list");
        for (const Json::Value& id : n["buffs"]) {
            if (!id.isInt()) return fail(error, "holds a buff that is not a whole number");
            nanban.buffs.push_back(id.asInt());
        }
    }
    return true;
}

}  // namespace devserver
