#pragma once
#include <array>
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/BaseLayer.h"
#include "View/Refine/RefineRewardSlots.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "models/Refine/RefineFmInfo.h"

class Card;

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

/// FM refine (refine type 1) and FM clean (type 3) of the growth model's
/// hero ("refineFMLayer.ccbi"). Opened with a card it asks for the card's FM
/// data (172, or 169 with what cleaning returns) and draws the nine
/// attributes; FM refine rolls changes with one of three options (174) and
/// keeps them with the right button (176); FM clean asks for confirmation
/// and cleans (170), which releases the card. Every FM answer that arrives
/// while it is shown redraws it. Reference-counted; owned by the main scene
/// while it is the current screen.
class RefineFMLayer : public BaseLayer,
                      public eng::NodeLoadedListener,
                      public eng::SelectorResolver,
                      public eng::MemberAssigner,
                      public SwordMenuDelegate,
                      public AlertBoxDelegate {
public:
    static constexpr int kFmRefine = 1;
    static constexpr int kFmClean = 3;
    static constexpr int kRefineHelp = 30;
    static constexpr int kCleanHelp = 31;
    /// Labels per attribute row: name, value, change, cap.
    static constexpr int kRowColumns = 4;
    static constexpr int kNameColumn = 0;
    static constexpr int kValueColumn = 1;
    static constexpr int kChangeColumn = 2;
    static constexpr int kCapColumn = 3;
    static constexpr const char* kRowFont = "FZCuYuan-M03S.ttf";
    static constexpr float kRowFontSize = 12;
    static constexpr float kPointsOutline = 0.5f;

    static RefineFMLayer* create() { return eng::make<RefineFMLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~RefineFMLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    /// The card slot: the picker, like the left button.
    void onClickCard(eng::Object* sender);
    /// The three options.
    void onClickType1(eng::Object* sender);
    void onClickType2(eng::Object* sender);
    void onClickType3(eng::Object* sender);
    /// Refine (174) with the chosen option; nothing without a card. The
    /// server alone checks the price.
    void onClickOK(eng::Object* sender);
    void onClickCancel(eng::Object* /*sender*/) {}

    /// Answer 172: the FM data.
    void resetInfo(eng::Object* answer);
    /// Answer 169: what cleaning returns, then the FM data.
    void doGetFMCleanView(eng::Object* answer);
    /// Answer 174: a refine rolled; the points and the save button.
    void doFMDone(eng::Object* answer);
    /// Answer 176: the changes were kept.
    void doFMSaveDone(eng::Object* answer);
    /// Answer 170: the card was cleaned and is released.
    void doGetFMCleanDone(eng::Object* answer);

    /// The picker.
    void onClickLeft() override;
    /// Save (type 1) or the clean confirmation (type 3).
    void onClickRight() override;
    int onClickHelp() override;
    const char* textLeftMenuItemLabel() override;
    const char* textRightMenuItemLabel() override;
    /// The clean confirmation's OK: request 170.
    void onClickAlertOK() override;

    int getChosenOption() const { return chosenOption_; }
    /// The FM data last drawn, or null.
    RefineFmInfo* getInfo() const { return info_.get(); }
    /// Label `column` of attribute row `attribute`, or null before FM data.
    eng::TextLabel* rowLabel(int attribute, int column) const;
    const RefineRewardSlots& rewardSlots() const { return rewards_; }
    /// The clean confirmation's text for `card`.
    static std::string cleanConfirmation(Card* card);

    eng::Node* _hero1 = nullptr;
    eng::Node* _typeNode1 = nullptr;
    eng::Node* _typeNode2 = nullptr;
    eng::TextLabel* _pointCntLabel = nullptr;
    eng::TextLabel* _descLabel = nullptr;
    eng::TextLabel* _fmTimeLabel = nullptr;
    std::array<eng::Sprite*, RefineFmInfo::kOptionCount> _circle{};
    /// Two prices per option: _priceLabel11, _priceLabel12, _priceLabel21, ...
    std::array<eng::TextLabel*, 2 * RefineFmInfo::kOptionCount> _priceLabel{};
    eng::Node* _infoNode = nullptr;
    eng::Node* _infoTitleNode = nullptr;

private:
    bool isClean() const { return refineType_ != kFmRefine; }
    /// Reads and draws the FM data at the front of `body`; false when the
    /// body held none.
    bool startResetInfo(eng::Text& body);
    void drawRows();
    void showPoints();
    void chooseOption(int option);
    static void enableRight(bool enabled);

    int refineType_ = 0;
    int chosenOption_ = 1;
    eng::Ref<RefineFmInfo> info_;
    RefineRewardSlots rewards_;
    std::string leftCaption_;
    std::string rightCaption_;
};

using RefineFMLayerLoader = eng::LayerLoaderFor<RefineFMLayer>;
