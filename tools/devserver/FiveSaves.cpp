/*
 * Writes a role's tournament state to the `five` object of a save and reads it back. Absence is
 * tolerated, bad content is not: without the object, or without a member the helpers here read,
 * the field keeps its value, while a wrong type or range ends decoding with an error text. Fields
 * are filled as they are read, so a failed decode can leave the role partly loaded.
 */
#include "FiveSaves.h"

#include "SaveFields.h"

namespace devserver {

namespace {

using saves::fail;
using saves::readInt;

// True means absent or valid, so a caller cannot tell the two apart; an absent key leaves `value`
// alone. Negative times are refused.
bool readTime(const Json::Value& in, const char* key, std::int64_t& value)
{
    if (!in.isMember(key)) return true;
    if (!in[key].isInt64() || in[key].asInt64() < 0) return false;
    value = in[key].asInt64();
    return true;
}

bool readText(const Json::Value& in, const char* key, std::string& value)
{
    if (!in.isMember(key)) return true;
    if (!in[key].isString()) return false;
    value = in[key].asString();
    return true;
}

bool readBool(const Json::Value& in, const char* key, bool& value)
{
    if (!in.isMember(key)) return true;
    if (!in[key].isBool()) return false;
    value = in[key].asBool();
    return true;
}

// A present list replaces the old one, and an empty array empties it. Zero is allowed, negatives
// are not; a bad element stops the loop with the earlier ones already stored.
bool readNumbers(const Json::Value& in, const char* key, std::vector<int>& numbers)
{
    if (!in.isMember(key)) return true;
    if (!in[key].isArray()) return false;
    numbers.clear();
    for (const Json::Value& n : in[key]) {
        if (!n.isInt() || n.asInt() < 0) return false;
        numbers.push_back(n.asInt());
    }
    return true;
}

bool readIds(const Json::Value& in, const char* key, std::vector<std::string>& ids)
{
    if (!in.isMember(key)) return true;
    if (!in[key].isArray()) return false;
    ids.clear();
    for (const Json::Value& id : in[key]) {
        if (!id.isString()) return false;
        ids.push_back(id.asString());
    }
    return true;
}

/// The featured players' worships as [id, count, next second] triples.
bool readWorships(const Json::Value& in, RoleFive& five)
{
    if (!in.isMember("worships")) return true;
    if (!in["worships"].isArray()) return false;
    for (const Json::Value& row : in["worships"]) {
        // The array and size tests come first so that the indexing after them meets a row of
        // three. ["a", 2, 900] sets the count of a to 2 and its next second to 900; a repeated id
        // keeps its last row.
        if (!row.isArray() || row.size() != 3 || !row[0].isString() || !row[1].isInt() || row[1].asInt() < 0 ||
            !row[2].isInt64() || row[2].asInt64() < 0) {
            return false;
        }
        five.worships[row[0].asString()] = row[1].asInt();
        five.nextWorship[row[0].asString()] = row[2].asInt64();
    }
    return true;
}

}  // namespace

void FiveSaves::encode(const RoleFive& five, Json::Value& out)
{
    Json::Value f(Json::objectValue);
    f["maxCharm"] = five.maxCharm;
    f["gains"] = five.gains;
    f["worshipsLeft"] = five.worshipsLeft;
    // The cast picks the 64-bit JSON integer whatever type std::int64_t is on the platform.
    f["nextDailyWorship"] = static_cast<Json::Int64>(five.nextDailyWorship);
    // Joins two maps into one row per id. The counts decide which ids are written, and one without
    // a next second gets 0, which readWorships() accepts.
    Json::Value worships(Json::arrayValue);
    for (const auto& [id, count] : five.worships) {
        Json::Value row(Json::arrayValue);
        row.append(id);
        row.append(count);
        const auto next = five.nextWorship.find(id);
        row.append(static_cast<Json::Int64>(next == five.nextWorship.end() ? 0 : next->second));
        worships.append(row);
    }
    f["worships"] = worships;
    f["teamId"] = five.teamId;
    f["teamName"] = five.teamName;
    f["teamKey"] = five.teamKey;
    f["leads"] = five.leads;
    // Starting from an array value saves an empty list as [], which the array test in
    // readNumbers() needs; a plain Json::Value would be null.
    Json::Value mates(Json::arrayValue);
    for (int n : five.mates) mates.append(n);
    f["mates"] = mates;
    Json::Value applicants(Json::arrayValue);
    for (int n : five.applicants) applicants.append(n);
    f["applicants"] = applicants;
    f["signedUp"] = five.signedUp;
    Json::Value lineUp(Json::arrayValue);
    for (const std::string& id : five.lineUp) lineUp.append(id);
    f["lineUp"] = lineUp;
    f["encourage"] = five.encourage;
    f["attempts"] = five.attempts;
    f["round"] = five.round;
    f["votedRound"] = five.votedRound;
    out["five"] = f;
}

bool FiveSaves::decode(const Json::Value& in, RoleFive& five, std::string& error)
{
    if (!in.isObject() || !in.isMember("five")) return true;
    const Json::Value& f = in["five"];
    if (!f.isObject()) return fail(error, "is not an object");
    if (!readInt(f, "maxCharm", five.maxCharm) || !readInt(f, "gains", five.gains) ||
        !readInt(f, "worshipsLeft", five.worshipsLeft) || !readInt(f, "teamId", five.teamId) ||
        !readInt(f, "encourage", five.encourage) || !readInt(f, "attempts", five.attempts) ||
        !readInt(f, "round", five.round) || !readInt(f, "votedRound", five.votedRound)) {
        return fail(error, "holds a value that is not a whole number");
    }
    // Range checks wait until the numbers are read; both rounds run from 0 to 3 inclusive, so 4 is
    // refused.
    if (five.maxCharm < 0 || five.gains < 0 || five.worshipsLeft < 0 || five.teamId < 0 || five.encourage < 0 ||
        five.attempts < 0 || five.round < 0 || five.round > 3 || five.votedRound < 0 || five.votedRound > 3) {
        return fail(error, "holds a count, team or round out of range");
    }
    if (!readTime(f, "nextDailyWorship", five.nextDailyWorship)) return fail(error, "holds a time that is not one");
    if (!readText(f, "teamName", five.teamName) || !readText(f, "teamKey", five.teamKey)) {
        return fail(error, "holds a team name or key that is not a text");
    }
    if (!readBool(f, "leads", five.leads) || !readBool(f, "signedUp", five.signedUp)) {
        return fail(error, "holds a flag that is not true or false");
    }
    if (!readNumbers(f, "mates", five.mates) || !readNumbers(f, "applicants", five.applicants)) {
        return fail(error, "holds a player list that is not a list of numbers");
    }
    if (!readIds(f, "lineUp", five.lineUp)) return fail(error, "holds a line-up that is not a list of ids");
    if (!readWorships(f, five)) return fail(error, "holds worships that are not [id, count, time] triples");
    // Compares fields with each other, so it needs them loaded first. Team id 0 stands for no
    // team: with it, a leader flag, a sign-up or even a single mate refuses the save.
    if (five.teamId == 0 && (five.leads || five.signedUp || !five.mates.empty())) {
        return fail(error, "holds a team's members or sign-up without a team");
    }
    return true;
}

}  // namespace devserver
