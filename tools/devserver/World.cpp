/*
 * Keeps the accounts in one deque that each lookup walks from the front, and hands out ids from
 * three counters. New accounts come from a first login through account() or, with their old ids,
 * through adopt(). Adopting also lifts the counters, so ids made later lie above the adopted ones.
 */
#include "World.h"

#include <algorithm>
#include <set>

#include "engine/core/TextUtil.h"

namespace devserver {

namespace {

// The number of an id made by this class ("p12" -> 12), 0 for other forms.
long long idNumber(const std::string& id, char prefix)
{
    // A bare prefix or any non-digit gives 0; noteIds then asks for 1, where the counters start,
    // so such an id moves nothing.
    if (id.size() < 2 || id[0] != prefix) return 0;
    for (std::size_t i = 1; i < id.size(); ++i) {
        if (id[i] < '0' || id[i] > '9') return 0;
    }
    return eng::text::toInt64(std::string_view(id).substr(1));
}

}  // namespace

Account& World::account(int loginType, const std::string& uid, bool* created)
{
    for (Account& account : accounts_) {
        if (account.loginType == loginType && account.uid == uid) {
            if (created) *created = false;
            return account;
        }
    }
    Account account;
    account.loginType = loginType;
    account.uid = uid;
    account.userId = "u" + std::to_string(nextUser_++);
    // Appending to a deque leaves references to its other elements valid, which the promise in the
    // header rests on.
    accounts_.push_back(std::move(account));
    if (created) *created = true;
    return accounts_.back();
}

bool World::adopt(Account account)
{
    // All checks come before the first change, so a refused account leaves the world as it was.
    std::set<std::string> cardIds;
    for (const Account& other : accounts_) {
        if ((other.loginType == account.loginType && other.uid == account.uid) || other.userId == account.userId)
            return false;
        if (other.role && account.role && other.role->playerId == account.role->playerId) return false;
        if (other.role) {
            for (const OwnedCard& card : other.role->cards) cardIds.insert(card.playerCardId);
        }
    }
    if (account.role) {
        for (const OwnedCard& card : account.role->cards) {
            // The insert also catches a card id that stands twice within the new account itself.
            if (!cardIds.insert(card.playerCardId).second) return false;
        }
    }
    // Must run before the move below empties the account.
    noteIds(account);
    accounts_.push_back(std::move(account));
    return true;
}

void World::noteIds(const Account& account)
{
    // With "u7" the next number becomes 8; a counter already higher stays.
    nextUser_ = std::max(nextUser_, idNumber(account.userId, 'u') + 1);
    if (!account.role) return;
    nextPlayer_ = std::max(nextPlayer_, idNumber(account.role->playerId, 'p') + 1);
    for (const OwnedCard& card : account.role->cards) {
        nextCard_ = std::max(nextCard_, idNumber(card.playerCardId, 'c') + 1);
    }
}

Account* World::findByUserId(const std::string& userId)
{
    for (Account& account : accounts_) {
        if (account.userId == userId) return &account;
    }
    return nullptr;
}

Account* World::findByPlayerId(const std::string& playerId)
{
    for (Account& account : accounts_) {
        if (account.role && account.role->playerId == playerId) return &account;
    }
    return nullptr;
}

bool World::isNameTaken(const std::string& name) const
{
    return std::any_of(accounts_.begin(), accounts_.end(),
                       [&](const Account& account) { return account.role && account.role->name == name; });
}

std::string World::newPlayerId()
{
    return "p" + std::to_string(nextPlayer_++);
}

std::string World::newPlayerCardId()
{
    return "c" + std::to_string(nextCard_++);
}

}  // namespace devserver
