#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "View/SwordMenuDelegate.h"
#include "View/TitleMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

/// The merger screen ("mergerResLayer.ccbi"): four buttons, tags 1 to 4,
/// each trading a batch of cards for fewer new ones through the upgrade
/// model (command 190), which also shows the result. The title menu leads
/// back to the level-up workbench, Return to the hub. Keeps no state.
/// Reference-counted; owned by the main scene while it is the current
/// screen.
class MergerResLayer : public BaseLayer,
                       public eng::NodeLoadedListener,
                       public eng::SelectorResolver,
                       public SwordMenuDelegate,
                       public TitleMenuDelegate {
public:
    static constexpr int kHelpTopic = 2;

    static MergerResLayer* create() { return eng::make<MergerResLayer>(); }
    bool init() { return BaseLayer::init(); }

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    /// A trade button: the merge preset of the button's tag; other tags
    /// send nothing.
    void doMerger(eng::Object* sender);
    /// Any entry of the title menu: the level-up workbench.
    void menuDelegate(int index) override;
    /// The title bar: the title "title_one_merger" with its one menu entry,
    /// Return to the hub, this screen as the bar's delegate.
    void setTittle();

    void onClickRight() override {}
    int onClickHelp() override { return kHelpTopic; }
    const char* textRightMenuItemLabel() override { return nullptr; }
};

using MergerResLayerLoader = eng::LayerLoaderFor<MergerResLayer>;
