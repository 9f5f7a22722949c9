/*
 * Classifies reward types and maps them to text keys and pictures, and sorts a battle's reward
 * list for display. A currency table and an item list drive the classification; the two experience
 * types stand outside both and are handled by name. The order of the currency table is also the
 * display order, so moving a row changes what battleOrder() returns. Hero fragments additionally
 * look up their card in the configuration tables.
 */
#include "models/RewardTypes.h"

#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/Reward.h"
#include "util/GameConstants.h"

namespace {

// A null picture means the line has no picture to replace its name.
struct CurrencyRow {
    int type;
    const char* key;
    const char* picture;
};

// In the order a reward list shows them after the experience lines.
constexpr CurrencyRow kCurrencies[] = {
    {RewardTypes::kSilver, kRewardTypeSilver, nullptr},
    {RewardTypes::kGold, kRewardTypeGold, nullptr},
    {RewardTypes::kActionPoints, kRewardTypeAp, nullptr},
    {RewardTypes::kFriendPoints, kRewardTypeFriendPoint, nullptr},
    {RewardTypes::kTechnology, kRewardTypeTech, nullptr},
    {RewardTypes::kDefenceCoin, kRewardTypeWzq, nullptr},
    {RewardTypes::kPiece, kRewardTypePiece, "suipian11.png"},
    {RewardTypes::kSuperPiece, kRewardTypeSuperPiece, "suipian22.png"},
};

// Only membership counts here; items are shown in the order received, not in this one.
constexpr int kItems[] = {
    RewardTypes::kCard,      RewardTypes::kFragment,          RewardTypes::kTreasure,     RewardTypes::kSkillBook,
    RewardTypes::kEquipment, RewardTypes::kEquipmentFragment, RewardTypes::kRefinePoints,
};

constexpr int kFiveStars = 5;
// The skill books that refine five-star and four-star heroes' skills.
constexpr int kFiveStarRefineBook = 1;
constexpr int kFourStarRefineBook = 2;

// The returned row lives in the constant table, so the pointer stays valid.
const CurrencyRow* currency(int type)
{
    for (const CurrencyRow& row : kCurrencies) {
        if (row.type == type) return &row;
    }
    return nullptr;
}

bool isGenericFragment(int itemId)
{
    return itemId == RewardTypes::kAnyFourStarFragment || itemId == RewardTypes::kAnyFiveStarFragment;
}

// Gives null for a null entry or an object of another class, which battleOrder() then skips.
Reward* asReward(eng::Object* o)
{
    return dynamic_cast<Reward*>(o);
}

}  // namespace

bool RewardTypes::isCurrency(int type)
{
    // Both experience types need their own test because the currency table has no row for them.
    return type == kExp || type == kEquipExp || currency(type) != nullptr;
}

bool RewardTypes::isItem(int type)
{
    for (int item : kItems) {
        if (item == type) return true;
    }
    return false;
}

const char* RewardTypes::nameKey(int type)
{
    if (type == kExp) return kRewardTypeExp;
    if (type == kEquipExp) return kRewardTypeEquipExp;
    const CurrencyRow* row = currency(type);
    return row != nullptr ? row->key : nullptr;
}

const char* RewardTypes::currencyPicture(int type)
{
    const CurrencyRow* row = currency(type);
    // Null covers two cases: a type outside the table and a currency without a picture.
    return row != nullptr ? row->picture : nullptr;
}

std::string RewardTypes::itemPicture(int type, int itemId)
{
    switch (type) {
        case kFragment: {
            if (itemId == kAnyFourStarFragment) return "suipian4star.png";
            if (itemId == kAnyFiveStarFragment) return "suipian5star.png";
            // The file name comes from the card's resource number, not its id: a card with
            // resource 77 gives "77_head.png".
            CardData* card = ConfigDataModel::shareConfigDataModel()->getCardData(itemId);
            return card != nullptr ? std::to_string(card->getCardRes()) + "_head.png" : std::string();
        }
        case kTreasure:
            return "shop_6.png";
        case kSkillBook:
            if (itemId == kFiveStarRefineBook) return "refine_skillbook5.png";
            if (itemId == kFourStarRefineBook) return "refine_skillbook4.png";
            return "skillBook.png";
        case kEquipment:
        case kEquipmentFragment:
            // Equipment and its fragments share one picture, told apart by the mark from
            // fragmentMark(): item 305 gives "equip_305.png" for both.
            return "equip_" + std::to_string(itemId) + ".png";
        case kRefinePoints:
            return "refine_fm_point.png";
        default:
            return std::string();
    }
}

const char* RewardTypes::displayFrame(int type)
{
    return type == kTreasure ? "openTreasure1.png" : nullptr;
}

const char* RewardTypes::fragmentMark(int type, int itemId)
{
    if (type == kEquipmentFragment) return "suipian5.png";
    if (type != kFragment || isGenericFragment(itemId)) return nullptr;
    const CardData* card = ConfigDataModel::shareConfigDataModel()->getCardData(itemId);
    // A card missing from the table still gets the "suipian4.png" mark, although itemPicture()
    // returns an empty name for it.
    return card != nullptr && card->getStar() == kFiveStars ? "suipian5.png" : "suipian4.png";
}

const char* RewardTypes::fragmentNameKey(int type, int itemId)
{
    if (type != kFragment) return nullptr;
    if (itemId == kAnyFourStarFragment) return "fragment_desc_4";
    if (itemId == kAnyFiveStarFragment) return "fragment_desc_5";
    return nullptr;
}

// Makes three passes over the input: experience, currencies, items. Received as card, 10 gold, 100
// experience, the list comes out as 100 experience, 100 equipment experience, 10 gold, card. An
// equipment-experience reward already in the input matches no pass and is left out. The input list
// is not changed.
std::vector<eng::Ref<Reward>> RewardTypes::battleOrder(eng::List* rewards)
{
    std::vector<eng::Ref<Reward>> out;
    if (rewards == nullptr) return out;
    for (eng::Object* o : *rewards) {
        Reward* r = asReward(o);
        if (r == nullptr || r->getRewardType() != kExp) continue;
        out.emplace_back(r);
        // The twin is a new object, so the received reward keeps its own type; it carries the full
        // count, not a divided one.
        Reward* twin = Reward::create();
        twin->setRewardType(kEquipExp);
        twin->setItemId(r->getItemId());
        twin->setCount(r->getCount());
        out.emplace_back(twin);
    }
    // The table is the outer loop, so type order wins, and rewards of one type keep their received
    // order without being merged.
    for (const CurrencyRow& row : kCurrencies) {
        for (eng::Object* o : *rewards) {
            Reward* r = asReward(o);
            if (r != nullptr && r->getRewardType() == row.type) out.emplace_back(r);
        }
    }
    for (eng::Object* o : *rewards) {
        Reward* r = asReward(o);
        if (r != nullptr && isItem(r->getRewardType())) out.emplace_back(r);
    }
    return out;
}
