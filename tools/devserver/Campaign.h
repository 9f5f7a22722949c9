#pragma once
#include <algorithm>
#include <array>
#include <vector>

#include "Dungeon.h"

namespace devserver {

/// A role's progress in one campaign level, as answer 211 carries it.
/// Plain value.
struct LevelProgress {
    /// Status: 1 newly opened, 2 open, 3-5 cleared with 1-3 stars.
    static constexpr int kNew = 1;
    static constexpr int kOpen = 2;
    static constexpr int kThreeStars = 5;

    int levelId = 0;
    int status = kNew;

    /// Stars from the status: 0 up to 2, then 1-3 (any status above 5
    /// counts 3, as in the client).
    int stars() const { return status <= kOpen ? 0 : std::min(status - kOpen, kThreeStars - kOpen); }
};

/// A role's progress in one chapter: its status, its three star rewards and
/// its levels, newest first (the order the client inserts them in). Plain
/// value.
struct ChapterProgress {
    /// Status: 1 newly opened, 2 open, 3-5 every level cleared with 1-3 stars.
    static constexpr int kNew = 1;
    static constexpr int kOpen = 2;
    /// Star reward statuses, one per tier.
    static constexpr int kNotEarned = 0;
    static constexpr int kClaimable = 1;
    static constexpr int kClaimed = 2;
    static constexpr int kTiers = 3;

    int stageId = 0;
    int status = kNew;
    /// A star reward waits to be claimed.
    bool hasNewReward = false;
    std::array<int, kTiers> rewardIds{};
    std::array<int, kTiers> rewardStatus{};
    std::vector<LevelProgress> levels;

    /// Sum of the stars of its levels.
    int stars() const
    {
        int sum = 0;
        for (const LevelProgress& level : levels) sum += level.stars();
        return sum;
    }
};

/// A role's whole campaign: its chapters, newest first, the highest level
/// id it has passed and the dungeons its level passes opened. Plain value
/// owned by its role.
struct Campaign {
    std::vector<ChapterProgress> chapters;
    int maxLevelId = 0;
    RoleDungeons dungeons;

    ChapterProgress* findChapter(int stageId)
    {
        for (ChapterProgress& chapter : chapters) {
            if (chapter.stageId == stageId) return &chapter;
        }
        return nullptr;
    }
    const ChapterProgress* findChapter(int stageId) const { return const_cast<Campaign*>(this)->findChapter(stageId); }
};

}  // namespace devserver
