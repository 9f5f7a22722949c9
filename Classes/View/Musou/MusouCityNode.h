#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

class TowerPassData;

/// One city gate of the tower scene ("musouCityNode.ccbi"): waving flags
/// for a pass, burning torches for an attacked position, the gate intact or
/// broken, and the pass number or the position's icon. Reference-counted;
/// owned by the tower screen's content node. Main thread only.
class MusouCityNode : public eng::Node, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static MusouCityNode* create() { return eng::make<MusouCityNode>(); }
    bool init() { return eng::Node::init(); }

    /// The gate of `pass`: its number shown, the position icon hidden.
    /// Nothing changes for no pass.
    void showTowerPass(TowerPassData* pass);
    /// The gate of occupy position `position`: its icon "pos_%d.png", the
    /// duel's gate pictures, no number.
    void showTowerPK(int position);
    /// Hides the gate and shows it broken.
    void breakDoor();
    /// Shows the gate intact.
    void resetDoor();

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    /// Flags wave in pass mode, torches burn in occupy mode; the gate is intact.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    // Layout members: children of this node, owned by it.
    eng::Sprite* _leftFlag = nullptr;
    eng::Sprite* _rightFlag = nullptr;
    eng::Sprite* _leftTorch = nullptr;
    eng::Sprite* _rightTorch = nullptr;
    eng::Sprite* _city = nullptr;
    eng::Sprite* _gate = nullptr;
    eng::Sprite* _brokenGate = nullptr;
    eng::TextLabel* _battleNumberLabel = nullptr;
    eng::Sprite* _posIcon = nullptr;
    eng::Node* _barText = nullptr;
};

using MusouCityNodeLoader = eng::NodeLoaderFor<MusouCityNode>;
