/*
 * Shows one reward card and makes Return lead back to where it came from. The shop item id in the
 * shop model doubles as a marker: a small table maps the known ids to a title and a screen, and
 * other ids count as card-draw offers. All the work happens once, when the layout has loaded:
 * title bar and light first, then the card, which grows with a sound chosen by its star.
 */
#include "View/Shop/CardLuckydrawNormalLayer.h"

#include "View/Card/BigCardNode.h"
#include "View/ScreenTitle.h"
#include "View/Shop/RevealedCards.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/layout/MemberBinder.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/Shop/ShopItemData.h"
#include "models/ShopModel.h"
#include "util/AudioConstants.h"
#include "util/AudioUtil.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {
constexpr int kLightAction = 57;

// One place a card can come from: the id that marks it, the key of the title text, and the layer
// with its layout file for Return.
struct Origin {
    int marker;
    const char* titleKey;
    const char* backName;
    const char* backCcbi;
};
constexpr Origin kOrigins[] = {
    {CardLuckydrawNormalLayer::kFromFragments, kTitleFragment, "FragmentLayer", "fragmentLayer.ccbi"},
    {CardLuckydrawNormalLayer::kFromGoodsShops, kTitleMysteryShop, "MysteryShopLayer", "mysteryShopLayer.ccbi"},
    {CardLuckydrawNormalLayer::kFromTreasures, kTitleTreasure, "TreasureLayer", "treasureLayer.ccbi"},
};
}  // namespace

bool CardLuckydrawNormalLayer::init()
{
    if (!SlideInLayer::init()) return false;
    setTouchMode(eng::TouchMode::OneByOne);
    return true;
}

CardLuckydrawNormalLayer::~CardLuckydrawNormalLayer() = default;

bool CardLuckydrawNormalLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_burstLight", _burstLight) || bind("_cardPlaceholder", _cardPlaceholder);
}

void CardLuckydrawNormalLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    const int marker = ShopModel::sharedShopModel()->getShopItemSeqId();
    // The defaults serve an id that the table lacks: Return leads to the card-draw shop and the
    // title is the offer's name, or empty without such an offer.
    const char* backCcbi = "shopCardLayer.ccbi";
    backName_ = "ShopCardLayer";
    title_.clear();
    bool known = false;
    for (const Origin& origin : kOrigins) {
        if (origin.marker != marker) continue;
        title_ = ScreenText::text(origin.titleKey);
        backName_ = origin.backName;
        backCcbi = origin.backCcbi;
        known = true;
    }
    if (!known) {
        ShopItemData* item = ConfigDataModel::shareConfigDataModel()->getShopItemData(marker);
        title_ = item != nullptr ? TextValue::of(item->getShopItemName()) : std::string();
    }
    ScreenTitle::setUp(this, title_, backName_.c_str(), backCcbi);
    RevealedCards::turnLight(_burstLight, kLightAction);
    SlideInLayer::onNodeLoaded(node, loader);

    CardData* data =
        ConfigDataModel::shareConfigDataModel()->getCardData(ShopModel::sharedShopModel()->getRewardCardDataId());
    BigCardNode* face = RevealedCards::faceOf(data);
    // Without a face or a holder the screen keeps its title, Return and turning light, but no
    // card, tint or sound follows.
    if (face == nullptr || _cardPlaceholder == nullptr) return;
    _cardPlaceholder->add(face);
    // Shrunk before grow() runs on it, so that the card starts from nothing.
    _cardPlaceholder->setScale(0);
    RevealedCards::tintLight(_burstLight, data->getStar());
    _cardPlaceholder->run(RevealedCards::grow());
    AudioUtil::sharedAudioUtil()->playEffect(
        eng::Text::create(data->getStar() >= RevealedCards::kRareStar ? kSe17 : kSe10));
}

bool CardLuckydrawNormalLayer::ccTouchBegan(eng::Touch*)
{
    return true;
}

void CardLuckydrawNormalLayer::ccTouchEnded(eng::Touch* touch)
{
    RevealedCards::openDetailAt(_cardPlaceholder, touch);
}
