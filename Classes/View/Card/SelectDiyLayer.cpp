/*
 * Edits the shared SelectModel from a popup dialog and rebuilds a caller's card list after a tap
 * on a filter toggle or sort button. Loading the layout brings ticks and captions in line with the
 * model; openOn then hands over the lists and the delegate and adds the dialog to the running
 * scene. A toggle goes through flip, a sort button writes the select type itself, and both end in
 * updateInfo, which filters, sorts, tells the delegate and refreshes the count. The settings live
 * in the model, not in the dialog, so a dialog opened later starts from whatever the model then
 * holds.
 */
#include "View/Card/SelectDiyLayer.h"

#include "View/Card/SelectDiyLayerDelegate.h"
#include "View/PopupMotion.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/SpriteItem.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/SelectModel.h"
#include "scenes/BaseController.h"
#include "util/CardOrder.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"

namespace {

using ScreenText::text;

constexpr int kFlagCount = 11;
constexpr int kStarFlags = 5;
constexpr int kSuitFlags = 4;
// Flag indices run stars 0-4, suits 5-8, then food at 5 + 4 = 9 and hero at 10. kFlagCount has to
// stay one above the hero index, since it sizes the tables below.
constexpr int kFoodFlag = kStarFlags + kSuitFlags;
constexpr int kHeroFlag = kFoodFlag + 1;
// Both ends belong to the food range: ids 201 and 299 are food, 200 and 300 are judged by the hero
// switch.
constexpr int kFirstFoodId = 201;
constexpr int kLastFoodId = 299;

// The model's eleven include switches, in the order of the ticks.
struct Flag {
    bool (SelectModel::*get)() const;
    void (SelectModel::*set)(bool);
};
// The position in this table is the flag number that flip, tickOf and Switches::pass share. Moving
// or inserting an entry means changing the k...Flags constants and the tick array in step, or a
// tap would change one switch and show the tick of another.
constexpr Flag kFlags[kFlagCount] = {
    {&SelectModel::getStar1, &SelectModel::setStar1},       {&SelectModel::getStar2, &SelectModel::setStar2},
    {&SelectModel::getStar3, &SelectModel::setStar3},       {&SelectModel::getStar4, &SelectModel::setStar4},
    {&SelectModel::getStar5, &SelectModel::setStar5},       {&SelectModel::getSuit1, &SelectModel::setSuit1},
    {&SelectModel::getSuit2, &SelectModel::setSuit2},       {&SelectModel::getSuit3, &SelectModel::setSuit3},
    {&SelectModel::getSuit4, &SelectModel::setSuit4},       {&SelectModel::getFoodOnly, &SelectModel::setFoodOnly},
    {&SelectModel::getCardOnly, &SelectModel::setCardOnly},
};

// Reads the model anew on each call. The index is not checked, so it must lie in 0-10.
bool flagOn(int flag)
{
    return (SelectModel::sharedSelectModel()->*kFlags[flag].get)();
}

void setCaption(eng::TextLabel* label, const char* key)
{
    if (label != nullptr) label->setText(text(key));
}

// Both pictures of a sort button show one frame; a frame missing from the
// art leaves the layout's picture.
void setPicture(eng::SpriteItem* button, const char* frameName)
{
    (void)PictureUtil::showItemFrame(button, frameName);
}

// The model's switches, read once for a whole list.
struct Switches {
    bool on[kFlagCount];
    // Takes a snapshot: a switch flipped after construction is not seen, so updateInfo builds a
    // new one for each pass over the list.
    Switches()
    {
        for (int flag = 0; flag < kFlagCount; ++flag) on[flag] = flagOn(flag);
    }
    // A card is kept unless the switch of its star class, its suit or its
    // kind is off; stars outside 1-5 and suits outside 1-4 pass those two
    // tests.
    bool pass(const Card* card) const
    {
        const CardData* data = card->getCardData();
        const int star = data != nullptr ? data->getStar() : 0;
        const int suit = data != nullptr ? data->getSuit() : 0;
        if (star >= 1 && star <= kStarFlags && !on[star - 1]) return false;
        if (suit >= 1 && suit <= kSuitFlags && !on[kStarFlags + suit - 1]) return false;
        const int id = CardOrder::cardIdOf(card);
        const bool food = id >= kFirstFoodId && id <= kLastFoodId;
        return on[food ? kFoodFlag : kHeroFlag];
    }
};

}  // namespace

