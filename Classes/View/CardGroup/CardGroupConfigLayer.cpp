#include "View/CardGroup/CardGroupConfigLayer.h"

#include <algorithm>
#include <string>

#include "View/ScreenTitle.h"
#include "engine/core/Notifications.h"
#include "models/Card.h"
#include "models/CardGroupModel.h"
#include "models/ConfigDataModel.h"
#include "models/GuideModel.h"
#include "models/LevelExpData.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "util/CardOrder.h"
#include "util/ParseUtil.h"

namespace {
// The tutorial step at which the editor lists the newest cards first.
constexpr int kNewestFirstStep = 72;
// The tutorial's cards, and those of the second tutorial.
constexpr int kGuideCard = 336;
constexpr int kGuideCardOther = 423;
constexpr int kSecondGuideCard = 10101;
constexpr int kSecondGuideCardOther = 10102;

void alert(const char* key)
{
    if (BaseController* scene = BaseController::running()) scene->showAlertBox(key, nullptr);
}
}  // namespace

CardGroupConfigLayer::~CardGroupConfigLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

void CardGroupConfigLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    SlideInLayer::onNodeLoaded(node, loader);
    CardGroupModel* editor = CardGroupModel::sharedCardGroupModel();
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    tempCardList_ =
        role != nullptr && role->getCardList() != nullptr ? role->getCardList()->snapshot() : eng::List::create();
    eng::List* members = editor->getCurGroupCardList();
    if (editor->getIsReplace()) {
        // The slot's own card stays listed; the group's other cards do not.
        if (members != nullptr) {
            for (eng::Object* member : *members) {
                if (member != editor->getChooseCard()) tempCardList_->removeFirst(member);
            }
        }
        for (eng::Object* card : *tempCardList_) static_cast<Card*>(card)->setIsInCurGroup(false);
        if (Card* replaced = editor->getReplaceCard()) {
            const std::size_t at = tempCardList_->indexOf(replaced);
            if (at != eng::List::npos) tempCardList_->moveToFront(at);
        }
    } else {
        for (eng::Object* card : *tempCardList_) {
            static_cast<Card*>(card)->setIsInCurGroup(members != nullptr && members->contains(card));
        }
    }
    GuideModel* guide = GuideModel::sharedGuideModel();
    if (guide->getSuperIOGuild() == 0 && guide->getGuideTag() == kNewestFirstStep) {
        CardOrder::newest(tempCardList_.get());
    } else if (editor->getIsReplace() && editor->getReplaceCard() != nullptr && tempCardList_->size() > 1) {
        // The replaced card stays on top; the others by star.
        eng::Object* first = tempCardList_->front();
        eng::Ref<eng::Object> keep(first);
        tempCardList_->removeAt(0);
        CardOrder::star(tempCardList_.get());
        tempCardList_->insert(0, first);
    } else {
        CardOrder::groupFirst(tempCardList_.get());
    }
    curPage_ = 0;
    ScreenTitle::setUp(this, ConfigDataModel::shareConfigDataModel()->getText("title_conf_card_group"),
                       "CardGroupLayer", "cardGroupLayer.ccbi");

    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &CardGroupConfigLayer::doGotCardSaveGroup, kPostCardGroupSaved);
    centre.observe(this, &CardGroupConfigLayer::guideToSelect, guideStepName(11));
    centre.observe(this, &CardGroupConfigLayer::guideToSelect2, guideStepName(39));
    centre.observe(this, &CardGroupConfigLayer::guideToSelect3, guideStepName(50));
    centre.observe(this, &CardGroupConfigLayer::onClickRight, guideStepName(12));
    centre.observe(this, &CardGroupConfigLayer::guideToShowCardDetail, guideStepName(51));
}

const char* CardGroupConfigLayer::textRightMenuItemLabel()
{
    rightCaption_ = ConfigDataModel::shareConfigDataModel()->getText("menu_5");
    return rightCaption_.c_str();
}

