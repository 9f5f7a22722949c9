#pragma once
#include "engine/scene/Layer.h"
#include "scenes/BaseController.h"

/// The main scene: it holds one content screen at a time, opened first on
/// the page it was created with. At most one exists at a time.
/// Reference-counted; the scene runner owns it.
class MainGameController : public BaseController {
public:
    /// The hub.
    static MainGameController* create() { return createWithPageId(0); }
    static MainGameController* createWithPageId(int page) { return eng::make<MainGameController>(page); }
    /// The live main scene, or null while none exists.
    static MainGameController* sharedMainGameController();
    bool init(int page);
    ~MainGameController() override;

    /// Opens the card-group screen once the card-group list is held; until
    /// then the list is asked for and its answer calls this again.
    void changeLayerToCardGroup();

    /// The page the scene was opened with.
    int getPageId() const { return pageId_; }
    /// The current content screen, or null.
    eng::Layer* getCurLayer() const { return curLayer_.get(); }

private:
    void setCurLayer(eng::Layer* layer);

    int pageId_ = 0;
    eng::Ref<eng::Layer> curLayer_;
};
