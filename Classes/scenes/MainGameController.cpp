#include "scenes/MainGameController.h"

#include "View/CardGroup/CardGroupLayer.h"
#include "models/MainGameModel.h"

namespace {
MainGameController* live = nullptr;
}

MainGameController* MainGameController::sharedMainGameController() { return live; }

bool MainGameController::init(int page)
{
    if (!BaseController::init()) return false;
    pageId_ = page;
    live = this;
    return true;
}

MainGameController::~MainGameController()
{
    if (live == this) live = nullptr;
}

void MainGameController::changeLayerToCardGroup()
{
    if (!MainGameModel::sharedMainGameModel()->lazyCardGroupList()) return;
    setCurLayer(CardGroupLayer::create());
}

void MainGameController::setCurLayer(eng::Layer* layer)
{
    if (curLayer_) remove(curLayer_.get());
    curLayer_ = layer;
    if (layer != nullptr) add(layer, 0);
}
