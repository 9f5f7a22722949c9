/*
 * Grows a campaign by walking the level and chapter links of the game tables. `fresh` opens the
 * first chapter, `pass` applies one win, and `progressTo` replays wins through `pass`, so a
 * skipped-ahead role gets the same state as one that played. A pass can make a chapter's star
 * reward claimable, and `claim` later takes one. Chapters and levels are inserted at the front of
 * their vectors, which shifts indices and ends pointers into them.
 */
#include "CampaignRules.h"

#include <algorithm>

#include "DungeonRules.h"

namespace devserver {

namespace {

ChapterProgress openedChapter(int stageId, const GameData& data)
{
    ChapterProgress chapter;
    chapter.stageId = stageId;
    chapter.status = ChapterProgress::kNew;
    // Without a chapter row the reward ids stay 0, and the chapter still opens.
    if (const ChapterRow* row = data.chapter(stageId)) chapter.rewardIds = row->rewardIds;
    chapter.levels.push_back(LevelProgress{data.firstLevel(stageId), LevelProgress::kNew});
    return chapter;
}

bool holdsLevel(const ChapterProgress& chapter, int levelId)
{
    return std::any_of(chapter.levels.begin(), chapter.levels.end(),
                       [levelId](const LevelProgress& level) { return level.levelId == levelId; });
}

// One tier a pass: the status before this step says which tier is next.
void completeStarTier(ChapterProgress& chapter)
{
    // Chapter status 1 or 2 aims at tier 1, 3 at tier 2, 4 at tier 3; status 5 gives 4 and ends
    // here.
    const int tier = chapter.status <= ChapterProgress::kOpen ? 1 : chapter.status - ChapterProgress::kOpen + 1;
    if (tier > ChapterProgress::kTiers) return;
    const int needed = tier + ChapterProgress::kOpen;
    for (const LevelProgress& level : chapter.levels) {
        // Tier 2 needs every level at status 4 or more. A next level just added by `pass` has
        // status 1, so it holds back every tier until it is cleared too.
        if (level.status < needed) return;
    }
    chapter.status = needed;
    chapter.hasNewReward = true;
    chapter.rewardStatus[static_cast<std::size_t>(tier - 1)] = ChapterProgress::kClaimable;
}

}  // namespace

Campaign CampaignRules::fresh(const GameData& data)
{
    Campaign campaign;
    const int first = data.firstChapter();
    if (first != 0) campaign.chapters.push_back(openedChapter(first, data));
    return campaign;
}

std::optional<Campaign> CampaignRules::progressTo(const GameData& data, int levelId)
{
    constexpr int kWinsForThreeStars = 3;
    Campaign campaign = fresh(data);
    int stageId = data.firstChapter();
    int current = data.firstLevel(stageId);
    // Each step goes to a level or chapter not seen before, unless the
    // tables link in a circle: the walk ends once it has had as many steps.
    std::size_t stepsLeft = data.campaignSize();
    while (current != levelId) {
        // The count is tested before it drops: with a size of 3, three steps run and the fourth
        // ends the walk.
        if (stepsLeft-- == 0) return std::nullopt;
        // 0 marks the end of a chapter's levels, so the walk moves on to the next chapter.
        if (current == 0) {
            stageId = data.nextChapter(stageId);
            if (stageId == 0) return std::nullopt;
            current = data.firstLevel(stageId);
            continue;
        }
        for (int win = 0; win < kWinsForThreeStars; ++win) {
            // Three wins take a level through statuses 3, 4 and 5. On a chapter's last level they
            // also complete its tiers one by one, as the levels before it already stand at 5.
            if (!pass(campaign, current, data)) return std::nullopt;
        }
        current = data.nextLevel(current);
    }
    // A `levelId` of 0 would match the walk's end-of-chapter 0, so the campaign itself is asked
    // whether it holds the level.
    if (findLevel(campaign, levelId) == nullptr) return std::nullopt;
    return campaign;
}

bool CampaignRules::pass(Campaign& campaign, int levelId, const GameData& data)
{
    // A later chapter holding the same level wins, as in the client.
    std::size_t chapterAt = campaign.chapters.size();
    std::size_t levelAt = 0;
    for (std::size_t c = 0; c < campaign.chapters.size(); ++c) {
        const std::vector<LevelProgress>& levels = campaign.chapters[c].levels;
        for (std::size_t l = 0; l < levels.size(); ++l) {
            if (levels[l].levelId != levelId) continue;
            chapterAt = c;
            levelAt = l;
        }
    }
    if (chapterAt == campaign.chapters.size()) return false;
    campaign.maxLevelId = std::max(campaign.maxLevelId, levelId);

    ChapterProgress* chapter = &campaign.chapters[chapterAt];
    // Read before any insertion, since both the first clear and the new star count depend on the
    // status before this win.
    const int before = chapter->levels[levelAt].status;
    const bool firstClear = before <= LevelProgress::kOpen;
    if (firstClear) (void)DungeonRules::openAfterPass(campaign.dungeons, levelId, data.dungeonTables());
    const int nextLevelId = data.nextLevel(levelId);
    const int nextStageId = data.nextChapter(chapter->stageId);
    if (nextLevelId != 0) {
        // Newest first; a level is never listed twice.
        if (firstClear && !holdsLevel(*chapter, nextLevelId)) {
            chapter->levels.insert(chapter->levels.begin(), LevelProgress{nextLevelId, LevelProgress::kNew});
            // The insertion at the front moved the won level one place back.
            ++levelAt;
        }
    } else if (nextStageId != 0 && chapter->status <= ChapterProgress::kOpen &&
               campaign.findChapter(nextStageId) == nullptr) {
        campaign.chapters.insert(campaign.chapters.begin(), openedChapter(nextStageId, data));
        // The insertion may have moved the vector's storage and did shift its elements, so the old
        // pointer is replaced by the won chapter's new place.
        chapter = &campaign.chapters[chapterAt + 1];
    }

    LevelProgress& level = chapter->levels[levelAt];
    if (before < LevelProgress::kThreeStars) {
        // A first clear gives status 3; a win at 3 gives 3 - 2 + 1 = 2 stars, so status 4. Status
        // 5 is left alone.
        const int stars = firstClear ? 1 : before - LevelProgress::kOpen + 1;
        level.status = stars + LevelProgress::kOpen;
    }
    completeStarTier(*chapter);
    return true;
}

const LevelProgress* CampaignRules::findLevel(const Campaign& campaign, int levelId, int* stageId)
{
    const LevelProgress* found = nullptr;
    for (const ChapterProgress& chapter : campaign.chapters) {
        for (const LevelProgress& level : chapter.levels) {
            if (level.levelId != levelId) continue;
            // No early return: the last match wins, the same choice `pass` makes. The pointer
            // lasts only until the campaign's vectors change.
            found = &level;
            if (stageId != nullptr) *stageId = chapter.stageId;
        }
    }
    return found;
}

int CampaignRules::claim(Campaign& campaign, int stageId)
{
    ChapterProgress* chapter = campaign.findChapter(stageId);
    if (chapter == nullptr) return 0;
    auto& statuses = chapter->rewardStatus;
    const auto claimable = std::find(statuses.begin(), statuses.end(), ChapterProgress::kClaimable);
    if (claimable == statuses.end()) return 0;
    *claimable = ChapterProgress::kClaimed;
    // Other tiers may still wait: {2, 1, 1} becomes {2, 2, 1}, returns tier 2 and keeps the flag
    // set.
    chapter->hasNewReward = std::find(statuses.begin(), statuses.end(), ChapterProgress::kClaimable) != statuses.end();
    return static_cast<int>(claimable - statuses.begin()) + 1;
}

int CampaignRules::nextTier(const LevelProgress& level)
{
    return std::min(level.stars() + 1, ChapterProgress::kTiers);
}

}  // namespace devserver
