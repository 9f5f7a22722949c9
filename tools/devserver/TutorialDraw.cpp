#include "TutorialDraw.h"

#include "Records.h"
#include "net/Command.h"
#include "util/BodyWriter.h"

namespace devserver {

namespace {

constexpr int kDone = 1;
constexpr int kRewardCard = 4;
// The first row of the draw words (gainCardWordData).
constexpr int kWordId = 1;
// The reward push for no reward page: the draw screen shows the cards.
constexpr int kNoRewardPage = 0;

}  // namespace

const std::vector<int>& TutorialDraw::cards()
{
    // A hero the tour's later steps can lay in a group, the heroes its team
    // stop takes (336, else 423) and whom its upgrade stop feeds with card
    // 210, then commoners: ten cards, as many as the tour's draw shows.
    static const std::vector<int> kCards = {1004, 336, 423, 210, 1015, 1016, 1017, 1018, 210, 1019};
    return kCards;
}

std::vector<WireFrame> TutorialDraw::draw(Role& role, World& world, const GameData& data, std::int64_t now)
{
    BodyWriter rewards;
    rewards.i16(static_cast<short>(cards().size()));
    for (int cardId : cards()) {
        OwnedCard card;
        card.playerCardId = world.newPlayerCardId();
        card.cardId = cardId;
        card.createTime = now;
        role.cards.push_back(card);
        rewards.u8(kRewardCard).i32(cardId).i32(1).u8(1).raw(Records::card(card, false, data));
    }
    rewards.i16(kNoRewardPage);
    const std::string answer = BodyWriter().u8(kDone).i32(0).u8(0).i32(kWordId).i32(0).u8(0);
    return {WireFrame{kCmdShopBuy, answer}, WireFrame{kCmdRewardList, rewards}};
}

}  // namespace devserver
