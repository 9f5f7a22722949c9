#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "engine/core/Object.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Node.h"
#include "models/Shop/ShopItemData.h"

namespace eng {
class Menu;
class Sprite;
class TextLabel;
}  // namespace eng

/// One draw box of the card-draw shop's wheel ("shopCardQxNode.ccbi"): its
/// picture and price sprite, its bonus text and its free-draw countdown
/// (redrawn every second). Its buy button offers the box's free draw or its
/// purchase like the shop's rows; the alert's OK clears the extra rewards
/// and buys it (290). The shop lists its draws in rows and leaves the wheel
/// standing. Reference-counted; owned by its parent.
class ShopCardQxNode : public eng::Node,
                       public AlertBoxDelegate,
                       public eng::MemberAssigner,
                       public eng::SelectorResolver {
public:
    static ShopCardQxNode* create() { return eng::make<ShopCardQxNode>(); }
    bool init() { return eng::Node::init(); }
    ~ShopCardQxNode() override;

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    /// Box `box` (1 to 4) selling `item`: its pictures, text and countdown.
    void initWithBox(int box, ShopItemData* item);
    /// The bonus text, the countdown and box 1's price sprite, now.
    void updateBox(float dt = 0);
    void onClickBuy(eng::Object* sender);
    void onClickAlertOK() override;

    virtual ShopItemData* getCurShopItem() const { return curShopItem_.get(); }
    virtual void setCurShopItem(ShopItemData* value) { curShopItem_ = value; }
    int getBox() const { return box_; }

    eng::TextLabel* _descLabel = nullptr;
    eng::TextLabel* _timeLabel = nullptr;
    eng::Menu* _shopCardMenu = nullptr;
    eng::Menu* _mainMenu = nullptr;
    eng::Sprite* _price = nullptr;

private:
    eng::Ref<ShopItemData> curShopItem_;
    int box_ = 0;
};

using ShopCardQxNodeLoader = eng::NodeLoaderFor<ShopCardQxNode>;
