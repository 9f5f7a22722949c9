/*
 * Answers the shop commands of one role: draws, single items, treasure boxes, hero fragments, the
 * two goods shops and the mystery ranking. answer() stocks the role on first use, reads the
 * argument and passes it to one handler. A buying handler checks first, then takes the price with
 * pay(), adds the goods with grant() and collects their records for one reward push. The result is
 * a ShopOutcome: either a refusal text, or frames with flags telling the caller whether to save
 * and to send the assets. Lasting state lives in the role's shop, assets and cards.
 */
#include "ShopService.h"

#include <algorithm>
#include <ctime>
#include <iterator>

#include "ActionPoints.h"
#include "Records.h"
#include "SocialWorld.h"
#include "TutorialDraw.h"
#include "net/Command.h"
#include "util/BodyWriter.h"
#include "util/ParseUtil.h"

namespace devserver {

namespace {

// The kCoin and kReward numbers must agree with those in the ShopGoods rows, which go to pay() and
// grant() unchanged.
constexpr int kDone = 1;
constexpr int kCardDrawShop = 2;
constexpr int kActionPointShop = 3;
constexpr int kBagShop = 4;
constexpr int kFriendSlotShop = 5;
constexpr int kCoinSilver = 1;
constexpr int kCoinGold = 2;
constexpr int kCoinPiece = 3;
constexpr int kCoinSuperPiece = 4;
constexpr int kCoinFriendPoint = 5;
constexpr int kCoinMysteryPoint = 6;
constexpr int kRewardSilver = 1;
constexpr int kRewardGold = 2;
constexpr int kRewardCard = 4;
constexpr int kRewardActionPoints = 6;
constexpr int kRewardPiece = 7;
constexpr int kCardBox = 2;
constexpr int kNoRewardPage = 0;
constexpr int kFiveStars = 5;
constexpr int kMysteryShopOpen = 1;
// What a new role holds: three of the first reward box and one of each
// other; one hero it can make at once and one it is far from.
constexpr int kFirstBoxCount = 3;
constexpr int kReadyHero = 1004;
constexpr int kFarHero = 1001;
constexpr int kFarHeroShortBy = 30;
constexpr int kStartGeneric = 6;
constexpr int kStartRareGeneric = 2;
// What an opened box brings besides its card: silver by the box id.
constexpr int kBoxSilverEach = 500;
constexpr int kItemBoxGold = 20;
// Three players of the mystery ranking.
struct RankedNpc {
    const char* id;
    const char* name;
    int head;
    int level;
    int score;
};
// Keep these sorted by falling score: ranking() puts the role in front of the first one with a
// lower score.
constexpr RankedNpc kRankedNpcs[] = {
    {"npc-m1", "Lu Meng", 1008, 30, 300},
    {"npc-m2", "Gan Ning", 1011, 25, 200},
    {"npc-m3", "Huang Zhong", 1013, 20, 100},
};

WireFrame frame(short command, const BodyWriter& body)
{
    return WireFrame{command, body.bytes()};
}

// The id is made from the box id and not stored; openTreasure builds it again for each stack to
// find the one the client names.
std::string treasureId(int boxId)
{
    return "t" + std::to_string(boxId);
}

std::string fragmentId(int cardId)
{
    return "f" + std::to_string(cardId);
}

// The purchase answer 290 after its result byte: the word, the box's
// progress and bonus flag (none for a single item).
WireFrame purchaseAnswer(int word, int progress, bool bonus)
{
    return frame(kCmdShopBuy, BodyWriter().u8(kDone).i32(0).u8(0).i32(word).i32(progress).u8(bonus ? 1 : 0));
}

}  // namespace

// This list and the cases in answer() must match. A command accepted here without a case there
// would come back as unreadable.
bool ShopService::handles(short command)
{
    switch (command) {
        case kCmdShopBuy:
        case kCmdTreasureList:
        case kCmdOpenTreasure:
        case kCmdFragmentList:
        case kCmdFragmentExchange:
        case kCmdMysteryShop:
        case kCmdMysteryBuy:
        case kCmdMysteryRank:
        case kCmdFriendPointShop:
        case kCmdFriendPointBuy:
            return true;
        default:
            return false;
    }
}

int ShopService::localDay(std::int64_t t)
{
    const std::time_t at = static_cast<std::time_t>(t);
    std::tm local{};
    localtime_r(&at, &local);
    // tm_yday is at most 365, so a factor of 400 keeps years apart: 31 December 2023 is 49564 and
    // 1 January 2024 is 49600. The numbers grow with time but jump at the new year, so compare
    // them and do not count days by subtracting.
    return local.tm_year * 400 + local.tm_yday;
}

ShopOutcome ShopService::answer(short command, Role& role, eng::Text& body)
{
    ShopOutcome outcome;
    // A tutorial draw leaves before the role is stocked and before the item id is read; stocking
    // waits for a later command.
    if (command == kCmdShopBuy && TutorialDraw::isTourDraw(role.guideStep)) {
        outcome.frames = TutorialDraw::draw(role, world_, data_, now_);
        outcome.changed = true;
        return outcome;
    }
    // Runs before any handler, so that even the first list request has something to show. It may
    // set `changed`, which stays set if the command is then refused.
    stock(role, outcome);
    int id = 0;
    std::string key;
    // A handler's case returns by itself. A `break` means the argument could not be read and leads
    // to the unreadable answer below.
    switch (command) {
        case kCmdShopBuy:
            if (!ParseUtil::readInt(body, id)) break;
            purchase(role, id, outcome);
            return outcome;
        case kCmdTreasureList:
            treasures(role, outcome);
            return outcome;
        case kCmdOpenTreasure:
            if (!ParseUtil::readString(body, key)) break;
            openTreasure(role, key, outcome);
            return outcome;
        case kCmdFragmentList:
            fragments(role, outcome);
            return outcome;
        case kCmdFragmentExchange:
            if (!ParseUtil::readString(body, key)) break;
            exchangeFragments(role, key, outcome);
            return outcome;
        case kCmdMysteryShop:
        case kCmdFriendPointShop:
            goods(role, command, outcome);
            return outcome;
        case kCmdMysteryBuy:
        case kCmdFriendPointBuy:
            if (!ParseUtil::readInt(body, id)) break;
            buyGoods(role, command, id, outcome);
            return outcome;
        case kCmdMysteryRank:
            ranking(role, outcome);
            return outcome;
        default:
            break;
    }
    outcome.unreadable = true;
    return outcome;
}

std::vector<WireFrame> ShopService::entryPushes(Role& role) const
{
    resetDay(role);
    // Any stored day other than today means the free draw is still to be had; the time sent with
    // it is then 0.
    const bool free = role.shop.freeDrawDay != localDay(now_);
    // Without a free draw the box counts down to the next local midnight.
    std::int64_t from = 0;
    if (!free) {
        const std::time_t at = static_cast<std::time_t>(now_);
        std::tm local{};
        localtime_r(&at, &local);
        // mktime turns hour 24 into 00:00 of the next day, also over a month's end: 31 January
        // 24:00 becomes 1 February 00:00.
        local.tm_hour = 24;
        local.tm_min = 0;
        local.tm_sec = 0;
        from = static_cast<std::int64_t>(std::mktime(&local));
    }
    return {frame(kCmdShopFreeBuy, BodyWriter().i16(1).i32(kFreeBox).i32(free ? 1 : 0).i32(Records::wireTime(from))),
            frame(kCmdMysteryShopOpen, BodyWriter().u8(kMysteryShopOpen))};
}

// Clears the action point purchases once the local day has changed. The bag and friend slot counts
// are not touched, so those limits do not start again each day. Call it before reading actionBuys.
void ShopService::resetDay(Role& role) const
{
    const int today = localDay(now_);
    if (role.shop.buyDay == today) return;
    role.shop.buyDay = today;
    role.shop.actionBuys = 0;
}

void ShopService::stock(Role& role, ShopOutcome& outcome) const
{
    RoleShop& shop = role.shop;
    // The flag makes this a one-time gift; without it each command would add the boxes and
    // fragments again.
    if (shop.stocked) return;
    shop.stocked = true;
    for (const RewardBoxRow& box : data_.shopTables().rewardBoxes()) {
        // The list is empty only for the first box of the table, so that one gets three and the
        // rest one each.
        shop.treasures.push_back(OwnedTreasure{box.boxId, shop.treasures.empty() ? kFirstBoxCount : 1});
    }
    // A hero without a split row gets no fragments.
    if (const CardSplitRow* ready = data_.shopTables().cardSplit(kReadyHero)) {
        shop.fragments.emplace_back(kReadyHero, ready->needCount);
    }
    if (const CardSplitRow* far = data_.shopTables().cardSplit(kFarHero)) {
        // The floor of 0 covers a hero that needs fewer than 30: a need of 80 gives 50, a need of
        // 20 gives 0.
        shop.fragments.emplace_back(kFarHero, std::max(far->needCount - kFarHeroShortBy, 0));
    }
    shop.generic4 = kStartGeneric;
    shop.generic5 = kStartRareGeneric;
    for (const auto* rows : {&ShopGoods::mystery(), &ShopGoods::friendPoint()}) {
        for (const ShopGoodsRow& row : *rows) {
            // Rows without a limit (-1) get no entry; goods() and buyGoods() take a missing entry
            // as unlimited.
            if (row.limit >= 0) shop.goodsLeft[row.id] = row.limit;
        }
    }
    outcome.changed = true;
}

// Takes `price` from the purse that `coin` names. Returns null once paid, or the refusal text with
// the role unchanged, so callers can test the result and stop. A shortage of pieces or super
// pieces answers with the not-for-sale text, as no text of its own is set for them.
const char* ShopService::pay(Role& role, int coin, int price)
{
    int* purse = nullptr;
    const char* shortText = kNotForSale;
    switch (coin) {
        case kCoinSilver:
            purse = &role.assets.silver;
            shortText = kTooLittleSilver;
            break;
        case kCoinGold:
            purse = &role.assets.gold;
            shortText = kTooLittleGold;
            break;
        case kCoinPiece:
            purse = &role.assets.piece;
            break;
        case kCoinSuperPiece:
            purse = &role.assets.superPiece;
            break;
        case kCoinFriendPoint:
            purse = &role.assets.friendPoint;
            shortText = kTooFewFriendPoints;
            break;
        case kCoinMysteryPoint:
            purse = &role.shop.mysteryScore;
            shortText = kTooFewMysteryPoints;
            break;
        default:
            return kNotForSale;
    }
    // A negative price is refused because subtracting it would add money. A price of 0 passes.
    if (price < 0 || *purse < price) return shortText;
    *purse -= price;
    return nullptr;
}

// Gives the role one reward and appends its record to `list`, so what is granted and what the
// client is shown stay in step. The order of calls is the order of the rewards in the push.
void ShopService::grant(Role& role, int rewardType, int itemId, int count, RewardList& list)
{
    switch (rewardType) {
        case kRewardSilver:
            role.assets.silver += count;
            break;
        case kRewardGold:
            role.assets.gold += count;
            break;
        case kRewardActionPoints:
            role.assets.actionPoint += count;
            break;
        case kRewardPiece:
            role.assets.piece += count;
            break;
        case kRewardCard: {
            // Each call makes one card whatever `count` says. It starts at level 1 with a fresh
            // id, and is written as unlocked since it is in no group yet.
            OwnedCard card;
            card.playerCardId = world_.newPlayerCardId();
            card.cardId = itemId;
            card.createTime = now_;
            role.cards.push_back(card);
            // The 1 before the card bytes says that a card record follows; Records::reward writes
            // 0 there. That is why this case returns instead of using the shared line below.
            list.push_back(
                BodyWriter().u8(kRewardCard).i32(itemId).i32(1).u8(1).raw(Records::card(card, false, data_)).bytes());
            return;
        }
        default:
            // An unknown type grants nothing and lists nothing.
            return;
    }
    list.push_back(Records::reward(RewardItem{rewardType, itemId, count}));
}

void ShopService::grantRotaCard(Role& role, RewardList& list)
{
    const std::vector<int>& rota = data_.shopTables().drawCards();
    // Also keeps the remainder below from dividing by zero. The counter stays where it was.
    if (rota.empty()) return;
    // Cards come in table order and start over at the end: with 5 cards and `drawn` at 7, index 2
    // is given and `drawn` becomes 8. The counter is saved with the role and shared by draws and
    // card boxes.
    const int cardId = rota[static_cast<std::size_t>(role.shop.drawn) % rota.size()];
    ++role.shop.drawn;
    grant(role, kRewardCard, cardId, 1, list);
}

// Has the layout of Records::rewardList, but takes records already written, since a card's record
// is longer than the plain ones.
WireFrame ShopService::rewardPush(const RewardList& list)
{
    BodyWriter body;
    body.i16(static_cast<short>(list.size()));
    for (const std::string& record : list) body.raw(record);
    body.i16(kNoRewardPage);
    return frame(kCmdRewardList, body);
}

// Sorts an item by the shop it belongs to. A draw also needs a positive count and a price in
// silver or gold; the friend shop's entry in the draw shop is no draw and is refused like an
// unknown item.
void ShopService::purchase(Role& role, int itemId, ShopOutcome& outcome)
{
    const ShopItemRow* item = data_.shopTables().item(itemId);
    if (item == nullptr) {
        outcome.refusal = kNotForSale;
    } else if (item->shopId == kCardDrawShop && item->itemId != kFriendShopEntry && item->count > 0 &&
               (item->coin == kCoinSilver || item->coin == kCoinGold)) {
        draw(role, *item, outcome);
    } else if (item->shopId == kActionPointShop || item->shopId == kBagShop || item->shopId == kFriendSlotShop) {
        buySingleItem(role, *item, outcome);
    } else {
        outcome.refusal = kNotForSale;
    }
}

void ShopService::draw(Role& role, const ShopItemRow& item, ShopOutcome& outcome)
{
    RoleShop& shop = role.shop;
    const int today = localDay(now_);
    // The free box costs nothing on its first draw of a local day; later draws that day go through
    // pay() like those of other boxes.
    const bool free = item.itemId == kFreeBox && shop.freeDrawDay != today;
    if (free) {
        // Marked before the pushes at the end are built, so they report the free draw as used.
        shop.freeDrawDay = today;
    } else if (const char* refusal = pay(role, item.coin, item.price)) {
        outcome.refusal = refusal;
        return;
    }
    RewardList list;
    for (int i = 0; i < item.count; ++i) grantRotaCard(role, list);
    // A large draw adds piece rewards after its cards.
    if (item.count >= kTenDraw) {
        for (int i = 0; i < kPieceRewards; ++i) grant(role, kRewardPiece, 0, kPiecesEach, list);
    }
    // Runs from 1 to kWords and round again, one step for each purchase and not for each card.
    const int word = shop.draws % kWords + 1;
    ++shop.draws;
    // Boxes 100 to 103 fill their bar draw by draw and start it again once
    // full; the flag says the next draw fills it.
    int progress = 0;
    bool bonus = false;
    // Box 102 uses bar 2 when the free box is 100. An item outside the bars answers with progress
    // 0 and no bonus flag.
    const int box = item.itemId - kFreeBox;
    if (box >= 0 && box < static_cast<int>(shop.progress.size())) {
        int& bar = shop.progress[static_cast<std::size_t>(box)];
        ++bar;
        // With rewardCount 5, the fourth draw leaves the bar at 4 and sets the flag, and the fifth
        // brings it back to 0. The reset comes before the value is sent, so the client sees 0 and
        // not 5.
        if (item.rewardCount > 0 && bar >= item.rewardCount) bar = 0;
        progress = bar;
        bonus = item.rewardCount > 0 && bar == item.rewardCount - 1;
    }
    outcome.rewards = rewardPush(list);
    outcome.frames.push_back(purchaseAnswer(word, progress, bonus));
    // The client's countdown changes with this box, so the free draw push goes out again after the
    // answer. entryPushes also builds the shop-open frame, which the filter leaves out.
    if (item.itemId == kFreeBox) {
        for (WireFrame& push : entryPushes(role)) {
            if (push.command == kCmdShopFreeBuy) outcome.frames.push_back(std::move(push));
        }
    }
    outcome.changed = true;
    outcome.assetsChanged = true;
}

void ShopService::buySingleItem(Role& role, const ShopItemRow& item, ShopOutcome& outcome) const
{
    // Must come before actionBuys is compared, or yesterday's purchases would count against
    // today's limit.
    resetDay(role);
    const std::optional<VipBuyRow> vip = data_.shopTables().vipBuys(kVipLevel);
    if (!vip) {
        outcome.refusal = kNoMoreToday;
        return;
    }
    // Friend slots are the starting choice; the branches below replace limit, price list and
    // counter together for the other two shops.
    int limit = vip->friendCount;
    int priceId = vip->friendPriceId;
    int* bought = &role.shop.friendBuys;
    if (item.shopId == kActionPointShop) {
        limit = vip->actionCount;
        priceId = vip->actionPriceId;
        bought = &role.shop.actionBuys;
    } else if (item.shopId == kBagShop) {
        limit = vip->bagCount;
        priceId = vip->bagPriceId;
        bought = &role.shop.bagBuys;
    }
    // The price depends on which purchase this is: with 2 bought and a limit of 5, the price of
    // the third is looked up. At the limit the price becomes -1 without a lookup, and a negative
    // price from the table is refused in the same way.
    const int price = *bought < limit ? data_.dungeonTables().vipPrice(priceId, *bought + 1) : -1;
    if (price < 0) {
        outcome.refusal = kNoMoreToday;
        return;
    }
    if (const char* refusal = pay(role, kCoinGold, price)) {
        outcome.refusal = refusal;
        return;
    }
    // Counted only once paid, so a refusal for lack of gold does not use up a purchase.
    ++*bought;
    // Action points are filled at once. For the bag and friend slots, the raised counter is all
    // that changes here besides the gold.
    if (item.shopId == kActionPointShop) ActionPoints::fill(role, data_, now_);
    outcome.frames.push_back(purchaseAnswer(0, 0, false));
    outcome.changed = true;
    outcome.assetsChanged = true;
}

void ShopService::treasures(const Role& role, ShopOutcome& outcome) const
{
    BodyWriter body;
    // The count covers every stack held, so a box without a table row is still written below, with
    // empty texts and show type 0. Skipping it would make the count wrong.
    body.i16(static_cast<short>(role.shop.treasures.size()));
    for (const OwnedTreasure& treasure : role.shop.treasures) {
        const RewardBoxRow* box = nullptr;
        for (const RewardBoxRow& row : data_.shopTables().rewardBoxes()) {
            if (row.boxId == treasure.boxId) box = &row;
        }
        body.str(treasureId(treasure.boxId))
            .str(box ? box->name : std::string())
            .str(box ? box->desc : std::string())
            .i32(treasure.boxId)
            .i32(treasure.cnt)
            .str("")
            .u8(box ? box->showType : 0);
    }
    outcome.frames.push_back(frame(kCmdTreasureList, body));
}

void ShopService::openTreasure(Role& role, const std::string& id, ShopOutcome& outcome)
{
    std::vector<OwnedTreasure>& held = role.shop.treasures;
    auto found =
        std::find_if(held.begin(), held.end(), [&](const OwnedTreasure& t) { return treasureId(t.boxId) == id; });
    // An unknown id and a stack with nothing left get the same refusal.
    if (found == held.end() || found->cnt <= 0) {
        outcome.refusal = kNoTreasure;
        return;
    }
    int showType = 0;
    for (const RewardBoxRow& row : data_.shopTables().rewardBoxes()) {
        if (row.boxId == found->boxId) showType = row.showType;
    }
    // Copied first, because erasing the stack below makes `found` invalid.
    const int boxId = found->boxId;
    if (--found->cnt == 0) held.erase(found);
    // A card box shows its card first: the client takes the first reward as the card.
    RewardList list;
    if (showType == kCardBox) {
        grantRotaCard(role, list);
        // Silver grows with the box id: box 3 brings 1500.
        grant(role, kRewardSilver, 0, kBoxSilverEach * boxId, list);
    } else {
        grant(role, kRewardSilver, 0, kBoxSilverEach * boxId, list);
        grant(role, kRewardGold, 0, kItemBoxGold, list);
    }
    outcome.rewards = rewardPush(list);
    outcome.frames.push_back(frame(kCmdOpenTreasure, BodyWriter().u8(kDone)));
    outcome.changed = true;
    outcome.assetsChanged = true;
}

// Picks the generic fragment a hero needs: the rare one from five stars up, else the common one,
// also when the card has no growth row.
int ShopService::genericFor(int cardId) const
{
    const CardGrowthRow* growth = data_.cardGrowth(cardId);
    return growth != nullptr && growth->star >= kFiveStars ? kRareGenericFragment : kGenericFragment;
}

void ShopService::fragments(const Role& role, ShopOutcome& outcome) const
{
    // Rows go to a body of their own because heroes without a split row are skipped, and the count
    // in front is known only after the loop.
    BodyWriter rows;
    short n = 0;
    for (const auto& [cardId, cnt] : role.shop.fragments) {
        const CardSplitRow* split = data_.shopTables().cardSplit(cardId);
        if (split == nullptr) continue;
        rows.str(fragmentId(cardId))
            .i32(cardId)
            .str(split->name)
            .str(split->desc)
            .i32(cnt)
            .i32(split->needCount)
            .i32(genericFor(cardId))
            .i32(split->needGenericCount);
        ++n;
    }
    // Both generic kinds are listed even at 0 held. Their three closing zeros fill the need,
    // generic kind and generic need fields, keeping all rows the same shape.
    rows.str(fragmentId(kGenericFragment)).i32(kGenericFragment).str("Hero fragment");
    rows.str("Stands in for a hero's own fragments.").i32(role.shop.generic4).i32(0).i32(0).i32(0);
    rows.str(fragmentId(kRareGenericFragment)).i32(kRareGenericFragment).str("Rare hero fragment");
    rows.str("Stands in for a five-star hero's own fragments.").i32(role.shop.generic5).i32(0).i32(0).i32(0);
    // Counts the two generic rows just written.
    n += 2;
    outcome.frames.push_back(frame(kCmdFragmentList, BodyWriter().i16(n).raw(rows.bytes())));
}

void ShopService::exchangeFragments(Role& role, const std::string& id, ShopOutcome& outcome)
{
    std::vector<std::pair<int, int>>& held = role.shop.fragments;
    auto found = std::find_if(held.begin(), held.end(), [&](const auto& f) { return fragmentId(f.first) == id; });
    // Holding no such fragments and having no split row both leave this null and end in the same
    // refusal.
    const CardSplitRow* split = found == held.end() ? nullptr : data_.shopTables().cardSplit(found->first);
    if (split == nullptr) {
        outcome.refusal = kNoFragments;
        return;
    }
    const int cardId = found->first;
    // A reference, so the deduction below reaches the role's own counter.
    int& generic = genericFor(cardId) == kRareGenericFragment ? role.shop.generic5 : role.shop.generic4;
    // Both needs are checked before either is taken, so a refusal costs nothing. With a need of 30
    // own and 2 generic fragments, 30 own and 1 generic are not enough.
    if (found->second < split->needCount || generic < split->needGenericCount) {
        outcome.refusal = kTooFewFragments;
        return;
    }
    generic -= split->needGenericCount;
    found->second -= split->needCount;
    // The entry goes once used up, which is why cardId was copied above.
    if (found->second == 0) held.erase(found);
    RewardList list;
    grant(role, kRewardCard, cardId, 1, list);
    outcome.rewards = rewardPush(list);
    outcome.frames.push_back(frame(kCmdFragmentExchange, BodyWriter().u8(kDone).i32(cardId)));
    // assetsChanged stays unset: only fragments were spent and a card gained, no currency.
    outcome.changed = true;
}

void ShopService::goods(const Role& role, short command, ShopOutcome& outcome) const
{
    const bool mystery = command == kCmdMysteryShop;
    const std::vector<ShopGoodsRow>& rows = mystery ? ShopGoods::mystery() : ShopGoods::friendPoint();
    BodyWriter body;
    // Only the mystery shop's answer starts with the role's points and the description; the rows
    // after it have one layout for both shops.
    if (mystery) body.i32(role.shop.mysteryScore).str(ShopGoods::kMysteryDesc);
    body.i16(static_cast<short>(rows.size()));
    for (const ShopGoodsRow& row : rows) {
        // A row without an entry is sent as -1, no limit; a sold-out row is still listed, with 0.
        auto left = role.shop.goodsLeft.find(row.id);
        body.i32(row.id)
            .str(row.name)
            .str(row.desc)
            .i32(row.price)
            .u8(row.coin)
            .i32(row.score)
            .str(row.picture)
            .u8(row.type)
            .i32(left == role.shop.goodsLeft.end() ? -1 : left->second);
    }
    outcome.frames.push_back(frame(command, body));
}

void ShopService::buyGoods(Role& role, short command, int id, ShopOutcome& outcome)
{
    const bool mystery = command == kCmdMysteryBuy;
    // The command picks the table, so an id of the other shop is not found and is refused.
    const ShopGoodsRow* row = ShopGoods::find(mystery ? ShopGoods::mystery() : ShopGoods::friendPoint(), id);
    if (row == nullptr) {
        outcome.refusal = kNotForSale;
        return;
    }
    // This iterator is used again after pay(), which does not touch goodsLeft.
    auto left = role.shop.goodsLeft.find(row->id);
    if (left != role.shop.goodsLeft.end() && left->second <= 0) {
        outcome.refusal = kSoldOut;
        return;
    }
    if (const char* refusal = pay(role, row->coin, row->price)) {
        outcome.refusal = refusal;
        return;
    }
    // Lowered only after payment, so a refused purchase keeps its place in the limit.
    if (left != role.shop.goodsLeft.end()) --left->second;
    if (mystery) {
        // The two scores part here: mysteryScore can be spent through pay(), while rankScore only
        // adds up for the ranking. Buying row 2 costs 30 and earns 5, so mysteryScore falls by 25
        // and rankScore rises by 5.
        role.shop.mysteryScore += row->score;
        role.shop.rankScore += row->score;
    }
    RewardList list;
    grant(role, row->rewardType, row->rewardItem, row->rewardCount, list);
    outcome.rewards = rewardPush(list);
    outcome.frames.push_back(frame(command, BodyWriter().u8(kDone)));
    outcome.changed = true;
    outcome.assetsChanged = true;
}

void ShopService::ranking(const Role& role, ShopOutcome& outcome) const
{
    std::string name;
    int level = 0;
    OwnedCard leader;
    // Without a leader card the role is shown with a blank one, card id 0. The name and level
    // filled in here are not used; the row takes the role's own.
    if (!SocialWorld::leader(world_, role.playerId, name, level, leader)) leader = OwnedCard();
    const int score = role.shop.rankScore;
    BodyWriter body;
    body.i16(static_cast<short>(std::size(kRankedNpcs) + 1));
    // `place` numbers the rows as they are written. `rank` stays 0 until the role's row is out,
    // which also marks whether it still has to be listed.
    int place = 1;
    int rank = 0;
    // The role ranks below the players with its score or more.
    auto listRole = [&] {
        rank = place++;
        body.str(role.playerId).str(role.name).i32(leader.cardId).u8(leader.evolveStatus).i32(role.level);
        body.i32(score).i32(rank);
    };
    for (const RankedNpc& npc : kRankedNpcs) {
        // The comparison is strict, so a tie puts the role second: with a score of 200 it comes
        // third, after the rows of 300 and 200 and before the one of 100.
        if (rank == 0 && npc.score < score) listRole();
        body.str(npc.id).str(npc.name).i32(npc.head).u8(0).i32(npc.level).i32(npc.score).i32(place++);
    }
    // Nobody had a lower score, so the role takes the last place, 4; a role with score 0 ends up
    // here.
    if (rank == 0) listRole();
    // The role's own rank and score are repeated after the rows.
    body.i32(rank).i32(score);
    outcome.frames.push_back(frame(kCmdMysteryRank, body));
}

}  // namespace devserver
