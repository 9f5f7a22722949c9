/*
 * Fills a small popup with one kind of content, opens it and removes it after a touch. An init
 * method selects a content group with showGroup, or keeps the first group that the layout already
 * shows, then sets pictures and texts, sizes the panel where needed and ends in playAction, which
 * turns touch on. The layout must be loaded first, because the fillers write into its bound nodes
 * and skip those that are null. A touch leads to close, which animates and then detaches, while
 * the two choice buttons store a learn type, post a notification and detach directly.
 */
#include "View/Shop/PreviewInfoLayer.h"

#include <string>

#include "View/PopupMotion.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Int.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/NineSlice.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/Menu.h"
#include "models/CardData.h"
#include "models/CardSplitData.h"
#include "models/ConfigDataModel.h"
#include "models/Evolve/SkillBook.h"
#include "models/Guide/HelpData.h"
#include "models/ModelPosts.h"
#include "models/RewardBoxData.h"
#include "models/StageModel.h"
#include "models/UpgradeModel.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"

namespace {

constexpr const char* kFont = "FZCuYuan-M03S.ttf";
// The icon of each hub-feature id.
constexpr const char* kHomeIcons[] = {"zy1.png",      "sc1.png",      "qiangh1.png", "jingn1.png", "jinhua1.png",
                                      "jn1.png",      "tongs1.png",   "pz1.png",     "dj1.png",    "juntuan1.png",
                                      "dantiao1.png", "ld1.png",      "ph1.png",     "boss1.png",  "whj1.png",
                                      "zhanbao1.png", "recycle1.png", "equip1.png"};
constexpr float kRowHeight = 80;
constexpr float kRowWidth = 250;
constexpr float kOfferWidth = 240;
constexpr float kHelpWidth = 260;
// The panel height that goes with a help text of exactly kHelpBodyHeight; taller texts add their
// excess to it.
constexpr float kHelpBase = 210;
constexpr float kTradeWidth = 220;
constexpr float kTradeRowGap = 20;
constexpr float kTradeMargin = 40;
constexpr float kTradeFontSize = 12;
// These two ids are tested before the card table is asked, so a card with either number could not
// be shown as a fragment.
constexpr int kAnyFourStarFragment = 10001;
constexpr int kAnyFiveStarFragment = 10002;
constexpr int kFiveStars = 5;

// A null list, a negative index or a null entry gives an empty string. The -1 that
// initWithNewHomeIcon uses for a missing id relies on this.
std::string entryOf(const eng::List* list, int index)
{
    const auto* text = list != nullptr && index >= 0 ? list->at<eng::Text>(static_cast<std::size_t>(index)) : nullptr;
    return text != nullptr ? text->str() : std::string();
}

eng::TextLabel* rowLabel(const std::string& text, float size, eng::Point at)
{
    eng::TextLabel* label = eng::TextLabel::create(text, kFont, size);
    label->setColor({255, 255, 255});
    // Anchored at the middle of its left edge, so `at` fixes where the text starts and longer text
    // grows to the right.
    label->setAnchorPoint(eng::Point(0, 0.5f));
    label->setPosition(at);
    return label;
}

std::string textOf(const eng::Text* text)
{
    return text != nullptr ? text->str() : std::string();
}

// One trade row's text, placed on its column template and coloured like it.
eng::TextLabel* tradeLabel(const std::string& text, const eng::TextLabel* column, eng::Point anchor, float y)
{
    eng::TextLabel* label = eng::TextLabel::create(text, kFont, kTradeFontSize);
    // The template gives only colour and x; the row's y comes from the caller. Without a template
    // the label sits at x 0 in its default colour.
    if (column != nullptr) {
        label->setColor(column->color());
        label->setPosition(column->positionX(), y);
    } else {
        label->setPosition(0, y);
    }
    label->setAnchorPoint(anchor);
    return label;
}

}  // namespace

bool PreviewInfoLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_pic", _pic) || bind("_pic3", _pic3) || bind("_titleLabel", _titleLabel) ||
           bind("_infoLabel", _infoLabel) || bind("_titleLabel2", _titleLabel2) || bind("_infoLabel2", _infoLabel2) ||
           bind("_titleLabel3", _titleLabel3) || bind("_infoLabel3", _infoLabel3) ||
           bind("_tradeLabel1", _tradeLabel1) || bind("_tradeLabel2", _tradeLabel2) || bind("_typeNode1", _typeNode1) ||
           bind("_typeNode2", _typeNode2) || bind("_typeNode3", _typeNode3) || bind("_typeNode4", _typeNode4) ||
           bind("_typeNode5", _typeNode5) || bind("_typeNode6", _typeNode6) || bind("_typeNode7", _typeNode7) ||
           bind("_cnt1", _cnt1) || bind("_cnt2", _cnt2) || bind("_res7_2", _res7_2) || bind("_type7Menu", _type7Menu) ||
           bind("_bg", _bg) || bind("_mask", _mask) || bind("_mainNode", _mainNode) || bind("_expNode", _expNode) ||
           bind("_expPercentLabel", _expPercentLabel);
}

