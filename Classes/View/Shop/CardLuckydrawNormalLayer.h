#pragma once
#include <string>

#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"

namespace eng {
class Sprite;
class Touch;
}  // namespace eng

/// The single reward card ("cardLuckydrawNormalLayer.ccbi"), a content
/// screen of the main scene that slides in: the shop model's reward card
/// grows under a turning light (gold for 4 stars and more). Its title and
/// Return follow where the card came from, by the shop model's shop item:
/// 10000 the fragment exchange, 10005 the goods shops (back to the mystery
/// shop), 10010 the treasures, any other the card-draw offer of that id. A
/// tap on the card opens its detail. Reference-counted; owned by the main
/// scene while it is the current screen.
class CardLuckydrawNormalLayer : public SlideInLayer, public SwordMenuDelegate, public eng::MemberAssigner {
public:
    /// Where a card came from (the shop model's shop item).
    static constexpr int kFromFragments = 10000;
    static constexpr int kFromGoodsShops = 10005;
    static constexpr int kFromTreasures = 10010;

    static CardLuckydrawNormalLayer* create() { return eng::make<CardLuckydrawNormalLayer>(); }
    bool init();
    ~CardLuckydrawNormalLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    bool ccTouchBegan(eng::Touch* touch) override;
    /// Opens the detail of the card when the touch lies on it.
    void ccTouchEnded(eng::Touch* touch) override;

    /// No right button.
    void onClickRight() override {}
    const char* textRightMenuItemLabel() override { return nullptr; }

    /// The title shown and the screen Return leads to.
    const std::string& getTitle() const { return title_; }
    const std::string& getBackName() const { return backName_; }

    eng::Sprite* _burstLight = nullptr;
    eng::Node* _cardPlaceholder = nullptr;

private:
    std::string title_;
    std::string backName_;
};

using CardLuckydrawNormalLayerLoader = eng::LayerLoaderFor<CardLuckydrawNormalLayer>;
