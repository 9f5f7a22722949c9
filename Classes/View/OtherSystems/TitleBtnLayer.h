#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class Node;
}

/// The row of offer buttons under the title bar ("titleBtnLayer.ccbi", on
/// the title node at z 100, tag 565): event rewards, level fund, gold
/// offer, gold shop and VIP, each shown only while its offer is open, the
/// shown ones closed up toward the last. The event rewards, the fund and
/// the gold offer are asked for and open when they arrive ("got42",
/// "got1011", "got1012", whoever asked); the gold shop and VIP open at
/// once. Reference-counted; owned by the title bar.
class TitleBtnLayer : public BaseLayer,
                      public eng::MemberAssigner,
                      public eng::SelectorResolver,
                      public eng::NodeLoadedListener {
public:
    /// How far each hidden button moves the buttons before it.
    static constexpr float kCloseUp = 60;

    static TitleBtnLayer* create() { return eng::make<TitleBtnLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~TitleBtnLayer() override;

    /// Applies the visibility rules of the five offers, then observes their arrivals.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    /// Asks for the event rewards (316).
    void onClickBtn1(eng::Object* sender);
    /// Asks for the level fund (73).
    void onClickBtn2(eng::Object* sender);
    /// Asks for the gold offer (71).
    void onClickBtn3(eng::Object* sender);
    /// Opens the gold shop.
    void onClickBtn4(eng::Object* sender);
    /// Opens the VIP table.
    void onClickBtn5(eng::Object* sender);
    /// "got42": the event rewards open.
    void doGotEventRewardList(eng::Object*);
    /// "got1011": the level fund opens.
    void doGotGoldPlan(eng::Object*);
    /// "got1012": the gold offer opens.
    void doGotGoldBig(eng::Object*);

    eng::Node* _image1 = nullptr;
    eng::Node* _image2 = nullptr;
    eng::Node* _image3 = nullptr;
    eng::Node* _image4 = nullptr;
    eng::Node* _image5 = nullptr;
};

using TitleBtnLayerLoader = eng::LayerLoaderFor<TitleBtnLayer>;
