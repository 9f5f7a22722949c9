#pragma once
#include <string>

#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/scene/Layer.h"

class Fragment;
class MysteryShopItem;
class ShopItemData;
class Treasure;

namespace eng {
class Frame;
class Sprite;
class TextLabel;
}  // namespace eng

/// The row every shop list shows ("shopNode.ccbi", 320 x 55): a plain row
/// with its name and bonus label, a shop item with its price, badge or
/// progress and a draw box's free-draw countdown, a treasure with its
/// count, a hero fragment with its progress, or a goods row. Each filler
/// hides what its form does not show. Reference-counted; owned by its table
/// cell.
class ShopNode : public eng::Layer, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static ShopNode* create() { return eng::make<ShopNode>(); }
    bool init() { return eng::Layer::init(); }
    ~ShopNode() override;

    /// A plain row: the icon (null keeps the layout's) and `text`.
    void initWithText(eng::Frame* icon, const std::string& text);
    /// A plain row with the bonus label of its `kind`: 1 the first-purchase
    /// bonus while it is to be had, 2 the draw boxes' bonus while any box has one.
    void initWithText(eng::Frame* icon, const std::string& text, int kind);
    /// A shop item: name, description, the price in its currency (or why it
    /// cannot be bought), the affordable count for piece prices, and for a
    /// draw box its bonus text and free-draw countdown. Stops a countdown
    /// running from an earlier fill first.
    void initWithShopItem(eng::Frame* icon, ShopItemData* item);
    /// The badge of how many `item` the role can pay in its currency
    /// (friend points, pieces, super pieces), or the owned and needed
    /// amounts when none; a price of 0 or less shows the amounts too.
    void showBuyCount(ShopItemData* item);
    /// The free-draw countdown of the row's box: days past a day, else
    /// hours, minutes and seconds; once passed, the free draws left, and the
    /// countdown stops. Run every frame while the box waits.
    void updateCD(float delta = 0);
    /// A reward box the role holds, with its count.
    void initWithTreasure(Treasure* treasure);
    /// A hero fragment, with the fragments owned and needed.
    void initWithFragment(Fragment* fragment);
    /// A goods row of the mystery, friend-point or tournament shop: the
    /// price in its currency and the purchases left beside the name.
    void initWithMysteryShopItem(MysteryShopItem* goods);
    /// The pressed and the plain background.
    void highlight();
    void unhighlight();

    /// The row's icon.
    eng::Sprite* getIconSprite() const { return _iconSprite; }
    /// The draw box (1 to 4) whose free draws the row counts down; 0 for none.
    int freeBox() const { return freeBox_; }

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    eng::Sprite* _bgSprite = nullptr;
    eng::TextLabel* _nameLabel = nullptr;
    eng::Sprite* _iconSprite = nullptr;
    eng::Sprite* _numberBg = nullptr;
    eng::TextLabel* _buyCountLabel = nullptr;
    eng::TextLabel* _itemNameLabel = nullptr;
    eng::TextLabel* _itemDescLabel = nullptr;
    eng::TextLabel* _freeLabel = nullptr;
    eng::Sprite* _priceIcon = nullptr;
    eng::TextLabel* _priceLabel = nullptr;
    eng::TextLabel* _unavailableLabel = nullptr;
    eng::TextLabel* _progressLabel = nullptr;
    eng::TextLabel* _fuliLabel = nullptr;
    eng::TextLabel* _coinLabel = nullptr;

private:
    /// Shows the row's parts named and hides every other one.
    void showOnly(std::initializer_list<eng::Node*> shown);
    void stopCountdown();

    int freeBox_ = 0;
};

using ShopNodeLoader = eng::LayerLoaderFor<ShopNode>;
