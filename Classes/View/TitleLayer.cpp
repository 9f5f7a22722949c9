/*
 * Runs the title bar that screens fill in and that passes its clicks back to them. A screen calls
 * setTitleInfo first, as that drops the previous sword menu delegate; it can then set its own and
 * have updateSwordMenu fetch the captions. setBackMenu and setButton only store a layer name and a
 * layout, which onClickReturn and onClickTopButton later hand to the current screen. The side
 * buttons go to the delegate instead, and without one their clicks do nothing.
 */
#include "View/TitleLayer.h"

#include "View/Shop/PreviewInfoLayer.h"
#include "View/TitleMenuDelegate.h"
#include "View/TitleMenuLayer.h"
#include "engine/actions/Forever.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/Menu.h"
#include "engine/ui/SpriteItem.h"
#include "models/ModelPosts.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "util/ScreenText.h"
#include "util/SynchroBlink.h"
#include "util/TextValue.h"

namespace {

using ScreenText::show;

void setText(eng::TextLabel* label, const std::string& text)
{
    if (label != nullptr) label->setText(text);
}

// Despite the name, a null argument gives an empty text rather than null.
eng::Text* textOrNull(const char* text)
{
    return eng::Text::create(text != nullptr ? text : "");
}

// Null without the controller, and also when its current layer is not a BaseLayer.
BaseLayer* currentScreen(MainGameController* main)
{
    return main != nullptr ? dynamic_cast<BaseLayer*>(main->getCurLayer()) : nullptr;
}

}  // namespace

bool TitleLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_titleLabel", _titleLabel) || bind("_buttonLabel", _buttonLabel) || bind("_topButton", _topButton) ||
           bind("_backMenu", _backMenu) || bind("_leftMenu", _leftMenu) || bind("_rightMenu", _rightMenu) ||
           bind("_leftInfoMenu", _leftInfoMenu) || bind("_leftMenuItem", _leftMenuItem) ||
           bind("_rightMenuItem", _rightMenuItem) || bind("_leftInfoMenuItem", _leftInfoMenuItem) ||
           bind("_leftMenuItemLabel", _leftMenuItemLabel) || bind("_rightMenuItemLabel", _rightMenuItemLabel) ||
           bind("_leftInfoLabel", _leftInfoLabel) || bind("_blinkBtn", _blinkBtn) || bind("_titleNode", _titleNode);
}

eng::MenuSelector TitleLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClickReturn", &TitleLayer::onClickReturn},
                             {"onClickTopButton", &TitleLayer::onClickTopButton},
                             {"onClickLeft", &TitleLayer::onClickLeft},
                             {"onClickRight", &TitleLayer::onClickRight},
                             {"onClickLeftInfo", &TitleLayer::onClickLeftInfo},
                             {"onClickHelp", &TitleLayer::onClickHelp}});
}

void TitleLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    titleNode_ = _titleNode;
    setTouchEnabled(true);
    for (eng::Menu* menu : {_leftMenu, _rightMenu, _backMenu}) {
        if (menu != nullptr) menu->setPriority(kButtonPriority);
    }
    loadLayerWithAction();
}

std::string TitleLayer::entryText(int index) const
{
    // A negative index must be stopped before the cast, which would turn it into a huge position.
    if (!buttonList_ || index < 0) return std::string();
    return TextValue::of(buttonList_->at<eng::Text>(static_cast<std::size_t>(index)));
}

void TitleLayer::setTopButtonPictures()
{
    if (_topButton == nullptr) return;
    eng::SpriteFrames& frames = eng::SpriteFrames::shared();
    // A frame that is not found leaves the button's present picture in place.
    if (eng::Frame* normal = frames.find(kTopButtonFrame)) _topButton->setNormalFrame(normal);
    if (eng::Frame* selected = frames.find(kTopButtonSelectedFrame)) _topButton->setSelectedFrame(selected);
}

void TitleLayer::setTitleInfo(eng::Text* title, eng::Text* buttonName, eng::List* buttonList, int index)
{
    if (titleNode_ != nullptr) titleNode_->removeByTag(kTitleExtraTag);
    title_ = title;
    buttonName_ = buttonName;
    buttonList_ = buttonList;
    // Keeps later clicks from reaching the previous screen. The side menus themselves are not
    // redrawn here; that waits for updateSwordMenu.
    swordMenuDelegate_ = nullptr;
    show(_blinkBtn, false);
    setText(_titleLabel, TextValue::of(title));
    setTopButtonPictures();
    // A name wins over the list for the caption, but onClickTopButton looks only at the list. With
    // both given, the button shows the name and still acts on the list; with neither, it is
    // hidden.
    if (buttonName != nullptr) {
        setText(_buttonLabel, buttonName->str());
        show(_topButton, true);
    } else if (buttonList != nullptr) {
        setText(_buttonLabel, entryText(index));
        show(_topButton, true);
    } else {
        setText(_buttonLabel, "");
        show(_topButton, false);
    }
}

