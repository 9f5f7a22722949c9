#include "View/Home/ShareSnsLayer.h"

#include "View/DialogEntry.h"

void ShareSnsLayer::showMe(int kind)
{
    kind_ = kind;
    setVisible(true);
    playDialogEntry(this);
}
