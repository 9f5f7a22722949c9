#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/core/Text.h"
#include "engine/core/WeakDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class Menu;
class Sprite;
class SpriteItem;
class TextLabel;
}  // namespace eng

/// The title bar over the main scene's screens ("titleLayer.ccbi", z 2 on
/// the main scene): the screen's title, a top button that jumps to a fixed
/// screen or opens the title menu (a drop-down of sub-screens), a Return
/// button, a left and a right action button with captions, a left-info
/// button, a help button and a blinking attention mark.
///
/// The current screen drives it from its layout-loaded handler:
/// setTitleInfo (which clears the delegate), setBackMenu (and setButton),
/// setSwordMenuDelegate(this), updateSwordMenu. Presses during the bar's
/// own slide are ignored. The sword-menu delegate is not retained and
/// reads null once the screen is gone. Reference-counted; owned by the
/// main scene, for the scene's life. Main thread only.
class TitleLayer : public BaseLayer,
                   public eng::MemberAssigner,
                   public eng::SelectorResolver,
                   public eng::NodeLoadedListener {
public:
    static constexpr int kButtonPriority = -129;
    /// The extra a screen hangs on the title node (the event buttons).
    static constexpr int kTitleExtraTag = 565;
    static constexpr float kTitleXWithBack = -110;
    static constexpr float kTitleXWithoutBack = -140;
    static constexpr const char* kTopButtonFrame = "mingchenganniu1.png";
    static constexpr const char* kTopButtonSelectedFrame = "mingchenganniu2.png";
    static constexpr float kBlinkSeconds = 2.0f;
    // Right captions with a text of their own.
    static constexpr const char* kJapanLegalKey = "jp_01";
    static constexpr const char* kJapanLegalText = "特定商取引法\nに基づく表記";
    static constexpr const char* kJapanRatesKey = "jp_02";
    static constexpr const char* kJapanRatesText = "カードの\n出現率";
    static constexpr float kSmallCaptionSize = 11;
    static constexpr float kSmallCaptionY = 74;
    static constexpr float kCaptionSize = 14;
    static constexpr float kCaptionY = 78;
    static constexpr float kLeftInfoSize = 12;
    static constexpr float kLeftInfoTwoLineSize = 11;
    static constexpr const char* kTitleMenuLayout = "titleMenuLayer.ccbi";
    static constexpr const char* kHelpLayout = "previewInfoLayer.ccbi";

    static TitleLayer* create() { return eng::make<TitleLayer>(); }
    bool init() { return BaseLayer::init(); }

    /// Title, top button and menu entries; the top button shows
    /// `buttonName`, else entry `index` of `buttonList`, else it is hidden.
    /// Clears the sword-menu delegate, hides the attention mark and takes
    /// the previous screen's extra off the title node.
    void setTitleInfo(eng::Text* title, eng::Text* buttonName, eng::List* buttonList, int index);
    void setTitleInfo(eng::Text* title, eng::Text* buttonName, eng::List* buttonList)
    {
        setTitleInfo(title, buttonName, buttonList, 0);
    }
    /// Refreshes the left, right and left-info buttons from the delegate;
    /// without one they are hidden.
    void updateSwordMenu();
    /// Refreshes the left-info text only (nothing without a delegate).
    void updateLeftInfo();
    /// The Return button's target screen.
    void setBackMenu(const char* name, const char* ccbi);
    /// The top button's target screen (used when there is no button list).
    void setButton(const char* name, const char* ccbi);
    /// Enables or disables the right button (and the left one).
    void setSwordEnable(bool enabled);
    void setSwordEnable(bool rightEnabled, bool leftEnabled);
    /// The top button's caption becomes entry `index` of the button list.
    void updateMenu(int index);
    /// Shows the attention mark, blinking in step with the clock for ever.
    void blinkBtn();
    /// The top button's pictures (the same for every n).
    void changeBtnPic(int n);
    void hideBackMenu();
    void showBackMenu();
    void showExtLabel() {}
    virtual void layerChanged() {}
    virtual void layerMoveDone() {}

    // Layout selectors.
    void onClickReturn(eng::Object* sender);
    void onClickTopButton(eng::Object* sender);
    void onClickLeft(eng::Object* sender);
    void onClickRight(eng::Object* sender);
    void onClickLeftInfo(eng::Object* sender);
    void onClickHelp(eng::Object* sender);

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// The Return target (the bar's own, in place of the screen base's).
    eng::Text* getLayerName() const override { return layerName_.get(); }
    void setLayerName(eng::Text* value) override { layerName_ = value; }
    eng::Text* getCcbi() const override { return ccbi_.get(); }
    void setCcbi(eng::Text* value) override { ccbi_ = value; }
    /// Not retained; reads null once the screen is gone.
    virtual SwordMenuDelegate* getSwordMenuDelegate() const { return swordMenuDelegate_.get(); }
    virtual void setSwordMenuDelegate(SwordMenuDelegate* value) { swordMenuDelegate_ = value; }
    virtual eng::Text* getTitle() const { return title_.get(); }
    virtual void setTitle(eng::Text* value) { title_ = value; }
    virtual eng::Text* getButtonName() const { return buttonName_.get(); }
    virtual void setButtonName(eng::Text* value) { buttonName_ = value; }
    /// Text objects: the title menu's entries.
    virtual eng::List* getButtonList() const { return buttonList_.get(); }
    virtual void setButtonList(eng::List* value) { buttonList_ = value; }
    /// The `_titleNode` member (not retained).
    virtual eng::Node* getTitleNode() const { return titleNode_; }
    virtual void setTitleNode(eng::Node* value) { titleNode_ = value; }
    virtual eng::Text* getButtonLayerName() const { return buttonLayerName_.get(); }
    virtual void setButtonLayerName(eng::Text* value) { buttonLayerName_ = value; }
    virtual eng::Text* getButtonCcbi() const { return buttonCcbi_.get(); }
    virtual void setButtonCcbi(eng::Text* value) { buttonCcbi_ = value; }

    eng::TextLabel* _titleLabel = nullptr;
    eng::TextLabel* _buttonLabel = nullptr;
    eng::SpriteItem* _topButton = nullptr;
    eng::Menu* _backMenu = nullptr;
    eng::Menu* _leftMenu = nullptr;
    eng::Menu* _rightMenu = nullptr;
    eng::Menu* _leftInfoMenu = nullptr;
    eng::SpriteItem* _leftMenuItem = nullptr;
    eng::SpriteItem* _rightMenuItem = nullptr;
    eng::SpriteItem* _leftInfoMenuItem = nullptr;
    eng::TextLabel* _leftMenuItemLabel = nullptr;
    eng::TextLabel* _rightMenuItemLabel = nullptr;
    eng::TextLabel* _leftInfoLabel = nullptr;
    eng::Sprite* _blinkBtn = nullptr;
    eng::Node* _titleNode = nullptr;

private:
    void showLeftInfo(bool shown);
    void setTopButtonPictures();
    std::string entryText(int index) const;

    eng::WeakDelegate<SwordMenuDelegate> swordMenuDelegate_;
    eng::Ref<eng::Text> title_;
    eng::Ref<eng::Text> buttonName_;
    eng::Ref<eng::List> buttonList_;
    eng::Node* titleNode_ = nullptr;
    eng::Ref<eng::Text> layerName_;
    eng::Ref<eng::Text> ccbi_;
    eng::Ref<eng::Text> buttonLayerName_;
    eng::Ref<eng::Text> buttonCcbi_;
};

using TitleLayerLoader = eng::LayerLoaderFor<TitleLayer>;
