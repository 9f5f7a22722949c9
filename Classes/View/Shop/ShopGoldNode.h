#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

class Product;
class ShopItemData;

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

/// One row of the gold shop ("shopGoldNode.ccbi", 320 x 55): a product's
/// icon, title, description and price. Reference-counted; owned by its
/// table cell.
class ShopGoldNode : public eng::Node, public eng::MemberAssigner {
public:
    /// `kind` of the first row (the monthly card's place); every other row is kPackRow.
    static constexpr int kFirstRow = 2;
    static constexpr int kPackRow = 1;

    static ShopGoldNode* create() { return eng::make<ShopGoldNode>(); }
    bool init() { return eng::Node::init(); }

    /// Shows `product`; while the first-purchase bonus is open a pack row
    /// (`kind` not kFirstRow) tells the doubled gold instead of its
    /// description. An icon frame that does not exist keeps the layout's.
    void initWithProduct(Product* product, int kind);
    /// Shows a shop item as it is: name, description, "￥price" and the
    /// "<price>rmb.png" icon when that frame exists.
    void initWithItemData(ShopItemData* item);

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    virtual eng::Sprite* getIconSprite() const { return _iconSprite; }

    // Layout members: nodes below this row, owned by it.
    eng::Sprite* _iconSprite = nullptr;
    eng::TextLabel* _titleLabel = nullptr;
    eng::TextLabel* _descLabel = nullptr;
    eng::TextLabel* _priceLabel = nullptr;
};

using ShopGoldNodeLoader = eng::NodeLoaderFor<ShopGoldNode>;
