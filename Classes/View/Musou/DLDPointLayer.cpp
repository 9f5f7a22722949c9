/*
 * Keeps the wanted count as text in val_, prices it while it is edited and buys it on OK. A count
 * proposed by the model and text typed by the player both end in val_, and MusouPointPrice decides
 * whether a text is a count that can be bought. The model's buy type is read on loading and again
 * on leaving, so it must be set before this screen opens and stay unchanged until goBack has run.
 * The purchase is finished by doBuyDone, when the answer to the buy command arrives.
 */
#include "View/Musou/DLDPointLayer.h"

#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/NineSlice.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/MainGameModel.h"
#include "models/Musou/MusouPointPrice.h"
#include "models/MusouModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "scenes/BaseController.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

namespace {
constexpr float kFontSize = 12;
constexpr eng::Rgb kBlack{0, 0, 0};
constexpr int kFromDldList = 1;

int musouPoints()
{
    Player* me = MainGameModel::sharedMainGameModel()->getPlayer();
    PlayerAsset* assets = me != nullptr ? me->getPlayerAsset() : nullptr;
    return assets != nullptr ? assets->getMusouPoint() : 0;
}

bool fromDldList()
{
    // A type other than 1 is treated as coming from the tower list.
    return MusouModel::sharedMusouModel()->getBuyPointType() == kFromDldList;
}
}  // namespace

DLDPointLayer::~DLDPointLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

bool DLDPointLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_posNode", _posNode) || bind("_editNode", _editNode) || bind("_infoLabel", _infoLabel);
}

eng::MenuSelector DLDPointLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name, {{"onClickOK", &DLDPointLayer::onClickOK}});
}

void DLDPointLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    if (fromDldList()) {
        ScreenTitle::setUp(this, ScreenText::text(kTitleBuyBf), "DLDLayer", "dLDLayer.ccbi");
    } else {
        ScreenTitle::setUp(this, ScreenText::text(kTitleBuyBf), "MusouListLayer", "musouListLayer.ccbi");
    }
    // Gives val_ the same start value as the hint. Counts begin at 1, so OK on an untouched field
    // without a proposal is refused.
    setVal("0");
    input_ =
        eng::EditBox::create(eng::Size(kFieldWidth, kFieldHeight), eng::NineSlice::fromFrameName("shuzikuang.png"));
    input_->setFontName(kFontName);
    input_->setFontSize(kFontSize);
    input_->setFontColor(kBlack);
    input_->setHintColor(kBlack);
    input_->setHint("0");
    input_->setMaxLength(kMaxDigits);
    input_->setInputMode(eng::EditInputMode::PhoneNumber);
    input_->setReturnKey(eng::EditReturnKey::Done);
    input_->setDelegate(this);
    // Without the layout's position node the field is added to the layer itself, so it can still
    // be used.
    if (_posNode != nullptr) {
        _posNode->add(input_);
    } else {
        add(input_);
    }
    if (_editNode != nullptr) {
        _editNode->setVisible(false);
        _editNode->setTag(kEditBoxHolderTag);
    }
    // Runs after the field has been created, since a proposed count is written into it as well as
    // into val_.
    setVal();
    SlideInLayer::onNodeLoaded(node, loader);
    observeCommand(this, kCmdBuyMusouPoint, &DLDPointLayer::doBuyDone);
}

void DLDPointLayer::setVal()
{
    const int proposed = MusouModel::sharedMusouModel()->getNeedBFCnt();
    // Nothing proposed: val_, the field and the price label stay as they are. A proposal of 30
    // puts "30" in the first two and prices 30 points.
    if (proposed == 0) return;
    setVal(std::to_string(proposed));
    if (input_ != nullptr) input_->setText(val_);
    showPrice(proposed);
}

void DLDPointLayer::showPrice(int count)
{
    const std::optional<int> price = MusouPointPrice::priceOf(count);
    // A count without a price leaves the label unchanged.
    if (!price) return;
    std::string text = eng::text::replaceFirst(ScreenText::text(kTextInfo94), "<cnt>", std::to_string(count));
    ScreenText::setText(_infoLabel, eng::text::replaceFirst(text, "<money>", std::to_string(*price)));
}

void DLDPointLayer::textChanged(eng::EditBox*, const std::string& text)
{
    // Stored even when it is not a valid count, because OK has to judge the text now in the field
    // and not the last good number.
    setVal(text);
    // Only a count that could be bought gets a price; anything else keeps
    // the last one shown.
    if (const std::optional<int> count = MusouPointPrice::countOf(text)) showPrice(*count);
}

bool DLDPointLayer::compareToDic(const std::string& text)
{
    // Looks for the first character that is not a digit: "12a" has one at index 2 and gives false,
    // "120" has none and gives true.
    return text.find_first_not_of("1234567890") == std::string::npos;
}

void DLDPointLayer::onClickOK(eng::Object*)
{
    // Uses the same parser as the price label, so a text that textChanged would not price as a
    // count is refused here too.
    const std::optional<int> count = MusouPointPrice::countOf(val_);
    if (!count) {
        if (auto* scene = BaseController::running()) scene->showAlertBox(kAlertInfo88, nullptr);
        return;
    }
    // The screen stays open after this call; it is left in doBuyDone.
    MusouModel::sharedMusouModel()->buyMusouPoints(*count);
}

void DLDPointLayer::doBuyDone(eng::Object*)
{
    if (TitleLayer* bar = ScreenTitle::bar()) bar->updateSwordMenu();
    if (auto* scene = BaseController::running()) scene->showAlertBox(kAlertInfo89, nullptr);
    goBack();
}

void DLDPointLayer::goBack()
{
    if (fromDldList()) {
        changeLayerWithAction("DLDLayer", "dLDLayer.ccbi");
    } else {
        changeLayerWithAction("MusouListLayer", "musouListLayer.ccbi");
    }
}

const char* DLDPointLayer::textLeftInfoLabel()
{
    // Kept in a member so that the returned pointer outlives this call.
    leftCaption_ = eng::formatString("%s%d", ScreenText::text(kTextInfo51).c_str(), musouPoints());
    return leftCaption_.c_str();
}
