/*
 * Shrinks a popup to nothing, then grows it to full size; null is ignored.
 */
#include "View/DialogEntry.h"

#include "engine/actions/ScaleTo.h"
#include "engine/scene/Node.h"

namespace {
constexpr float kEntrySeconds = 0.1f;
}

void playDialogEntry(eng::Node* dialog)
{
    if (dialog == nullptr) return;
    dialog->setScale(0);
    dialog->run(eng::ScaleTo::create(kEntrySeconds, 1));
}
