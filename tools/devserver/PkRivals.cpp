#include "PkRivals.h"

#include "BattleSides.h"
#include "engine/core/Log.h"

namespace devserver {

namespace {

constexpr int kBaseLevel = 10;
constexpr int kLevelSpread = 30;
constexpr int kFirstPicture = 1001;
constexpr int kPictureSpread = 20;
constexpr int kEvolveSpread = 3;
// A record that falls with the rank: rank 1 has won 54 and lost 5, rank
// 1000 has won 5 and lost 55.
constexpr int kRecordBase = 5;
constexpr int kRecordStep = 20;
// Cards of the lowest level: a fresh role's group beats them when it plays
// its cards, and loses when it holds them back.
constexpr int kCardLevel = 1;

int hpAtLevel(int level, const GameData& data)
{
    for (int l = level; l >= 1; --l) {
        if (const LevelRow* row = data.level(l)) return row->hp;
    }
    return 0;
}

}  // namespace

const std::vector<int>& PkRivals::teamCards()
{
    static const std::vector<int> cards = {1015, 1016, 1020};
    return cards;
}

PkPlayer PkRivals::player(int number, int rank)
{
    PkPlayer p;
    p.id = "r" + std::to_string(number);
    p.name = "Rival " + std::to_string(number);
    p.level = kBaseLevel + number % kLevelSpread;
    p.pic = kFirstPicture + number % kPictureSpread;
    p.evolveStatus = number % kEvolveSpread;
    p.rank = rank;
    p.wins = kRecordBase + (kLadderSize - number) / kRecordStep;
    p.losses = kRecordBase + number / kRecordStep;
    return p;
}

int PkRivals::numberOf(const std::string& id)
{
    if (id.size() < 2 || id.size() > 5 || id[0] != 'r') return 0;
    int number = 0;
    for (std::size_t i = 1; i < id.size(); ++i) {
        if (id[i] < '0' || id[i] > '9') return 0;
        number = number * 10 + (id[i] - '0');
    }
    // "r0950" is not a rival id: each rival has one.
    if (id[1] == '0' || number > kLadderSize) return 0;
    return number;
}

BattleSide PkRivals::side(int number, const GameData& data, int battleType)
{
    const PkPlayer shown = player(number, number);
    BattleSide side;
    side.playerType = BattleSide::kRole;
    side.id = shown.id;
    side.name = shown.name;
    side.level = shown.level;
    side.hp = hpAtLevel(shown.level, data);
    side.battleType = battleType;
    int slot = 0;
    for (int cardId : teamCards()) {
        OwnedCard card;
        card.playerCardId = shown.id + "c" + std::to_string(++slot);
        card.cardId = cardId;
        card.level = kCardLevel;
        const BattleFighter fighter = BattleSides::fighter(card, data);
        side.cards.push_back(fighter);
    }
    return side;
}

bool PkRivals::checkData(const GameData& data)
{
    for (int cardId : teamCards()) {
        if (data.card(cardId) == nullptr) {
            eng::log("devserver: the card table has no card %d for the PK rivals", cardId);
            return false;
        }
    }
    if (data.level(1) == nullptr) {
        eng::log("devserver: the level table has no level 1 for the PK rivals' hp");
        return false;
    }
    return true;
}

}  // namespace devserver