bool SelectDiyLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // The chain stops at the first bind that succeeds, and a name that none accepts gives false. A
    // new layout member has to be added here as well as in the header, otherwise its pointer stays
    // null.
    return bind("_mask", _mask) || bind("_alertNode", _alertNode) || bind("_menu1", _menu1) || bind("_menu2", _menu2) ||
           bind("_menu3", _menu3) || bind("_menu4", _menu4) || bind("_alertMenu", _alertMenu) ||
           bind("_yes1_1", _yes1_1) || bind("_yes1_2", _yes1_2) || bind("_yes1_3", _yes1_3) ||
           bind("_yes1_4", _yes1_4) || bind("_yes1_5", _yes1_5) || bind("_yes2_1", _yes2_1) ||
           bind("_yes2_2", _yes2_2) || bind("_yes2_3", _yes2_3) || bind("_yes2_4", _yes2_4) ||
           bind("_yes3_1", _yes3_1) || bind("_yes3_2", _yes3_2) || bind("_cntLabel", _cntLabel) ||
           bind("_infoLabel", _infoLabel) || bind("_btnText1", _btnText1) || bind("_btnText2", _btnText2) ||
           bind("_btnText3", _btnText3) || bind("_btn1", _btn1) || bind("_btn2", _btn2) || bind("_btn3", _btn3) ||
           bind("_star1", _star1) || bind("_star2", _star2) || bind("_yesNode1", _yesNode1);
}

eng::MenuSelector SelectDiyLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClickStar1", &SelectDiyLayer::onClickStar1},
                             {"onClickStar2", &SelectDiyLayer::onClickStar2},
                             {"onClickStar3", &SelectDiyLayer::onClickStar3},
                             {"onClickStar4", &SelectDiyLayer::onClickStar4},
                             {"onClickStar5", &SelectDiyLayer::onClickStar5},
                             {"onClickSuit1", &SelectDiyLayer::onClickSuit1},
                             {"onClickSuit2", &SelectDiyLayer::onClickSuit2},
                             {"onClickSuit3", &SelectDiyLayer::onClickSuit3},
                             {"onClickSuit4", &SelectDiyLayer::onClickSuit4},
                             {"onClickFood", &SelectDiyLayer::onClickFood},
                             {"onClickCard", &SelectDiyLayer::onClickCard},
                             {"onClickOK", &SelectDiyLayer::onClickOK},
                             {"onClickCancel", &SelectDiyLayer::onClickCancel},
                             {"onClickStarBtn", &SelectDiyLayer::onClickStarBtn},
                             {"onClickLevelBtn", &SelectDiyLayer::onClickLevelBtn},
                             {"onClickCdBtn", &SelectDiyLayer::onClickCdBtn}});
}

void SelectDiyLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    // Loading leaves the dialog without a delegate, so one has to be set after the layout was
    // read, as openOn does.
    setDelegate(nullptr);
    for (eng::Menu* menu : {_menu1, _menu2, _menu3, _menu4, _alertMenu}) {
        if (menu != nullptr) menu->setPriority(kMenuPriority);
    }
    for (int flag = 0; flag < kFlagCount; ++flag) {
        if (eng::Sprite* tick = tickOf(flag)) tick->setVisible(flagOn(flag));
    }
    // These are the captions for an order that is not active: each button offers its descending or
    // newest-first order. They must be set before showLoadedOrder, which replaces just the one
    // caption that differs.
    setCaption(_btnText1, "select_1");
    setCaption(_btnText2, "select_3");
    setCaption(_btnText3, "select_5");
    showLoadedOrder(SelectModel::sharedSelectModel()->getSelectType());
    PopupMotion::prepare(_mask, _alertNode);
    playAction();
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    // Together with ccTouchBegan returning true, this keeps touches from reaching the screen
    // below. The menus sit at -142, ahead of the dialog's own -141, so they get a touch before the
    // dialog takes it.
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

