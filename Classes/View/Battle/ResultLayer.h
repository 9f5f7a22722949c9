#pragma once
#include <cstdint>
#include <string>

#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/scene/Layer.h"

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

/// The battle result screen ("resultLayer.ccbi"), hidden until the battle
/// ends: a victory or defeat banner bounces in, with light rays on a win;
/// a touch after the bounce (or two seconds after it began) ends the
/// battle and leaves the battle scene for the scene its battle type
/// belongs to. It swallows every touch (priority -133). Reference-counted;
/// owned by the battle scene.
class ResultLayer : public eng::Layer, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static constexpr int kTouchPriority = -133;
    static constexpr int kWon = 1;

    static ResultLayer* create() { return eng::make<ResultLayer>(); }
    bool init() { return eng::Layer::init(); }
    ~ResultLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// Shows the result (1 won, any other value lost): normal speed, the
    /// banner of the result, on a win the light rays read from
    /// "lightLayer.ccbi" behind it; a teaching battle reports its result
    /// to the guide model; the bounce, the music paused and the result's
    /// effect.
    void showResult(int result);
    /// First step of the bounce: touch on, the screen shown; a lost battle
    /// shows its level goal as not met.
    void show();
    /// "got36" (the level pass was taken in): shows the goal of a campaign
    /// level, met when the level's status reached the goal's star; other
    /// battle types keep the goal hidden.
    void doGotLevelPass(eng::Object* unused = nullptr);
    /// Last step of the bounce.
    void finishAction();

    bool ccTouchBegan(eng::Touch* touch) override;
    /// Ends the battle in the model; after the bounce, leaves once for the
    /// scene of the battle type.
    void ccTouchEnded(eng::Touch* touch) override;

    bool getAnimationDone() const { return animationDone_; }
    bool getLeaving() const { return leaving_; }

    eng::Sprite* _resultBg = nullptr;
    eng::Node* _lightNode = nullptr;
    eng::Sprite* _shadow = nullptr;
    eng::Sprite* _resultSprite = nullptr;
    eng::Sprite* _fogBack = nullptr;
    eng::Sprite* _fogFront = nullptr;
    eng::Sprite* _winStar = nullptr;
    eng::Node* _levelDescNode = nullptr;
    eng::TextLabel* _levelDescLabel = nullptr;
    eng::Sprite* _star1 = nullptr;
    eng::Sprite* _star2 = nullptr;
    eng::Sprite* _star3 = nullptr;
    eng::Sprite* _markSprite = nullptr;

private:
    void leave();
    void fillLevelGoal();

    bool animationDone_ = false;
    bool leaving_ = false;
    bool wasResumed_ = false;
    std::int64_t showTime_ = 0;
};

using ResultLayerLoader = eng::LayerLoaderFor<ResultLayer>;