void TitleLayer::showLeftInfo(bool shown)
{
    show(_leftInfoMenu, shown);
    show(_leftInfoLabel, shown);
}

// Pulls the three captions from the delegate, where null means that the part is not wanted. The
// left button and the left info exclude each other and the button wins: the info appears only when
// the left caption is null.
void TitleLayer::updateSwordMenu()
{
    SwordMenuDelegate* delegate = getSwordMenuDelegate();
    if (delegate == nullptr) {
        for (eng::Node* node :
             {static_cast<eng::Node*>(_leftMenu), static_cast<eng::Node*>(_rightMenu),
              static_cast<eng::Node*>(_leftMenuItemLabel), static_cast<eng::Node*>(_rightMenuItemLabel)}) {
            show(node, false);
        }
        showLeftInfo(false);
        return;
    }
    const char* left = delegate->textLeftMenuItemLabel();
    const char* right = delegate->textRightMenuItemLabel();
    const char* leftInfo = delegate->textLeftInfoLabel();

    if (left != nullptr) {
        setText(_leftMenuItemLabel, left);
        show(_leftMenuItemLabel, true);
        show(_leftMenu, true);
        if (_leftMenuItem != nullptr) _leftMenuItem->setEnabled(true);
        showLeftInfo(false);
    } else {
        show(_leftMenuItemLabel, false);
        show(_leftMenu, false);
        if (leftInfo != nullptr) {
            showLeftInfo(true);
            // leftInfo was only tested for null. The text is fetched again in there, and a
            // delegate such as TechUpgradeLayer rewrites its string on each call, so the older
            // pointer should not be read afterwards.
            updateLeftInfo();
        } else {
            showLeftInfo(false);
        }
    }

    if (right != nullptr) {
        if (_rightMenuItemLabel != nullptr) {
            const std::string caption = right;
            // These two captions are keys, not texts: each is replaced by a fixed text in the
            // small size and at its own height. The other branch sets size and height as well,
            // because the label is reused and would otherwise keep the small values from an
            // earlier screen.
            if (caption == kJapanLegalKey || caption == kJapanRatesKey) {
                _rightMenuItemLabel->setText(caption == kJapanLegalKey ? kJapanLegalText : kJapanRatesText);
                _rightMenuItemLabel->setFontSize(kSmallCaptionSize);
                _rightMenuItemLabel->setPositionY(kSmallCaptionY);
            } else {
                _rightMenuItemLabel->setText(caption);
                _rightMenuItemLabel->setFontSize(kCaptionSize);
                _rightMenuItemLabel->setPositionY(kCaptionY);
            }
        }
        show(_rightMenuItemLabel, true);
        show(_rightMenu, true);
        // This undoes an earlier setSwordEnable(false), so a screen that wants the button off has
        // to say so after this method has run.
        if (_rightMenuItem != nullptr) _rightMenuItem->setEnabled(true);
    } else {
        show(_rightMenuItemLabel, false);
        show(_rightMenu, false);
        if (_rightMenuItem != nullptr) _rightMenuItem->setEnabled(false);
    }
}

// Asks the delegate for the info text again without refreshing the buttons. The left caption is
// not consulted, so this suits a delegate that shows info in place of a left button.
void TitleLayer::updateLeftInfo()
{
    SwordMenuDelegate* delegate = getSwordMenuDelegate();
    if (delegate == nullptr) return;
    const char* info = delegate->textLeftInfoLabel();
    if (info == nullptr) {
        showLeftInfo(false);
        return;
    }
    showLeftInfo(true);
    if (_leftInfoLabel == nullptr) return;
    const std::string text = info;
    // A single line break is enough to choose the two-line size; the size is set each time, so a
    // later one-line text gets the normal size back.
    _leftInfoLabel->setFontSize(text.find('\n') != std::string::npos ? kLeftInfoTwoLineSize : kLeftInfoSize);
    _leftInfoLabel->setText(text);
}

void TitleLayer::setBackMenu(const char* name, const char* ccbi)
{
    layerName_ = textOrNull(name);
    ccbi_ = textOrNull(ccbi);
}

void TitleLayer::setButton(const char* name, const char* ccbi)
{
    buttonLayerName_ = textOrNull(name);
    buttonCcbi_ = textOrNull(ccbi);
}

void TitleLayer::setSwordEnable(bool enabled)
{
    if (_rightMenuItem != nullptr) _rightMenuItem->setEnabled(enabled);
}

void TitleLayer::setSwordEnable(bool rightEnabled, bool leftEnabled)
{
    setSwordEnable(rightEnabled);
    if (_leftMenuItem != nullptr) _leftMenuItem->setEnabled(leftEnabled);
}

void TitleLayer::updateMenu(int index)
{
    setText(_buttonLabel, entryText(index));
}

void TitleLayer::blinkBtn()
{
    if (_blinkBtn == nullptr) return;
    _blinkBtn->setVisible(true);
    // Ends a blink that is still running; without this, a second call would leave two endless
    // actions on the same node.
    _blinkBtn->stopActions();
    _blinkBtn->run(eng::Forever::create(SynchroBlink::create(kBlinkSeconds, 0, 255)));
}

