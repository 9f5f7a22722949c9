/*
 * Gives each new entry its own id and buff list.
 */
#include "models/Battle/BattleResumeCard.h"

bool BattleResumeCard::init()
{
    playerCardId_ = eng::Text::create();
    buffList_ = eng::List::create();
    return true;
}
