#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/scene/Layer.h"

namespace eng {
class MenuItem;
}

/// The battle screen of the battle scene ("battleLayer.ccbi"), as far as
/// the session side needs it: its skip button comes back when a wait gave
/// up ("timeout"), a battle decided without playback ("got11") shows the
/// result screen, and it answers the time-out alert on the battle scene.
/// Reference-counted; owned by the battle scene.
class BattleLayer : public eng::Layer,
                    public AlertBoxDelegate,
                    public eng::MemberAssigner,
                    public eng::NodeLoadedListener {
public:
    static BattleLayer* create() { return eng::make<BattleLayer>(); }
    bool init() { return eng::Layer::init(); }
    ~BattleLayer() override;

    /// Localises the texts, takes touches and observes "timeout" and "got11".
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// OK of the time-out alert: the session ends (back to the title scene).
    void onClickAlertOK() override;
    /// "timeout": the skip button is usable again and no skip is pending.
    void processTimeout(eng::Object* unused);
    /// "got11": the battle scene shows the result of the battle.
    void doGotBattleResult(eng::Object* unused);

    /// A skip request is pending.
    virtual bool getIsSkipping() const { return isSkipping_; }
    virtual void setIsSkipping(bool value) { isSkipping_ = value; }

    eng::MenuItem* _skipMenuItem = nullptr;

private:
    bool isSkipping_ = false;
};

using BattleLayerLoader = eng::LayerLoaderFor<BattleLayer>;