void TitleLayer::changeBtnPic(int)
{
    setTopButtonPictures();
}

void TitleLayer::hideBackMenu()
{
    show(_backMenu, false);
    // The title moves along with the back button's presence, and showBackMenu puts it back, so the
    // two calls undo each other.
    if (_titleLabel != nullptr) _titleLabel->setPositionX(kTitleXWithoutBack);
}

void TitleLayer::showBackMenu()
{
    show(_backMenu, true);
    if (_titleLabel != nullptr) _titleLabel->setPositionX(kTitleXWithBack);
}

// The click has three outcomes. A list of one entry is chosen at once, without a menu. Another
// list opens the menu, or closes it if it is already open. Without a list, the current screen
// changes to the target stored by setButton. While the bar is moving, the click is dropped.
void TitleLayer::onClickTopButton(eng::Object*)
{
    if (getIsMoving()) return;
    MainGameController* main = MainGameController::sharedMainGameController();
    if (main == nullptr) return;
    if (buttonList_ && buttonList_->size() == 1) {
        if (auto* screen = dynamic_cast<TitleMenuDelegate*>(main->getCurLayer())) screen->menuDelegate(1);
        return;
    }
    if (buttonList_) {
        if (auto* open = dynamic_cast<BaseLayer*>(main->childByTag(kTitleMenuTag))) {
            open->releaseLayerWithAction();
            return;
        }
        auto* menu = eng::LayoutReader().readAs<TitleMenuLayer>(kTitleMenuLayout);
        if (menu == nullptr) {
            eng::log("TitleLayer: %s could not be read; no title menu", kTitleMenuLayout);
            return;
        }
        // The menu goes beside the bar, under the same parent; a bar without a parent uses the
        // main controller.
        eng::Node* host = parent() != nullptr ? parent() : main;
        host->add(menu, 0, kTitleMenuTag);
        menu->loadButtonList(buttonList_.get());
        // The delegate is null when the current layer does not take title menu choices.
        menu->setDelegate(dynamic_cast<TitleMenuDelegate*>(main->getCurLayer()));
        return;
    }
    reloadLayerWithAction();
    if (BaseLayer* screen = currentScreen(main)) {
        screen->changeLayerWithAction(TextValue::of(buttonLayerName_.get()).c_str(),
                                      TextValue::of(buttonCcbi_.get()).c_str());
    }
}

void TitleLayer::onClickReturn(eng::Object*)
{
    if (getIsMoving()) return;
    // Both posts go out before anything else is looked at, so observers hear of the press even
    // when it only closes an open menu or no screen is there to leave.
    eng::Notifications::shared().post(kPostTitleReturn);
    eng::Notifications::shared().post(kPostTitleReturnDone);
    MainGameController* main = MainGameController::sharedMainGameController();
    if (main == nullptr) return;
    // An open title menu takes the press: the first one closes the menu, and only a later one
    // leaves the screen.
    if (auto* open = dynamic_cast<BaseLayer*>(main->childByTag(kTitleMenuTag))) {
        open->releaseLayerWithAction();
        return;
    }
    BaseLayer* screen = currentScreen(main);
    // Tested before the bar starts to move, so that it does not reload when there is no screen to
    // change.
    if (screen == nullptr) return;
    main->setIsBottomWillShow(true);
    reloadLayerWithAction();
    // The strings are temporaries, so these pointers are valid only during the call.
    screen->changeLayerWithAction(TextValue::of(layerName_.get()).c_str(), TextValue::of(ccbi_.get()).c_str());
}

void TitleLayer::onClickLeft(eng::Object*)
{
    if (SwordMenuDelegate* delegate = getSwordMenuDelegate()) delegate->onClickLeft();
}

void TitleLayer::onClickRight(eng::Object*)
{
    if (SwordMenuDelegate* delegate = getSwordMenuDelegate()) delegate->onClickRight();
}

void TitleLayer::onClickLeftInfo(eng::Object*)
{
    if (SwordMenuDelegate* delegate = getSwordMenuDelegate()) delegate->onClickLeftInfo();
}

void TitleLayer::onClickHelp(eng::Object*)
{
    SwordMenuDelegate* delegate = getSwordMenuDelegate();
    MainGameController* main = MainGameController::sharedMainGameController();
    // Both are needed, the delegate for the help type and the controller to carry the layer, so
    // they are checked before the layout is read.
    if (delegate == nullptr || main == nullptr) return;
    auto* help = eng::LayoutReader().readAs<PreviewInfoLayer>(kHelpLayout);
    if (help == nullptr) {
        eng::log("TitleLayer: %s could not be read; no help", kHelpLayout);
        return;
    }
    // The delegate's answer picks the help page; TechUpgradeLayer, for one, returns 22. The layer
    // is filled before it is added to the scene.
    help->initWithHelpType(delegate->onClickHelp());
    main->add(help, BaseController::kAlertZ, BaseController::kAlertTag);
}
