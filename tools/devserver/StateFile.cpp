/*
 * Turns a World into JSON text and back, and loads and saves that text at one path. Each encode
 * function builds the value of one part, and a decode function reads the same keys again. The
 * decoders share one Reader that remembers the first failure: later reads then give empty values,
 * and the finished World is thrown away as a whole. Keys that older files may lack are tested for
 * before they are read. Order matters on the way in: accounts are adopted before the boss
 * standings that name them, and a role's cards are read before the groups that list them.
 */
#include "StateFile.h"

#include <json/json.h>

#include <limits>
#include <map>
#include <memory>
#include <set>

#include "DeputyViews.h"
#include "EquipSaves.h"
#include "FiveSaves.h"
#include "NanbanSaves.h"
#include "PkRivals.h"
#include "ShopSaves.h"
#include "SkillSaves.h"
#include "TowerSaves.h"
#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"

namespace devserver {

namespace {

// Written by encode and compared by decode, which refuses a file with another number. Keys added
// since are read as optional instead, so a new key needs no new number as long as its absence has
// a meaning.
constexpr int kFormat = 1;

// Reading: every member is checked for its kind; the first mismatch names
// the member and ends the read.
class Reader {
public:
    // `error` may be null, in which case failures are still remembered but not described. The
    // Reader keeps the pointer, so the string must outlive it.
    explicit Reader(std::string* error) : error_(error) {}

    bool failed() const { return failed_; }