// The info label names the order in force, while a button names the order its next tap gives. With
// kStarDown loaded the label shows select_1 and the star button select_2. The ascending and
// oldest-first cases change the label alone, because the default captions from onNodeLoaded
// already offer the opposite order. An unknown type leaves the label as the layout has it.
void SelectDiyLayer::showLoadedOrder(int selectType)
{
    switch (selectType) {
        case CardOrder::kStarDown:
            setCaption(_infoLabel, "select_1");
            setCaption(_btnText1, "select_2");
            setPicture(_btn1, "order_star_asc.png");
            break;
        case CardOrder::kStarUp:
            setCaption(_infoLabel, "select_2");
            break;
        case CardOrder::kLevelDown:
            setCaption(_infoLabel, "select_3");
            setCaption(_btnText2, "select_4");
            setPicture(_btn2, "order_lv_asc.png");
            break;
        case CardOrder::kLevelUp:
            setCaption(_infoLabel, "select_4");
            break;
        case CardOrder::kNewestFirst:
            setCaption(_infoLabel, "select_5");
            setCaption(_btnText3, "select_6");
            setPicture(_btn3, "order_old_card.png");
            break;
        case CardOrder::kOldestFirst:
            setCaption(_infoLabel, "select_6");
            break;
        default:
            break;
    }
}

eng::Sprite* SelectDiyLayer::tickOf(int flag) const
{
    eng::Sprite* const ticks[kFlagCount] = {_yes1_1, _yes1_2, _yes1_3, _yes1_4, _yes1_5, _yes2_1,
                                            _yes2_2, _yes2_3, _yes2_4, _yes3_1, _yes3_2};
    // An index outside 0-10 gives null, as does a tick the layout did not bind, so callers test
    // the result.
    return flag >= 0 && flag < kFlagCount ? ticks[flag] : nullptr;
}

SelectDiyLayer* SelectDiyLayer::openOn(eng::List* all, eng::List* out, SelectDiyLayerDelegate* delegate)
{
    BaseController* scene = BaseController::running();
    // The scene is looked up first, so no layout is read when there is nothing to add the dialog
    // to.
    auto* dialog = scene != nullptr ? eng::LayoutReader().readAs<SelectDiyLayer>(kLayout) : nullptr;
    if (dialog == nullptr) {
        eng::log("SelectDiyLayer: %s could not be opened; no filter", kLayout);
        return nullptr;
    }
    dialog->setCardList(all, out);
    // Has to follow the reading of the layout, because onNodeLoaded clears the delegate. The
    // output list is not filtered at this point; that waits for the first change.
    dialog->setDelegate(delegate);
    scene->add(dialog, kZOrder);
    return dialog;
}

void SelectDiyLayer::setCardList(eng::List* all, eng::List* out)
{
    allCards_ = all;
    outCards_ = out;
    refreshCount();
}

void SelectDiyLayer::setDelegate(SelectDiyLayerDelegate* delegate)
{
    delegate_ = delegate;
    // The cast goes sideways from the interface to the engine base class and gives null for a
    // delegate that is no engine object. delegateWatched_ records which case it was, since an
    // empty weak reference alone could mean either "never watched" or "already gone".
    auto* object = dynamic_cast<eng::Object*>(delegate);
    delegateObject_ = object;
    delegateWatched_ = object != nullptr;
}

SelectDiyLayerDelegate* SelectDiyLayer::getDelegate() const
{
    // Just a watched delegate can be found to be gone. One that is no engine object is returned as
    // stored, so it must be cleared with setDelegate(nullptr) before it is destroyed.
    if (delegateWatched_ && delegateObject_.get() == nullptr) return nullptr;
    return delegate_;
}

