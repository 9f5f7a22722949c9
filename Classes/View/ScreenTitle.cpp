/*
 * Points the main scene's shared title bar at one content screen: bar() finds it, and setUp()
 * fills it in, refreshing the buttons last, when the new delegate and Return target are in place.
 */
#include "View/ScreenTitle.h"

#include "View/TitleLayer.h"
#include "scenes/MainGameController.h"

TitleLayer* ScreenTitle::bar()
{
    MainGameController* main = MainGameController::sharedMainGameController();
    return main != nullptr ? main->getTitleLayer() : nullptr;
}

void ScreenTitle::setUp(SwordMenuDelegate* screen, const std::string& title, const char* backName, const char* backCcbi,
                        eng::List* menuEntries)
{
    TitleLayer* titleBar = bar();
    if (titleBar == nullptr) return;
    titleBar->setTitleInfo(eng::Text::create(title), nullptr, menuEntries);
    titleBar->setBackMenu(backName, backCcbi);
    titleBar->setSwordMenuDelegate(screen);
    titleBar->updateSwordMenu();
}