eng::MenuSelector PreviewInfoLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(
        this, target, name,
        {{"onClickType1", &PreviewInfoLayer::onClickType1}, {"onClickType2", &PreviewInfoLayer::onClickType2}});
}

void PreviewInfoLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    PopupMotion::prepare(_mask, _mainNode);
    // Only the touch settings are made here. Touch is turned on in playAction, so the popup does
    // not take touches before it is opened.
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
}

// `group` must be 1 to 7, since it indexes the array as group - 1: group 4 shows _typeNode4 at
// index 3. Only the first group is hidden here, so a popup takes one filling; a second one with
// another group would leave the earlier group visible.
void PreviewInfoLayer::showGroup(int group)
{
    if (group == 1) return;
    eng::Node* groups[] = {_typeNode1, _typeNode2, _typeNode3, _typeNode4, _typeNode5, _typeNode6, _typeNode7};
    if (_typeNode1 != nullptr) _typeNode1->setVisible(false);
    if (eng::Node* shown = groups[group - 1]) shown->setVisible(true);
    // The two trade labels serve as templates for initWithTrade, which still reads their colour
    // and x while they are hidden.
    if (group >= 4) {
        if (_tradeLabel1 != nullptr) _tradeLabel1->setVisible(false);
        if (_tradeLabel2 != nullptr) _tradeLabel2->setVisible(false);
    }
}

void PreviewInfoLayer::sizeBody(float width, float height)
{
    if (_bg != nullptr) _bg->setPreferredSize(eng::Size(width, height));
}

void PreviewInfoLayer::initWithSuperItem()
{
    showGroup(5);
    sizeBody(kOfferWidth, kRowHeight);
    playAction();
}

void PreviewInfoLayer::initWithNewHomeIcon()
{
    showGroup(6);
    eng::List* ids = StageModel::sharedStageModel()->getHomeNewBtnList();
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    const int n = static_cast<int>(ids->size());
    for (int i = 0; i < n; ++i) {
        const auto* id = ids->at<eng::Int>(static_cast<std::size_t>(i));
        // A missing entry becomes -1, which gives a row without icon and with empty texts but
        // still takes up its place.
        const int d = id != nullptr ? id->intValue() : -1;
        eng::Node* row = eng::Node::create();
        // Centres the rows on the group's origin, 80 apart. Three rows sit at 80, 0 and -80, two
        // at 40 and -40, and a single one at 0.
        row->setPosition(0, 40.0f * static_cast<float>(n - 1) - kRowHeight * static_cast<float>(i));
        // Ids 0 to 17 have an icon; a new feature needs its entry added to kHomeIcons at the index
        // of its id, in step with the name and description lists.
        if (d >= 0 && d < static_cast<int>(std::size(kHomeIcons))) {
            eng::Sprite* icon = eng::Sprite::create();
            PictureUtil::showFrame(icon, kHomeIcons[d]);
            icon->setPosition(-80, -5);
            row->add(icon);
        }
        row->add(rowLabel(entryOf(config->getHomeBtnNameList(), d), 16, eng::Point(-40, 10)));
        eng::TextLabel* desc = rowLabel(entryOf(config->getHomeBtnDescList(), d), 11, eng::Point(-40, -15));
        // The fixed box keeps a long description within 140 by 30 under the name, starting at the
        // top left.
        desc->setBox(eng::Size(140, 30));
        desc->setHAlign(eng::HAlign::Left);
        desc->setVAlign(eng::VAlign::Top);
        row->add(desc);
        if (_typeNode6 != nullptr) _typeNode6->add(row);
    }
    sizeBody(kRowWidth, kRowHeight * static_cast<float>(n));
    // The list belongs to the stage model. Emptying it after the rows are built keeps the same
    // buttons from being announced again the next time.
    ids->clear();
    playAction();
}

void PreviewInfoLayer::initWithHelpType(int helpId)
{
    showGroup(2);
    // The help table ships empty: an unknown page stays without title and text.
    if (HelpData* help = ConfigDataModel::shareConfigDataModel()->getHelpData(helpId)) {
        if (_titleLabel2 != nullptr) _titleLabel2->setText(help->getTitle() != nullptr ? help->getTitle()->str() : "");
        if (_infoLabel2 != nullptr) {
            const std::string desc = help->getDesc() != nullptr ? help->getDesc()->str() : std::string();
            // The config text holds a backslash followed by n as two characters; they become a
            // real line break here.
            _infoLabel2->setText(eng::text::replaceAll(desc, "\\n", "\n"));
        }
    }
    // Must follow setText, because it measures the label with its final text.
    growForTallInfo2();
    playAction();
}

