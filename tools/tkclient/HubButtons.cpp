/*
 * Holds one fixed table that ties each hub button's selector to its trace words, its place on the
 * screen or the bottom bar, and the last campaign level that keeps it locked.
 */
#include "HubButtons.h"

#include "View/Home/HomeLocks.h"

namespace tkclient {

namespace {

// The bottom bar's shop stays locked up to this campaign level.
constexpr int kShopLockedTo = 103;

}  // namespace

const std::vector<HubButton>& hubButtons()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid. The
    // four bottom bar rows come last; a new hub screen button belongs above them.
    static const std::vector<HubButton> kButtons = {
        {"onClickFb", "dungeons", "the dungeons", false, HomeLocks::kFb},
        {"onClickTrade", "trade", "the trade", false, HomeLocks::kTrade},
        {"onClickTech", "technology", "the technologies", false, HomeLocks::kTech},
        {"onClickDaily", "events", "the daily events", false, HomeLocks::kDaily},
        {"onClickGuild", "guild", "the guild", false, HomeLocks::kGuild},
        {"onClickPk", "PK", "PK", false, HomeLocks::kPk},
        {"onClickReport", "reports", "the reports", false, HomeLocks::kReport},
        {"onClickMusou", "tower", "the tower", false, HomeLocks::kMusou},
        {"onClickEvolve", "evolve", "card growth", false, HomeLocks::kEvolve},
        {"onClickTeam", "team", "the team", true, -1},
        {"onClickBattle", "campaign", "the campaign", true, -1},
        {"onClickShop", "shop", "the shop", true, kShopLockedTo},
        {"onClickSocial", "social", "the social page", true, -1},
    };
    return kButtons;
}

}  // namespace tkclient
