#pragma once
#include <string>

#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"

namespace eng {
class TextLabel;
}

/// The dungeon scene's head-up screen ("dungeonLayer.ccbi", z 2, tag 201):
/// the dungeon's name, the floor, the action points and the enemies and
/// chests left on the floor, each counter as "%d/%d", and the way back to
/// the dungeon list. Reference-counted; owned by the dungeon scene. Main
/// thread only.
class DungeonLayer : public eng::Layer,
                     public eng::MemberAssigner,
                     public eng::SelectorResolver,
                     public eng::NodeLoadedListener {
public:
    static constexpr int kTag = 201;
    static constexpr int kZ = 2;
    /// The scene's tutorial picture of this screen.
    static constexpr int kGuidePicture = 104;
    /// `stageType` of an activity dungeon: leaving opens the activity list.
    static constexpr int kStageTypeActivity = 10;
    /// Main-scene pages of the activity and the nightmare dungeon lists.
    static constexpr int kActivityListPage = 18;
    static constexpr int kNightmareListPage = 7;

    static DungeonLayer* create() { return eng::make<DungeonLayer>(); }
    bool init() { return eng::Layer::init(); }

    using eng::Layer::update;
    /// Refreshes the four counters for `floor` with the enemies and chests
    /// drawn on the shown page taken off the floor's configured ones.
    void update(int floor, int pageEnemies, int pageChests);
    /// "onClickBack": the map saves, then the main scene opens on the
    /// activity list (stage type 10) or the nightmare list, cross-faded.
    void onClickBack(eng::Object* sender);

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    /// Localises the texts, takes touches, shows the dungeon's name and asks
    /// the scene for tutorial picture 104.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    eng::TextLabel* _nameLabel = nullptr;
    eng::TextLabel* _levelLabel = nullptr;
    eng::TextLabel* _monsterLabel = nullptr;
    eng::TextLabel* _treasureLabel = nullptr;
    eng::TextLabel* _actionPointLabel = nullptr;
};

using DungeonLayerLoader = eng::LayerLoaderFor<DungeonLayer>;
