#include "MainScreen.h"

#include "TapTargets.h"
#include "View/AlertBoxLayer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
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

eng::MenuItem* alertConfirmButton(AlertBoxLayer* alert)
{
    // Tag 1 of whichever menu the alert shows.
    const bool two = alert->_menu2Node != nullptr && alert->_menu2Node->isVisible();
    eng::Menu* menu = two ? alert->_alertMenu2 : alert->_alertMenu1;
    return menu != nullptr ? TapTargets::byTag(menu, 1) : nullptr;
}

}  // namespace tkclient
