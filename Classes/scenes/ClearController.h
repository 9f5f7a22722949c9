#pragma once
#include "models/SceneTarget.h"
#include "scenes/BaseController.h"

/// The transition scene: every change of scene but the first goes through
/// it. The caller cross-fades into it (0.2 s); 0.5 s after it was made it
/// builds its target scene and cross-fades to that (0.2 s). It shows no
/// content of its own. Reference-counted; the scene runner owns it.
class ClearController : public BaseController {
public:
    /// The page that tells the dungeon and tower scenes to show the battle
    /// reward.
    static constexpr int kBattleRewardPage = 6;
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
    /// Stores both values and schedules jumpToTargetController once, 0.5 s
    /// later.
    bool initWithCidPageId(int id, int pageId);
    /// Builds the target and replaces this scene with it through a 0.2 s
    /// cross-fade. An id outside 1-7 (logged), or a target that could not
    /// be built (logged), goes to the title scene instead.
    void jumpToTargetController(float dt);

    virtual int getTargetControllerId() const { return targetControllerId_; }
    virtual void setTargetControllerId(int value) { targetControllerId_ = value; }
    /// The main scene's page, or 6 for the dungeon and tower scenes' battle
    /// reward.
    virtual int getPageId() const { return pageId_; }
    virtual void setPageId(int value) { pageId_ = value; }

private:
    BaseController* buildTarget() const;

    int targetControllerId_ = 0;
    int pageId_ = 0;
};
