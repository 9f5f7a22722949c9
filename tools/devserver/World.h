#pragma once
#include <algorithm>
#include <deque>
#include <map>
#include <string>

#include "Account.h"
#include "BossState.h"
#include "GuildGrowthState.h"
#include "PkLadderState.h"

namespace devserver {

/// Every account and role the server knows. Accounts are never removed, so
/// a reference to one stays valid for the World's life. Plain value, used
/// by one thread (the server's network thread).
class World {
public:
    /// The account of a login form and account id; `created` tells whether
    /// it was made now (with a fresh server account id).
    Account& account(int loginType, const std::string& uid, bool* created = nullptr);
    /// Adds an account read back from the state file, keeping its ids; false
    /// when one of its ids (login, account, role or card) is already taken.
    [[nodiscard]] bool adopt(Account account);

    Account* findByUserId(const std::string& userId);
    /// The account whose role has this player id, or null.
    Account* findByPlayerId(const std::string& playerId);
    /// Some role already has this name (compared byte for byte).
    bool isNameTaken(const std::string& name) const;

    /// Fresh ids: "p" + n for roles, "c" + n for cards (never reused, also
    /// across restarts, since they continue after the highest id adopted).
    std::string newPlayerId();
    std::string newPlayerCardId();
    /// The number of the next fresh card id. The state file keeps it: once
    /// cards are sold or spent, the highest id owned no longer tells it.
    long long nextCardNumber() const { return nextCard_; }
    /// Fresh card ids start at `number` at the lowest (never lowered).
    void reserveCardNumbers(long long number) { nextCard_ = std::max(nextCard_, number); }

    const std::deque<Account>& accounts() const { return accounts_; }

    /// Where the PK ladder's generated rivals stand (PkLadder).
    PkLadderState& pkLadder() { return pkLadder_; }
    const PkLadderState& pkLadder() const { return pkLadder_; }
    /// What the guilds grew to, by guild id; a guild no one grew is missing
    /// (GuildGrowth).
    std::map<std::string, GuildGrowthState>& guildGrowth() { return guildGrowth_; }
    const std::map<std::string, GuildGrowthState>& guildGrowth() const { return guildGrowth_; }
    /// The world boss's HP and every role's part in the fight (BossService).
    BossState& boss() { return boss_; }
    const BossState& boss() const { return boss_; }

private:
    void noteIds(const Account& account);

    std::deque<Account> accounts_;
    std::map<std::string, GuildGrowthState> guildGrowth_;
    long long nextUser_ = 1;
    long long nextPlayer_ = 1;
    long long nextCard_ = 1;
    PkLadderState pkLadder_;
    BossState boss_;
};

}  // namespace devserver
