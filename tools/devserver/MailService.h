#pragma once
#include <optional>
#include <string>
#include <vector>

#include "Records.h"
#include "Role.h"
#include "World.h"
#include "engine/core/Text.h"
#include "net/WireFrame.h"

namespace devserver {

/// What one mailbox or code command comes to; GameService frames it with
/// the reward-list push and the asset push when something was granted.
/// Plain value.
struct MailOutcome {
    /// The answer; none for a refusal or an unreadable body.
    std::optional<WireFrame> answer;
    /// The alert text of a refusal; null otherwise.
    const char* refusal = nullptr;
    /// The body after the player id cannot be read.
    bool unreadable = false;
    /// What the role was granted (already added to its assets).
    std::vector<RewardItem> granted;
    /// The role changed and must be saved.
    bool changed = false;
};

/// The reward mailbox and the codes as a development role meets them: two
/// mail entries of kEntrySilver silver each wait in every role's mailbox
/// until taken (32 lists them, 33 takes one, 35 all); the gift code
/// kGiftCode is good once per role (42, kind 1), and another role's search
/// id is taken once as the code of the player who invited it (42, kind 2).
/// Static operations only; the server's network thread.
class MailService {
public:
    /// Whether `command` is 32, 33, 35 or 42.
    static bool handles(short command);
    /// The outcome of `command` of `role` whose body after the player id is
    /// `body`; `world` holds the other roles' search ids.
    static MailOutcome answer(short command, Role& role, const World& world, eng::Text& body);

    static constexpr int kEntrySilver = 500;
    static constexpr const char* kGiftCode = "DEVGIFT";
    static constexpr int kGiftGold = 100;
    static constexpr const char* kNoSuchMail = "That reward is not in your mailbox.";
    static constexpr const char* kMailboxEmpty = "Your mailbox is empty.";
    static constexpr const char* kBadCode = "That code is not valid.";
    static constexpr const char* kGiftTaken = "You have already used that code.";
    static constexpr const char* kHasInviter = "You have already entered the code of the player who invited you.";
};

}  // namespace devserver
