/*
 * Decides what a touch on a tower position leads to, from state held by the tower model, the
 * player's record and the config texts. A free position is requested from the server at once. A
 * held one passes a series of refusals before its holder becomes the opponent in the tower model,
 * where the position fought is also kept. The point check and the better-position check are
 * separate questions: attackPosition runs neither of them.
 */
#include "models/Musou/MusouAttackRule.h"

#include "engine/core/TextUtil.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Musou/MusouPlayer.h"
#include "models/Musou/MusouPointPrice.h"
#include "models/Musou/TowerData.h"
#include "models/MusouModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "util/BodyWriter.h"
#include "util/GameConstants.h"
#include "util/RequestBody.h"

namespace {
constexpr int kMillisPerMinute = 60000;

std::string text(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getText(key);
}

std::string alertText(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getAlertInfo(key);
}

std::string minutesText(const char* key, int millis)
{
    // Whole minutes, rounded down: 150000 ms reads as 2.
    return eng::text::replaceFirst(text(key), "<cnt>", std::to_string(millis / kMillisPerMinute));
}

bool isOwnId(const eng::Text* holderId)
{
    Player* me = MainGameModel::sharedMainGameModel()->getPlayer();
    // With no player, or an id absent on either side, the holder counts as someone else.
    if (me == nullptr || me->getPlayerId() == nullptr || holderId == nullptr) return false;
    return holderId->equals(me->getPlayerId()->view());
}
}  // namespace

bool MusouAttackRule::hasPointForFight()
{
    Player* me = MainGameModel::sharedMainGameModel()->getPlayer();
    PlayerAsset* assets = me != nullptr ? me->getPlayerAsset() : nullptr;
    return assets != nullptr && assets->getMusouPoint() >= 1;
}

std::string MusouAttackRule::buyOnePointText()
{
    return eng::text::replaceFirst(alertText(kAlertInfo64), "<gold>", std::to_string(MusouPointPrice::unitPrice()));
}

bool MusouAttackRule::holdsBetterPosition(int position)
{
    MusouModel* model = MusouModel::sharedMusouModel();
    // Position 0 stands for holding nothing, so there is nothing better to lose.
    if (model->getOccupyPos() == 0) return false;
    const int heldTower = model->getOccupyTower() != nullptr ? model->getOccupyTower()->getTowerId() : 0;
    const int fought = model->getFightTower() != nullptr ? model->getFightTower()->getTowerId() : 0;
    // Holding position 2 of tower 5 is better than position 3 there or any position of tower 4,
    // but not than position 1 of tower 5.
    return heldTower > fought || (heldTower == fought && position > model->getOccupyPos());
}

MusouAttackRule::Verdict MusouAttackRule::attackPosition(int position)
{
    MusouModel* model = MusouModel::sharedMusouModel();
    // Set before the holder is looked up, so it stays set after a refusal too.
    model->setFightOccupyPos(position);
    auto* holder = model->getMusouPlayerDict()->get<MusouPlayer>(position);
    if (holder == nullptr) {
        const int towerId = model->getFightTower() != nullptr ? model->getFightTower()->getTowerId() : 0;
        SocketClient::shareSocketClient()->sendData(
            kCmdTowerOccupy, BodyWriter().raw(RequestBody::withPlayerId()).i32(towerId).i32(position));
        return {Outcome::Sent, {}};
    }
    // The order picks the alert when several reasons apply: cool-down, then protection, then own
    // position.
    if (model->getAttackCD() > 0) return {Outcome::Refused, minutesText(kTextInfo225, model->getAttackCD())};
    if (holder->getProtectTime() > 0) return {Outcome::Refused, minutesText(kTextInfo224, holder->getProtectTime())};
    if (isOwnId(holder->getPlayerId())) return {Outcome::Refused, alertText(kAlertInfo62)};
    // Reached only once every refusal has been passed, so a refused touch leaves the last win and
    // the opponent as they were.
    model->setLastWinPos(0);
    model->setFightPlayer(holder);
    return {Outcome::OpenScene, {}};
}
