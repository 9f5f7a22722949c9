#include "View/SlideInLayer.h"

#include "View/TitleLayer.h"
#include "engine/core/Text.h"
#include "scenes/MainGameController.h"
#include "util/CcbLoaderUtil.h"

void SlideInLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    setTouchEnabled(false);
    loadLayerWithAction();
    if (guidePicture() == 0) return;
    if (MainGameController* main = MainGameController::sharedMainGameController()) main->showGuidePic(guidePicture());
}

TitleLayer* SlideInLayer::setUpTitleBar(SwordMenuDelegate* buttons, const std::string& title, const char* backName,
                                        const char* backCcbi, const std::string& topButton)
{
    MainGameController* main = MainGameController::sharedMainGameController();
    TitleLayer* bar = main != nullptr ? main->getTitleLayer() : nullptr;
    if (bar == nullptr) return nullptr;
    bar->setTitleInfo(eng::Text::create(title), topButton.empty() ? nullptr : eng::Text::create(topButton), nullptr);
    bar->setBackMenu(backName, backCcbi);
    bar->setSwordMenuDelegate(buttons);
    bar->updateSwordMenu();
    return bar;
}
