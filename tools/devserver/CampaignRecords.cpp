/*
 * Turns campaign progress into answer bodies by appending fields to a `BodyWriter` in wire order,
 * changing nothing. Each list's count goes out just before its entries, so a count and its loop
 * must stay in step.
 */
#include "CampaignRecords.h"

#include "util/BodyWriter.h"

namespace devserver {

namespace {

constexpr int kRewardStars = 1;
constexpr int kPassed = 1;

}  // namespace

std::string CampaignRecords::chapters(const Campaign& campaign)
{
    BodyWriter body;
    body.i16(static_cast<short>(campaign.chapters.size()));
    for (const ChapterProgress& chapter : campaign.chapters) {
        body.i32(chapter.stageId).u8(chapter.status).u8(chapter.hasNewReward ? 1 : 0).i32(chapter.stars());
    }
    return body;
}

std::string CampaignRecords::levels(const ChapterProgress& chapter)
{
    BodyWriter body;
    body.i16(ChapterProgress::kTiers);
    for (int tier = 0; tier < ChapterProgress::kTiers; ++tier) {
        const auto at = static_cast<std::size_t>(tier);
        body.i32(chapter.rewardIds[at]).u8(chapter.rewardStatus[at]).u8(kRewardStars);
    }
    body.i16(static_cast<short>(chapter.levels.size()));
    for (const LevelProgress& level : chapter.levels) body.i32(level.levelId).u8(level.status);
    // The same sum `chapters` sends for this chapter, taken from the level statuses: levels at 5,
    // 3 and 1 give 3 + 1 + 0 = 4.
    body.i32(chapter.stars());
    return body;
}

std::string CampaignRecords::levelPass(int levelId)
{
    return BodyWriter().u8(kPassed).i32(levelId);
}

}  // namespace devserver
