/*
 * Looks up the parts of the main scene that the bots read or tap. Nothing is cached: the lookups
 * start from the shared controller or model, and a missing link gives null or an empty result, so
 * a caller can simply ask again on a later frame. An alert is found by mainAlert, held back by
 * openedAlert until it is full size, and then handed to alertConfirmButton.
 */
#include "MainScreen.h"

#include "BotText.h"
#include "TapTargets.h"
#include "View/AlertBoxLayer.h"
#include "View/Config/ConfigLayer.h"
#include "View/Home/TopBarLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableView.h"
#include "models/CellInfo.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"

namespace tkclient {

Player* mainRole()
{
    MainGameModel* session = MainGameModel::currentMainGameModel();
    return session != nullptr ? session->getPlayer() : nullptr;
}

TitleLayer* mainTitleBar()
{
    MainGameController* main = MainGameController::sharedMainGameController();
    return main != nullptr ? main->getTitleLayer() : nullptr;
}

AlertBoxLayer* mainAlert()
{
    MainGameController* main = MainGameController::sharedMainGameController();
    return main != nullptr ? dynamic_cast<AlertBoxLayer*>(main->childByTag(BaseController::kAlertTag)) : nullptr;
}

AlertBoxLayer* openedAlert()
{
    AlertBoxLayer* alert = mainAlert();
    // While it grows from nothing its buttons are too small to be hit.
    if (alert == nullptr || (alert->_alertNode != nullptr && alert->_alertNode->scale() < 1)) return nullptr;
    return alert;
}

eng::Node* mainReturnButton()
{
    TitleLayer* title = mainTitleBar();
    eng::Node* back = title != nullptr ? title->_backMenu : nullptr;
    // The visible flag sits on the menu, while the thing to tap is its first child, so both are
    // needed.
    if (back == nullptr || !back->isVisible() || back->children().empty()) return nullptr;
    return back->children().front();
}

eng::MenuItem* mainSettingsButton()
{
    MainGameController* main = MainGameController::sharedMainGameController();
    if (main == nullptr || main->getTopBarLayer() == nullptr) return nullptr;
    eng::MenuItem* rightmost = nullptr;
    for (eng::Node* node : TapTargets::all(main->getTopBarLayer(),
                                           [](eng::Node* n) { return dynamic_cast<eng::MenuItem*>(n) != nullptr; })) {
        // The strict comparison keeps the first of two buttons at the same x. The filter let only
        // menu items through, which makes the static_cast below valid.
        if (rightmost == nullptr || TapTargets::centreOf(node).x > TapTargets::centreOf(rightmost).x) {
            rightmost = static_cast<eng::MenuItem*>(node);
        }
    }
    return rightmost;
}

std::optional<eng::Point> settingsRowCentre(ConfigLayer* list, const std::string& key)
{
    // An entry's index in the model's list is used as its table row: a key found at index 3 gives
    // the centre of row 3. The first match decides, even when the table can't give a centre for
    // it.
    eng::List* rows = ConfigDataModel::shareConfigDataModel()->getConfigCellDataArr();
    for (std::size_t i = 0; rows != nullptr && i < rows->size(); ++i) {
        auto* info = rows->at<CellInfo>(i);
        if (info != nullptr && textOf(info->getCellKey()) == key) {
            return list->tableView() != nullptr ? TapTargets::rowCentre(list->tableView(), static_cast<int>(i))
                                                : std::nullopt;
        }
    }
    return std::nullopt;
}

eng::MenuItem* alertConfirmButton(AlertBoxLayer* alert)
{
    // Tag 1 of whichever menu the alert shows.
    const bool two = alert->_menu2Node != nullptr && alert->_menu2Node->isVisible();
    eng::Menu* menu = two ? alert->_alertMenu2 : alert->_alertMenu1;
    return menu != nullptr ? TapTargets::byTag(menu, 1) : nullptr;
}

}  // namespace tkclient
