#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "engine/core/List.h"
#include "engine/draw/RenderTarget.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ScrollView.h"

namespace eng {
class Menu;
class ProgressBar;
class SpriteItem;
class TextLabel;
}  // namespace eng

class TalkInfoLayer;

/// The chat window ("talkLayer.ccbi"), on the running scene at z 993, tag
/// 877: it drops from the top of the screen over the hub (a picture of it
/// uncovered from the top in 0.25 s), lists the current channel's lines
/// (world or guild, from FriendModel) newest at the bottom in a 320 × 195
/// scroll view, appends pushed lines, and sends the player's line (600)
/// with a cool-down per channel that follows the server clock (10 s world,
/// 3 s guild, from the last accepted line). It swallows every touch
/// (priority −142); a touch that ends below it closes it, as does its
/// close button. While the card detail popup is open the tabs, send and
/// close do nothing. Reference-counted; owned by the running scene.
class TalkLayer : public BaseLayer,
                  public eng::MemberAssigner,
                  public eng::SelectorResolver,
                  public eng::NodeLoadedListener,
                  public eng::ScrollViewDelegate,
                  public eng::EditBoxDelegate {
public:
    static constexpr int kTag = 877;
    static constexpr int kZ = 993;
    static constexpr int kPictureTag = 666;
    static constexpr int kTouchPriority = -142;
    static constexpr int kInnerTouchPriority = -143;
    static constexpr float kViewWidth = 320;
    static constexpr float kViewHeight = 195;
    static constexpr std::size_t kMaxLines = 30;
    static constexpr float kMoveSeconds = 0.25f;
    /// The window's shown height: the top of its picture, and where the bar stops.
    static constexpr float kShownHeight = 280;
    static constexpr float kBarDrop = 290;
    static constexpr float kBarX = 160;
    static constexpr int kWorldChannel = 1;
    static constexpr int kGuildChannel = 2;
    /// Seconds after an accepted line before the next may be sent.
    static constexpr int kWorldCoolDown = 10;
    static constexpr int kGuildCoolDown = 3;
    static constexpr float kTimerSeconds = 1.0f;
    static constexpr int kMaxTextLength = 60;
    static constexpr float kFieldWidth = 180;
    static constexpr float kFieldHeight = 24;
    static constexpr float kFieldFontSize = 12;
    static constexpr const char* kLitTabFrame = "biaoqianliang.png";
    static constexpr const char* kDarkTabFrame = "biaoqianan.png";

    static TalkLayer* create() { return eng::make<TalkLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~TalkLayer() override;

    /// Builds the list on the world tab, busy until the opening ends.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    /// The opening: the picture uncovers the top 280 points in 0.25 s while
    /// the bar slides down, then loadDone.
    void loadAction();
    /// The window live: the text field made, the cool-down shown and then
    /// refreshed every second.
    void loadDone();
    /// The closing: the picture covers back in 0.25 s, then relaseDone.
    void relaseAction();
    /// Clears the new-line flag and removes the window.
    void relaseDone();

    /// Rebuilds the list from the current channel's lines, newest in view.
    void resetTalk();
    /// "got46": appends the newest line of the current channel (not while
    /// opening or closing), keeping at most 30 and the lines in view.
    void doAddNewTalk(eng::Object* unused);
    /// Answer 601: an accepted line empties the field and starts the
    /// channel's cool-down; a refused one changes nothing.
    void doSendDone(eng::Object* body);
    /// The send button's caption and state from the server clock.
    void updateTalkTime(float dt = 0);

    void onClickAll(eng::Object* sender);
    void onClickWorld(eng::Object* sender);
    void onClickGuild(eng::Object* sender);
    void onClickClose(eng::Object* sender);
    /// An empty field shows the alert; otherwise command 600.
    void onClickSend(eng::Object* sender);

    /// Hides the lines outside the view.
    void scrollViewDidScroll(eng::ScrollView* view) override;

    bool ccTouchBegan(eng::Touch* touch) override;
    /// Closes the window when the touch ends below it.
    void ccTouchEnded(eng::Touch* touch) override;

    /// The line nodes in the list, oldest (top) first.
    virtual eng::List* getNodelist() const { return nodelist_.get(); }
    virtual void setNodelist(eng::List* value) { nodelist_ = value; }

    int channel() const { return channel_; }
    bool isBusy() const { return isBusy_; }
    eng::ScrollView* scrollView() const { return scrollView_; }
    /// Null until the opening ends.
    eng::EditBox* textField() const { return textField_; }
    /// The opening and closing picture, or null before the opening.
    eng::ProgressBar* picture() const;

    eng::Node* _mainLayer = nullptr;
    eng::Node* _posNode = nullptr;
    eng::Node* _scrollViewNode = nullptr;
    eng::Menu* _mainMenu = nullptr;
    eng::Menu* _sendMenu = nullptr;
    eng::TextLabel* _worldLabel = nullptr;
    eng::TextLabel* _guildLabel = nullptr;
    eng::TextLabel* _sendLabel = nullptr;
    eng::SpriteItem* _worldBtn = nullptr;
    eng::SpriteItem* _guildBtn = nullptr;
    eng::SpriteItem* _sendBtn = nullptr;
    eng::Node* _bar = nullptr;

private:
    void switchChannel(int channel);
    /// Shows a line only while some of it lies inside the view.
    void applyVisibility(TalkInfoLayer& node) const;
    float windowHeight() const;

    int channel_ = kWorldChannel;
    bool isBusy_ = false;
    eng::Ref<eng::List> nodelist_;
    eng::ScrollView* scrollView_ = nullptr;  // child of _scrollViewNode
    eng::EditBox* textField_ = nullptr;      // child of _posNode
    /// The picture behind the opening and closing (its sprite feeds the bar).
    eng::Ref<eng::RenderTarget> pictureTarget_;
};

using TalkLayerLoader = eng::LayerLoaderFor<TalkLayer>;
