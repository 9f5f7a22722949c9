#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/BaseLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class NineSlice;
class Sprite;
class TextLabel;
}  // namespace eng

/// One VIP level's detail ("vipInfoLayer.ccbi"), a content screen of the
/// main scene that slides in: the level's icon, a mark once reached or the
/// gold still to buy, its description, and three reward buttons (reward 1
/// at once by 68, rewards 2 and 3 after a confirmation by 66). Title bar:
/// Return to the VIP table, the right button to the shop. Reference-counted;
/// owned by the main scene while it is the current screen.
class VipInfoLayer : public BaseLayer,
                     public eng::MemberAssigner,
                     public eng::SelectorResolver,
                     public eng::NodeLoadedListener,
                     public AlertBoxDelegate,
                     public SwordMenuDelegate {
public:
    /// Which reward a confirmation or an answer is for.
    static constexpr int kReward2 = 0;
    static constexpr int kReward3 = 1;
    static constexpr int kReward1 = 2;

    static VipInfoLayer* create() { return eng::make<VipInfoLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~VipInfoLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    /// Shows level `level` of the VIP table; nothing for a level not in it.
    void showVipInfo(int level);
    void onClickReward1(eng::Object* sender);
    void onClickReward2(eng::Object* sender);
    void onClickReward3(eng::Object* sender);
    /// The confirmed reward 2 or 3 is asked for (66).
    void onClickAlertOK() override;
    /// Answers 66 and 68: a granted one marks the pending reward taken (2).
    void doBuyDone(eng::Object* body);
    /// "got4": the VIP reward popup.
    void doGotReward(eng::Object* rewards);
    /// "as1": nothing to do here.
    void doStoreProducts(eng::Object*) {}

    const char* textRightMenuItemLabel() override;
    /// Opens the shop.
    void onClickRight() override;

    int getShownVipLevel() const { return shownVipLevel_; }
    int getPendingReward() const { return pendingReward_; }
    /// The description label, once a level was shown.
    eng::TextLabel* getDescLabel() const { return descLabel_.get(); }

    eng::Node* _contentNode = nullptr;
    eng::NineSlice* _bgSprite = nullptr;
    eng::Sprite* _vipIcon = nullptr;
    eng::Node* _mark = nullptr;
    eng::TextLabel* _needBuyLabel = nullptr;
    eng::Node* _btn1 = nullptr;
    eng::Node* _btn2 = nullptr;
    eng::Node* _btn3 = nullptr;
    eng::Node* _rewardNode1 = nullptr;
    eng::Node* _rewardNode2 = nullptr;
    eng::Node* _rewardNode3 = nullptr;

private:
    int shownVipLevel_ = 0;
    int pendingReward_ = kReward2;
    eng::WeakRef<eng::TextLabel> descLabel_;
    eng::WeakRef<eng::Node> descView_;
    std::string rightCaption_;
};

using VipInfoLayerLoader = eng::LayerLoaderFor<VipInfoLayer>;
