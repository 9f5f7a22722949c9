#pragma once
#include <string>

#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

class TowerPassData;

/// The tower scene's top bar ("musouTopLayer.ccbi"): the tower fought in,
/// the defender (the pass or the position's holder), the pass's reward
/// pictures, and the way back to the tower screens. Reference-counted;
/// owned by the tower scene. Main thread only.
class MusouTopLayer : public eng::Layer,
                      public eng::MemberAssigner,
                      public eng::SelectorResolver,
                      public eng::NodeLoadedListener {
public:
    /// Main-scene pages the back button returns to.
    static constexpr int kTowerListPage = 16;
    static constexpr int kPositionsPage = 17;

    static MusouTopLayer* create() { return eng::make<MusouTopLayer>(); }
    bool init() { return eng::Layer::init(); }

    /// The tower's name, and the holder in occupy mode or `pass` (with its
    /// reward pictures) in pass mode; no pass leaves the defender empty and
    /// the reward hidden.
    void updateInfo(TowerPassData* pass);
    /// "onClickBack": the hub when there are no towers, else the positions
    /// (occupy mode) or the tower list, cross-faded.
    void onClickBack(eng::Object* sender);

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    /// Takes touches and localises the texts.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    // Layout members: children of this bar, owned by it.
    eng::TextLabel* _towerNameLabel = nullptr;
    eng::TextLabel* _defenceNameLabel = nullptr;
    eng::Node* _rewardNode = nullptr;
    eng::Sprite* _pieceSprite = nullptr;
    eng::Sprite* _techSprite = nullptr;

private:
    /// The piece picture `frame`, with or without the technology picture.
    void showPiece(const char* frame, bool withTech);
};

using MusouTopLayerLoader = eng::LayerLoaderFor<MusouTopLayer>;
