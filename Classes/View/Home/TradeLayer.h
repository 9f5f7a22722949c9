#pragma once
#include <string>

#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/SelectorResolver.h"

/// The silver trade screen ("tradeLayer.ccbi"), a content screen of the main
/// scene that slides in, with tutorial picture 1 the first time. Its free
/// button (also the tutorial's press "guide43") asks for the free trade.
/// Reference-counted; owned by the main scene while it is the current screen.
class TradeLayer : public SlideInLayer, public eng::SelectorResolver {
public:
    static constexpr int kFreeTrade = 1;

    static TradeLayer* create() { return eng::make<TradeLayer>(); }
    ~TradeLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    /// Asks for the free trade.
    void onClickFreeTrade(eng::Object* sender);

    /// The kind of the trade asked for and not yet answered (0 for none).
    int getRequestKind() const { return requestKind_; }

protected:
    /// Tutorial picture 1.
    int guidePicture() const override { return 1; }

private:
    int requestKind_ = 0;
};

using TradeLayerLoader = eng::LayerLoaderFor<TradeLayer>;
