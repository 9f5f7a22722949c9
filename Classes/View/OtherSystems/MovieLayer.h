#pragma once
#include <map>
#include <string>

#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class Sprite;
}

/// The opening movie, read from "movieLayer.ccbi" by the create-player
/// scene: a picture story in three chapters driven by a one-second clock
/// and a table of the seconds at which the next step runs (steps 1-37 over
/// 91 s), with voice-over, effects, shakes, a particle burst and a shatter.
/// A tap jumps to the start of the next scene, or from step 28 on leaves.
/// Leaving puts the create-player screen on the running scene (once) and
/// removes the movie; when that screen cannot be read the player goes back
/// to the title scene instead of being left on an empty scene.
/// Reference-counted; owned by its scene.
class MovieLayer : public BaseLayer,
                   public eng::MemberAssigner,
                   public eng::SelectorResolver,
                   public eng::NodeLoadedListener {
public:
    /// The last second of the step table.
    static constexpr int kLastTick = 90;
    /// 1 at the seconds of the movie clock at which a step runs.
    static const unsigned char kMovieStepTicks[kLastTick + 1];
    static constexpr int kParticleTag = 888;
    static constexpr int kLeaveStep = 37;
    /// From this step on a tap leaves the movie.
    static constexpr int kTapLeavesFrom = 28;

    static MovieLayer* create() { return eng::make<MovieLayer>(); }
    bool init() { return BaseLayer::init(); }

    /// The movie clock (every 1.0 s).
    void timeLine(float dt);
    /// Runs the next step.
    void picShow();
    /// The one-shot timers of step 1.
    void timeLineAction(float dt);
    void shakeAction1(float dt);
    void shakeAction2(float dt);
    void shakeAction3(float dt);
    /// The line blink (every 0.15 s from step 8).
    void specialAction1(float dt);
    /// The marks of steps 10-14 (every 0.19 s).
    void specialAction2(float dt);
    /// The groups of steps 30-32 (every 0.15 s).
    void specialAction3(float dt);
    /// Leaves to the create-player screen.
    void changeLayerToCreate();

    bool ccTouchBegan(eng::Touch* touch) override;
    void ccTouchMoved(eng::Touch* touch) override;
    void ccTouchEnded(eng::Touch* touch) override;
    void registerWithTouchDispatcher() override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    int getStep() const { return step_; }
    int getTick() const { return tick_; }
    int getBlink() const { return blink_; }

    eng::Node* _node0 = nullptr;
    eng::Node* _node1 = nullptr;
    eng::Node* _node2 = nullptr;
    eng::Node* _node3 = nullptr;
    eng::Node* _nodeU1 = nullptr;
    eng::Node* _nodeU2 = nullptr;
    eng::Node* _nodeU3 = nullptr;
    eng::Node* _nodeU4 = nullptr;
    eng::Node* _nodeU5 = nullptr;
    eng::Node* _nodeU6 = nullptr;
    eng::Node* _nodeU7 = nullptr;
    eng::Node* _nodeU8 = nullptr;
    eng::Node* _nodeU9 = nullptr;
    eng::Node* _nodeU10 = nullptr;
    eng::Node* _nodeU11 = nullptr;
    eng::Sprite* _story1 = nullptr;
    eng::Sprite* _story2 = nullptr;
    eng::Sprite* _story3 = nullptr;
    eng::Sprite* _story4 = nullptr;
    eng::Sprite* _story5 = nullptr;
    eng::Sprite* _talk1 = nullptr;
    eng::Sprite* _talk2 = nullptr;
    eng::Sprite* _talk3 = nullptr;
    eng::Sprite* _talk4 = nullptr;
    eng::Sprite* _talk5 = nullptr;
    eng::Sprite* _talk6 = nullptr;
    eng::Sprite* _talk7 = nullptr;
    eng::Sprite* _talk8 = nullptr;
    eng::Sprite* _o1 = nullptr;
    eng::Sprite* _o2 = nullptr;
    eng::Sprite* _o3 = nullptr;
    eng::Sprite* _o4 = nullptr;
    eng::Sprite* _o5 = nullptr;
    eng::Sprite* _line1 = nullptr;
    eng::Sprite* _line2 = nullptr;
    eng::Sprite* _line3 = nullptr;
    eng::Sprite* _line4 = nullptr;
    eng::Sprite* _cards1 = nullptr;
    eng::Sprite* _battle1 = nullptr;
    eng::Sprite* _start1 = nullptr;
    eng::Sprite* _m1 = nullptr;
    eng::Sprite* _m2 = nullptr;
    eng::Sprite* _m3 = nullptr;

private:
    void runStep(int step);
    void tapTo(int step, int tick);
    void restartClock();
    void slideIn(eng::Node* node, eng::Point from);
    eng::Point home(eng::Node* node) const;
    void leaveWithMusic();

    int step_ = 0;
    int tick_ = 0;
    int blink_ = 0;
    bool leaving_ = false;
    // Where each bound node stands in the layout (slides end there).
    std::map<const eng::Node*, eng::Point> homes_;
};

using MovieLayerLoader = eng::LayerLoaderFor<MovieLayer>;
