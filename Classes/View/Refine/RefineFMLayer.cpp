/*
 * Draws one card's FM attributes and lets the player roll and keep changes or clean the card,
 * depending on the refine type in the growth model. onNodeLoaded sets up the empty state, sends
 * the first request when a hero is set and registers one handler per answer; after that the
 * attribute rows change only in those handlers. Both answers that carry FM data pass through
 * startResetInfo and drawRows, which work from info_. The hero itself stays in the growth model
 * and is read from there for each request.
 */
#include "View/Refine/RefineFMLayer.h"

#include "View/Refine/RefineCardSlot.h"
#include "View/Refine/RefineTexts.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Refine/RefineRequests.h"
#include "models/Refine/RefineRewards.h"
#include "models/UpgradeModel.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "scenes/MainGameController.h"
#include "util/AnswerBody.h"
#include "util/CcbLoaderUtil.h"
#include "util/ScreenText.h"
#include "util/StrokeUtil.h"
#include "util/TextValue.h"

namespace {

using ScreenText::text;

constexpr eng::Rgb kLight{255, 240, 199};
constexpr eng::Rgb kGreen{72, 177, 85};
constexpr eng::Rgb kLoss{255, 0, 0};
constexpr eng::Rgb kOutline{0, 0, 0};
constexpr float kRowTop = 40;
constexpr float kRowStep = 15;
// Names end at their x and values are centred on theirs; changes end at 33 and caps start at 38,
// which leaves a gap of 5 between the two.
constexpr float kNameX = -47;
constexpr float kValueX = -20;
constexpr float kChangeX = 33;
constexpr float kCapX = 38;
constexpr int kRowTagBase = 1000;

UpgradeModel* growth()
{
    return UpgradeModel::sharedUpgradeModel();
}

// An answer from which no result can be read counts as a failure, just as a zero does.
bool succeeded(eng::Object* answer)
{
    const std::optional<unsigned char> result = AnswerBody::resultOf(answer);
    return result && *result != 0;
}

// Zero takes the plus sign: 7 gives "+7", 0 gives "+0", and -3 gives "-3" with the number's own
// minus.
std::string signedText(int value)
{
    return value >= 0 ? "+" + std::to_string(value) : std::to_string(value);
}

// Tags stay distinct as long as column is below kRowColumns: attribute 2, column 3 gives 1000 + 2
// * 4 + 3 = 1011. drawRows stores labels under this tag and rowLabel finds them by it.
int rowTag(int attribute, int column)
{
    return kRowTagBase + attribute * RefineFMLayer::kRowColumns + column;
}

}  // namespace

RefineFMLayer::~RefineFMLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

// The chain stops at the first member that takes the node; the reward slots are asked last. Layout
// names count from 1 and the arrays from 0, with two prices to an option, so _priceLabel21 lands
// in _priceLabel[2].
bool RefineFMLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_hero1", _hero1) || bind("_typeNode1", _typeNode1) || bind("_typeNode2", _typeNode2) ||
           bind("_pointCntLabel", _pointCntLabel) || bind("_descLabel", _descLabel) ||
           bind("_fmTimeLabel", _fmTimeLabel) || bind("_circle1", _circle[0]) || bind("_circle2", _circle[1]) ||
           bind("_circle3", _circle[2]) || bind("_priceLabel11", _priceLabel[0]) ||
           bind("_priceLabel12", _priceLabel[1]) || bind("_priceLabel21", _priceLabel[2]) ||
           bind("_priceLabel22", _priceLabel[3]) || bind("_priceLabel31", _priceLabel[4]) ||
           bind("_priceLabel32", _priceLabel[5]) || bind("_infoNode", _infoNode) ||
           bind("_infoTitleNode", _infoTitleNode) || rewards_.bind(bind);
}

eng::MenuSelector RefineFMLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClick1", &RefineFMLayer::onClickCard},
                             {"onClickType1", &RefineFMLayer::onClickType1},
                             {"onClickType2", &RefineFMLayer::onClickType2},
                             {"onClickType3", &RefineFMLayer::onClickType3},
                             {"onClickOK", &RefineFMLayer::onClickOK},
                             {"onClickCancel", &RefineFMLayer::onClickCancel}});
}

void RefineFMLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    // Has to come before the texts below are chosen, because isClean() is true for every value but
    // 1, the initial 0 included.
    refineType_ = growth()->getRefineType();
    ScreenTitle::setUp(this, text(isClean() ? RefineTexts::kFmCleanName : RefineTexts::kFmRefineName),
                       "RefineListLayer", "refineListLayer.ccbi");
    chooseOption(1);
    ScreenText::show(_typeNode1, false);
    ScreenText::show(_typeNode2, false);
    ScreenText::show(_fmTimeLabel, false);
    ScreenText::show(_infoTitleNode, false);
    // The hint is shown even when a hero is set, and stays until startResetInfo has read FM data.
    ScreenText::show(_descLabel, true);
    ScreenText::setText(_descLabel, text(isClean() ? RefineTexts::kFmCleanNoCard : RefineTexts::kFmRefineNoCard));
    enableRight(false);
    rewards_.clear();
    if (Card* hero = growth()->getHero()) {
        // Only the card slot is drawn at once; prices, rows and rewards wait for the answer to the
        // request.
        RefineCardSlot::showCard(_hero1, hero);
        RefineRequests::sendCard(isClean() ? kCmdFmCleanView : kCmdFmInfo, hero);
    } else {
        RefineCardSlot::showAdd(_hero1);
    }
    showPoints();
    setTouchEnabled(false);
    loadLayerWithAction();
    observeCommand(this, kCmdFmInfo, &RefineFMLayer::resetInfo);
    observeCommand(this, kCmdFmRefine, &RefineFMLayer::doFMDone);
    observeCommand(this, kCmdFmSave, &RefineFMLayer::doFMSaveDone);
    observeCommand(this, kCmdFmCleanView, &RefineFMLayer::doGetFMCleanView);
    observeCommand(this, kCmdFmClean, &RefineFMLayer::doGetFMCleanDone);
}

void RefineFMLayer::enableRight(bool enabled)
{
    if (TitleLayer* bar = ScreenTitle::bar()) bar->setSwordEnable(enabled, true);
}

void RefineFMLayer::showPoints()
{
    if (_pointCntLabel == nullptr) return;
    Player* me = MainGameModel::sharedMainGameModel()->getPlayer();
    const int points = me != nullptr ? me->getFMPointCount() : 0;
    _pointCntLabel->setText(std::to_string(points) + text(RefineTexts::kFmPoints));
    (void)StrokeUtil::createStroke(_pointCntLabel, kPointsOutline, kOutline);
}

// Options count from 1 and circles from 0: option 2 shows _circle[1] and hides the other two.
// Nothing is sent here; onClickOK reads the stored number later.
void RefineFMLayer::chooseOption(int option)
{
    chosenOption_ = option;
    for (std::size_t k = 0; k < _circle.size(); ++k) ScreenText::show(_circle[k], static_cast<int>(k) + 1 == option);
}

void RefineFMLayer::onClickType1(eng::Object*)
{
    chooseOption(1);
}

void RefineFMLayer::onClickType2(eng::Object*)
{
    chooseOption(2);
}

void RefineFMLayer::onClickType3(eng::Object*)
{
    chooseOption(3);
}

void RefineFMLayer::onClickOK(eng::Object*)
{
    RefineRequests::sendFmRefine(growth()->getHero(), chosenOption_);
}

// Goes through onClickLeft so that its check for a running slide covers the card slot too.
void RefineFMLayer::onClickCard(eng::Object*)
{
    onClickLeft();
}

void RefineFMLayer::onClickLeft()
{
    if (getIsMoving()) return;
    changeLayerWithAction("RefineChooseCardLayer", "refineChooseCardLayer.ccbi");
}

