#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class ColorLayer;
class Menu;
class Sprite;
class TextLabel;
}  // namespace eng

/// The super-item offer popup ("superBuyLayer.ccbi"), put on the main scene
/// at z-order kZOrder by the hub's offer button: the shop model's offer
/// with its text and price. OK buys it with game currency (64, type 1) or
/// asks for a store order (1005), whose answer starts the store purchase of
/// items 201 to 208. A grant ("got4") is shown and closes the popup.
/// Reference-counted; owned by its scene.
class SuperBuyLayer : public BaseLayer,
                      public eng::NodeLoadedListener,
                      public eng::MemberAssigner,
                      public eng::SelectorResolver {
public:
    static constexpr int kZOrder = 991;
    static constexpr int kTouchPriority = -145;
    static constexpr int kMenuPriority = -146;
    /// The super item paid with game currency; any other type is paid with money.
    static constexpr int kCurrencyItem = 1;
    /// The type that shows the first price icon.
    static constexpr int kFirstIconItem = 2;

    static SuperBuyLayer* create() { return eng::make<SuperBuyLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~SuperBuyLayer() override;

    /// The store product of super item `itemId` (201 to 208:
    /// "com.qzk.quindle.wexotw.super1" to "super8"); empty for any other.
    static std::string storeProductOf(int itemId);

    /// Shows the offer and opens.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch) override;

    void onClickOK(eng::Object* sender);
    /// Closes (0.1 s), then the popup goes.
    void onClickCancel(eng::Object* sender);
    /// Answer 1000: the VIP level and total are set by the model; a refusal
    /// with reason "0" or "-1" is told.
    void doGameDeposit(eng::Object* body);
    /// Answer 1005 `str order`: the store purchase of the offered item.
    void doGameGainOrder(eng::Object* body);
    /// "as2": request 1007 with the receipt.
    void doAppStoreBuySuccess(eng::Object* receipt);
    /// "got4": the rewards shown, then closed.
    void doGotReward(eng::Object* rewards);

    // Layout members: nodes below this popup, owned by it.
    eng::Sprite* _pic = nullptr;
    eng::TextLabel* _titleLabel = nullptr;
    eng::TextLabel* _infoLabel = nullptr;
    eng::TextLabel* _priceLabel = nullptr;
    eng::Node* _bg = nullptr;
    eng::ColorLayer* _mask = nullptr;
    eng::Node* _mainNode = nullptr;
    eng::Menu* _alertMenu2 = nullptr;
    eng::Node* _priceIcon = nullptr;
    eng::Node* _priceIcon2 = nullptr;
};

using SuperBuyLayerLoader = eng::LayerLoaderFor<SuperBuyLayer>;
