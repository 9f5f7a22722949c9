#pragma once
#include <string>
#include <utility>
#include <vector>

#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The preview popup ("previewInfoLayer.ccbi", z and tag 1001 on its
/// scene): the special offer, or the newly unlocked hub buttons.
/// Reference-counted; owned by its scene.
class PreviewInfoLayer : public BaseLayer {
public:
    /// One newly unlocked hub button: its name and description.
    using HomeButton = std::pair<std::string, std::string>;

    static PreviewInfoLayer* create() { return eng::make<PreviewInfoLayer>(); }
    bool init() { return BaseLayer::init(); }

    /// Fills the popup with the shop model's special offer.
    void initWithSuperItem();
    /// Fills the popup with the hub buttons of the stage model's new-button
    /// list (names and descriptions from the text lists) and empties that
    /// list.
    void initWithNewHomeIcon();

    /// Fills the popup with the title and text of the help record `type`
    /// (a two-character "\\n" in the text becomes a line break); without
    /// such a record it stays without title and text.
    void initWithHelpType(int type);

    /// The help record's title and text the popup shows.
    const std::string& helpTitle() const { return helpTitle_; }
    const std::string& helpText() const { return helpText_; }
    /// The offer's description the popup shows.
    const std::string& itemDesc() const { return itemDesc_; }
    /// The hub buttons the popup shows, in list order.
    const std::vector<HomeButton>& homeButtons() const { return homeButtons_; }

private:
    std::string itemDesc_;
    std::string helpTitle_;
    std::string helpText_;
    std::vector<HomeButton> homeButtons_;
};

using PreviewInfoLayerLoader = eng::LayerLoaderFor<PreviewInfoLayer>;