// The data goes into a fresh object first, so a rejected body leaves info_ and the screen as they
// were. On success the refine options are shown and _typeNode2 is hidden, which the clean view has
// to swap afterwards.
bool RefineFMLayer::startResetInfo(eng::Text& body)
{
    eng::Ref<RefineFmInfo> info(RefineFmInfo::create());
    // A cut list keeps the entries before it; a body without the count holds nothing.
    if (!info->initWithData(&body) && !info->hasFmTime()) return false;
    // Must be set before drawRows, which takes its attributes from info_.
    info_ = info;
    ScreenText::show(_typeNode1, true);
    ScreenText::show(_fmTimeLabel, true);
    ScreenText::show(_typeNode2, false);
    ScreenText::show(_descLabel, false);
    ScreenText::setText(_fmTimeLabel, text(RefineTexts::kFmTime) + std::to_string(info->getFmTime()));
    for (int option = 1; option <= RefineFmInfo::kOptionCount; ++option) {
        const RefineFmInfo::Prices prices = info->pricesOf(option);
        // Option 1 fills labels 0 and 1, option 2 labels 2 and 3, option 3 labels 4 and 5.
        const std::size_t first = static_cast<std::size_t>(2 * (option - 1));
        ScreenText::setText(_priceLabel[first], std::to_string(prices.first));
        ScreenText::setText(_priceLabel[first + 1], std::to_string(prices.second));
    }
    // Data without a change leaves the button as it was; only loading, a successful save and a
    // finished clean turn it off.
    if (info->hasChange()) enableRight(true);
    drawRows();
    return true;
}

void RefineFMLayer::drawRows()
{
    if (_infoNode == nullptr || info_ == nullptr) return;
    // Without this, each further answer would put new labels over the old ones and reuse their
    // tags.
    _infoNode->removeAll();
    ScreenText::show(_infoTitleNode, true);
    // Rows run down from y 40 in steps of 15, so attribute 2 sits at 40 - 30 = 10. An anchorX of 1
    // ends the text at x, 0.5 centres it and 0 starts it there.
    auto addLabel = [this](int attribute, int column, const std::string& shown, float anchorX, float x,
                           eng::Rgb color) {
        eng::TextLabel* label = eng::TextLabel::create(shown, kRowFont, kRowFontSize);
        label->setAnchorPoint(eng::Point(anchorX, 0.5f));
        label->setPosition(x, kRowTop - kRowStep * static_cast<float>(attribute));
        label->setColor(color);
        _infoNode->add(label, 0, rowTag(attribute, column));
    };
    for (int i = 0; i < RefineFmInfo::kAttributeCount; ++i) {
        const RefineFmInfo::Attribute attribute = info_->attribute(i);
        const std::string nameKey = "text_info_" + std::to_string(RefineTexts::kFirstAttributeNumber + i);
        addLabel(i, kNameColumn, text(nameKey.c_str()), 1, kNameX, kLight);
        addLabel(i, kValueColumn, "+" + std::to_string(attribute.value), 0.5f, kValueX, kLight);
        // Cleaning shows what it removes: the whole value, as a loss.
        const int change = isClean() ? -attribute.value : attribute.change;
        // When cleaning, a value of 12 reads "-12" and a value of 0 reads "0", where signedText
        // would give "+0".
        const std::string changeText = isClean() ? std::to_string(change) : signedText(change);
        // The second test paints a zero red too while cleaning; the sign alone would leave it
        // green.
        const bool loss = change < 0 || refineType_ == kFmClean;
        addLabel(i, kChangeColumn, changeText, 1, kChangeX, loss ? kLoss : kGreen);
        addLabel(i, kCapColumn, text(RefineTexts::kFmCap) + std::to_string(attribute.cap), 0, kCapX, kGreen);
    }
}

eng::TextLabel* RefineFMLayer::rowLabel(int attribute, int column) const
{
    if (_infoNode == nullptr) return nullptr;
    return dynamic_cast<eng::TextLabel*>(_infoNode->childByTag(rowTag(attribute, column)));
}

void RefineFMLayer::resetInfo(eng::Object* answer)
{
    eng::Ref<eng::Text> body = AnswerBody::copyOf(answer);
    if (body != nullptr) (void)startResetInfo(*body);
}

