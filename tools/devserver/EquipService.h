#pragma once
#include <string>

#include "CardService.h"
#include "GameData.h"
#include "Role.h"
#include "engine/core/Text.h"

namespace devserver {

/// The equipment commands of a role: its pieces (140) and fragments (152),
/// putting a piece on a card (142, replacing the card's piece of the same
/// type) and taking it off (148), raising a piece's star with fragments of
/// its kind (146), selling an unworn piece for its price in silver (150)
/// and exchanging a full set of fragments for a new piece (154). Plain
/// value made for one request; the server's network thread.
class EquipService {
public:
    /// Whether `command` is one of the equipment commands above.
    static bool handles(short command);
    /// What a veteran role holds: the pieces kVeteranPieces, the one of
    /// kVeteranWornPiece worn by the first card of its first card group,
    /// and the fragments kVeteranFragments.
    static void veteranStart(Role& role);
    /// The equipment list of `playerCardId`'s card record: i16 n | n ×
    /// equipment record, the pieces it wears in the order the role holds them.
    static std::string worn(const Role& role, const std::string& playerCardId);

    explicit EquipService(const GameData& data) : data_(data) {}

    /// The outcome of `command` whose body after the player id is `body`.
    CardOutcome answer(short command, Role& role, eng::Text& body);

    /// Fragments one exchange consumes, whatever the kind.
    static constexpr int kFragmentsPerPiece = 5;
    /// The veteran's pieces, all at star 1 and level 0.
    static constexpr int kVeteranPieces[] = {201, 203, 205};
    static constexpr int kVeteranWornPiece = 203;
    /// The veteran's fragments: equipment id, count.
    static constexpr int kVeteranFragments[][2] = {{201, 6}, {204, 3}};
    /// What a fragment record says of itself.
    static constexpr const char* kFragmentDesc = "Five fragments make the piece.";

    /// Alert texts of the refusals.
    static constexpr const char* kNoSuchPiece = "You do not own that piece.";
    static constexpr const char* kNoSuchCard = "That card is not yours.";
    static constexpr const char* kWornPiece = "Take the piece off before selling it.";
    static constexpr const char* kOneAtATime = "Pieces are sold one at a time.";
    static constexpr const char* kNotWorn = "That piece is not worn.";
    static constexpr const char* kTopStar = "That piece is at its highest star.";
    static constexpr const char* kTooFewFragments = "You do not hold enough fragments of that piece.";
    static constexpr const char* kNoSuchFragments = "You hold no such fragments.";

private:
    CardOutcome pieceList(const Role& role) const;
    CardOutcome fragmentList(const Role& role) const;
    CardOutcome putOn(Role& role, eng::Text& body) const;
    CardOutcome takeOff(Role& role, eng::Text& body) const;
    CardOutcome starUp(Role& role, eng::Text& body) const;
    CardOutcome sell(Role& role, eng::Text& body) const;
    CardOutcome exchange(Role& role, eng::Text& body) const;

    /// The config type of `piece` (0 without its row).
    int typeOf(const OwnedEquip& piece) const;
    /// A new piece of `equipId` at star 1, level 0, appended to the role's.
    static OwnedEquip& makePiece(Role& role, int equipId);

    const GameData& data_;
};

}  // namespace devserver
