#pragma once
#include <optional>

#include "Campaign.h"
#include "GameData.h"

namespace devserver {

/// How a role's campaign grows: the start of a new role, the level pass
/// after a won level (raised exactly as the client raises its own copy on
/// answer 234, so that the next login's 210 and 211 show what the client
/// built) and the claim of a chapter's star reward. Static operations only.
class CampaignRules {
public:
    /// A new role's campaign: the first chapter of the tables, newly
    /// opened, with its first level.
    static Campaign fresh(const GameData& data);
    /// The campaign of a new role that has won every level before
    /// `levelId` three times each, in campaign order, so that `levelId` is
    /// open; nothing when the campaign does not lead to `levelId`.
    static std::optional<Campaign> progressTo(const GameData& data, int levelId);
    /// Raises the campaign after a win on `levelId`: the level's stars, the
    /// next level or chapter and the dungeons it opens on a first clear, and
    /// one star tier of its chapter. False (nothing changes) when the role
    /// holds no such level.
    [[nodiscard]] static bool pass(Campaign& campaign, int levelId, const GameData& data);
    /// The role's level `levelId`, or null; `stageId` (when given) gets its
    /// chapter.
    static const LevelProgress* findLevel(const Campaign& campaign, int levelId, int* stageId = nullptr);
    /// Claims the first claimable star reward of chapter `stageId`: its tier
    /// (1-3), or 0 when none is claimable (nothing changes then).
    [[nodiscard]] static int claim(Campaign& campaign, int stageId);
    /// The tier a level is fought at next: its stars plus one, at most 3.
    static int nextTier(const LevelProgress& level);
};

}  // namespace devserver
