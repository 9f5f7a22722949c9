// The preview popup's fillers for what the shops sell: a store product, a
// shop item, a defence-mode prop, and the skill-learning choice between a
// skill's own book and a refine book.
#include <string>

#include "View/Shop/PreviewInfoLayer.h"
#include "engine/core/List.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/Menu.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/CardSkillData.h"
#include "models/ConfigDataModel.h"
#include "models/Evolve/SkillBook.h"
#include "models/Evolve/SkillData.h"
#include "models/Nanban/NanbanPropData.h"
#include "models/Product.h"
#include "models/Shop/ShopItemData.h"
#include "models/UpgradeModel.h"
#include "util/PictureUtil.h"

namespace {

// The gold shop's identifiers start with this 13-character prefix; the rest
// ("30rmb", "month") names the icon.
constexpr std::size_t kProductPrefixLength = 13;
// The monthly card's shop row, whose text describes a product with a second description.
constexpr int kMonthlyCardItem = 30;
constexpr float kChoiceWidth = 230;
constexpr float kChoiceHeight = 160;

std::string textOf(const eng::Text* text)
{
    return text != nullptr ? text->str() : std::string();
}

/// The refine book a hero of `stars` learns from: its book id and frame.
struct RefineBook {
    int id;
    const char* frame;
};

RefineBook refineBookFor(int stars)
{
    if (stars == 5) return {1, "refine_skillbook5.png"};
    if (stars == 4) return {2, "refine_skillbook4.png"};
    return {3, "refine_skillbook3.png"};
}

/// The count of the last (`last`) or first book with `id` in `books`; 0 when none.
int countOf(const eng::List* books, int id, bool last)
{
    int count = 0;
    for (std::size_t k = 0; books != nullptr && k < books->size(); ++k) {
        const auto* book = books->at<SkillBook>(k);
        if (book == nullptr || book->getId() != id) continue;
        count = book->getCnt();
        if (!last) break;
    }
    return count;
}

}  // namespace

bool PreviewInfoLayer::initWithNanbanPropsId(int propId)
{
    const NanbanPropData* prop = ConfigDataModel::shareConfigDataModel()->getNanbanPropData(propId);
    if (prop != nullptr && _pic != nullptr) (void)PictureUtil::showFrame(_pic, textOf(prop->getPropImage()) + ".png");
    // The caller opens this one itself, once it has placed it.
    showTitleAndInfo(prop != nullptr ? textOf(prop->getPropName()) : std::string(),
                     prop != nullptr ? textOf(prop->getPropDesc()) : std::string());
    return true;
}

bool PreviewInfoLayer::initWithShopData(ShopItemData* item)
{
    if (item != nullptr && _pic != nullptr)
        (void)PictureUtil::showFrame(_pic, "couka_" + std::to_string(item->getShopItemSeqId()) + ".png");
    showTitleAndInfo(item != nullptr ? textOf(item->getShopItemName()) : std::string(),
                     item != nullptr ? textOf(item->getDesc1()) : std::string());
    playAction();
    return true;
}

bool PreviewInfoLayer::initWithProduct(Product* product)
{
    std::string body;
    std::string title;
    if (product != nullptr) {
        // An identifier no longer than the prefix has nothing to cut: it names the icon whole.
        const std::string id = textOf(product->getProductIdentifier());
        const std::string icon = id.size() > kProductPrefixLength ? id.substr(kProductPrefixLength) : id;
        if (_pic != nullptr) (void)PictureUtil::showFrame(_pic, icon + ".png");
        title = textOf(product->getLocalizedTitle());
        if (product->getLocalizedDescription1() != nullptr) {
            const ShopItemData* card = ConfigDataModel::shareConfigDataModel()->getShopItemData(kMonthlyCardItem);
            body = card != nullptr ? textOf(card->getDesc()) : std::string();
        } else {
            body = textOf(product->getLocalizedDescription());
        }
    }
    showTitleAndInfo(title, body);
    playAction();
    return true;
}

bool PreviewInfoLayer::initWithSkillChoose()
{
    showGroup(7);
    if (_type7Menu != nullptr) _type7Menu->setTouchPriority(kType7MenuPriority);
    const UpgradeModel* growth = UpgradeModel::sharedUpgradeModel();
    int wanted = 0;
    if (const SkillBook* book = growth->getCurSkillBook()) {
        wanted = book->getId();
    } else if (const CardSkillData* skill = growth->getCurCardSkillData()) {
        if (const SkillData* row = skill->getSkillData()) wanted = row->getBookId();
    }
    const Card* hero = growth->getHero();
    const int stars = hero != nullptr && hero->getCardData() != nullptr ? hero->getCardData()->getStar() : 0;
    const RefineBook refine = refineBookFor(stars);
    if (_cnt1 != nullptr) _cnt1->setText(std::to_string(countOf(growth->getSkillBookList(), wanted, true)));
    if (_cnt2 != nullptr) _cnt2->setText(std::to_string(countOf(growth->getSkillBookList(), refine.id, false)));
    if (_res7_2 != nullptr) (void)PictureUtil::showFrame(_res7_2, refine.frame);
    sizeBody(kChoiceWidth, kChoiceHeight);
    playAction();
    return true;
}
