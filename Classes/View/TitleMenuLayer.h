#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "View/TitleMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/core/WeakDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class Menu;
}

/// The title bar's drop-down list of sub-screens ("titleMenuLayer.ccbi"),
/// put on the main scene with tag 198 by the bar's top button. It exists
/// only while open: a choice, a second press of the top button, the Return
/// button or a screen switch closes it with its exit slide. While open it
/// swallows every touch (priority -127) so the screen below does not
/// react; its own buttons (-128) and the bar's (-129) come first. The
/// delegate is not retained and reads null once the screen is gone.
/// Reference-counted; owned by the main scene.
class TitleMenuLayer : public BaseLayer,
                       public eng::MemberAssigner,
                       public eng::SelectorResolver,
                       public eng::NodeLoadedListener {
public:
    static constexpr int kTouchPriority = -127;
    static constexpr float kEntrySpacing = 40;
    static constexpr float kEntryTextSize = 12;
    static constexpr std::uint8_t kMaskOpacity = 160;
    static constexpr float kMaskSeconds = 0.3f;

    static TitleMenuLayer* create() { return eng::make<TitleMenuLayer>(); }
    bool init() { return BaseLayer::init(); }

    /// One button per entry (tag = the entry's index), then the entry slide
    /// and the dark mask fading in.
    void loadButtonList(eng::List* list);
    /// A choice: tells the delegate, puts the entry on the top button and
    /// closes the list.
    void onClickTopButtonList(eng::Object* sender);
    virtual void layerChanged() {}
    virtual void layerMoveDone() {}

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    void registerWithTouchDispatcher() override;
    /// Claims every touch while open.
    bool ccTouchBegan(eng::Touch* touch) override;

    /// Not retained; reads null once the screen is gone.
    virtual TitleMenuDelegate* getDelegate() const { return delegate_.get(); }
    virtual void setDelegate(TitleMenuDelegate* value) { delegate_ = value; }

    eng::Menu* _menu = nullptr;

private:
    eng::WeakDelegate<TitleMenuDelegate> delegate_;
};

using TitleMenuLayerLoader = eng::LayerLoaderFor<TitleMenuLayer>;
