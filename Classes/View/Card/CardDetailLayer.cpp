#include "View/Card/CardDetailLayer.h"

#include <algorithm>
#include <string>

#include "View/PopupMotion.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/files/Files.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "models/CardLevelupData.h"
#include "models/ConfigDataModel.h"
#include "util/AudioUtil.h"
#include "util/CcbLoaderUtil.h"
#include "util/PictureUtil.h"

namespace {
constexpr const char* kExpBarFrame = "jingyetiao.png";
constexpr const char* kPlainPanel = "kapaixiangqing.png";
constexpr int kPlainPanelStars = 2;
}  // namespace

bool CardDetailLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_mask", _mask) || bind("_cardDetailBg", _cardDetailBg) || bind("_contentNode", _contentNode) ||
           bind("_cardPlaceholder", _cardPlaceholder) || bind("_expProgressPlaceholder", _expProgressPlaceholder) ||
           bind("_lvLabel", _lvLabel) || bind("_expLabel", _expLabel);
}

void CardDetailLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    PopupMotion::prepare(_mask, _contentNode);
    isClosing_ = false;
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

void CardDetailLayer::showCard(Card* card)
{
    if (card == nullptr) return;
    curCard_ = card;
    if (_lvLabel != nullptr) _lvLabel->setText("Lv." + std::to_string(card->getLevel()));

    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    CardLevelupData* now = config->getCardLevelupData(card->getCardId(), card->getLevel());
    CardLevelupData* next = config->getCardLevelupData(card->getCardId(), card->getLevel() + 1);
    const int gained = std::max(0, card->getCurExp() - (now != nullptr ? now->getAllExp() : 0));
    float percent = 100;
    std::string text = "max";
    if (next != nullptr) {
        text = std::to_string(gained) + "/" + std::to_string(next->getNeedExp());
        percent =
            next->getNeedExp() > 0 ? static_cast<float>(gained) / static_cast<float>(next->getNeedExp()) * 100 : 100;
    }
    if (_expLabel != nullptr) _expLabel->setText(text);
    if (_expProgressPlaceholder != nullptr) {
        if (expBar_ != nullptr) expBar_->detach();
        eng::Sprite* fill = eng::Sprite::create();
        PictureUtil::showFrame(fill, kExpBarFrame);
        expBar_ = eng::ProgressBar::create(fill);
        expBar_->setKind(eng::ProgressKind::Bar);
        expBar_->setMidpoint(eng::Point(0, 0.5f));
        expBar_->setBarChangeRate(eng::Point(1, 0));
        expBar_->setPercent(percent);
        _expProgressPlaceholder->add(expBar_);
    }

    const int stars = card->getCardData() != nullptr ? card->getCardData()->getStar() : 0;
    std::string panel = kPlainPanel;
    if (stars > kPlainPanelStars) {
        const std::string starred = "kapaixiangqing" + std::to_string(stars) + ".png";
        if (eng::Files::shared().exists(starred)) panel = starred;
    }
    PictureUtil::showImageOrFrame(_cardDetailBg, panel);
}

void CardDetailLayer::showCardData(CardData* data)
{
    if (data == nullptr) return;
    eng::Ref<Card> card = Card::create();
    card->setCardId(data->getCardId());
    card->setLevel(0);
    card->setCurExp(0);
    card->setCardData(data);
    card->setSkillList(data->getCardSkillList());
    showCard(card.get());
}

void CardDetailLayer::playAction()
{
    PopupMotion::open(_mask, _contentNode);
}

bool CardDetailLayer::ccTouchBegan(eng::Touch*)
{
    return true;
}

void CardDetailLayer::ccTouchEnded(eng::Touch*)
{
    if (isClosing_) return;
    isClosing_ = true;
    AudioUtil::sharedAudioUtil()->playTouchSound();
    if (_mask != nullptr) _mask->run(eng::FadeTo::create(PopupMotion::kSeconds, 0));
    if (_contentNode == nullptr) {
        removeMe();
        return;
    }
    _contentNode->run(eng::Sequence::create(
        {eng::ScaleTo::create(PopupMotion::kSeconds, 0), eng::CallFunc::create([this] { removeMe(); })}));
}

void CardDetailLayer::removeMe()
{
    detach(true);
}