const char* CardGroupConfigLayer::textLeftInfoLabel()
{
    CardGroupModel* editor = CardGroupModel::sharedCardGroupModel();
    if (editor->getIsReplace()) return nullptr;
    eng::List* members = editor->getCurGroupCardList();
    leftInfo_ = ConfigDataModel::shareConfigDataModel()->getText("left_info_1") +
                std::to_string(members != nullptr ? members->size() : 0);
    return leftInfo_.c_str();
}

bool CardGroupConfigLayer::chooseListed(std::size_t index)
{
    Card* card = tempCardList_ != nullptr ? tempCardList_->at<Card>(index) : nullptr;
    if (card == nullptr) return false;
    CardGroupModel::sharedCardGroupModel()->setChooseCard(card);
    return true;
}

void CardGroupConfigLayer::guideToSelect(eng::Object*)
{
    (void)chooseListed(static_cast<std::size_t>(curPage_ * kPageRows + 1));
}

void CardGroupConfigLayer::chooseFirstOf(int cardId, int otherCardId)
{
    if (tempCardList_ == nullptr) return;
    for (std::size_t k = 0; k < tempCardList_->size(); ++k) {
        const int id = tempCardList_->at<Card>(k)->getCardId();
        if (id == cardId || id == otherCardId) {
            (void)chooseListed(k);
            return;
        }
    }
}

void CardGroupConfigLayer::guideToSelect2(eng::Object*)
{
    if (GuideModel::sharedGuideModel()->getSuperIOGuild() != 0) {
        chooseFirstOf(kSecondGuideCard, kSecondGuideCardOther);
    } else {
        chooseFirstOf(kGuideCard, kGuideCardOther);
    }
}

void CardGroupConfigLayer::guideToSelect3(eng::Object* sender)
{
    guideToSelect2(sender);
}

void CardGroupConfigLayer::guideToShowCardDetail(eng::Object*)
{
    const int id = GuideModel::sharedGuideModel()->getSuperIOGuild() != 0 ? kSecondGuideCard : kGuideCard;
    CardData* data = ConfigDataModel::shareConfigDataModel()->getCardData(id);
    if (data == nullptr) return;
    if (BaseController* scene = BaseController::running()) scene->showCardDetailData(data);
}

int CardGroupConfigLayer::groupSize() const
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    LevelExpData* row =
        role != nullptr ? ConfigDataModel::shareConfigDataModel()->getLevelExpData(role->getLevel()) : nullptr;
    return row != nullptr ? row->getCardInGroup() : 0;
}

void CardGroupConfigLayer::onClickRight(eng::Object*)
{
    CardGroupModel* editor = CardGroupModel::sharedCardGroupModel();
    if (editor->getCurGroupCardList() == nullptr) editor->setCurGroupCardList(eng::List::create());
    eng::List* members = editor->getCurGroupCardList();
    if (editor->getIsReplace()) {
        Card* chosen = editor->getChooseCard();
        Card* replaced = editor->getReplaceCard();
        if (chosen != nullptr) {
            if (replaced != nullptr) members->removeFirst(replaced);
            const std::size_t at =
                std::min(static_cast<std::size_t>(std::max(editor->getReplaceIndex(), 0)), members->size());
            members->insert(at, chosen);
        } else if (replaced != nullptr) {
            members->removeFirst(replaced);
        } else {
            return;
        }
    } else if (groupSize() < static_cast<int>(members->size())) {
        alert("card_7");
        return;
    }
    processSaveData();
}

void CardGroupConfigLayer::doGotCardSaveGroup(eng::Object*)
{
    changeLayerWithAction("CardGroupLayer", "cardGroupLayer.ccbi");
}

void CardGroupConfigLayer::processSaveData()
{
    if (!CardGroupModel::sharedCardGroupModel()->requestSaveGroup()) alert("alert_info_81");
}