void PreviewInfoLayer::growForTallInfo2()
{
    if (_infoLabel2 == nullptr || _infoLabel2->contentSize().height <= kHelpBodyHeight) return;
    // A text 200 high has an excess of 40: the group rises by 20 and the panel becomes 250 high.
    // The excess is cut to a whole number and halved as an integer, so 41 also lifts by 20. At 160
    // or less the layout's own size stays.
    const int excess = static_cast<int>(_infoLabel2->contentSize().height - kHelpBodyHeight);
    if (_typeNode2 != nullptr) _typeNode2->setPositionY(_typeNode2->positionY() + static_cast<float>(excess / 2));
    sizeBody(kHelpWidth, static_cast<float>(excess) + kHelpBase);
}

// Calls neither showGroup nor sizeBody: the first group is visible from the layout and keeps the
// layout's panel size.
void PreviewInfoLayer::showTitleAndInfo(const std::string& title, const std::string& info)
{
    if (_titleLabel != nullptr) _titleLabel->setText(title);
    if (_infoLabel != nullptr) _infoLabel->setText(info);
}

// Selects the group and sets the panel to 250 by 80 itself, so callers only add the picture and
// open the popup.
void PreviewInfoLayer::showTitleAndInfo3(const std::string& title, const std::string& info)
{
    showGroup(3);
    if (_titleLabel3 != nullptr) _titleLabel3->setText(title);
    if (_infoLabel3 != nullptr) _infoLabel3->setText(info);
    sizeBody(kRowWidth, kRowHeight);
}

void PreviewInfoLayer::initWithNameAndDesc(eng::Frame* frame, const std::string& name, const std::string& desc)
{
    if (frame != nullptr && _pic3 != nullptr) _pic3->setFrame(frame);
    showTitleAndInfo3(name, desc);
    playAction();
}

void PreviewInfoLayer::initWithTrade(eng::List* lines, eng::List* multipliers)
{
    showGroup(4);
    const int leftCount = lines != nullptr ? static_cast<int>(lines->size()) : 0;
    const int rightCount = multipliers != nullptr ? static_cast<int>(multipliers->size()) : 0;
    // The lists are meant to be parallel; a shorter one leaves its column empty.
    const int n = leftCount > rightCount ? leftCount : rightCount;
    if (leftCount != rightCount) eng::log("PreviewInfoLayer: %d trade lines but %d multipliers", leftCount, rightCount);
    for (int i = 0; i < n; ++i) {
        // The halving is an integer division. Three rows sit at 25, 5 and -15; four at 25, 5, -15
        // and -35, the extra one going below. A single row sits at 0, without the shift of 5.
        const float y =
            n == 1 ? 0 : static_cast<float>((n - 1) / 2) * kTradeRowGap - kTradeRowGap * static_cast<float>(i) + 5;
        // The left text is anchored at its right edge and the right text at its left edge, so both
        // columns stay aligned at the gap whatever their length.
        eng::TextLabel* left = tradeLabel(entryOf(lines, i), _tradeLabel1, eng::Point(1, 0.5f), y);
        eng::TextLabel* right = tradeLabel(entryOf(multipliers, i), _tradeLabel2, eng::Point(0, 0.5f), y);
        if (_typeNode4 != nullptr) {
            _typeNode4->add(left);
            _typeNode4->add(right);
        }
    }
    // Three rows give a panel height of 100; empty lists still open a panel of 40.
    sizeBody(kTradeWidth, kTradeRowGap * static_cast<float>(n) + kTradeMargin);
    playAction();
}

