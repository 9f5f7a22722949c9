#pragma once
// What a road test through the main scene looks at: the scene, its current
// screen, the alert it shows, and the wait for a screen to arrive.
#include <gtest/gtest.h>

#include "View/AlertBoxLayer.h"
#include "View/Card/CardPickerLayer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/Harness.h"
#include "support/StepUntil.h"
#include "util/TripleTableView.h"

namespace eng::test {

inline MainGameController* mainScene()
{
    return MainGameController::sharedMainGameController();
}

/// The main scene's current screen as `T`, or null.
template <class T>
T* shown()
{
    MainGameController* main = mainScene();
    return main != nullptr ? dynamic_cast<T*>(main->getCurLayer()) : nullptr;
}

/// Steps until the main scene shows a `T`, then past its slide-in; null
/// (a test failure naming `what`) when it never comes.
template <class T>
T* arriveAt(Harness& h, const char* what)
{
    if (!stepUntil(h, [] { return shown<T>() != nullptr; })) {
        ADD_FAILURE() << "the main scene never showed " << what;
        return nullptr;
    }
    h.advance(1.0);
    return shown<T>();
}

/// The OK button of the alert the main scene shows, or null.
inline eng::MenuItem* alertOk()
{
    auto* alert = dynamic_cast<AlertBoxLayer*>(mainScene()->childByTag(BaseController::kAlertTag));
    if (alert == nullptr) return nullptr;
    eng::Menu* menu = alert->_menu2Node->isVisible() ? alert->_alertMenu2 : alert->_alertMenu1;
    for (eng::Node* child : menu->children()) {
        if (child->tag() == 1) return dynamic_cast<eng::MenuItem*>(child);
    }
    return nullptr;
}

/// A tap on the bar of a card picker's row `idx` (right of the card's head,
/// which opens the detail instead), scrolled into view first; false when
/// the shown page has no such row.
[[nodiscard]] inline bool tapPickerRowBar(Harness& h, CardPickerLayer* picker, int idx)
{
    constexpr float kRowBarX = 200;
    eng::TableView* table = picker->getTableView()->tableWithTag(TripleTableView::kCurTableTag);
    if (table == nullptr || idx < 0 || idx >= table->cellCount()) return false;
    table->setOffset(table->offsetShowing(idx));
    eng::TableCell* cell = table->visibleCell(idx);
    if (cell == nullptr) return false;
    const eng::Rect rect = table->container()->toWorld().apply(eng::Rect(cell->position(), table->cellSize()));
    h.step(h.tap(kRowBarX, rect.midY()));
    h.step();
    return true;
}

}  // namespace eng::test
