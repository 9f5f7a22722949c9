#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"

namespace eng {
class ColorLayer;
class Menu;
class TextLabel;
}  // namespace eng

/// The modal alert box: a dimmed full-screen layer with a message and one
/// button (OK) or two (OK and Cancel), read from "alertBoxLayer.ccbi" by
/// BaseController::showAlertBox. While it is up it swallows every touch
/// (priority -149; its buttons -150). It gives one answer: the first press
/// of either button (or "got17", the tutorial's OK) tells the delegate, if
/// it still exists, and closes the box in 0.1 s; later presses do nothing.
/// Reference-counted; owned by the scene it is added to.
class AlertBoxLayer : public eng::Layer,
                      public eng::MemberAssigner,
                      public eng::SelectorResolver,
                      public eng::NodeLoadedListener {
public:
    static constexpr int kButtonPriority = -150;
    static constexpr int kTouchPriority = -149;
    static constexpr float kActionSeconds = 0.1f;
    static constexpr std::uint8_t kMaskOpacity = 160;

    static AlertBoxLayer* create() { return eng::make<AlertBoxLayer>(); }
    bool init() { return eng::Layer::init(); }
    ~AlertBoxLayer() override;

    /// The message: the alert table's text of `text`, or `text` itself when
    /// it is no key; then the delegate's captions, where it gives any.
    void showInfo(const char* text);
    /// Switches to the two-button form.
    void showMenu2();
    /// Opening: the mask fades to 160 and the box scales to 1, in 0.1 s.
    void playAction();
    /// The answer to the trade counts (command 285), for every screen that
    /// asked for them: stores them (TradeCounts) and opens the trade screen,
    /// on the main scene at once, from another scene through the main
    /// scene's trade page. A cut answer opens nothing.
    static void doTradeInfo(eng::Object* body);
    /// Button handlers ("onClickOK", "onClickCancel").
    void onClickOK(eng::Object* sender);
    void onClickCancel(eng::Object* sender);

    /// Not retained; reads null once the delegate is destroyed.
    virtual AlertBoxDelegate* getDelegate() const { return delegate_.get(); }
    virtual void setDelegate(AlertBoxDelegate* value) { delegate_ = value ? value->link() : AlertBoxDelegate::Link(); }

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    /// Claims every touch: nothing under the box reacts while it is up.
    bool ccTouchBegan(eng::Touch* touch) override;

    /// The message the box shows.
    std::string infoText() const;
    /// True once the box has given its answer.
    bool isAnswered() const { return okDone_ || cancelDone_; }

    eng::TextLabel* _infoLabel = nullptr;
    eng::TextLabel* _leftTextLabel = nullptr;
    eng::TextLabel* _rightTextLabel = nullptr;
    eng::TextLabel* _centerTextLabel = nullptr;
    eng::ColorLayer* _mask = nullptr;
    eng::Node* _alertNode = nullptr;
    eng::Node* _menu1Node = nullptr;
    eng::Node* _menu2Node = nullptr;
    eng::Menu* _alertMenu1 = nullptr;
    eng::Menu* _alertMenu2 = nullptr;

private:
    enum class Answer { Ok, Cancel };
    void answer(Answer which);
    void close();

    bool okDone_ = false;
    bool cancelDone_ = false;
    AlertBoxDelegate::Link delegate_;
};

using AlertBoxLayerLoader = eng::LayerLoaderFor<AlertBoxLayer>;
