#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class Menu;
class TextLabel;
}  // namespace eng

/// The teaching choice ("guideChooseLayer.ccbi", z and tag 992 on the
/// running scene): OK opens the teaching battles, Cancel asks the server
/// to skip them (command 244). A skip the server takes marks the teaching
/// passed and sends command 40; a refused one shows an alert and keeps the
/// dialog. While it is up it claims and swallows every touch (priority
/// -146, its buttons the same, asked first). Reference-counted; owned by
/// its scene.
class GuideChooseLayer : public BaseLayer,
                         public eng::MemberAssigner,
                         public eng::SelectorResolver,
                         public eng::NodeLoadedListener {
public:
    static constexpr int kTouchPriority = -146;
    static constexpr const char* kSound = "guide_sound_0.mp3";
    /// Shown when the server refuses the skip.
    static constexpr const char* kRefusedAlert = "alert_info_142";

    static GuideChooseLayer* create() { return eng::make<GuideChooseLayer>(); }
    /// Loads the tutorial art its layout uses.
    bool init();
    ~GuideChooseLayer() override;

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    /// Texts (the carry-on wording once a lesson was won), the buttons'
    /// priority, the sound, touches and the "cmd244" observer.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// The dialog goes and the current screen switches to the teaching battles.
    void onClickOK(eng::Object* sender);
    /// Command 244.
    void onClickCancel(eng::Object* sender);
    /// "cmd244": see the class comment.
    void doPassed(eng::Object* answer);

    /// Claims every touch.
    bool ccTouchBegan(eng::Touch* touch) override;

    eng::TextLabel* _infoLabel = nullptr;
    eng::TextLabel* _leftTextLabel = nullptr;
    eng::TextLabel* _rightTextLabel = nullptr;
    eng::Menu* _alertMenu2 = nullptr;
};

using GuideChooseLayerLoader = eng::LayerLoaderFor<GuideChooseLayer>;