    // Returns a reference into `object`, or to a static null value on failure. That null value
    // iterates as empty and reads as 0, so callers can loop over the result or pass it on without
    // testing failed() first.
    const Json::Value& member(const Json::Value& object, const char* key, Json::ValueType type)
    {
        static const Json::Value kNull;
        if (failed_) return kNull;
        // isObject comes first because jsoncpp does not allow isMember on a number, a text or an
        // array. A damaged file thus gives an error message instead of an exception.
        if (!object.isObject() || !object.isMember(key)) return fail(key, "is missing");
        const Json::Value& value = object[key];
        bool ok = false;
        // isInt tests the range as well as the kind: 2147483648 and 5.5 are both refused here, so
        // the later asInt has a value that fits.
        switch (type) {
            case Json::intValue:
                ok = value.isInt();
                break;
            case Json::stringValue:
                ok = value.isString();
                break;
            case Json::booleanValue:
                ok = value.isBool();
                break;
            case Json::arrayValue:
                ok = value.isArray();
                break;
            case Json::objectValue:
                ok = value.isObject();
                break;
            // A type without a case above leaves `ok` false and so fails the read; add a case
            // before asking for another kind.
            default:
                break;
        }
        return ok ? value : fail(key, "has the wrong type");
    }
    // After a failure this is asInt of the null value, which is 0. Range checks that callers make
    // on such a 0 may fail again, which does no harm since the first message stays.
    int integer(const Json::Value& object, const char* key) { return member(object, key, Json::intValue).asInt(); }
    // Times are 64 bits wide and member() has no case for that width, so the test is made here.
    // Gives 0 on failure.
    std::int64_t time(const Json::Value& object, const char* key)
    {
        if (failed_) return 0;
        if (!object.isMember(key) || !object[key].isInt64()) {
            fail(key, "is not a time");
            return 0;
        }
        return object[key].asInt64();
    }
    // Gives an empty string after a failure, so an empty result alone does not tell whether the
    // file held "" or the read had failed.
    std::string text(const Json::Value& object, const char* key)
    {
        const Json::Value& value = member(object, key, Json::stringValue);
        return value.isString() ? value.asString() : std::string();
    }
    bool flag(const Json::Value& object, const char* key)
    {
        const Json::Value& value = member(object, key, Json::booleanValue);
        return value.isBool() && value.asBool();
    }
    // The message is the quoted key followed by `why`, so `why` must read on from it: "level" and
    // "of a technology is below 0" give one sentence. Some callers pass a player or card id as the
    // key. The null value is returned so that member() can hand it straight on.
    const Json::Value& fail(const std::string& key, const char* why)
    {
        static const Json::Value kNull;
        // Later failures are often mere results of the first, such as a 0 read from a missing
        // member, so they must not replace its message.
        if (!failed_ && error_) *error_ = "\"" + key + "\" " + why;
        failed_ = true;
        return kNull;
    }

private:
    std::string* error_;
    // Goes from false to true and is not reset: one Reader serves one read of a file.
    bool failed_ = false;
};

// A role's dungeons, kept with its campaign.
Json::Value encodeDungeonList(const std::vector<DungeonProgress>& dungeons)
{
    // Made an array from the start, so that a role without dungeons writes [] and not null, which
    // the reader would refuse as the wrong type. The other lists here do the same.
    Json::Value list(Json::arrayValue);
    for (const DungeonProgress& dungeon : dungeons) {
        Json::Value d(Json::objectValue);
        d["fbId"] = dungeon.fbId;
        d["status"] = dungeon.status;
        d["resettable"] = dungeon.resettable;
        d["resets"] = dungeon.resets;
        d["floors"] = dungeon.floors;
        d["group"] = dungeon.group;
        d["type"] = dungeon.type;
        d["sweepable"] = dungeon.sweepable;
        Json::Value enemies(Json::arrayValue);
        for (const DungeonEnemy& enemy : dungeon.enemies) {
            Json::Value e(Json::objectValue);
            e["enemyId"] = enemy.enemyId;
            e["place"] = enemy.place;
            e["floor"] = enemy.floor;
            e["face"] = enemy.face;
            enemies.append(e);
        }
        d["enemies"] = enemies;
        list.append(d);
    }
    return list;
}

// The `kept` flag is not written. Whether the campaign has a "dungeons" key at all carries it, see
// encodeCampaign and decodeCampaign.
Json::Value encodeDungeons(const RoleDungeons& dungeons)
{
    Json::Value out(Json::objectValue);
    out["sweepsLeft"] = dungeons.sweepsLeft;
    out["opened"] = encodeDungeonList(dungeons.opened);
    out["activity"] = encodeDungeonList(dungeons.activity);
    return out;
}

// Appends to `out`, which is one of the lists inside `seen`. Passing the whole RoleDungeons lets
// the duplicate test ask about more than the list being filled.
void decodeDungeonList(Reader& r, const Json::Value& in, std::vector<DungeonProgress>& out, RoleDungeons& seen)
{
    for (const Json::Value& d : in) {
        DungeonProgress dungeon;
        dungeon.fbId = r.integer(d, "fbId");
        dungeon.status = r.integer(d, "status");
        dungeon.resettable = r.flag(d, "resettable");
        dungeon.resets = r.integer(d, "resets");
        dungeon.floors = r.integer(d, "floors");
        dungeon.group = r.integer(d, "group");
        dungeon.type = r.integer(d, "type");
        dungeon.sweepable = r.flag(d, "sweepable");
        // Relies on the status constants running without gaps from kNew to kCleared; a new status
        // outside that span would be refused here.
        if (dungeon.status < DungeonProgress::kNew || dungeon.status > DungeonProgress::kCleared)
            r.fail("status", "of a dungeon is unknown");
        if (dungeon.resets < 0 || dungeon.floors < 0) r.fail("resets", "or floors of a dungeon are below 0");
        for (const Json::Value& e : r.member(d, "enemies", Json::arrayValue)) {
            // Members in braces are evaluated from left to right, so the first bad one in this
            // order is the one named in the error.
            const DungeonEnemy enemy{r.integer(e, "enemyId"), r.integer(e, "place"), r.integer(e, "floor"),
                                     r.integer(e, "face")};
            // Floors count from 1: in a dungeon with 3 floors, 1 to 3 pass and 0 and 4 fail. A
            // dungeon with 0 floors can therefore hold no enemy. `floors` has to be read before
            // this loop.
            if (enemy.floor < 1 || enemy.floor > dungeon.floors) r.fail("floor", "of a dungeon enemy is not its own");
            if (enemy.face != DungeonEnemy::kEnemy && enemy.face != DungeonEnemy::kChest)
                r.fail("face", "of a dungeon enemy is unknown");
            dungeon.enemies.push_back(enemy);
        }
        // Leaves before the duplicate test, since after a failure fbId may be a 0 that was not in
        // the file.
        if (r.failed()) return;
        if (seen.find(dungeon.fbId) != nullptr) {
            r.fail("fbId", "repeats a dungeon");
            return;
        }
        out.push_back(dungeon);
    }
}

// "opened" is decoded before "activity" into the same object, so the entries already read are
// there when the second list is tested for repeats. `kept` stays at its default, as being here
// means the key was present.
RoleDungeons decodeDungeons(Reader& r, const Json::Value& in)
{
    RoleDungeons dungeons;
    dungeons.sweepsLeft = r.integer(in, "sweepsLeft");
    if (dungeons.sweepsLeft < 0) r.fail("sweepsLeft", "is below 0");
    decodeDungeonList(r, r.member(in, "opened", Json::arrayValue), dungeons.opened, dungeons);
    decodeDungeonList(r, r.member(in, "activity", Json::arrayValue), dungeons.activity, dungeons);
    return dungeons;
}

Json::Value encodeCampaign(const Campaign& campaign)
{
    Json::Value out(Json::objectValue);
    out["maxLevelId"] = campaign.maxLevelId;
    Json::Value chapters(Json::arrayValue);
    for (const ChapterProgress& chapter : campaign.chapters) {
        Json::Value c(Json::objectValue);
        c["stageId"] = chapter.stageId;
        c["status"] = chapter.status;
        c["hasNewReward"] = chapter.hasNewReward;
        Json::Value rewards(Json::arrayValue);
        // rewardIds and rewardStatus run side by side, one entry a star tier. The tier is not
        // written: it is the position in the array, so the order must not change.
        for (std::size_t tier = 0; tier < chapter.rewardIds.size(); ++tier) {
            Json::Value r(Json::objectValue);
            r["id"] = chapter.rewardIds[tier];
            r["status"] = chapter.rewardStatus[tier];
            rewards.append(r);
        }
        c["rewards"] = rewards;
        Json::Value levels(Json::arrayValue);
        for (const LevelProgress& level : chapter.levels) {
            Json::Value l(Json::objectValue);
            l["levelId"] = level.levelId;
            l["status"] = level.status;
            levels.append(l);
        }
        c["levels"] = levels;
        chapters.append(c);
    }
    out["chapters"] = chapters;
    // Dungeons still to be given stay unwritten, so that a save before then
    // does not make them look given.
    if (campaign.dungeons.kept) out["dungeons"] = encodeDungeons(campaign.dungeons);
    return out;
}

// A chapter may be added after a failure within it. That is harmless, because decode gives no
// World back once the Reader has failed.
Campaign decodeCampaign(Reader& r, const Json::Value& in)
{
    Campaign campaign;
    campaign.maxLevelId = r.integer(in, "maxLevelId");
    for (const Json::Value& c : r.member(in, "chapters", Json::arrayValue)) {
        ChapterProgress chapter;
        chapter.stageId = r.integer(c, "stageId");
        chapter.status = r.integer(c, "status");
        chapter.hasNewReward = r.flag(c, "hasNewReward");
        const Json::Value& rewards = r.member(c, "rewards", Json::arrayValue);
        // The loop below writes by index into arrays that have their size from the start, so a
        // longer list would run past their end and a shorter one would leave tiers unset. The size
        // is compared first, and the loop tests failed() again before each tier.
        if (!r.failed() && rewards.size() != chapter.rewardIds.size()) r.fail("rewards", "is not one per star tier");
        for (Json::ArrayIndex tier = 0; !r.failed() && tier < rewards.size(); ++tier) {
            chapter.rewardIds[tier] = r.integer(rewards[tier], "id");
            chapter.rewardStatus[tier] = r.integer(rewards[tier], "status");
        }
        for (const Json::Value& l : r.member(c, "levels", Json::arrayValue)) {
            chapter.levels.push_back(LevelProgress{r.integer(l, "levelId"), r.integer(l, "status")});
        }
        campaign.chapters.push_back(chapter);
    }
    // Campaigns saved before dungeons were kept get the ones their cleared
    // levels opened once the game tables are at hand.
    if (in.isObject() && in.isMember("dungeons")) {
        campaign.dungeons = decodeDungeons(r, r.member(in, "dungeons", Json::objectValue));
    } else {
        campaign.dungeons.kept = false;
    }
    return campaign;
}

// Technology levels by id, as the guild growth keeps them ("techLevels": the
// role's own technologies are under "techs").
Json::Value encodeTechLevels(const std::map<int, int>& levels)
{
    Json::Value out(Json::arrayValue);
    // A std::map runs in ascending id, so the same levels give the same text whatever order they
    // were bought in.
    for (const auto& [techId, level] : levels) {
        Json::Value t(Json::objectValue);
        t["techId"] = techId;
        t["level"] = level;
        out.append(t);
    }
    return out;
}

// `in` is the object that holds "techLevels", not the array itself. A caller with a bare array has
// to wrap it, as encodeGuild does.
std::map<int, int> decodeTechLevels(Reader& r, const Json::Value& in)
{
    std::map<int, int> levels;
    for (const Json::Value& t : r.member(in, "techLevels", Json::arrayValue)) {
        const int techId = r.integer(t, "techId");
        const int level = r.integer(t, "level");
        if (level < 0) r.fail("level", "of a guild technology is below 0");
        // emplace leaves the first entry in place and reports the second. Without this test a
        // repeated id would drop one of two levels silently.
        if (!levels.emplace(techId, level).second) r.fail("techId", "repeats a guild technology");
    }
    return levels;
}

// The map's key is written as a member of each entry, and decodeGuildGrowth makes it the key
// again.
Json::Value encodeGuildGrowth(const std::map<std::string, GuildGrowthState>& guilds)
{
    Json::Value out(Json::arrayValue);
    for (const auto& [guildId, grown] : guilds) {
        Json::Value g(Json::objectValue);
        g["guildId"] = guildId;
        g["level"] = grown.level;
        g["exp"] = grown.exp;
        g["money"] = grown.money;
        g["mode"] = grown.mode;
        g["memberLimit"] = grown.memberLimit;
        g["techLevels"] = encodeTechLevels(grown.techLevels);
        out.append(g);
    }
    return out;
}

// Fills the map inside `world` directly. Guilds read before a failure stay in it, which is fine
// because decode then discards that World.
void decodeGuildGrowth(Reader& r, const Json::Value& in, World& world)
{
    for (const Json::Value& g : in) {
        GuildGrowthState grown;
        const std::string guildId = r.text(g, "guildId");
        grown.level = r.integer(g, "level");
        grown.exp = r.integer(g, "exp");
        grown.money = r.integer(g, "money");
        grown.mode = r.integer(g, "mode");
        grown.memberLimit = r.integer(g, "memberLimit");
        grown.techLevels = decodeTechLevels(r, g);
        // Must come before the emplace: a failed entry may have an empty guild id and would
        // otherwise be kept under it.
        if (r.failed()) return;
        if (!world.guildGrowth().emplace(guildId, grown).second) {
            r.fail("guildId", "repeats a grown guild");
            return;
        }
    }
}

Json::Value encodeGuild(const GuildStanding& guild)
{
    Json::Value out(Json::objectValue);
    out["guildId"] = guild.guildId;
    out["post"] = guild.post;
    out["donate"] = guild.donate;
    out["prestige"] = guild.prestige;
    out["foundedName"] = guild.foundedName;
    out["foundedPic"] = guild.foundedPic;
    out["foundedDesc"] = guild.foundedDesc;
    // The cast picks the 64-bit constructor by name. std::int64_t can be a plain long, and where
    // jsoncpp uses another type for its Int64 the call would be ambiguous.
    out["foundedTime"] = Json::Int64(guild.foundedTime);
    Json::Value applied(Json::arrayValue);
    for (const std::string& id : guild.applications) applied.append(id);
    out["applications"] = applied;
    Json::Value settled(Json::arrayValue);
    for (const std::string& id : guild.settledApplicants) settled.append(id);
    out["settledApplicants"] = settled;
    Json::Value taken(Json::arrayValue);
    for (const std::string& id : guild.takenApplicants) taken.append(id);
    out["takenApplicants"] = taken;
    // Gives {"ownTechLevels": {"techLevels": [...]}}. The inner object is there because
    // decodeTechLevels looks for the "techLevels" key itself, which lets guild growth and a
    // member's own levels share one reader.
    Json::Value own(Json::objectValue);
    own["techLevels"] = encodeTechLevels(guild.ownTechLevels);
    out["ownTechLevels"] = own;
    return out;
}

// Defined with the role's other id lists below.
std::vector<std::string> decodeIds(Reader& r, const Json::Value& in, const char* key);
// encodeRole calls these encoders ahead of their definitions, so the declarations must stay above
// it.
Json::Value encodeArena(const ArenaStanding& arena);
ArenaStanding decodeArena(Reader& r, const Json::Value& in);
Json::Value encodeVip(const RoleVip& vip);
RoleVip decodeVip(Reader& r, const Json::Value& in);
Json::Value encodeSign(const RoleSign& sign);
RoleSign decodeSign(Reader& r, const Json::Value& in);
Json::Value encodePay(const PayState& pay);
PayState decodePay(Reader& r, const Json::Value& in);

// Apart from the two applicant lists and the own technology levels, the members are required, so a
// role in no guild still has them written with their plain values.
GuildStanding decodeGuild(Reader& r, const Json::Value& in)
{
    GuildStanding guild;
    guild.guildId = r.text(in, "guildId");
    guild.post = r.integer(in, "post");
    guild.donate = r.integer(in, "donate");
    guild.prestige = r.integer(in, "prestige");
    guild.foundedName = r.text(in, "foundedName");
    guild.foundedPic = r.integer(in, "foundedPic");
    guild.foundedDesc = r.text(in, "foundedDesc");
    guild.foundedTime = r.time(in, "foundedTime");
    // This list must be present, unlike the two applicant lists after it, which decodeIds lets be
    // missing.
    for (const Json::Value& id : r.member(in, "applications", Json::arrayValue)) {
        if (!id.isString()) {
            r.fail("applications", "holds a guild id that is not a text");
            break;
        }
        guild.applications.push_back(id.asString());
    }
    // Files saved before applicants were decided have neither list.
    guild.settledApplicants = decodeIds(r, in, "settledApplicants");
    guild.takenApplicants = decodeIds(r, in, "takenApplicants");
    // Roles saved before own technology levels were kept bought none.
    if (in.isObject() && in.isMember("ownTechLevels")) {
        guild.ownTechLevels = decodeTechLevels(r, r.member(in, "ownTechLevels", Json::objectValue));
    }
    return guild;
}

// A set runs in ascending order and holds no repeats, so the text depends on the ids alone and not
// on when they were claimed.
Json::Value encodeIdSet(const std::set<int>& ids)
{
    Json::Value out(Json::arrayValue);
    for (int id : ids) out.append(id);
    return out;
}

// The key is required; decodeLevels does the same work for keys that may be missing. A repeated id
// is taken once without an error, as a set cannot hold it twice.
std::set<int> decodeIdSet(Reader& r, const Json::Value& in, const char* key)
{
    std::set<int> ids;
    for (const Json::Value& id : r.member(in, key, Json::arrayValue)) {
        if (!id.isInt()) {
            r.fail(key, "holds an entry that is no id");
            break;
        }
        ids.insert(id.asInt());
    }
    return ids;
}

// decodeGoals requires all six of these keys, so a goal added here needs an isMember test there,
// or roles saved earlier are refused.
Json::Value encodeGoals(const RoleGoals& goals)
{
    Json::Value out(Json::objectValue);
    out["wins"] = goals.wins;
    out["claimedTrophies"] = encodeIdSet(goals.claimedTrophies);
    out["claimedInvitations"] = encodeIdSet(goals.claimedInvitations);
    out["day"] = Json::Int64(goals.day);
    out["winsBeforeDay"] = goals.winsBeforeDay;
    out["claimedDailyTasks"] = encodeIdSet(goals.claimedDailyTasks);
    return out;
}

RoleGoals decodeGoals(Reader& r, const Json::Value& in)
{
    RoleGoals goals;
    goals.wins = r.integer(in, "wins");
    goals.claimedTrophies = decodeIdSet(r, in, "claimedTrophies");
    goals.claimedInvitations = decodeIdSet(r, in, "claimedInvitations");
    goals.day = r.time(in, "day");
    goals.winsBeforeDay = r.integer(in, "winsBeforeDay");
    goals.claimedDailyTasks = decodeIdSet(r, in, "claimedDailyTasks");
    // winsBeforeDay is part of `wins` and cannot exceed it. With 12 wins, 9 before the day passes
    // and 13 is refused; a larger value would turn the difference of the two negative.
    if (goals.wins < 0 || goals.winsBeforeDay < 0 || goals.winsBeforeDay > goals.wins) {
        r.fail("wins", "are below 0 or below the wins before the day");
    }
    return goals;
}

// PK play: a role's standing with its reports (and the teams they fight
// again), and the rivals moved on the ladder.
Json::Value encodePkCards(const std::vector<PkCard>& cards)
{
    // The cards are written in team order, and decodePkCards appends them in the same order.
    Json::Value list(Json::arrayValue);
    for (const PkCard& card : cards) {
        Json::Value c(Json::objectValue);
        c["playerCardId"] = card.playerCardId;
        c["cardId"] = card.cardId;
        c["level"] = card.level;
        c["exp"] = card.exp;
        list.append(c);
    }
    return list;
}

// The team is stored whole, cards with level and exp included, so a report does not depend on
// cards the players own later.
Json::Value encodePkTeam(const PkTeam& team)
{
    Json::Value out(Json::objectValue);
    out["playerType"] = team.playerType;
    out["id"] = team.id;
    out["name"] = team.name;
    out["level"] = team.level;
    out["hp"] = team.hp;
    out["cardGroupId"] = team.cardGroupId;
    out["cards"] = encodePkCards(team.cards);
    out["reinforcements"] = encodePkCards(team.reinforcements);
    return out;
}

// The opponent is spread over keys that start with "opponent", while the two teams are nested
// objects. decodePkReport puts the opponent together again from the same keys, so a rename has to
// be made in both.
Json::Value encodePkReport(const PkReport& report)
{
    Json::Value out(Json::objectValue);
    out["reportId"] = report.reportId;
    out["type"] = report.type;
    out["battleResult"] = report.battleResult;
    out["opponentId"] = report.opponent.id;
    out["opponentName"] = report.opponent.name;
    out["opponentLevel"] = report.opponent.level;
    out["opponentPic"] = report.opponent.pic;
    out["opponentEvolveStatus"] = report.opponent.evolveStatus;
    out["time"] = Json::Int64(report.time);
    out["rankChange"] = report.rankChange;
    out["coin"] = report.coin;
    out["chip"] = report.chip;
    out["own"] = encodePkTeam(report.own);
    out["rival"] = encodePkTeam(report.rival);
    return out;
}

// The times and the challenge day are 64-bit and are read back with time(). The rank is written
// even when it is 0, which stands for a role not on the ladder.
Json::Value encodePk(const PkStanding& pk)
{
    Json::Value out(Json::objectValue);
    out["rank"] = pk.rank;
    out["wins"] = pk.wins;
    out["losses"] = pk.losses;
    out["challenges"] = pk.challenges;
    out["challengeDay"] = Json::Int64(pk.challengeDay);
    out["soloCoolDownEnd"] = Json::Int64(pk.soloCoolDownEnd);
    out["robCoolDownEnd"] = Json::Int64(pk.robCoolDownEnd);
    out["coin"] = pk.coin;
    out["chips"] = pk.chips;
    Json::Value robbed(Json::arrayValue);
    for (const std::string& id : pk.robbedToday) robbed.append(id);
    out["robbedToday"] = robbed;
    Json::Value reports(Json::arrayValue);
    for (const PkReport& report : pk.reports) reports.append(encodePkReport(report));
    out["reports"] = reports;
    out["lastReportNumber"] = pk.lastReportNumber;
    return out;
}

// Holds the moved rivals alone. An entry of rank 3 and rival 7 says that rival 7 now stands at
// rank 3; a rank without an entry is left out of the file.
Json::Value encodePkLadder(const PkLadderState& ladder)
{
    Json::Value list(Json::arrayValue);
    for (const auto& [rank, rival] : ladder.movedRivals) {
        Json::Value entry(Json::objectValue);
        entry["rank"] = rank;
        entry["rival"] = rival;
        list.append(entry);
    }
    return list;
}

// Builds the role's object, mostly key by key. decodeRole must be kept in step: a key added here
// is optional there if roles saved earlier should still load. The last calls add their own keys to
// the same object, so a new key must not take one of theirs.
Json::Value encodeRole(const Role& role)
{
    Json::Value out(Json::objectValue);
    out["playerId"] = role.playerId;
    out["name"] = role.name;
    out["sex"] = role.sex;
    out["avatarId"] = role.avatarId;
    out["level"] = role.level;
    out["createTime"] = Json::Int64(role.createTime);
    out["guideStep"] = role.guideStep;
    out["teachPassed"] = role.teachPassed;
    out["teachStep"] = role.teachStep;
    out["teachRewardClaimed"] = role.teachRewardClaimed;
    out["currentGroupId"] = role.currentGroupId;
    out["reinforceCardId"] = role.reinforceCardId;
    out["actionTime"] = Json::Int64(role.actionTime);
    out["campaign"] = encodeCampaign(role.campaign);
    Json::Value techs(Json::arrayValue);
    // Written as an array of pairs, since the keys of a JSON object are texts and these ids are
    // numbers.
    for (const auto& [techId, level] : role.techLevels) {
        Json::Value t(Json::objectValue);
        t["techId"] = techId;
        t["level"] = level;
        techs.append(t);
    }
    out["techs"] = techs;
    Json::Value shares(Json::arrayValue);
    for (const auto& [kind, owed] : role.shareRewards) {
        Json::Value share(Json::objectValue);
        share["kind"] = kind;
        share["owed"] = owed;
        shares.append(share);
    }
    out["shareRewards"] = shares;
    Json::Value book(Json::arrayValue);
    for (int cardId : role.bookCardIds) book.append(cardId);
    out["bookCardIds"] = book;
    out["guild"] = encodeGuild(role.guild);
    Json::Value friendIds(Json::arrayValue);
    for (const std::string& id : role.friendIds) friendIds.append(id);
    out["friends"] = friendIds;
    Json::Value requestIds(Json::arrayValue);
    for (const std::string& id : role.friendRequestIds) requestIds.append(id);
    out["friendRequests"] = requestIds;
    out["goals"] = encodeGoals(role.goals);
    out["pk"] = encodePk(role.pk);
    Json::Value mailTaken(Json::arrayValue);
    for (const std::string& id : role.mailTaken) mailTaken.append(id);
    out["mailTaken"] = mailTaken;
    out["giftCodeRedeemed"] = role.giftCodeRedeemed;
    out["inviterId"] = role.inviterId;
    Json::Value claimed(Json::arrayValue);
    for (int id : role.claimedEventRewards) claimed.append(id);
    out["claimedEventRewards"] = claimed;
    out["lastFreeTrade"] = Json::Int64(role.lastFreeTrade);
    out["goldTrades"] = role.goldTrades;
    out["goldTradeDay"] = role.goldTradeDay;
    out["superFeatures"] = role.superFeatures;
    out["arena"] = encodeArena(role.arena);
    out["vip"] = encodeVip(role.vip);
    out["sign"] = encodeSign(role.sign);
    out["pay"] = encodePay(role.pay);
    // The assets sit in an object of their own, which decodeRole requires as a whole; all ten
    // members must be there.
    Json::Value assets(Json::objectValue);
    const RoleAssets& a = role.assets;
    assets["exp"] = a.exp;
    assets["silver"] = a.silver;
    assets["gold"] = a.gold;
    assets["freeGold"] = a.freeGold;
    assets["actionPoint"] = a.actionPoint;
    assets["piece"] = a.piece;
    assets["superPiece"] = a.superPiece;
    assets["friendPoint"] = a.friendPoint;
    assets["techPoint"] = a.techPoint;
    assets["musouPoint"] = a.musouPoint;
    out["assets"] = assets;
    Json::Value cards(Json::arrayValue);
    for (const OwnedCard& card : role.cards) {
        Json::Value c(Json::objectValue);
        c["playerCardId"] = card.playerCardId;
        c["cardId"] = card.cardId;
        c["level"] = card.level;
        c["exp"] = card.exp;
        c["createTime"] = Json::Int64(card.createTime);
        c["evolveStatus"] = card.evolveStatus;
        // Deputies live in a map of the role, keyed by the leading card's id, but are saved inside
        // that card. An empty list is left out, so it is read back as no entry in the map. An
        // entry whose card the role does not own is not written at all, as the loop runs over the
        // cards.
        if (auto held = role.deputies.find(card.playerCardId); held != role.deputies.end() && !held->second.empty()) {
            Json::Value deputies(Json::arrayValue);
            for (const std::string& id : held->second) deputies.append(id);
            c["deputies"] = deputies;
        }
        cards.append(c);
    }
    out["cards"] = cards;
    Json::Value groups(Json::arrayValue);
    // A group is written with its id and the ids of its cards in order. The cards themselves are
    // in "cards", and decodeRole checks that each id named here is found there.
    for (const auto& [id, ids] : role.groups) {
        Json::Value g(Json::objectValue);
        g["id"] = id;
        Json::Value members(Json::arrayValue);
        for (const std::string& cardId : ids) members.append(cardId);
        g["cards"] = members;
        groups.append(g);
    }
    out["groups"] = groups;
    // Skills and equipment take the whole role, the other four just their own part. They all write
    // straight into `out`, and decodeRole hands their decoders the same object.
    SkillSaves::encode(role, out);
    EquipSaves::encode(role, out);
    TowerSaves::encode(role.tower, out);
    NanbanSaves::encode(role.nanban, out);
    FiveSaves::encode(role.five, out);
    ShopSaves::encode(role.shop, out);
    return out;
}

/// The player ids of the array `key` of `in`; none when a file saved before it lacks it.
// The arena, written and read back; each key may be missing (its default).
Json::Value encodeArena(const ArenaStanding& arena)
{
    Json::Value out(Json::objectValue);
    out["kind"] = arena.kind;
    Json::Value team(Json::arrayValue);
    for (const std::string& id : arena.team) team.append(id);
    out["team"] = team;
    out["charm"] = arena.charm;
    out["converted"] = arena.converted;
    return out;
}

// `in` comes from member(), so it is an object or the null value, and jsoncpp allows isMember on
// both. That is why this and the VIP, sign-in and pay decoders do not test isObject. A missing key
// leaves the default in place.
ArenaStanding decodeArena(Reader& r, const Json::Value& in)
{
    ArenaStanding arena;
    if (in.isMember("kind")) arena.kind = r.integer(in, "kind");
    arena.team = decodeIds(r, in, "team");
    if (in.isMember("charm")) arena.charm = r.integer(in, "charm");
    if (in.isMember("converted")) arena.converted = r.integer(in, "converted");
    return arena;
}

// VIP, the gold offers and the sign-in; every key optional.
Json::Value encodeLevels(const std::set<int>& levels)
{
    Json::Value out(Json::arrayValue);
    for (int level : levels) out.append(level);
    return out;
}

// As decodeIdSet, but a missing key gives an empty set. A repeated level is taken once.
std::set<int> decodeLevels(Reader& r, const Json::Value& in, const char* key)
{
    std::set<int> levels;
    if (!in.isMember(key)) return levels;
    for (const Json::Value& level : r.member(in, key, Json::arrayValue)) {
        if (!level.isInt()) {
            r.fail(key, "holds a value that is no number");
            break;
        }
        levels.insert(level.asInt());
    }
    return levels;
}

// The two level sets are written as ascending arrays. decodeVip may find any of these keys missing
// and then keeps the default.
Json::Value encodeVip(const RoleVip& vip)
{
    Json::Value out(Json::objectValue);
    out["totalBought"] = vip.totalBought;
    out["dailyRewardDay"] = Json::Int64(vip.dailyRewardDay);
    out["levelRewards"] = encodeLevels(vip.levelRewards);
    out["fundBought"] = vip.fundBought;
    out["fundClaimed"] = encodeLevels(vip.fundClaimed);
    out["goldBigBought"] = vip.goldBigBought;
    out["goldBigPot"] = vip.goldBigPot;
    return out;
}

RoleVip decodeVip(Reader& r, const Json::Value& in)
{
    RoleVip vip;
    if (in.isMember("totalBought")) vip.totalBought = r.integer(in, "totalBought");
    if (in.isMember("dailyRewardDay")) vip.dailyRewardDay = r.time(in, "dailyRewardDay");
    vip.levelRewards = decodeLevels(r, in, "levelRewards");
    if (in.isMember("fundBought")) vip.fundBought = r.flag(in, "fundBought");
    vip.fundClaimed = decodeLevels(r, in, "fundClaimed");
    if (in.isMember("goldBigBought")) vip.goldBigBought = r.integer(in, "goldBigBought");
    if (in.isMember("goldBigPot")) vip.goldBigPot = r.integer(in, "goldBigPot");
    // One check for three counts, so the message names the whole part instead of one key. It runs
    // last, when all three have been read or left at their defaults.
    if (vip.totalBought < 0 || vip.goldBigBought < 0 || vip.goldBigPot < 0) r.fail("vip", "holds a count below 0");
    return vip;
}

Json::Value encodeSign(const RoleSign& sign)
{
    Json::Value out(Json::objectValue);
    out["days"] = sign.days;
    out["lastDay"] = Json::Int64(sign.lastDay);
    return out;
}

RoleSign decodeSign(Reader& r, const Json::Value& in)
{
    RoleSign sign;
    if (in.isMember("days")) sign.days = r.integer(in, "days");
    if (in.isMember("lastDay")) sign.lastDay = r.time(in, "lastDay");
    // Just the lower end is checked. A failed read leaves 0 here, which passes, so the earlier
    // message stands.
    if (sign.days < 0) r.fail("days", "of the sign-in are below 0");
    return sign;
}

// Receipts are stored by number, so the numbers already entered are known again after a restart.
Json::Value encodePay(const PayState& pay)
{
    Json::Value out(Json::objectValue);
    out["vipLevel"] = pay.vipLevel;
    out["firstPayDone"] = pay.firstPayDone;
    out["monthCardDays"] = pay.monthCardDays;
    Json::Value receipts(Json::arrayValue);
    for (const std::string& number : pay.receipts) receipts.append(number);
    out["receipts"] = receipts;
    return out;
}

// A receipt number listed twice is kept once. The test for "receipts" lets a file without the list
// load with none.
PayState decodePay(Reader& r, const Json::Value& in)
{
    PayState pay;
    if (in.isMember("vipLevel")) pay.vipLevel = r.integer(in, "vipLevel");
    if (in.isMember("firstPayDone")) pay.firstPayDone = r.flag(in, "firstPayDone");
    if (in.isMember("monthCardDays")) pay.monthCardDays = r.integer(in, "monthCardDays");
    if (in.isMember("receipts")) {
        for (const Json::Value& number : r.member(in, "receipts", Json::arrayValue)) {
            if (!number.isString()) {
                r.fail("receipts", "holds an entry that is not a receipt number");
                break;
            }
            pay.receipts.insert(number.asString());
        }
    }
    return pay;
}

// A missing key gives an empty list, so lists added to the format later can be read through here
// without a test by the caller. Order and repeats are kept as written. An empty text is refused,
// since no player can be looked up by it.
std::vector<std::string> decodeIds(Reader& r, const Json::Value& in, const char* key)
{
    std::vector<std::string> ids;
    if (!in.isObject() || !in.isMember(key)) return ids;
    for (const Json::Value& id : r.member(in, key, Json::arrayValue)) {
        if (!id.isString() || id.asString().empty()) {
            r.fail(key, "holds an entry that is not a player id");
            // Going on does no harm: the failure is already recorded, and the entries after it end
            // up in a World that is discarded.
            continue;
        }
        ids.push_back(id.asString());
    }
    return ids;
}

// PK play, read back.
std::vector<PkCard> decodePkCards(Reader& r, const Json::Value& in, const char* key)
{
    std::vector<PkCard> cards;
    for (const Json::Value& c : r.member(in, key, Json::arrayValue)) {
        // Braces fix the evaluation from left to right, so the error names the first bad member in
        // this order. Ordinary call parentheses would leave that order open.
        cards.push_back(
            PkCard{r.text(c, "playerCardId"), r.integer(c, "cardId"), r.integer(c, "level"), r.integer(c, "exp")});
    }
    return cards;
}

// Handed the null value when the team is missing, it makes an empty team without a second message.
PkTeam decodePkTeam(Reader& r, const Json::Value& in)
{
    PkTeam team;
    team.playerType = r.integer(in, "playerType");
    team.id = r.text(in, "id");
    team.name = r.text(in, "name");
    team.level = r.integer(in, "level");
    team.hp = r.integer(in, "hp");
    team.cardGroupId = r.integer(in, "cardGroupId");
    team.cards = decodePkCards(r, in, "cards");
    team.reinforcements = decodePkCards(r, in, "reinforcements");
    return team;
}

// Reads the flat opponent keys back into report.opponent. The two teams are required, as a report
// without them could not be fought again.
PkReport decodePkReport(Reader& r, const Json::Value& in)
{
    PkReport report;
    report.reportId = r.text(in, "reportId");
    report.type = r.integer(in, "type");
    report.battleResult = r.integer(in, "battleResult");
    report.opponent.id = r.text(in, "opponentId");
    report.opponent.name = r.text(in, "opponentName");
    report.opponent.level = r.integer(in, "opponentLevel");
    report.opponent.pic = r.integer(in, "opponentPic");
    report.opponent.evolveStatus = r.integer(in, "opponentEvolveStatus");
    report.time = r.time(in, "time");
    report.rankChange = r.integer(in, "rankChange");
    report.coin = r.integer(in, "coin");
    report.chip = r.integer(in, "chip");
    report.own = decodePkTeam(r, r.member(in, "own", Json::objectValue));
    report.rival = decodePkTeam(r, r.member(in, "rival", Json::objectValue));
    // After a failed read the type may be 0 and fail here too, but the first message is the one
    // kept.
    if (report.type != PkReport::kSolo && report.type != PkReport::kRob) r.fail("type", "of a PK report is unknown");
    return report;
}

// robbedToday goes through decodeIds and so may be missing; the other members are required once
// the role has a "pk" object.
PkStanding decodePk(Reader& r, const Json::Value& in)
{
    PkStanding pk;
    pk.rank = r.integer(in, "rank");
    pk.wins = r.integer(in, "wins");
    pk.losses = r.integer(in, "losses");
    pk.challenges = r.integer(in, "challenges");
    pk.challengeDay = r.time(in, "challengeDay");
    pk.soloCoolDownEnd = r.time(in, "soloCoolDownEnd");
    pk.robCoolDownEnd = r.time(in, "robCoolDownEnd");
    pk.coin = r.integer(in, "coin");
    pk.chips = r.integer(in, "chips");
    pk.robbedToday = decodeIds(r, in, "robbedToday");
    for (const Json::Value& report : r.member(in, "reports", Json::arrayValue)) {
        pk.reports.push_back(decodePkReport(r, report));
    }
    pk.lastReportNumber = r.integer(in, "lastReportNumber");
    // 0 passes and means no rank, so the accepted span is 0 to kLadderSize. The ladder entries in
    // decodePkLadder start at 1 instead. Whether two roles hold the same rank cannot be seen here;
    // decode tests that over all accounts.
    if (pk.rank < 0 || pk.rank > PkRivals::kLadderSize) r.fail("rank", "is not a PK rank");
    if (pk.coin < 0 || pk.chips < 0) r.fail("coin", "or chips are below 0");
    return pk;
}

// Takes the root object and finds "pkLadder" itself. The result is the Reader's whole state, so a
// failure from an earlier part of the file also gives false, even if the ladder is sound.
bool decodePkLadder(Reader& r, const Json::Value& in, PkLadderState& ladder)
{
    for (const Json::Value& entry : r.member(in, "pkLadder", Json::arrayValue)) {
        const int rank = r.integer(entry, "rank");
        const int rival = r.integer(entry, "rival");
        if (rank < 1 || rank > PkRivals::kLadderSize || rival < 1 || rival > PkRivals::kLadderSize)
            r.fail("pkLadder", "holds a rank or rival off the ladder");
        // Two entries for one rank contradict each other; emplace would keep the first and lose
        // the second without a word.
        if (!ladder.movedRivals.emplace(rank, rival).second) r.fail("pkLadder", "repeats a rank");
    }
    return !r.failed();
}

// The world boss: its HP and each role's standing.
Json::Value encodeBoss(const BossState& boss)
{
    Json::Value out(Json::objectValue);
    out["hp"] = boss.hp;
    Json::Value roles(Json::arrayValue);
    // The player id is the map's key and is written into each entry. HP stands beside the list
    // because it belongs to the boss and not to a role.
    for (const auto& [playerId, standing] : boss.roles) {
        Json::Value entry(Json::objectValue);
        entry["playerId"] = playerId;
        entry["damage"] = standing.damage;
        entry["coolDownEnd"] = Json::Int64(standing.coolDownEnd);
        entry["enhance"] = standing.enhance;
        entry["silverTries"] = standing.silverTries;
        roles.append(entry);
    }
    out["roles"] = roles;
    return out;
}

// Writes into the boss of `world` in place and looks up its roles, so it must run after the
// accounts were adopted. Run earlier, it would find no role for any standing.
void decodeBoss(Reader& r, const Json::Value& in, World& world)
{
    BossState& boss = world.boss();
    boss.hp = r.integer(in, "hp");
    if (boss.hp < 0 || boss.hp > BossState::kFullHp) r.fail("hp", "of the world boss is out of range");
    for (const Json::Value& entry : r.member(in, "roles", Json::arrayValue)) {
        const std::string playerId = r.text(entry, "playerId");
        BossStanding standing;
        standing.damage = r.integer(entry, "damage");
        standing.coolDownEnd = r.time(entry, "coolDownEnd");
        standing.enhance = r.integer(entry, "enhance");
        standing.silverTries = r.integer(entry, "silverTries");
        // Stops before the checks below, which use the player id as the name in their messages and
        // as the map's key; after a failed read it may be empty.
        if (r.failed()) return;
        if (world.findByPlayerId(playerId) == nullptr) r.fail(playerId, "has a world boss standing but no role");
        if (standing.damage < 0 || standing.enhance < 0) r.fail(playerId, "has a boss damage or bonus below 0");
        // The count is a yes or no kept as a number: 0 and 1 pass, 2 is refused.
        if (standing.silverTries != 0 && standing.silverTries != 1)
            r.fail(playerId, "has a silver try count off 0 and 1");
        if (!boss.roles.emplace(playerId, standing).second) r.fail(playerId, "repeats a world boss standing");
    }
}

// Reads on to the end even after a failure, since the Reader then gives empty values and keeps its
// first message. Members read without an isMember test are required. The order has one firm rule:
// cards and groups must both be read before the ownership checks near the end.
Role decodeRole(Reader& r, const Json::Value& in)
{
    Role role;
    role.playerId = r.text(in, "playerId");
    role.name = r.text(in, "name");
    role.sex = r.integer(in, "sex");
    role.avatarId = r.integer(in, "avatarId");
    role.level = r.integer(in, "level");
    role.createTime = r.time(in, "createTime");
    role.guideStep = r.integer(in, "guideStep");
    role.teachPassed = r.flag(in, "teachPassed");
    role.teachStep = r.integer(in, "teachStep");
    role.teachRewardClaimed = r.flag(in, "teachRewardClaimed");
    role.currentGroupId = r.integer(in, "currentGroupId");
    role.reinforceCardId = r.text(in, "reinforceCardId");
    // Roles saved before campaigns were kept have neither: they get a fresh
    // campaign and a full pool at their next entry.
    if (in.isObject() && in.isMember("actionTime")) role.actionTime = r.time(in, "actionTime");
    if (in.isObject() && in.isMember("campaign")) {
        role.campaign = decodeCampaign(r, r.member(in, "campaign", Json::objectValue));
    }
    // Roles saved before technologies were kept have raised none.
    if (in.isObject() && in.isMember("techs")) {
        for (const Json::Value& t : r.member(in, "techs", Json::arrayValue)) {
            const int techId = r.integer(t, "techId");
            const int level = r.integer(t, "level");
            // 0 is a valid level. The reader checks the sign alone and knows no upper limit, as it
            // has no game tables at hand.
            if (level < 0) r.fail("level", "of a technology is below 0");
            if (!role.techLevels.emplace(techId, level).second) r.fail("techId", "repeats a technology");
        }
    }
    // Roles saved before share rewards were kept are owed none.
    if (in.isObject() && in.isMember("shareRewards")) {
        for (const Json::Value& share : r.member(in, "shareRewards", Json::arrayValue)) {
            const int kind = r.integer(share, "kind");
            const int owed = r.integer(share, "owed");
            // Together with the key the message reads "owed" share rewards are below 0. A kind
            // with nothing owed may still be listed, with 0.
            if (owed < 0) r.fail("owed", "share rewards are below 0");
            if (!role.shareRewards.emplace(kind, owed).second) r.fail("kind", "repeats a share kind");
        }
    }
    // Roles saved before the card catalogue was kept have only their cards in it.
    if (in.isObject() && in.isMember("bookCardIds")) {
        for (const Json::Value& id : r.member(in, "bookCardIds", Json::arrayValue)) {
            if (!id.isInt()) {
                r.fail("bookCardIds", "holds a value that is no card id");
                break;
            }
            // A set, so a card id listed twice counts once and is no error.
            role.bookCardIds.insert(id.asInt());
        }
    }
    // Roles saved before guilds were kept are in none.
    if (in.isObject() && in.isMember("guild")) {
        role.guild = decodeGuild(r, r.member(in, "guild", Json::objectValue));
    }
    // Roles saved before friends were kept have none and are asked by nobody.
    role.friendIds = decodeIds(r, in, "friends");
    role.friendRequestIds = decodeIds(r, in, "friendRequests");
    // Roles saved before goals were kept have won nothing and claimed nothing.
    if (in.isObject() && in.isMember("goals")) role.goals = decodeGoals(r, r.member(in, "goals", Json::objectValue));
    // Roles saved before PK play was kept are not on the ladder yet.
    if (in.isObject() && in.isMember("pk")) role.pk = decodePk(r, r.member(in, "pk", Json::objectValue));
    // Roles saved before the mailbox was kept have taken nothing and entered no code.
    role.mailTaken = decodeIds(r, in, "mailTaken");
    if (in.isObject() && in.isMember("giftCodeRedeemed")) role.giftCodeRedeemed = r.flag(in, "giftCodeRedeemed");
    if (in.isObject() && in.isMember("inviterId")) role.inviterId = r.text(in, "inviterId");
    // Roles saved before events and trades were kept have claimed and traded nothing.
    if (in.isObject() && in.isMember("claimedEventRewards")) {
        for (const Json::Value& id : r.member(in, "claimedEventRewards", Json::arrayValue)) {
            if (!id.isInt()) {
                r.fail("claimedEventRewards", "holds a value that is no reward id");
                break;
            }
            role.claimedEventRewards.insert(id.asInt());
        }
    }
    if (in.isObject() && in.isMember("lastFreeTrade")) role.lastFreeTrade = r.time(in, "lastFreeTrade");
    if (in.isObject() && in.isMember("goldTrades")) role.goldTrades = r.integer(in, "goldTrades");
    if (in.isObject() && in.isMember("goldTradeDay")) role.goldTradeDay = r.integer(in, "goldTradeDay");
    if (in.isObject() && in.isMember("superFeatures")) role.superFeatures = r.flag(in, "superFeatures");
    // Roles saved before purchases were kept have bought nothing.
    if (in.isObject() && in.isMember("pay")) role.pay = decodePay(r, r.member(in, "pay", Json::objectValue));
    // Roles saved before the arena was kept have not signed up and hold no charm.
    if (in.isObject() && in.isMember("arena")) role.arena = decodeArena(r, r.member(in, "arena", Json::objectValue));
    // Roles saved before VIP and the sign-in were kept have bought nothing and never signed in.
    if (in.isObject() && in.isMember("vip")) role.vip = decodeVip(r, r.member(in, "vip", Json::objectValue));
    if (in.isObject() && in.isMember("sign")) role.sign = decodeSign(r, r.member(in, "sign", Json::objectValue));
    // If the object is missing this is the null value. The ten reads below then give 0, and the
    // message about "assets" stays the one reported.
    const Json::Value& assets = r.member(in, "assets", Json::objectValue);
    RoleAssets& a = role.assets;
    a.exp = r.integer(assets, "exp");
    a.silver = r.integer(assets, "silver");
    a.gold = r.integer(assets, "gold");
    a.freeGold = r.integer(assets, "freeGold");
    a.actionPoint = r.integer(assets, "actionPoint");
    a.piece = r.integer(assets, "piece");
    a.superPiece = r.integer(assets, "superPiece");
    a.friendPoint = r.integer(assets, "friendPoint");
    a.techPoint = r.integer(assets, "techPoint");
    a.musouPoint = r.integer(assets, "musouPoint");
    for (const Json::Value& c : r.member(in, "cards", Json::arrayValue)) {
        OwnedCard card;
        card.playerCardId = r.text(c, "playerCardId");
        card.cardId = r.integer(c, "cardId");
        card.level = r.integer(c, "level");
        card.exp = r.integer(c, "exp");
        card.createTime = r.time(c, "createTime");
        // Cards saved before deifying was kept have none: status 0.
        if (c.isObject() && c.isMember("evolveStatus")) card.evolveStatus = r.integer(c, "evolveStatus");
        // The four statuses are 0 to 3. The message names the card's own id, so the entry can be
        // found among many cards.
        if (card.evolveStatus < 0 || card.evolveStatus > 3) r.fail(card.playerCardId, "has an unknown evolve status");
        // Cards saved before deputies were kept have none.
        if (c.isObject() && c.isMember("deputies")) {
            // Brings the list from inside the card back to the role's map, under the card's id.
            // operator[] makes an entry even if the list turns out empty. The reference stays good
            // through the loop, which does not touch the map itself.
            std::vector<std::string>& held = role.deputies[card.playerCardId];
            for (const Json::Value& id : r.member(c, "deputies", Json::arrayValue)) {
                if (!id.isString()) {
                    r.fail(card.playerCardId, "has a deputy id that is not a string");
                    break;
                }
                held.push_back(id.asString());
            }
            // Checked once the list is complete. A list of exactly kMaxDeputies passes.
            if (held.size() > DeputyViews::kMaxDeputies) r.fail(card.playerCardId, "has too many deputies");
        }
        role.cards.push_back(card);
    }
    for (const Json::Value& g : r.member(in, "groups", Json::arrayValue)) {
        const int id = r.integer(g, "id");
        std::vector<std::string> ids;
        // Collected in a local list first, so that the group is stored in one step below and a
        // repeated group id is noticed before anything is overwritten.
        for (const Json::Value& cardId : r.member(g, "cards", Json::arrayValue)) {
            if (!cardId.isString()) {
                r.fail("cards", "holds a card id that is not a string");
                break;
            }
            ids.push_back(cardId.asString());
        }
        if (!role.groups.emplace(id, ids).second) r.fail("id", "repeats a card group");
    }
    // A group or the reinforcement slot may only name cards the role owns.
    for (const auto& [id, ids] : role.groups) {
        for (const std::string& cardId : ids) {
            // Runs after both loops above, whatever order the file has its keys in. Without it a
            // group could name a card that findCard cannot supply later.
            if (role.findCard(cardId) == nullptr) r.fail(cardId, "is in a card group but not owned");
        }
    }
    // An empty id means that no reinforcement card is set, which is allowed.
    if (!role.reinforceCardId.empty() && role.findCard(role.reinforceCardId) == nullptr)
        r.fail(role.reinforceCardId, "is the reinforcement card but not owned");
    // These decoders take no Reader and report through a string of their own. Passing it on to
    // fail() keeps the rule that the first error wins, and each string lives until its message has
    // been copied.
    std::string skillError;
    if (!SkillSaves::decode(in, role, skillError)) r.fail("skills", skillError.c_str());
    std::string equipError;
    if (!EquipSaves::decode(in, role, equipError)) r.fail("equipment", equipError.c_str());
    std::string towerError;
    if (!TowerSaves::decode(in, role.tower, towerError)) r.fail("tower", towerError.c_str());
    std::string nanbanError;
    if (!NanbanSaves::decode(in, role.nanban, nanbanError)) r.fail("nanban", nanbanError.c_str());
    std::string fiveError;
    if (!FiveSaves::decode(in, role.five, fiveError)) r.fail("five", fiveError.c_str());
    std::string shopError;
    if (!ShopSaves::decode(in, role.shop, shopError)) r.fail("shop", shopError.c_str());
    return role;
}

}  // namespace

// The root has the format number, the accounts and four parts that belong to the world as a whole.
// decode treats those four as optional but requires "format" and "accounts".
std::string StateFile::encode(const World& world)
{
    Json::Value root(Json::objectValue);
    root["format"] = kFormat;
    Json::Value accounts(Json::arrayValue);
    for (const Account& account : world.accounts()) {
        Json::Value a(Json::objectValue);
        a["loginType"] = account.loginType;
        a["uid"] = account.uid;
        a["userId"] = account.userId;
        // An account without a role gets no "role" key, and decode leaves its role unset in turn.
        if (account.role) a["role"] = encodeRole(*account.role);
        accounts.append(a);
    }
    root["accounts"] = accounts;
    // Saved so that the numbering goes on where it stopped. Card ids alone would not show numbers
    // given to cards that are gone by now.
    root["nextCardNumber"] = Json::Int64(world.nextCardNumber());
    root["pkLadder"] = encodePkLadder(world.pkLadder());
    root["guildGrowth"] = encodeGuildGrowth(world.guildGrowth());
    root["boss"] = encodeBoss(world.boss());
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "  ";
    return Json::writeString(writer, root) + "\n";
}

std::optional<World> StateFile::decode(std::string_view text, std::string* error)
{
    Json::CharReaderBuilder builder;
    // Strict mode refuses comments, repeated keys in one object and text after the root value, all
    // of which jsoncpp's default settings would let pass.
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    std::unique_ptr<Json::CharReader> parser(builder.newCharReader());
    Json::Value root;
    std::string parseError;
    // The Reader does not exist yet, so `error` is tested for null here as well.
    if (!parser->parse(text.data(), text.data() + text.size(), &root, &parseError)) {
        if (error) *error = "not JSON: " + parseError;
        return std::nullopt;
    }
    Reader r(error);
    // The read on the left runs first, so failed() already knows of it. With no "format" it gives
    // 0, which differs from 1, but the Reader has failed and its own message stands. A file with
    // format 2 reads cleanly and gets the message below.
    if (r.integer(root, "format") != kFormat && !r.failed()) {
        r.fail("format", "is not a format this server reads");
    }
    World world;
    for (const Json::Value& a : r.member(root, "accounts", Json::arrayValue)) {
        Account account;
        account.loginType = r.integer(a, "loginType");
        account.uid = r.text(a, "uid");
        account.userId = r.text(a, "userId");
        if (a.isObject() && a.isMember("role")) {
            account.role = decodeRole(r, r.member(a, "role", Json::objectValue));
        }
        // Stops before adopt, so that a half-read account does not enter the world and cause a
        // misleading message about repeats.
        if (r.failed()) break;
        if (!world.adopt(std::move(account))) {
            // Takes the user id from the JSON value, because `account` was moved from in the call
            // above and may be empty by now.
            r.fail(a["userId"].asString(), "repeats an account, role or card id");
            break;
        }
    }
    // Files saved before it was kept go on after the highest card id owned.
    if (root.isObject() && root.isMember("nextCardNumber")) {
        const Json::Value& next = root["nextCardNumber"];
        // Tested here and not through integer(), as card numbers may exceed 32 bits. The smallest
        // accepted value is 1.
        if (!next.isInt64() || next.asInt64() < 1) {
            r.fail("nextCardNumber", "is not a card number");
        } else {
            world.reserveCardNumbers(next.asInt64());
        }
    }
    // One role a rank: the ladder could not tell which holds it.
    std::set<int> pkRanks;
    for (const Account& account : world.accounts()) {
        // Roles with rank 0 are skipped, so many can be off the ladder at once. insert reports
        // false at the second role with the same rank, and that one's player id is named.
        if (account.role && account.role->pk.rank != 0 && !pkRanks.insert(account.role->pk.rank).second)
            r.fail(account.role->playerId, "shares its PK rank with another role");
    }
    // Files saved before PK play was kept have every rival at its own rank.
    if (root.isObject() && root.isMember("pkLadder") && !decodePkLadder(r, root, world.pkLadder())) {
        return std::nullopt;
    }
    // Files saved before guilds grew hold no growth.
    if (root.isObject() && root.isMember("guildGrowth")) {
        decodeGuildGrowth(r, r.member(root, "guildGrowth", Json::arrayValue), world);
    }
    // Files saved before the world boss was kept hold a boss at full HP.
    if (root.isObject() && root.isMember("boss")) decodeBoss(r, r.member(root, "boss", Json::objectValue), world);
    // The one test that covers the parts above which merely recorded a failure and went on. A new
    // part must be read before it.
    if (r.failed()) return std::nullopt;
    return world;
}

// No file at all is a normal first start and gives an empty World. No value means that something
// is at the path but could not be used, and a log line says why. Callers must keep the two apart,
// because saving a new World in the second case would write over the file the user is told to move
// away.
std::optional<World> StateFile::load() const
{
    if (!eng::fs::isFile(path_)) {
        // isFile is false for a folder as well, so without this test a folder at the path would
        // pass for a first start and the trouble would show up at the first save.
        if (eng::fs::isDirectory(path_)) {
            eng::log("devserver: the state file %s is a folder", path_.c_str());
            return std::nullopt;
        }
        return World();
    }
    std::optional<std::string> text = eng::fs::readFile(path_);
    if (!text) {
        eng::log("devserver: cannot read the state file %s", path_.c_str());
        return std::nullopt;
    }
    std::string error;
    std::optional<World> world = decode(*text, &error);
    if (!world) {
        eng::log("devserver: the state file %s is not usable (%s); move it away or pass another --state", path_.c_str(),
                 error.c_str());
    }
    return world;
}

// Returns false after one log line if the folder or the file could not be written; `world` is not
// changed either way.
bool StateFile::save(const World& world) const
{
    const std::size_t slash = path_.rfind('/');
    // The folder is made for "state/world.json", where it is "state". A bare "world.json" has no
    // slash, and "/world.json" has it at position 0, which would leave an empty folder name; both
    // skip the call.
    if (slash != std::string::npos && slash > 0 && !eng::fs::makeDir(path_.substr(0, slash))) {
        eng::log("devserver: cannot create the folder of the state file %s", path_.c_str());
        return false;
    }
    // The whole text is built before the write starts, and a world of any content is written in
    // full each time, not just its changes.
    if (!eng::fs::writeFileAtomic(path_, encode(world))) {
        eng::log("devserver: cannot write the state file %s", path_.c_str());
        return false;
    }
    return true;
}

}  // namespace devserver
