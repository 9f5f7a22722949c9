/*
 * Turns dungeon state into the byte bodies of the dungeon answers. The two list bodies wrap the
 * single-dungeon record, and that record and the sync body share one floor walk, which takes the
 * fields of an enemy as a callback.
 */
#include "DungeonRecords.h"

#include "util/BodyWriter.h"

namespace devserver {

namespace {

// The enemies of one floor, each written by `write`.
template <typename Write>
void floors(BodyWriter& body, const DungeonProgress& dungeon, Write write)
{
    body.i16(static_cast<short>(dungeon.floors));
    for (int floor = 1; floor <= dungeon.floors; ++floor) {
        short count = 0;
        // The count goes out ahead of the enemies, so the list is scanned twice per floor. Both
        // scans must use the same test, or the reader loses its place. Enemies on floors 1, 1 and
        // 3 of three give counts 2, 0 and 1.
        for (const DungeonEnemy& enemy : dungeon.enemies) count += enemy.floor == floor ? 1 : 0;
        body.i32(floor).i16(count);
        for (const DungeonEnemy& enemy : dungeon.enemies) {
            if (enemy.floor == floor) write(body, enemy);
        }
    }
}

}  // namespace

std::string DungeonRecords::dungeon(const DungeonProgress& dungeon, int wireType)
{
    BodyWriter body;
    body.i32(dungeon.fbId).u8(dungeon.status).u8(dungeon.resettable ? 1 : 0).i32(dungeon.resets);
    floors(body, dungeon, [](BodyWriter& out, const DungeonEnemy& enemy) { out.i32(enemy.place).i32(enemy.enemyId); });
    body.i32(dungeon.group).i32(wireType).u8(dungeon.sweepable ? 1 : 0);
    return body;
}

std::string DungeonRecords::list(const std::vector<DungeonProgress>& dungeons)
{
    BodyWriter body;
    body.i16(static_cast<short>(dungeons.size()));
    for (const DungeonProgress& entry : dungeons) body.raw(dungeon(entry, entry.type));
    return body;
}

std::string DungeonRecords::activityList(const std::vector<DungeonProgress>& dungeons, int wireType,
                                         std::int64_t startTime, std::int64_t endTime)
{
    BodyWriter body;
    body.i16(static_cast<short>(dungeons.size()));
    for (const DungeonProgress& entry : dungeons) {
        body.raw(dungeon(entry, wireType)).i32(Records::wireTime(startTime)).i32(Records::wireTime(endTime));
    }
    return body;
}

std::string DungeonRecords::sync(const DungeonProgress& dungeon)
{
    BodyWriter body;
    // The id comes before the place here, the reverse of the dungeon record, and the face is
    // added; the two callbacks are not interchangeable.
    floors(body, dungeon,
           [](BodyWriter& out, const DungeonEnemy& enemy) { out.i32(enemy.enemyId).i32(enemy.place).i32(enemy.face); });
    return body;
}

std::string DungeonRecords::fightAnswer(const std::string& beaten)
{
    return BodyWriter().u8(kFightAccepted).str(beaten);
}

}  // namespace devserver
