#pragma once
#include <string>

#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"

namespace eng {
class ProgressBar;
class Sprite;
class TextLabel;
}  // namespace eng

/// The main scene's top bar ("topBarLayer.ccbi", z 900): the role's name,
/// gold, silver, level and experience, its portrait and reinforcement
/// card, and the settings button. The main scene slides it. The tutorial's
/// press ("guide13") opens the reinforcement choice. Reference-counted;
/// owned by the main scene.
class TopBarLayer : public eng::Layer,
                    public eng::MemberAssigner,
                    public eng::SelectorResolver,
                    public eng::NodeLoadedListener {
public:
    static TopBarLayer* create() { return eng::make<TopBarLayer>(); }
    bool init() { return eng::Layer::init(); }
    ~TopBarLayer() override;

    /// The reinforcement choice popup on the main scene.
    void changeToReinforce(eng::Object* sender);

    /// The settings screens.
    void onClickConfig(eng::Object* sender);
    /// Puts a fresh head of the role's reinforcement card in place of the
    /// shown one (after a new one was chosen), then `refreshHead()`.
    void updateReinforce();
    /// The role's portrait covers the reinforcement card only during the
    /// early tutorial.
    void refreshHead();
    /// Name, gold, silver, level and experience from the role's assets
    /// ("got3"); nothing until the first asset push has been read. A
    /// level with no next row (or a next row needing no experience) is
    /// the top one: the experience figures hide and the bar stands full.
    void doGotPlayerAsset(eng::Object* sender = nullptr);
    /// The experience bar over "jingyantiao.png"; null before the load.
    eng::ProgressBar* expBar() const { return expBar_; }

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    eng::TextLabel* _nameLabel = nullptr;
    eng::TextLabel* _goldLabel = nullptr;
    eng::TextLabel* _silverLabel = nullptr;
    eng::TextLabel* _levelLabel = nullptr;
    eng::TextLabel* _expLabel = nullptr;
    eng::TextLabel* _maxExpLabel = nullptr;
    eng::TextLabel* _slashLabel = nullptr;
    eng::Node* _headNodePlaceholder = nullptr;
    eng::Node* _expProgressPlaceholder = nullptr;
    eng::Sprite* _defaultAvatar = nullptr;

    /// The bar's percentage at the top level (never quite 100).
    static constexpr float kFullBarPercent = 99.999f;
    static constexpr float kBarSeconds = 0.1f;

private:
    void buildExpBar();

    eng::ProgressBar* expBar_ = nullptr;
};

using TopBarLayerLoader = eng::LayerLoaderFor<TopBarLayer>;
