#pragma once
#include <string>

#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/EditBox.h"

namespace eng {
class TextLabel;
}  // namespace eng

/// The buy-points dialog ("dLDPointLayer.ccbi"), a content screen of the
/// main scene that slides in: a field for the number of musou points, the
/// gold it costs, and OK (462). Opened from the DLD list (buy type 1) or the
/// tower list (2), to which it returns after the purchase. A count is
/// bought only when it is a whole number from 1 whose gold price fits an
/// i32; anything else gets the alert "alert_info_88".
/// Reference-counted; owned by the main scene while it is the current screen.
class DLDPointLayer : public SlideInLayer,
                      public eng::MemberAssigner,
                      public eng::SelectorResolver,
                      public eng::EditBoxDelegate,
                      public SwordMenuDelegate {
public:
    static constexpr float kFieldWidth = 120;
    static constexpr float kFieldHeight = 24;
    static constexpr int kMaxDigits = 10;

    static DLDPointLayer* create() { return eng::make<DLDPointLayer>(); }
    bool init() { return SlideInLayer::init(); }
    ~DLDPointLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    /// The value becomes the typed text; the price label follows a valid count.
    void textChanged(eng::EditBox* box, const std::string& text) override;

    /// "onClickOK": buys the typed count, or refuses it with "alert_info_88".
    void onClickOK(eng::Object* sender);
    /// Answer 462: the bar shows the new points, "alert_info_89", then back.
    void doBuyDone(eng::Object* body);
    /// Proposes the tower model's missing points, when it names any.
    void setVal();
    /// True when every character of `text` is a digit (an empty text too).
    static bool compareToDic(const std::string& text);

    void onClickRight() override {}
    const char* textRightMenuItemLabel() override { return nullptr; }
    /// "text_info_51" and the player's musou points.
    const char* textLeftInfoLabel() override;

    virtual const std::string& getVal() const { return val_; }
    virtual void setVal(const std::string& value) { val_ = value; }
    /// The field; null before the layout has loaded.
    eng::EditBox* getInput() const { return input_; }

    // Layout members: children of this screen.
    eng::Node* _posNode = nullptr;
    eng::Node* _editNode = nullptr;
    eng::TextLabel* _infoLabel = nullptr;

private:
    void showPrice(int count);
    void goBack();

    std::string val_;
    eng::EditBox* input_ = nullptr;
    std::string leftCaption_;
};

using DLDPointLayerLoader = eng::LayerLoaderFor<DLDPointLayer>;
