/*
 * Turns a press on a trade button into a merge request carrying the button's tag, and sets up the
 * title bar when the layout loads. The screen holds no data of its own, so results never pass
 * through it.
 */
#include "View/Upgrade/MergerResLayer.h"

#include "View/ScreenTitle.h"
#include "engine/core/Text.h"
#include "models/ConfigDataModel.h"
#include "models/UpgradeModel.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"

eng::MenuSelector MergerResLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name, {{"doMerger", &MergerResLayer::doMerger}});
}

void MergerResLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    setTittle();
    setTouchEnabled(false);
    loadLayerWithShow();
}

void MergerResLayer::setTittle()
{
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    // A one-entry list: with a single sub-screen to offer, menuDelegate can ignore the index it is
    // given.
    eng::List* entries = eng::List::create();
    entries->push(eng::Text::create(config->getText(kTitleUpgradeMain)));
    ScreenTitle::setUp(this, config->getText(kTitleOneMerger), "HomeLayer", "homeLayer.ccbi", entries);
}

void MergerResLayer::doMerger(eng::Object* sender)
{
    auto* button = dynamic_cast<eng::Node*>(sender);
    // The tag is the sole input of the request, so a sender that is not a node sends nothing.
    if (button == nullptr) return;
    // The model sends nothing for a tag that names no trade.
    UpgradeModel::sharedUpgradeModel()->postMerger(button->tag());
}

void MergerResLayer::menuDelegate(int)
{
    changeLayerWithAction("UpgradeMainLayer", "upgradeMainLayer.ccbi");
}
