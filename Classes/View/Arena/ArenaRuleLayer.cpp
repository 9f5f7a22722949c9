#include "View/Arena/ArenaRuleLayer.h"

#include "View/DialogEntry.h"

void ArenaRuleLayer::playAction()
{
    playDialogEntry(this);
}
