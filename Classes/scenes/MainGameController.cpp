#include "scenes/MainGameController.h"

#include "View/BaseLayer.h"
#include "View/CardGroup/CardGroupLayer.h"
#include "View/Home/HomeLayer.h"
#include "engine/actions/Ease.h"
#include "engine/actions/MoveTo.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutReader.h"
#include "models/MainGameModel.h"

namespace {
MainGameController* live = nullptr;

constexpr eng::Point kBottomBarShown{0, 0};
constexpr eng::Point kBottomBarHidden{0, -110};
constexpr eng::Point kTopBarShown{0, 0};
constexpr eng::Point kTopBarHidden{0, 100};
}  // namespace

MainGameController* MainGameController::sharedMainGameController()
{
    return live;
}

bool MainGameController::initWithPageId(int page)
{
    if (!BaseController::init()) return false;
    pageId_ = page;
    live = this;
    preLayerName_ = eng::Text::create("");
    preCbbiName_ = eng::Text::create("");
    bottomBarState_ = kBarShown;
    topBarState_ = kBarShown;
    if (page == 1) {
        changeLayerToCardGroup();
    } else {
        openHub();
    }
    return true;
}

MainGameController::~MainGameController()
{
    if (live == this) live = nullptr;
}

void MainGameController::openHub()
{
    auto* hub = eng::LayoutReader().readAs<HomeLayer>("homeLayer.ccbi");
    if (hub == nullptr) {
        eng::log("MainGameController: homeLayer.ccbi could not be read; no hub");
        return;
    }
    add(hub, kContentZ);
    curLayer_ = hub;
}

void MainGameController::changeLayerToCardGroup()
{
    if (!MainGameModel::sharedMainGameModel()->lazyCardGroupList()) return;
    isBottomWillShow_ = true;
    CardGroupLayer* screen = CardGroupLayer::create();
    if (screen == nullptr) return;
    if (curLayer_ != nullptr) remove(curLayer_);
    add(screen, kContentZ);
    curLayer_ = screen;
}

void MainGameController::changeLayerToWorldBoss()
{
    isBottomWillShow_ = true;
    if (auto* screen = dynamic_cast<BaseLayer*>(curLayer_)) {
        screen->changeLayerWithAction("WorldBossMainLayer", "worldBossMainLayer.ccbi");
        return;
    }
    if (curLayer_ != nullptr) return;
    eng::Node* boss = eng::LayoutReader().read("worldBossMainLayer.ccbi");
    if (boss == nullptr) {
        eng::log("MainGameController: worldBossMainLayer.ccbi could not be read; no world boss");
        return;
    }
    add(boss, kContentZ);
    curLayer_ = boss;
}

void MainGameController::slide(eng::Node* bar, eng::Point to)
{
    if (bar == nullptr) return;
    bar->stopActions();
    bar->run(eng::Ease::create(eng::EaseKind::SineOut, eng::MoveTo::create(kBarSlideSeconds, to)));
}

void MainGameController::moveBottomDown()
{
    if (bottomBarState_ == kBarHidden) return;
    isBottomWillShow_ = false;
    bottomBarState_ = kBarHidden;
    slide(bottomBarLayer_, kBottomBarHidden);
}

void MainGameController::moveBottomUp()
{
    if (bottomBarState_ == kBarShown || !isBottomWillShow_) return;
    bottomBarState_ = kBarShown;
    slide(bottomBarLayer_, kBottomBarShown);
}

void MainGameController::moveTopUp()
{
    if (topBarState_ == kBarHidden) return;
    isTopWillShow_ = false;
    topBarState_ = kBarHidden;
    slide(topBarLayer_, kTopBarHidden);
}

void MainGameController::moveTopDown()
{
    if (topBarState_ == kBarShown || !isTopWillShow_) return;
    topBarState_ = kBarShown;
    slide(topBarLayer_, kTopBarShown);
}
