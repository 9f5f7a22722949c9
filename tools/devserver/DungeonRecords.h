#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Dungeon.h"
#include "Records.h"

namespace devserver {

/// The dungeon answers' bodies, in the field order the client's stage
/// model reads them. Every floor from 1 to the dungeon's last is written,
/// an emptied one with no enemy. Static operations only.
class DungeonRecords {
public:
    /// The reward list's target that opens the client's dungeon reward page.
    static constexpr int kRewardTargetDungeon = 1;
    /// Answer 221's result: the fight request is accepted.
    static constexpr int kFightAccepted = 0;

    /// Dungeon record: i32 stageId | u8 status | u8 isResetAble | i32
    /// resetCount | i16 n floors × (i32 floor | i16 m × (i32 place | i32
    /// enemyId)) | i32 group | i32 `wireType` | u8 isWipeAble.
    static std::string dungeon(const DungeonProgress& dungeon, int wireType);
    /// Answer 220: i16 n | n dungeon records (their own types).
    static std::string list(const std::vector<DungeonProgress>& dungeons);
    /// Answer 225: i16 n | n × (dungeon record of type `wireType` | i32
    /// startTime | i32 endTime).
    static std::string activityList(const std::vector<DungeonProgress>& dungeons, int wireType, std::int64_t startTime,
                                    std::int64_t endTime);
    /// Answer 223: i16 n floors × (i32 floor | i16 m × (i32 enemyId | i32
    /// place | i32 face)): what is left.
    static std::string sync(const DungeonProgress& dungeon);
    /// Answer 221 to an accepted fight: u8 0 | str `beaten` (empty while
    /// the battle is still to be fought).
    static std::string fightAnswer(const std::string& beaten);
};

}  // namespace devserver