void PreviewInfoLayer::initWithFragment(int itemId)
{
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    if (itemId == kAnyFourStarFragment || itemId == kAnyFiveStarFragment) {
        const bool four = itemId == kAnyFourStarFragment;
        if (_pic3 != nullptr) PictureUtil::showFrame(_pic3, four ? "suipian4star.png" : "suipian5star.png");
        // The text keys do not run in parallel: four stars take title 4 with text 2, five stars
        // title 5 with text 1.
        showTitleAndInfo3(config->getText(four ? kFragmentDesc4 : kFragmentDesc5),
                          config->getText(four ? kFragmentDesc2 : kFragmentDesc1));
        playAction();
        return;
    }
    CardData* card = config->getCardData(itemId);
    // An unknown card still opens the popup, with empty texts and the layout's picture, so the
    // touch that asked for it gets a response.
    if (card == nullptr) {
        eng::log("PreviewInfoLayer: fragment %d names no card; shown without texts", itemId);
        showTitleAndInfo3("", "");
        playAction();
        return;
    }
    const std::string name = textOf(card->getName1());
    const CardSplitData* split = config->getCardSplitData(itemId);
    if (split == nullptr) eng::log("PreviewInfoLayer: card %d has no fragment row; its count shows 0", itemId);
    std::string body = config->getText(kFragmentDesc3);
    // Each placeholder is replaced once, so a template naming one twice keeps the second. The card
    // name goes in last, so nothing inside it can be taken for a count placeholder.
    body = eng::text::replaceFirst(body, "<cnt1>", std::to_string(split != nullptr ? split->getNeedCount() : 0));
    body = eng::text::replaceFirst(body, "<cnt2>", std::to_string(card->getStar()));
    body = eng::text::replaceFirst(body, "<name>", name);
    if (_pic3 != nullptr) {
        PictureUtil::showImage(_pic3, std::to_string(card->getCardRes()) + "_head.png");
        eng::Sprite* badge = eng::Sprite::create();
        // Cards with any star count other than five get the four-star badge.
        PictureUtil::showFrame(badge, card->getStar() == kFiveStars ? "suipian5.png" : "suipian4.png");
        badge->setAnchorPoint(eng::Point(0, 0));
        badge->setPosition(2, 2.5f);
        // The badge is a child of the picture, so it is drawn over the card's head near the lower
        // left corner and moves with it.
        _pic3->add(badge);
    }
    showTitleAndInfo3(name + config->getText(kFragmentDesc6), body);
    playAction();
}

void PreviewInfoLayer::initWithRewardBox(RewardBoxData* box)
{
    if (_pic3 != nullptr) PictureUtil::showFrame(_pic3, "shop_6.png");
    showTitleAndInfo3(box != nullptr ? textOf(box->getName()) : std::string(),
                      box != nullptr ? textOf(box->getDesc()) : std::string());
    playAction();
}

void PreviewInfoLayer::initWithSkillBook(SkillBook* book)
{
    // Uses the first group's picture, _pic, unlike the fragment and reward box fillers, which use
    // _pic3 of the third group.
    if (_pic != nullptr) PictureUtil::showFrame(_pic, "skillBook.png");
    const std::string desc = book != nullptr ? textOf(book->getDesc()) : std::string();
    showTitleAndInfo(book != nullptr ? textOf(book->getName()) : std::string(),
                     eng::text::replaceAll(desc, "\\n", "\n"));
    playAction();
}

// The shown fillers call this last, so the content is complete when the panel starts to scale up.
void PreviewInfoLayer::playAction()
{
    setTouchEnabled(true);
    PopupMotion::open(_mask, _mainNode);
}

void PreviewInfoLayer::setMainPositionY(float y)
{
    // Only the panel moves; the mask stays where it is.
    if (_mainNode != nullptr) _mainNode->setPositionY(y);
}

void PreviewInfoLayer::onClickType1(eng::Object*)
{
    // The type is stored before the post, so a listener that reads it finds this choice. Detaching
    // comes last, because it may destroy the popup; it skips the closing animation.
    UpgradeModel::sharedUpgradeModel()->setUpdateSkillLearnType(1);
    eng::Notifications::shared().post(kPostSkillLearnChosen);
    detach(true);
}

void PreviewInfoLayer::onClickType2(eng::Object*)
{
    // Same order as in onClickType1: store, post, then detach.
    UpgradeModel::sharedUpgradeModel()->setUpdateSkillLearnType(2);
    eng::Notifications::shared().post(kPostSkillLearnChosen);
    detach(true);
}

bool PreviewInfoLayer::ccTouchBegan(eng::Touch*)
{
    // Claiming the touch is what brings ccTouchEnded, and with swallowing on it keeps the touch
    // from layers below.
    return true;
}

void PreviewInfoLayer::ccTouchEnded(eng::Touch*)
{
    close();
}

void PreviewInfoLayer::close()
{
    // closing_ is not reset, so the closing runs once per popup and detach is not scheduled twice.
    if (closing_) return;
    closing_ = true;
    setTouchEnabled(false);
    if (_mask != nullptr) _mask->run(eng::FadeTo::create(PopupMotion::kSeconds, 0));
    // Without a panel there is no animation to wait for, so the popup goes at once.
    if (_mainNode == nullptr) {
        detach(true);
        return;
    }
    // The sequence delays detach until the panel has shrunk. Mask and panel use the same duration,
    // so both are gone when the popup is removed.
    _mainNode->run(eng::Sequence::create(
        {eng::ScaleTo::create(PopupMotion::kSeconds, 0), eng::CallFunc::create([this] { detach(true); })}));
}
