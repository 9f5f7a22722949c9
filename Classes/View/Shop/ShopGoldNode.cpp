/*
 * Fills one row of the gold shop from either a Product or a plain ShopItemData, writing texts into
 * the labels and looking up the icon frame by name. Both ways set the same title, description,
 * price and icon, but only the Product way looks at the first-purchase bonus. The layout's nodes
 * must be bound through onAssignCCBMemberVariable before a row can show anything.
 */
#include "View/Shop/ShopGoldNode.h"

#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/Product.h"
#include "models/Shop/ShopItemData.h"
#include "models/ShopModel.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

namespace {

constexpr eng::Rgb kDescColour{144, 111, 65};

// Null becomes an empty string, so a missing field blanks its label.
std::string textOf(eng::Text* text)
{
    return text != nullptr ? text->str() : std::string();
}

void showFrame(eng::Sprite* sprite, const std::string& name)
{
    if (sprite == nullptr) return;
    // An unknown frame name leaves the sprite's present picture in place.
    if (eng::Frame* frame = eng::SpriteFrames::shared().find(name)) sprite->setFrame(frame);
}

}  // namespace

bool ShopGoldNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_iconSprite", _iconSprite) || bind("_titleLabel", _titleLabel) || bind("_descLabel", _descLabel) ||
           bind("_priceLabel", _priceLabel);
}

void ShopGoldNode::initWithProduct(Product* product, int kind)
{
    if (product == nullptr) return;
    ScreenText::setText(_titleLabel, textOf(product->getLocalizedTitle()));
    std::string desc = textOf(product->getLocalizedDescription());
    // The first row keeps its own description even during the bonus. For a pack row, a count of 60
    // puts "120" in place of "<cnt>"; a count of 0 has nothing to double and takes a fixed text
    // instead.
    if (kind != kFirstRow && ShopModel::sharedShopModel()->getIsFirstPay()) {
        // The first purchase gives double gold.
        desc = product->getCount() == 0 ? ScreenText::text(kTextInfo178)
                                        : eng::text::replaceFirst(ScreenText::text(kTextInfo177), "<cnt>",
                                                                  std::to_string(product->getCount() * 2));
    }
    ScreenText::setText(_descLabel, desc);
    if (_descLabel != nullptr) _descLabel->setColor(kDescColour);
    ScreenText::setText(_priceLabel, textOf(product->getLocalizedPrice()));
    showFrame(_iconSprite, textOf(product->getIconName()) + ".png");
}

void ShopGoldNode::initWithItemData(ShopItemData* item)
{
    if (item == nullptr) return;
    ScreenText::setText(_titleLabel, textOf(item->getShopItemName()));
    ScreenText::setText(_descLabel, textOf(item->getDesc()));
    // The price has no decimals here: 6 gives "￥6" and the frame "6rmb.png", while a Product
    // brings its own finished label and icon name.
    ScreenText::setText(_priceLabel, eng::formatString("￥%d", item->getPrice()));
    showFrame(_iconSprite, eng::formatString("%drmb.png", item->getPrice()));
}
