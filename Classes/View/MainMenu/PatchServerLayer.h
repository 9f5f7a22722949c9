#pragma once
#include <memory>
#include <string>

#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"
#include "util/MyAssetsManager.h"
#include "util/MyAssetsManagerDelegateProtocol.h"

namespace eng {
class ColorLayer;
class Sprite;
class TextLabel;
}  // namespace eng

/// The patch screen, read from "patchServerLayer.ccbi": a modal screen over
/// the title scene that runs one resource patch update, shows a flipping
/// card, "waiting" dots and the download progress, and removes itself on
/// success (after which the next start tap loads the config tables from
/// the new files) or on an error (with an alert, except when there is no
/// new version). It swallows every touch (priority −129) while it is up.
/// Reference-counted; owned by the title scene; owns its updater.
class PatchServerLayer : public eng::Layer,
                         public eng::MemberAssigner,
                         public eng::SelectorResolver,
                         public eng::NodeLoadedListener,
                         public MyAssetsManagerDelegateProtocol {
public:
    static constexpr int kTouchPriority = -129;
    static constexpr unsigned kConnectionTimeout = 15;
    static constexpr float kLoadingDelay = 0.5f;

    static PatchServerLayer* create() { return eng::make<PatchServerLayer>(); }
    bool init() { return eng::Layer::init(); }
    ~PatchServerLayer() override;

    /// Starts the update (the argument is not used). When nothing starts
    /// and no report is to come (another update runs), the screen goes.
    void startPatchServer(int type);
    /// Forgets the installed patch: its folder and its version.
    void resetPatch();
    /// The two looping animations.
    void showLoading(float dt);
    /// "text_info_54" followed by 0-3 dots.
    void loadingText(int step);

    void onProgress(int percent, double total, double now) override;
    void onSuccess() override;
    void onError(int errorCode) override;

    /// Claims every touch: nothing under the screen reacts.
    bool ccTouchBegan(eng::Touch* touch) override;

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    virtual int getType() const { return type_; }
    virtual void setType(int value) { type_ = value; }
    virtual const std::string& getPathToSave() const { return pathToSave_; }
    virtual void setPathToSave(std::string value) { pathToSave_ = std::move(value); }
    /// The running updater, or null.
    MyAssetsManager* getAssetsManager() const { return assetsManager_.get(); }

    eng::Node* _loadingNode = nullptr;
    eng::ColorLayer* _mask = nullptr;
    eng::TextLabel* _textProgressLabel = nullptr;
    eng::TextLabel* _progressLabel = nullptr;
    eng::TextLabel* _progressDetailLabel = nullptr;
    eng::Sprite* _loadingSprite = nullptr;
    eng::TextLabel* _loadingLabel = nullptr;
    eng::TextLabel* _infoLabel = nullptr;
    eng::TextLabel* _progressJpLabel = nullptr;
    eng::TextLabel* _progressDetailJpLabel = nullptr;
    eng::TextLabel* _skipLabel = nullptr;
    eng::TextLabel* _leftInfoLabel = nullptr;
    eng::Node* _QXLoadingNode = nullptr;
    eng::Sprite* _suit1 = nullptr;
    eng::Sprite* _suit2 = nullptr;
    eng::Sprite* _suit3 = nullptr;
    eng::Sprite* _suit4 = nullptr;
    eng::TextLabel* _loadingLabel2 = nullptr;

private:
    void removeMe();

    std::unique_ptr<MyAssetsManager> assetsManager_;
    int type_ = 0;
    std::string pathToSave_;
};

using PatchServerLayerLoader = eng::LayerLoaderFor<PatchServerLayer>;