void RefineFMLayer::doGetFMCleanView(eng::Object* answer)
{
    eng::Ref<eng::Text> body = AnswerBody::copyOf(answer);
    if (body == nullptr) return;
    // The rewards lie ahead of the FM data in the body, so they are read first. They wait in a
    // local list, and the slots change only once both parts have been read.
    eng::Ref<eng::List> rewards(eng::List::create());
    // The FM data cannot be found after a cut reward list.
    if (!RefineRewards::read(*body, *rewards)) return;
    if (!startResetInfo(*body)) return;
    rewards_.fill(rewards.get());
    // Must follow startResetInfo, which has just set these two nodes the other way round.
    ScreenText::show(_typeNode1, false);
    ScreenText::show(_typeNode2, true);
    enableRight(true);
}

// The points come from the player model, not from this answer, and the rows are not redrawn here.
void RefineFMLayer::doFMDone(eng::Object* answer)
{
    if (!succeeded(answer)) return;
    showPoints();
    enableRight(true);
}

// A failed save leaves the button as it is, so the player can try again.
void RefineFMLayer::doFMSaveDone(eng::Object* answer)
{
    if (succeeded(answer)) enableRight(false);
}

// Brings back the hint and the empty card slot that onNodeLoaded shows without a hero. A failed
// clean changes nothing.
void RefineFMLayer::doGetFMCleanDone(eng::Object* answer)
{
    if (!succeeded(answer)) return;
    ScreenText::show(_typeNode1, false);
    ScreenText::show(_typeNode2, false);
    ScreenText::show(_fmTimeLabel, false);
    ScreenText::show(_descLabel, true);
    enableRight(false);
    // Without a hero, onClickRight returns early until another card is picked. info_ is kept, so
    // getInfo() still gives the last data although its rows are removed.
    growth()->setHero(nullptr);
    if (_infoNode != nullptr) _infoNode->removeAll();
    ScreenText::show(_infoTitleNode, false);
    RefineCardSlot::showAdd(_hero1);
    showPoints();
    if (MainGameController* main = MainGameController::sharedMainGameController())
        main->showAlertBox(text(RefineTexts::kFmCleaned).c_str(), nullptr);
}

// A null card, or one without card data, gives an empty name; the rest of the question is still
// built.
std::string RefineFMLayer::cleanConfirmation(Card* card)
{
    const std::string name =
        card != nullptr && card->getCardData() != nullptr ? TextValue::of(card->getCardData()->getName1()) : "";
    return eng::text::replaceFirst(text(RefineTexts::kFmCleanConfirm), "<card>", name);
}

// A save is sent at once, while cleaning only opens a box with this layer as its delegate; the
// request waits for onClickAlertOK.
void RefineFMLayer::onClickRight()
{
    Card* hero = growth()->getHero();
    if (getIsMoving() || hero == nullptr) return;
    if (!isClean()) {
        RefineRequests::sendCard(kCmdFmSave, hero);
        return;
    }
    if (MainGameController* main = MainGameController::sharedMainGameController())
        main->showAlertBox(cleanConfirmation(hero).c_str(), 2, this);
}

// Reads the hero again when OK is tapped; the card named in the box is not stored.
void RefineFMLayer::onClickAlertOK()
{
    RefineRequests::sendCard(kCmdFmClean, growth()->getHero());
}

int RefineFMLayer::onClickHelp()
{
    return refineType_ == kFmRefine ? kRefineHelp : kCleanHelp;
}

// The text is held in a member because the returned pointer must outlive this call; it stays good
// until the string is assigned again.
const char* RefineFMLayer::textLeftMenuItemLabel()
{
    leftCaption_ = text(RefineTexts::kChooseCard);
    return leftCaption_.c_str();
}

const char* RefineFMLayer::textRightMenuItemLabel()
{
    rightCaption_ = text(isClean() ? RefineTexts::kFmClean : RefineTexts::kFmSave);
    return rightCaption_.c_str();
}