void SelectDiyLayer::setStar345()
{
    // The casts give the list one element type, as the members are sprites and sprite items.
    for (eng::Node* hidden : {static_cast<eng::Node*>(_star1), static_cast<eng::Node*>(_star2),
                              static_cast<eng::Node*>(_yes1_1), static_cast<eng::Node*>(_yes1_2)}) {
        if (hidden != nullptr) hidden->setVisible(false);
    }
    // The ticks and their toggles have different parents, so both move to the same x to stay
    // aligned.
    if (_yesNode1 != nullptr) _yesNode1->setPositionX(kStar345X);
    if (_menu1 != nullptr) _menu1->setPositionX(kStar345X);
}

void SelectDiyLayer::playAction()
{
    PopupMotion::open(_mask, _alertNode);
}

void SelectDiyLayer::refreshCount()
{
    if (_cntLabel == nullptr) return;
    const int count = outCards_ != nullptr ? static_cast<int>(outCards_->size()) : 0;
    // A missing output list counts as 0. The number is put directly before the text, so any space
    // between them has to come from the text itself.
    _cntLabel->setText(std::to_string(count) + text(kTextInfo189));
}

void SelectDiyLayer::updateInfo()
{
    if (outCards_ != nullptr) {
        // The output is emptied before the full list is read, so the two must be different lists;
        // with one list in both roles nothing would be left to filter. Without a full list the
        // output stays empty.
        outCards_->clear();
        if (allCards_ != nullptr) {
            const Switches switches;
            for (eng::Object* entry : *allCards_) {
                auto* card = dynamic_cast<Card*>(entry);
                if (card != nullptr && switches.pass(card)) outCards_->push(card);
            }
        }
        // Sorting comes after filtering and before selectDone, so the delegate finds the list
        // complete and in its final order.
        CardOrder::bySelectType(outCards_.get(), SelectModel::sharedSelectModel()->getSelectType());
    }
    if (SelectDiyLayerDelegate* delegate = getDelegate()) delegate->selectDone();
    // Counts after the delegate has run, so a change it makes to the output list in selectDone
    // shows in the number.
    refreshCount();
}

void SelectDiyLayer::flip(int flag)
{
    SelectModel* model = SelectModel::sharedSelectModel();
    // The model is written before updateInfo, which reads the switches back from it; the other way
    // round the list would be filtered by the old state. The tick takes the same value, so it
    // shows what was stored.
    const bool now = !flagOn(flag);
    (model->*kFlags[flag].set)(now);
    if (eng::Sprite* tick = tickOf(flag)) tick->setVisible(now);
    updateInfo();
}

void SelectDiyLayer::onClickStar1(eng::Object*)
{
    flip(0);
}
void SelectDiyLayer::onClickStar2(eng::Object*)
{
    flip(1);
}
void SelectDiyLayer::onClickStar3(eng::Object*)
{
    flip(2);
}
void SelectDiyLayer::onClickStar4(eng::Object*)
{
    flip(3);
}
void SelectDiyLayer::onClickStar5(eng::Object*)
{
    flip(4);
}
void SelectDiyLayer::onClickSuit1(eng::Object*)
{
    // The suit toggles follow the five star flags: suit 1 is flag 5 and suit 4 is flag 5 + 3 = 8.
    flip(kStarFlags);
}
void SelectDiyLayer::onClickSuit2(eng::Object*)
{
    flip(kStarFlags + 1);
}
void SelectDiyLayer::onClickSuit3(eng::Object*)
{
    flip(kStarFlags + 2);
}
void SelectDiyLayer::onClickSuit4(eng::Object*)
{
    flip(kStarFlags + 3);
}
void SelectDiyLayer::onClickFood(eng::Object*)
{
    flip(kFoodFlag);
}
void SelectDiyLayer::onClickCard(eng::Object*)
{
    flip(kHeroFlag);
}

