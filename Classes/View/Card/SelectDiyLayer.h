#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class ColorLayer;
class Menu;
class SpriteItem;
class Sprite;
class TextLabel;
}  // namespace eng

class SelectDiyLayerDelegate;

/// The card filter and sort dialog ("selectDiyLayer.ccbi") over a card
/// list screen: star, suit and kind toggles and three sort buttons that
/// edit `SelectModel`. Every change filters the screen's full list into its
/// output list, sorts it and tells the screen (`selectDone`) while the
/// dialog stays open. It swallows every touch (priority -141, its menus
/// -142). Both lists are retained; the delegate is held weakly, so a
/// screen that goes first is simply no longer told. Reference-counted;
/// owned by the scene it was added to until its closing animation ends.
class SelectDiyLayer : public BaseLayer,
                       public eng::MemberAssigner,
                       public eng::SelectorResolver,
                       public eng::NodeLoadedListener {
public:
    static constexpr int kTouchPriority = -141;
    static constexpr int kMenuPriority = -142;
    /// x of the star ticks and toggles when the first two star classes are hidden.
    static constexpr float kStar345X = -60;
    static constexpr const char* kLayout = "selectDiyLayer.ccbi";
    /// z-order of the dialog over the running scene.
    static constexpr int kZOrder = 975;

    static SelectDiyLayer* create() { return eng::make<SelectDiyLayer>(); }
    /// Reads the dialog, gives it the two lists and the screen to tell, and
    /// adds it to the running scene at kZOrder; null (logged) when the
    /// layout or the scene is missing.
    static SelectDiyLayer* openOn(eng::List* all, eng::List* out, SelectDiyLayerDelegate* delegate);
    bool init() { return BaseLayer::init(); }

    /// The full list and the output list (both retained); the count label
    /// shows the output's size. Filters nothing.
    void setCardList(eng::List* all, eng::List* out);
    /// The screen told after each change; held weakly (null clears it).
    void setDelegate(SelectDiyLayerDelegate* delegate);
    /// The delegate, or null once it is gone.
    SelectDiyLayerDelegate* getDelegate() const;
    /// Hides the toggles of star classes 1 and 2 (their flags still filter).
    void setStar345();
    /// Opening: the mask fades to 160 and the panel scales to 1 in 0.1 s.
    void playAction();
    /// Filters the full list into the output list, sorts it by the model's
    /// order, tells the delegate and refreshes the count.
    void updateInfo();

    void onClickStar1(eng::Object* sender);
    void onClickStar2(eng::Object* sender);
    void onClickStar3(eng::Object* sender);
    void onClickStar4(eng::Object* sender);
    void onClickStar5(eng::Object* sender);
    void onClickSuit1(eng::Object* sender);
    void onClickSuit2(eng::Object* sender);
    void onClickSuit3(eng::Object* sender);
    void onClickSuit4(eng::Object* sender);
    void onClickFood(eng::Object* sender);
    void onClickCard(eng::Object* sender);
    /// Star order: highest first, or lowest first when it already was.
    void onClickStarBtn(eng::Object* sender);
    /// Level order: highest first, or lowest first when it already was.
    void onClickLevelBtn(eng::Object* sender);
    /// Time order: newest first, or oldest first when it already was.
    void onClickCdBtn(eng::Object* sender);
    /// Closes the dialog (once); the changes stay.
    void onClickOK(eng::Object* sender);
    /// Closes the dialog (once); nothing is undone.
    void onClickCancel(eng::Object* sender);

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    bool ccTouchBegan(eng::Touch* touch) override;

    eng::ColorLayer* _mask = nullptr;
    eng::Node* _alertNode = nullptr;
    eng::Menu* _menu1 = nullptr;
    eng::Menu* _menu2 = nullptr;
    eng::Menu* _menu3 = nullptr;
    eng::Menu* _menu4 = nullptr;
    eng::Menu* _alertMenu = nullptr;
    eng::Sprite* _yes1_1 = nullptr;
    eng::Sprite* _yes1_2 = nullptr;
    eng::Sprite* _yes1_3 = nullptr;
    eng::Sprite* _yes1_4 = nullptr;
    eng::Sprite* _yes1_5 = nullptr;
    eng::Sprite* _yes2_1 = nullptr;
    eng::Sprite* _yes2_2 = nullptr;
    eng::Sprite* _yes2_3 = nullptr;
    eng::Sprite* _yes2_4 = nullptr;
    eng::Sprite* _yes3_1 = nullptr;
    eng::Sprite* _yes3_2 = nullptr;
    eng::TextLabel* _cntLabel = nullptr;
    eng::TextLabel* _infoLabel = nullptr;
    eng::TextLabel* _btnText1 = nullptr;
    eng::TextLabel* _btnText2 = nullptr;
    eng::TextLabel* _btnText3 = nullptr;
    eng::SpriteItem* _btn1 = nullptr;
    eng::SpriteItem* _btn2 = nullptr;
    eng::SpriteItem* _btn3 = nullptr;
    eng::SpriteItem* _star1 = nullptr;
    eng::SpriteItem* _star2 = nullptr;
    eng::Node* _yesNode1 = nullptr;

private:
    /// Flips model flag `flag` (0-10: stars, suits, food, hero), shows its
    /// tick as it now stands, filters.
    void flip(int flag);
    eng::Sprite* tickOf(int flag) const;
    /// The captions and pictures of the loaded order.
    void showLoadedOrder(int selectType);
    /// The three captions and pictures at once.
    void showButtons(const char* const captions[3], const char* const pictures[3]);
    void close(bool& closing);
    void refreshCount();

    eng::Ref<eng::List> allCards_;
    eng::Ref<eng::List> outCards_;
    // A delegate that is an engine object is watched, so that a screen
    // destroyed under the open dialog is never called.
    eng::WeakRef<eng::Object> delegateObject_;
    bool delegateWatched_ = false;
    SelectDiyLayerDelegate* delegate_ = nullptr;
    bool okClosing_ = false;
    bool cancelClosing_ = false;
};

using SelectDiyLayerLoader = eng::LayerLoaderFor<SelectDiyLayer>;
