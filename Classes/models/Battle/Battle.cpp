/*
 * Builds a battle from the server's body, reading a short header and then each participant
 * followed by its cards, and afterwards indexes those cards by id. init() must come first, since
 * the players and containers are used unchecked. The index is rebuilt on a cut body too, so
 * getCardById() reflects whatever was loaded.
 */
#include "models/Battle/Battle.h"

#include "models/BattleModel.h"
#include "models/CardGroup.h"
#include "util/RecordFields.h"

namespace {
constexpr int kOwnSide = 1;
constexpr int kOpponentSide = -1;

// A resumed battle reaches a fresh login before its resume kind names the
// mode, so the record's own type must be able to tell the defence mode's
// extra HP field; a battle the screens asked for also knows its type.
bool carriesCurHp(int recordType)
{
    if (recordType == BattleModel::kBattleTypeNanban) return true;
    const BattleModel* model = BattleModel::shareBattleModel();
    return !model->getIsResume() && model->getBattleType() == BattleModel::kBattleTypeNanban;
}
}  // namespace

bool Battle::init()
{
    battleId_ = eng::Text::create();
    upPlayer_ = Player::create();
    downPlayer_ = Player::create();
    battleTurnList_ = eng::List::create();
    battleCardDict_ = eng::Map::create();
    battleCardList_ = eng::List::create();
    rewardList_ = eng::List::create();
    return true;
}

bool Battle::initWithData(eng::Text* body)
{
    // A null body counts as success and leaves the battle as it was, with no indexing.
    if (body == nullptr) return true;
    std::string dropped;
    unsigned char recordType = 0;
    if (!RecordFields::text(*body, battleId_) || !ParseUtil::readString(*body, dropped) ||
        !ParseUtil::readByte(*body, recordType)) {
        loadBattleCard();
        return false;
    }
    // Settled once for both participants, because the flag changes how many fields are read and a
    // wrong value would shift everything after them.
    const bool withCurHp = carriesCurHp(recordType);
    const bool whole =
        downPlayer_->initWithBattleData(body, withCurHp) && downPlayer_->initBattleCardGroupWithData(body, kOwnSide) &&
        upPlayer_->initWithBattleData(body, withCurHp) && upPlayer_->initBattleCardGroupWithData(body, kOpponentSide);
    loadBattleCard();
    return whole;
}

void Battle::index(eng::List* cards)
{
    if (cards == nullptr) return;
    for (eng::Object* entry : *cards) {
        auto* card = static_cast<Card*>(entry);
        eng::Text* id = card->getPlayerCardId();
        // Cards without an id share the empty key, so the map holds just the last of them while
        // the list holds each one.
        battleCardDict_->set(id != nullptr ? id->str() : std::string(), card);
        battleCardList_->push(card);
    }
}

void Battle::loadBattleCard()
{
    // Emptying both first makes the method repeatable; otherwise a second call would list every
    // card twice.
    battleCardDict_->clear();
    battleCardList_->clear();
    CardGroup* own = downPlayer_->getBattleCardGroup();
    CardGroup* opponent = upPlayer_->getBattleCardGroup();
    if (own != nullptr) index(own->getCardList());
    if (opponent != nullptr) index(opponent->getCardList());
    if (own != nullptr) index(own->getReinforceCardList());
}

Card* Battle::getCardById(const std::string& playerCardId) const
{
    return battleCardDict_->get<Card>(playerCardId);
}
