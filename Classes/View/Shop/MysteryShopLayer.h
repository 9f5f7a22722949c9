#pragma once
#include <string>

#include "View/Shop/GoodsShopLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"

namespace eng {
class TextLabel;
}  // namespace eng

/// The mystery shop ("mysteryShopLayer.ccbi"): goods for several
/// currencies, the mystery score among them. A purchase (296) earns the
/// row's score, less its price when paid in score, kept in the shop model
/// at once; the title bar's right button opens the ranking (298, then
/// "got56"), its left info shows the score. Return leads to the shop hub.
/// Reference-counted; owned by the main scene while it is the current screen.
class MysteryShopLayer : public GoodsShopLayer, public eng::MemberAssigner {
public:
    static constexpr int kHelpTopic = 8;
    /// The currency kind paid from the mystery score.
    static constexpr int kScoreCoin = 6;
    /// How much less the table is than the standard list: room for the description.
    static constexpr float kHeightLess = 115;

    static MysteryShopLayer* create() { return eng::make<MysteryShopLayer>(); }
    bool init() { return GoodsShopLayer::init(); }

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// "got56": the ranking screen.
    void doGotRankList(eng::Object* sender);
    /// Asks for the ranking (298); ignored while the screen slides.
    void onClickRight() override;
    const char* textRightMenuItemLabel() override;
    /// "text_info_96" and the model's mystery score.
    const char* textLeftInfoLabel() override;
    int onClickHelp() override { return kHelpTopic; }

    // Layout member: the shop's description.
    eng::TextLabel* _descLabel = nullptr;

protected:
    eng::List* goods() const override;
    short buyCommand() const override;
    std::string question(const MysteryShopItem& item) const override;
    void bought(const MysteryShopItem& item) override;

private:
    std::string rightCaption_;
    std::string leftCaption_;
};

using MysteryShopLayerLoader = eng::LayerLoaderFor<MysteryShopLayer>;
