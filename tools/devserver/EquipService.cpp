/*
 * Answers the equipment commands: lists of pieces and fragments, putting on, taking off, raising
 * stars, selling and exchanging fragments for a piece. The dispatcher picks a handler, which reads
 * its fields from the body in wire order, makes its checks and only then changes the role, so a
 * refused or unreadable request leaves the equipment alone. Who wears a piece is kept on the piece
 * itself, as a card id.
 */
#include "EquipService.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "net/Command.h"
#include "util/BodyWriter.h"
#include "util/ParseUtil.h"

namespace devserver {

namespace {

CardOutcome refused(const char* why)
{
    CardOutcome outcome;
    outcome.refusal = why;
    return outcome;
}

CardOutcome unreadable()
{
    CardOutcome outcome;
    outcome.unreadable = true;
    return outcome;
}

// Marks the role as changed. The two list answers build their outcome themselves, because they
// change nothing.
CardOutcome accepted(short command, const std::string& body)
{
    CardOutcome outcome;
    outcome.answer = WireFrame{command, body};
    outcome.changed = true;
    return outcome;
}

/// Whether a card of the role wears `piece` (a card sold or spent since
/// leaves its pieces unworn).
bool isWorn(const Role& role, const OwnedEquip& piece)
{
    return !piece.wornBy.empty() && role.findCard(piece.wornBy) != nullptr;
}

void writePiece(BodyWriter& body, const Role& role, const OwnedEquip& piece)
{
    body.str(piece.id)
        .i32(piece.equipId)
        .i32(piece.star)
        .i32(piece.level)
        .i32(piece.exp)
        .u8(isWorn(role, piece) ? 1 : 0);
}

// The pointer leads into the role's piece list and is good only until a piece is added or removed.
OwnedEquip* findPiece(Role& role, const std::string& id)
{
    auto& pieces = role.equipment.pieces;
    auto it = std::find_if(pieces.begin(), pieces.end(), [&id](const OwnedEquip& p) { return p.id == id; });
    return it == pieces.end() ? nullptr : &*it;
}

OwnedEquipFragments* fragmentsOf(Role& role, int equipId)
{
    auto& fragments = role.equipment.fragments;
    auto it = std::find_if(fragments.begin(), fragments.end(),
                           [equipId](const OwnedEquipFragments& f) { return f.equipId == equipId; });
    return it == fragments.end() ? nullptr : &*it;
}

/// Takes `count` fragments from `kind`; a kind used up leaves the list.
void spend(Role& role, OwnedEquipFragments& kind, int count)
{
    kind.count -= count;
    if (kind.count > 0) return;
    // `kind` refers to an element of the list about to be compacted, so its id is copied before
    // elements move. Spending 5 of 12 leaves 7; spending 5 of 5 removes the kind, and the caller's
    // reference or iterator must not be used afterwards.
    const std::string id = kind.id;
    auto& fragments = role.equipment.fragments;
    fragments.erase(
        std::remove_if(fragments.begin(), fragments.end(), [&id](const OwnedEquipFragments& f) { return f.id == id; }),
        fragments.end());
}

}  // namespace

// Keep these cases in step with the dispatcher: a command accepted here but absent there is
// answered as unreadable.
bool EquipService::handles(short command)
{
    switch (command) {
        case kCmdEquipList:
        case kCmdEquipSplitList:
        case kCmdEquipOn:
        case kCmdEquipOff:
        case kCmdEquipStarUp:
        case kCmdEquipSell:
        case kCmdEquipExchange:
            return true;
        default:
            return false;
    }
}

OwnedEquip& EquipService::makePiece(Role& role, int equipId)
{
    OwnedEquip piece;
    // The count goes up before it is used, so after four pieces the next is "e5". Selling does not
    // lower it, which keeps the ids of sold pieces from coming back.
    piece.id = "e" + std::to_string(++role.equipment.made);
    piece.equipId = equipId;
    role.equipment.pieces.push_back(piece);
    return role.equipment.pieces.back();
}

void EquipService::veteranStart(Role& role)
{
    auto group = role.groups.find(role.currentGroupId);
    // Without a current group, or with an empty one, the wearer is empty and the piece meant to be
    // worn starts unworn.
    const std::string wearer = group != role.groups.end() && !group->second.empty() ? group->second.front() : "";
    for (int equipId : kVeteranPieces) {
        OwnedEquip& piece = makePiece(role, equipId);
        if (equipId == kVeteranWornPiece) piece.wornBy = wearer;
    }
    // Kinds are appended without looking for ones already held, so this is for a role that has not
    // been given them yet. Equip id 12 gets the kind id "f12".
    for (const auto& [equipId, count] : kVeteranFragments)
        role.equipment.fragments.push_back(OwnedEquipFragments{"f" + std::to_string(equipId), equipId, count});
}

std::string EquipService::worn(const Role& role, const std::string& playerCardId)
{
    BodyWriter list;
    BodyWriter records;
    // The count stands before the records but is known only after the loop, hence the separate
    // writer for the records.
    short n = 0;
    for (const OwnedEquip& piece : role.equipment.pieces) {
        // An empty card id has to be ruled out, since it would match every piece that nobody
        // wears.
        if (playerCardId.empty() || piece.wornBy != playerCardId) continue;
        writePiece(records, role, piece);
        ++n;
    }
    list.i16(n).raw(records.bytes());
    return list;
}

CardOutcome EquipService::answer(short command, Role& role, eng::Text& body)
{
    switch (command) {
        case kCmdEquipList:
            return pieceList(role);
        case kCmdEquipSplitList:
            return fragmentList(role);
        case kCmdEquipOn:
            return putOn(role, body);
        case kCmdEquipOff:
            return takeOff(role, body);
        case kCmdEquipStarUp:
            return starUp(role, body);
        case kCmdEquipSell:
            return sell(role, body);
        case kCmdEquipExchange:
            return exchange(role, body);
        default:
            return unreadable();
    }
}

// Pieces whose row is not in the table share type 0, so on one card they displace each other.
int EquipService::typeOf(const OwnedEquip& piece) const
{
    const EquipRow* row = data_.equipTables().equip(piece.equipId);
    return row != nullptr ? row->type : 0;
}

CardOutcome EquipService::pieceList(const Role& role) const
{
    BodyWriter body;
    body.i16(static_cast<short>(role.equipment.pieces.size()));
    for (const OwnedEquip& piece : role.equipment.pieces) writePiece(body, role, piece);
    CardOutcome outcome;
    outcome.answer = WireFrame{kCmdEquipList, body};
    return outcome;
}

CardOutcome EquipService::fragmentList(const Role& role) const
{
    BodyWriter body;
    body.i16(static_cast<short>(role.equipment.fragments.size()));
    for (const OwnedEquipFragments& kind : role.equipment.fragments) {
        const EquipRow* row = data_.equipTables().equip(kind.equipId);
        // A kind whose equip row is gone is still listed, with an empty name, so the count written
        // above stays true.
        body.str(kind.id)
            .i32(kind.equipId)
            .str(row != nullptr ? row->name : std::string())
            .str(kFragmentDesc)
            .i32(kind.count)
            .i32(kFragmentsPerPiece);
    }
    CardOutcome outcome;
    outcome.answer = WireFrame{kCmdEquipSplitList, body};
    return outcome;
}

CardOutcome EquipService::putOn(Role& role, eng::Text& body) const
{
    std::string cardId;
    std::string pieceId;
    if (!ParseUtil::readString(body, cardId) || !ParseUtil::readString(body, pieceId)) return unreadable();
    if (role.findCard(cardId) == nullptr) return refused(kNoSuchCard);
    OwnedEquip* piece = findPiece(role, pieceId);
    if (piece == nullptr) return refused(kNoSuchPiece);
    // A card wears one piece of each type: the one it wore goes back.
    const int type = typeOf(*piece);
    for (OwnedEquip& other : role.equipment.pieces) {
        if (&other != piece && other.wornBy == cardId && typeOf(other) == type) other.wornBy.clear();
    }
    // A piece has one wearer, so this also takes it off any other card that wore it.
    piece->wornBy = cardId;
    return accepted(kCmdEquipOn, BodyWriter().u8(1));
}

CardOutcome EquipService::takeOff(Role& role, eng::Text& body) const
{
    std::string pieceId;
    if (!ParseUtil::readString(body, pieceId)) return unreadable();
    OwnedEquip* piece = findPiece(role, pieceId);
    if (piece == nullptr) return refused(kNoSuchPiece);
    // A piece whose wearer is no longer among the cards counts as unworn and is refused too.
    if (!isWorn(role, *piece)) return refused(kNotWorn);
    piece->wornBy.clear();
    return accepted(kCmdEquipOff, BodyWriter().u8(1));
}

CardOutcome EquipService::starUp(Role& role, eng::Text& body) const
{
    std::string pieceId;
    if (!ParseUtil::readString(body, pieceId)) return unreadable();
    OwnedEquip* piece = findPiece(role, pieceId);
    if (piece == nullptr) return refused(kNoSuchPiece);
    // The need is looked up for the star to be reached: a piece at star 2 asks for the entry of
    // star 3. No entry means it is at the top.
    const std::optional<int> need = data_.equipTables().needCnt(piece->star + 1);
    if (!need) return refused(kTopStar);
    OwnedEquipFragments* kind = fragmentsOf(role, piece->equipId);
    const int held = kind != nullptr ? kind->count : 0;
    if (held < *need) return refused(kTooFewFragments);
    // A star that needs no fragments can be raised without holding the kind at all, so the pointer
    // may be null here. Spending may remove the kind, but `piece` stays valid because it lives in
    // another list.
    if (kind != nullptr && *need > 0) spend(role, *kind, *need);
    ++piece->star;
    eng::log("devserver: role %s raised piece %s to star %d", role.playerId.c_str(), piece->id.c_str(), piece->star);
    return accepted(kCmdEquipStarUp, BodyWriter().u8(1));
}

CardOutcome EquipService::sell(Role& role, eng::Text& body) const
{
    short count = 0;
    std::string pieceId;
    if (!ParseUtil::readShort(body, count) || !ParseUtil::readString(body, pieceId)) return unreadable();
    if (count != 1) return refused(kOneAtATime);
    OwnedEquip* piece = findPiece(role, pieceId);
    if (piece == nullptr) return refused(kNoSuchPiece);
    if (isWorn(role, *piece)) return refused(kWornPiece);
    const EquipRow* row = data_.equipTables().equip(piece->equipId);
    // A piece without a table row, or with a negative price, sells for 0, so a sale cannot cost
    // silver.
    const int price = row != nullptr ? std::max(0, row->price) : 0;
    auto& pieces = role.equipment.pieces;
    // The pointer is turned into an index for erasing. It is no longer good afterwards, which is
    // why the price was read first.
    pieces.erase(pieces.begin() + (piece - pieces.data()));
    // The sum is made in a wider type and capped at the largest int: 2147483600 silver plus 100
    // gives 2147483647. The answer still names the full price.
    role.assets.silver = static_cast<int>(
        std::min<long long>(std::numeric_limits<int>::max(), static_cast<long long>(role.assets.silver) + price));
    CardOutcome outcome = accepted(kCmdEquipSell, BodyWriter().u8(1).i32(price));
    outcome.assetsChanged = true;
    return outcome;
}

CardOutcome EquipService::exchange(Role& role, eng::Text& body) const
{
    std::string fragmentsId;
    if (!ParseUtil::readString(body, fragmentsId)) return unreadable();
    auto& fragments = role.equipment.fragments;
    auto it = std::find_if(fragments.begin(), fragments.end(),
                           [&fragmentsId](const OwnedEquipFragments& f) { return f.id == fragmentsId; });
    if (it == fragments.end()) return refused(kNoSuchFragments);
    if (it->count < kFragmentsPerPiece) return refused(kTooFewFragments);
    // Copied before spending, which may remove the kind that `it` points to.
    const int equipId = it->equipId;
    spend(role, *it, kFragmentsPerPiece);
    (void)makePiece(role, equipId);
    return accepted(kCmdEquipExchange, BodyWriter().u8(1));
}

}  // namespace devserver
