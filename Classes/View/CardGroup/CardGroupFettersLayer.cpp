#include "View/CardGroup/CardGroupFettersLayer.h"

#include "View/DialogEntry.h"

void CardGroupFettersLayer::playAction()
{
    playDialogEntry(this);
}
