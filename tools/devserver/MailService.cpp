/*
 * Answers the mailbox and code commands by changing the role in place and reporting the result as
 * a MailOutcome. The mail itself is one fixed table shared by all roles; what differs per role is
 * the list of taken ids, so an entry counts as waiting while its id is not in that list. Refusals
 * and unreadable bodies are decided before anything is written, so they leave the role as it was.
 * Rewards are paid through granted(), which adds them to the assets and marks the role for saving.
 */
#include "MailService.h"

#include <algorithm>

#include "SocialWorld.h"
#include "net/Command.h"
#include "util/BodyWriter.h"
#include "util/ParseUtil.h"

namespace devserver {
namespace {

constexpr int kGranted = 1;
constexpr int kGiftCodeKind = 1;
constexpr int kInvitationCodeKind = 2;
// Mail of type 1 reads as the silver text of its description; type 0 shows
// its description as it is.
constexpr int kSilverText = 1;
constexpr int kPlainText = 0;

/// One entry every role finds in its mailbox. Plain value.
struct MailEntry {
    const char* id;
    int pic;
    const char* name;
    const char* desc;
    int type;
};

// Built on the first call and shared from then on; the mailbox lists the entries in this order.
const std::vector<MailEntry>& entries()
{
    static const std::vector<MailEntry> all = {
        {"mail-1", 1, "Welcome gift", "500", kSilverText},
        {"mail-2", 2, "Maintenance compensation", "500 silver for the wait", kPlainText},
    };
    return all;
}

bool isTaken(const Role& role, const std::string& id)
{
    return std::find(role.mailTaken.begin(), role.mailTaken.end(), id) != role.mailTaken.end();
}

WireFrame byteAnswer(short command, int value)
{
    return WireFrame{command, BodyWriter().u8(value).bytes()};
}

MailOutcome refused(const char* text)
{
    MailOutcome outcome;
    outcome.refusal = text;
    return outcome;
}

MailOutcome unreadable()
{
    MailOutcome outcome;
    outcome.unreadable = true;
    return outcome;
}

// Pays the items into the assets here, so the caller only announces them and must not add them
// again. Items that are neither silver nor gold are reported but change no asset.
MailOutcome granted(short command, Role& role, std::vector<RewardItem> items)
{
    for (const RewardItem& item : items) {
        if (item.rewardType == RewardItem::kSilver) role.assets.silver += item.count;
        if (item.rewardType == RewardItem::kGold) role.assets.gold += item.count;
    }
    MailOutcome outcome;
    outcome.answer = byteAnswer(command, kGranted);
    outcome.granted = std::move(items);
    outcome.changed = true;
    return outcome;
}

std::string listAnswer(const Role& role)
{
    BodyWriter body;
    short left = 0;
    // The count goes out before the entries, so it needs a pass of its own with the same test as
    // the loop below. With mail-1 taken it is 1, and only mail-2 follows.
    for (const MailEntry& entry : entries()) left += isTaken(role, entry.id) ? 0 : 1;
    body.i16(left);
    for (const MailEntry& entry : entries()) {
        if (isTaken(role, entry.id)) continue;
        body.str(entry.id).i32(entry.pic).str(entry.name).str(entry.desc).i32(entry.type);
        body.i32(Records::wireTime(role.createTime));
    }
    return body.bytes();
}

MailOutcome takeOne(Role& role, eng::Text& body)
{
    std::string id;
    if (!ParseUtil::readString(body, id)) return unreadable();
    const auto known =
        std::find_if(entries().begin(), entries().end(), [&id](const MailEntry& entry) { return id == entry.id; });
    // An unknown id and one already taken get the same refusal.
    if (known == entries().end() || isTaken(role, id)) return refused(MailService::kNoSuchMail);
    role.mailTaken.push_back(id);
    return granted(kCmdTakeMailReward, role, {RewardItem{RewardItem::kSilver, 0, MailService::kEntrySilver}});
}

MailOutcome takeAll(Role& role)
{
    int silver = 0;
    for (const MailEntry& entry : entries()) {
        if (isTaken(role, entry.id)) continue;
        role.mailTaken.push_back(entry.id);
        silver += MailService::kEntrySilver;
    }
    // Zero silver means that nothing was waiting, since each entry adds 500; with both waiting the
    // sum is 1000.
    if (silver == 0) return refused(MailService::kMailboxEmpty);
    return granted(kCmdTakeAllMail, role, {RewardItem{RewardItem::kSilver, 0, silver}});
}

MailOutcome redeem(Role& role, const World& world, eng::Text& body)
{
    std::string code;
    unsigned char kind = 0;
    if (!ParseUtil::readString(body, code) || !ParseUtil::readByte(body, kind)) return unreadable();
    // A wrong gift code is not refused here but falls through to the kBadCode at the end.
    if (kind == kGiftCodeKind && code == MailService::kGiftCode) {
        if (role.giftCodeRedeemed) return refused(MailService::kGiftTaken);
        role.giftCodeRedeemed = true;
        return granted(kCmdRedeemCode, role, {RewardItem{RewardItem::kGold, 0, MailService::kGiftGold}});
    }
    if (kind == kInvitationCodeKind) {
        const Role* inviter = SocialWorld::roleBySearchId(world, code);
        // The code is judged before the role's own state, so a role that has an inviter still sees
        // kBadCode for an unknown code or its own.
        if (inviter == nullptr || inviter->playerId == role.playerId) return refused(MailService::kBadCode);
        if (!role.inviterId.empty()) return refused(MailService::kHasInviter);
        // Keeps the search id as typed, not the inviter's player id. Nothing is granted for it,
        // but the role must be saved.
        role.inviterId = code;
        MailOutcome outcome;
        outcome.answer = byteAnswer(kCmdRedeemCode, kGranted);
        outcome.changed = true;
        return outcome;
    }
    return refused(MailService::kBadCode);
}

}  // namespace

bool MailService::handles(short command)
{
    return command == kCmdFriendRewardList || command == kCmdTakeMailReward || command == kCmdTakeAllMail ||
           command == kCmdRedeemCode;
}

MailOutcome MailService::answer(short command, Role& role, const World& world, eng::Text& body)
{
    switch (command) {
        case kCmdFriendRewardList: {
            MailOutcome outcome;
            outcome.answer = WireFrame{command, listAnswer(role)};
            return outcome;
        }
        case kCmdTakeMailReward:
            return takeOne(role, body);
        case kCmdTakeAllMail:
            return takeAll(role);
        case kCmdRedeemCode:
            return redeem(role, world, body);
        default:
            return unreadable();
    }
}

}  // namespace devserver
