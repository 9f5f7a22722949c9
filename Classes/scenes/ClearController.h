#pragma once
#include "scenes/BaseController.h"

/// The transition scene: it waits 0.5 s, builds its target scene and
/// cross-fades to it. Every change of scene goes through it.
/// Reference-counted; the scene runner owns it.
class ClearController : public BaseController {
public:
    /// Target scenes (`targetControllerId`).
    enum TargetControllerId {
        kTitle = 1,
        kLogin = 2,
        kCreatePlayer = 3,
        kMainGame = 4,
        kBattle = 5,
        kDungeon = 6,
        kMusou = 7,
    };
    /// Cross-fade into and out of the transition scene.
    static constexpr float kFadeSeconds = 0.2f;
    /// Wait before the target is built.
    static constexpr float kWaitSeconds = 0.5f;

    static ClearController* createWithTargetController(int id, int pageId)
    {
        return eng::make<ClearController>(id, pageId);
    }
    static ClearController* createWithTargetController(int id) { return createWithTargetController(id, 0); }
    bool init(int id, int pageId) { return initWithCidPageId(id, pageId); }
    /// Stores both values and schedules the jump 0.5 s later.
    bool initWithCidPageId(int id, int pageId);
    /// Builds the target and cross-fades to it.
    void jumpToTargetController(float dt);

    virtual int getTargetControllerId() const { return targetControllerId_; }
    virtual void setTargetControllerId(int value) { targetControllerId_ = value; }
    /// The main scene's page; 6 tells the dungeon and tower scenes to show
    /// the battle reward.
    virtual int getPageId() const { return pageId_; }
    virtual void setPageId(int value) { pageId_ = value; }

private:
    int targetControllerId_ = 0;
    int pageId_ = 0;
};
