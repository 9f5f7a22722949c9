#pragma once
#include <string>

#include "View/Shop/GoodsShopLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The friend-point shop ("friendPointShopLayer.ccbi"): goods for friend
/// points, bought with 288. The title bar shows the role's friend points
/// and no right button; Return leads to the card-draw shop. A card bought
/// here shows under the mystery shop's title and returns there.
/// Reference-counted; owned by the main scene while it is the current screen.
class FriendPointShopLayer : public GoodsShopLayer {
public:
    /// How much less the table is than the standard list.
    static constexpr float kHeightLess = 40;

    static FriendPointShopLayer* create() { return eng::make<FriendPointShopLayer>(); }
    bool init() { return GoodsShopLayer::init(); }

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// No right button: no text for it.
    void onClickRight() override {}
    const char* textRightMenuItemLabel() override { return nullptr; }
    /// "reward_type_friend_point", a colon and the role's friend points.
    const char* textLeftInfoLabel() override;

protected:
    eng::List* goods() const override;
    short buyCommand() const override;
    std::string question(const MysteryShopItem& item) const override;

private:
    std::string leftCaption_;
};

using FriendPointShopLayerLoader = eng::LayerLoaderFor<FriendPointShopLayer>;