// Index 0 is the star button, 1 the level button and 2 the time button. Used when the order moves
// to another criterion, so that the button of the former order goes back to its default.
void SelectDiyLayer::showButtons(const char* const captions[3], const char* const pictures[3])
{
    setCaption(_btnText1, captions[0]);
    setCaption(_btnText2, captions[1]);
    setCaption(_btnText3, captions[2]);
    setPicture(_btn1, pictures[0]);
    setPicture(_btn2, pictures[1]);
    setPicture(_btn3, pictures[2]);
}

void SelectDiyLayer::onClickStarBtn(eng::Object*)
{
    SelectModel* model = SelectModel::sharedSelectModel();
    // A second tap on the active criterion changes this button alone, as the other two already
    // show their defaults. From any other order, kStarUp included, the tap gives kStarDown and
    // resets all three.
    if (model->getSelectType() == CardOrder::kStarDown) {
        model->setSelectType(CardOrder::kStarUp);
        setCaption(_infoLabel, "select_2");
        setCaption(_btnText1, "select_1");
        setPicture(_btn1, "order_star_desc.png");
    } else {
        model->setSelectType(CardOrder::kStarDown);
        setCaption(_infoLabel, "select_1");
        static const char* const kCaptions[3] = {"select_2", "select_3", "select_5"};
        static const char* const kPictures[3] = {"order_star_asc.png", "order_lv_desc.png", "order_new_card.png"};
        showButtons(kCaptions, kPictures);
    }
    updateInfo();
}

void SelectDiyLayer::onClickLevelBtn(eng::Object*)
{
    SelectModel* model = SelectModel::sharedSelectModel();
    // Follows the pattern of the star button: coming from a star order, the first tap gives
    // kLevelDown, the second kLevelUp and the third kLevelDown again.
    if (model->getSelectType() == CardOrder::kLevelDown) {
        model->setSelectType(CardOrder::kLevelUp);
        setCaption(_infoLabel, "select_4");
        setCaption(_btnText2, "select_3");
        setPicture(_btn2, "order_lv_desc.png");
    } else {
        model->setSelectType(CardOrder::kLevelDown);
        setCaption(_infoLabel, "select_3");
        static const char* const kCaptions[3] = {"select_1", "select_4", "select_5"};
        static const char* const kPictures[3] = {"order_star_desc.png", "order_lv_asc.png", "order_new_card.png"};
        showButtons(kCaptions, kPictures);
    }
    updateInfo();
}

void SelectDiyLayer::onClickCdBtn(eng::Object*)
{
    SelectModel* model = SelectModel::sharedSelectModel();
    // Here the first of the two orders is kNewestFirst, so leaving a star or level order for time
    // starts with the newest cards.
    if (model->getSelectType() == CardOrder::kNewestFirst) {
        model->setSelectType(CardOrder::kOldestFirst);
        setCaption(_infoLabel, "select_6");
        setCaption(_btnText3, "select_5");
        setPicture(_btn3, "order_new_card.png");
    } else {
        model->setSelectType(CardOrder::kNewestFirst);
        setCaption(_infoLabel, "select_5");
        static const char* const kCaptions[3] = {"select_1", "select_3", "select_6"};
        static const char* const kPictures[3] = {"order_star_desc.png", "order_lv_desc.png", "order_old_card.png"};
        showButtons(kCaptions, kPictures);
    }
    updateInfo();
}

void SelectDiyLayer::close(bool& closing)
{
    if (closing) return;
    closing = true;
    // Holds a reference until this call returns, in case the callback detaches the dialog from its
    // scene before PopupMotion::close comes back.
    eng::Ref<SelectDiyLayer> keep(this);
    PopupMotion::close(_mask, _alertNode, [this] { detach(true); });
}

void SelectDiyLayer::onClickOK(eng::Object*)
{
    close(okClosing_);
}

void SelectDiyLayer::onClickCancel(eng::Object*)
{
    close(cancelClosing_);
}

bool SelectDiyLayer::ccTouchBegan(eng::Touch*)
{
    // Claims the touch wherever it lands, the area outside the panel included; a tap there does
    // not close the dialog.
    return true;
}
