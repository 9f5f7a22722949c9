#include "View/Shop/PreviewInfoLayer.h"

#include <string>

#include "View/PopupMotion.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Int.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/NineSlice.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/Menu.h"
#include "models/ConfigDataModel.h"
#include "models/Guide/HelpData.h"
#include "models/ModelPosts.h"
#include "models/StageModel.h"
#include "models/UpgradeModel.h"
#include "util/CcbLoaderUtil.h"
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
constexpr float kHelpBase = 210;

std::string entryOf(const eng::List* list, int index)
{
    const auto* text = list != nullptr && index >= 0 ? list->at<eng::Text>(static_cast<std::size_t>(index)) : nullptr;
    return text != nullptr ? text->str() : std::string();
}

eng::TextLabel* rowLabel(const std::string& text, float size, eng::Point at)
{
    eng::TextLabel* label = eng::TextLabel::create(text, kFont, size);
    label->setColor({255, 255, 255});
    label->setAnchorPoint(eng::Point(0, 0.5f));
    label->setPosition(at);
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
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
}

void PreviewInfoLayer::showGroup(int group)
{
    if (group == 1) return;
    eng::Node* groups[] = {_typeNode1, _typeNode2, _typeNode3, _typeNode4, _typeNode5, _typeNode6, _typeNode7};
    if (_typeNode1 != nullptr) _typeNode1->setVisible(false);
    if (eng::Node* shown = groups[group - 1]) shown->setVisible(true);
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
        const int d = id != nullptr ? id->intValue() : -1;
        eng::Node* row = eng::Node::create();
        row->setPosition(0, 40.0f * static_cast<float>(n - 1) - kRowHeight * static_cast<float>(i));
        if (d >= 0 && d < static_cast<int>(std::size(kHomeIcons))) {
            eng::Sprite* icon = eng::Sprite::create();
            PictureUtil::showFrame(icon, kHomeIcons[d]);
            icon->setPosition(-80, -5);
            row->add(icon);
        }
        row->add(rowLabel(entryOf(config->getHomeBtnNameList(), d), 16, eng::Point(-40, 10)));
        eng::TextLabel* desc = rowLabel(entryOf(config->getHomeBtnDescList(), d), 11, eng::Point(-40, -15));
        desc->setBox(eng::Size(140, 30));
        desc->setHAlign(eng::HAlign::Left);
        desc->setVAlign(eng::VAlign::Top);
        row->add(desc);
        if (_typeNode6 != nullptr) _typeNode6->add(row);
    }
    sizeBody(kRowWidth, kRowHeight * static_cast<float>(n));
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
            _infoLabel2->setText(eng::text::replaceAll(desc, "\\n", "\n"));
        }
    }
    if (_infoLabel2 != nullptr && _infoLabel2->contentSize().height > kHelpBodyHeight) {
        const int excess = static_cast<int>(_infoLabel2->contentSize().height - kHelpBodyHeight);
        if (_typeNode2 != nullptr) _typeNode2->setPositionY(_typeNode2->positionY() + static_cast<float>(excess / 2));
        sizeBody(kHelpWidth, static_cast<float>(excess) + kHelpBase);
    }
    playAction();
}

void PreviewInfoLayer::playAction()
{
    setTouchEnabled(true);
    PopupMotion::open(_mask, _mainNode);
}

void PreviewInfoLayer::setMainPositionY(float y)
{
    if (_mainNode != nullptr) _mainNode->setPositionY(y);
}

void PreviewInfoLayer::onClickType1(eng::Object*)
{
    UpgradeModel::sharedUpgradeModel()->setUpdateSkillLearnType(1);
    eng::Notifications::shared().post(kPostSkillLearnChosen);
    detach(true);
}

void PreviewInfoLayer::onClickType2(eng::Object*)
{
    UpgradeModel::sharedUpgradeModel()->setUpdateSkillLearnType(2);
    eng::Notifications::shared().post(kPostSkillLearnChosen);
    detach(true);
}

bool PreviewInfoLayer::ccTouchBegan(eng::Touch*)
{
    return true;
}

void PreviewInfoLayer::ccTouchEnded(eng::Touch*)
{
    close();
}

void PreviewInfoLayer::close()
{
    if (closing_) return;
    closing_ = true;
    setTouchEnabled(false);
    if (_mask != nullptr) _mask->run(eng::FadeTo::create(PopupMotion::kSeconds, 0));
    if (_mainNode == nullptr) {
        detach(true);
        return;
    }
    _mainNode->run(eng::Sequence::create(
        {eng::ScaleTo::create(PopupMotion::kSeconds, 0), eng::CallFunc::create([this] { detach(true); })}));
}
