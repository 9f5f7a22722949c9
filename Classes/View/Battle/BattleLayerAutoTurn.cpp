/*
 * Schedules a single delayed step to the next turn, for a result of 0 alone.
 */
#include "View/Battle/BattleLayer.h"

void BattleLayer::readyAutoNextTurn(int result)
{
    if (result != 0) return;
    addOnce(
        kAutoNextTurnKey, [this](float) { autoNextTurn(); }, kAutoNextTurnSeconds);
}
