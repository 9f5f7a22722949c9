#pragma once
#include <string>
#include <vector>

#include "engine/core/List.h"
#include "engine/core/Object.h"

class Reward;

/// The numbers of the reward types every grant uses, the text key that
/// names each currency and the picture that stands for each item kind,
/// and the order a full reward list is shown in. Stateless.
class RewardTypes {
public:
    static constexpr int kSilver = 1;
    static constexpr int kGold = 2;
    static constexpr int kCard = 4;
    static constexpr int kExp = 5;
    static constexpr int kActionPoints = 6;
    static constexpr int kPiece = 7;
    static constexpr int kSuperPiece = 8;
    static constexpr int kFriendPoints = 9;
    static constexpr int kTechnology = 10;
    static constexpr int kFragment = 13;
    static constexpr int kTreasure = 14;
    static constexpr int kSkillBook = 15;
    static constexpr int kEquipment = 16;
    static constexpr int kEquipmentFragment = 18;
    static constexpr int kRefinePoints = 21;
    static constexpr int kDefenceCoin = 22;
    /// Made by the client: the equipment's share of a battle's experience.
    static constexpr int kEquipExp = 52;
    /// The two fragments that stand for any hero of four or five stars.
    static constexpr int kAnyFourStarFragment = 10001;
    static constexpr int kAnyFiveStarFragment = 10002;

    /// True for the types shown as a text line (currencies, experience).
    static bool isCurrency(int type);
    /// True for the types shown as an icon (cards and items).
    static bool isItem(int type);
    /// The text key naming a currency type; null for any other type.
    static const char* nameKey(int type);
    /// The picture a currency line shows in place of its name (pieces and
    /// super pieces); null for any other type.
    static const char* currencyPicture(int type);
    /// The picture of an item reward (types 13 to 21); "" for cards, for a
    /// hero fragment whose card is not in the card table and for types
    /// without a picture. Skill books 1 and 2 are the refine books.
    static std::string itemPicture(int type, int itemId);
    /// The display frame a treasure shows over its picture when the frame
    /// exists ("openTreasure1.png"); null for every other type.
    static const char* displayFrame(int type);
    /// The mark laid over an item's picture: the hero fragment's star mark
    /// ("suipian5.png" for five stars, else "suipian4.png"; none for the
    /// generic fragments) and the equipment fragment's "suipian5.png"; null
    /// for every other reward.
    static const char* fragmentMark(int type, int itemId);
    /// The text key naming a generic fragment; null for any other reward.
    static const char* fragmentNameKey(int type, int itemId);
    /// A battle reward list in the order it is shown: each experience
    /// reward followed by its equipment-experience twin, the currencies by
    /// type (1, 2, 6, 9, 10, 22, 7, 8), then the items in the order
    /// received. Types no display shows are left out; non-rewards skipped.
    static std::vector<eng::Ref<Reward>> battleOrder(eng::List* rewards);
};
