#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "GameData.h"
#include "Role.h"
#include "ShopGoods.h"
#include "World.h"
#include "engine/core/Text.h"
#include "net/WireFrame.h"

namespace devserver {

/// What one shop command comes to; GameService sends the reward push, then
/// the assets when they changed, then the frames. Plain value.
struct ShopOutcome {
    /// Push 9002 of what was granted.
    std::optional<WireFrame> rewards;
    /// The answer, then any pushes after it.
    std::vector<WireFrame> frames;
    /// The body after the player id cannot be read.
    bool unreadable = false;
    /// The alert text of a refusal; null when the command was served.
    const char* refusal = nullptr;
    /// The role changed and must be saved.
    bool changed = false;
    /// The role's currencies changed: push 9003 after the rewards.
    bool assetsChanged = false;
};

/// The shop as a development role meets it, by the catalogue (shopData):
/// card draws (290 for the card-draw rows, box 100 free once a local day),
/// the single items of the VIP price steps (290 for items 107 to 109), the
/// treasures of rewardBoxData (50, 52), the hero fragments (110, 112), the
/// mystery and friend-point shops (294, 296, 298, 289, 288). A role gets
/// its treasures, fragments and goods limits at its first shop command. The
/// guided tour's draw is TutorialDraw's. Unpayable or unknown purchases are
/// refused. A plain value over one request; the server's network thread.
class ShopService {
public:
    /// The VIP level of every role of this server.
    static constexpr int kVipLevel = 0;
    /// The draw box with a free draw a day, and the friend-point shop's entry.
    static constexpr int kFreeBox = 100;
    static constexpr int kFriendShopEntry = 104;
    /// A draw of at least this many cards brings kPieceRewards piece rewards
    /// of kPiecesEach pieces besides.
    static constexpr int kTenDraw = 10;
    static constexpr int kPieceRewards = 3;
    static constexpr int kPiecesEach = 5;
    /// The draw words (gainCardWordData ids 1 to kWords) follow in turn.
    static constexpr int kWords = 4;
    /// The generic fragments.
    static constexpr int kGenericFragment = 10001;
    static constexpr int kRareGenericFragment = 10002;

    static constexpr const char* kNotForSale = "That is not for sale.";
    static constexpr const char* kNoMoreToday = "You cannot buy that any more.";
    static constexpr const char* kSoldOut = "That is sold out.";
    static constexpr const char* kTooLittleGold = "You need more gold for that.";
    static constexpr const char* kTooLittleSilver = "You need more silver for that.";
    static constexpr const char* kTooFewFriendPoints = "You need more friend points for that.";
    static constexpr const char* kTooFewMysteryPoints = "You need more mystery points for that.";
    static constexpr const char* kNoTreasure = "You have no such treasure.";
    static constexpr const char* kNoFragments = "You have no fragments of that hero.";
    static constexpr const char* kTooFewFragments = "You need more fragments for that hero.";

    /// `world` hands out the new card ids; both must outlive the service.
    ShopService(World& world, const GameData& data, std::int64_t now) : world_(world), data_(data), now_(now) {}

    /// Whether `command` is one of the shop commands above.
    static bool handles(short command);
    /// The outcome of `command` whose body after the player id is `body`.
    ShopOutcome answer(short command, Role& role, eng::Text& body);
    /// The pushes of a new session: 293 with box 100's free draw and 299
    /// the mystery shop open. A new local day clears the day's purchases.
    std::vector<WireFrame> entryPushes(Role& role) const;

    /// The local day of server time `t` (year × 400 + day of the year).
    static int localDay(std::int64_t t);

private:
    using RewardList = std::vector<std::string>;

    /// Hands out the role's starting treasures, fragments and goods limits once.
    void stock(Role& role, ShopOutcome& outcome) const;
    void purchase(Role& role, int itemId, ShopOutcome& outcome);
    void draw(Role& role, const ShopItemRow& item, ShopOutcome& outcome);
    void buySingleItem(Role& role, const ShopItemRow& item, ShopOutcome& outcome) const;
    void treasures(const Role& role, ShopOutcome& outcome) const;
    void openTreasure(Role& role, const std::string& id, ShopOutcome& outcome);
    void fragments(const Role& role, ShopOutcome& outcome) const;
    void exchangeFragments(Role& role, const std::string& id, ShopOutcome& outcome);
    void goods(const Role& role, short command, ShopOutcome& outcome) const;
    void buyGoods(Role& role, short command, int id, ShopOutcome& outcome);
    void ranking(const Role& role, ShopOutcome& outcome) const;

    /// Takes `price` of currency `coin` from the role; the refusal text when
    /// it cannot pay (nothing taken then).
    static const char* pay(Role& role, int coin, int price);
    /// Grants a reward to the role and adds its record to `list`.
    void grant(Role& role, int rewardType, int itemId, int count, RewardList& list);
    /// Grants the next card of the role's draw rota.
    void grantRotaCard(Role& role, RewardList& list);
    /// Push 9002 of `list` (no reward page).
    static WireFrame rewardPush(const RewardList& list);
    /// The fragments an exchange of hero `cardId` also takes (10001 or 10002).
    int genericFor(int cardId) const;
    void resetDay(Role& role) const;

    World& world_;
    const GameData& data_;
    std::int64_t now_;
};

}  // namespace devserver
