#include "View/CardGroup/CardGroupLayer.h"

#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "models/Card.h"
#include "models/CardGroup.h"
#include "models/CardGroupModel.h"
#include "models/ConfigDataModel.h"
#include "models/GuideModel.h"
#include "models/LevelExpData.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "scenes/MainGameController.h"
#include "util/GameConstants.h"

namespace {

int cardsInGroup(const Player* role)
{
    LevelExpData* row = ConfigDataModel::shareConfigDataModel()->getLevelExpData(role->getLevel());
    return row != nullptr ? row->getCardInGroup() : 0;
}

}  // namespace

CardGroupLayer::~CardGroupLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

void CardGroupLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    SlideInLayer::onNodeLoaded(node, loader);
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    // The title's own top button leads to the sale.
    if (TitleLayer* bar = ScreenTitle::bar()) {
        bar->setTitleInfo(eng::Text::create(config->getText("title_card_group")),
                          eng::Text::create(config->getText("button_sell")), nullptr);
        bar->setButton("SellCardLayer", "sellCardLayer.ccbi");
        bar->setBackMenu("HomeLayer", "homeLayer.ccbi");
        bar->setSwordMenuDelegate(this);
        bar->updateSwordMenu();
    }
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    if (role != nullptr && role->getCardGroup() != nullptr) {
        CardGroupModel::sharedCardGroupModel()->setCurCardGroupId(role->getCardGroup()->getCardGroupId());
    }
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &CardGroupLayer::chooseCard1st, guideStepName(10));
    centre.observe(this, &CardGroupLayer::chooseCard2nd, guideStepName(33));
    centre.observe(this, &CardGroupLayer::chooseCard3rd, guideStepName(34));
    centre.observe(this, &CardGroupLayer::chooseCard4th, guideStepName(41));
    centre.observe(this, &CardGroupLayer::changeLayerToSell, guideStepName(36));
    centre.observe(this, &CardGroupLayer::onClickLeft, guideStepName(21));
}

void CardGroupLayer::chooseCard1st(eng::Object*)
{
    chooseSlot(0);
}

void CardGroupLayer::chooseCard2nd(eng::Object*)
{
    chooseSlot(1);
}

void CardGroupLayer::chooseCard3rd(eng::Object*)
{
    chooseSlot(2);
}

void CardGroupLayer::chooseCard4th(eng::Object*)
{
    chooseSlot(3);
}

void CardGroupLayer::chooseSlot(int slot)
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    if (role == nullptr || slot < 0 || slot >= cardsInGroup(role)) return;
    CardGroup* group = role->getCardGroup();
    eng::List* cards = group != nullptr ? group->getCardList() : nullptr;
    Card* card = cards != nullptr ? cards->at<Card>(static_cast<std::size_t>(slot)) : nullptr;
    CardGroupModel* editor = CardGroupModel::sharedCardGroupModel();
    editor->setIsReplace(true);
    editor->setReplaceCard(card);
    editor->setChooseCard(card);
    // An empty slot takes the new card at the end of the group.
    editor->setReplaceIndex(card != nullptr ? slot : static_cast<int>(cards != nullptr ? cards->size() : 0));
    editor->setCurGroupCardList(cards != nullptr ? cards->snapshot() : eng::List::create());
    changeLayerWithAction("CardGroupConfigLayer", "cardGroupConfigLayer.ccbi");
}

const char* CardGroupLayer::textLeftMenuItemLabel()
{
    leftCaption_ = ConfigDataModel::shareConfigDataModel()->getText("menu_3");
    return leftCaption_.c_str();
}

const char* CardGroupLayer::textRightMenuItemLabel()
{
    rightCaption_ = ConfigDataModel::shareConfigDataModel()->getText("menu_4");
    return rightCaption_.c_str();
}

void CardGroupLayer::onClickRight(eng::Object*)
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    CardGroup* group = role != nullptr ? role->getCardGroup() : nullptr;
    eng::List* cards = group != nullptr ? group->getCardList() : nullptr;
    CardGroupModel* editor = CardGroupModel::sharedCardGroupModel();
    editor->setIsReplace(false);
    editor->setReplaceIndex(0);
    editor->setReplaceCard(nullptr);
    editor->setChooseCard(nullptr);
    editor->setCurGroupCardList(cards != nullptr ? cards->snapshot() : eng::List::create());
    changeLayerWithAction("CardGroupConfigLayer", "cardGroupConfigLayer.ccbi");
}

void CardGroupLayer::changeLayerToSell(eng::Object*)
{
    changeLayerWithAction("SellCardLayer", "sellCardLayer.ccbi");
}

void CardGroupLayer::onClickLeft(eng::Object*)
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    MainGameController* main = MainGameController::sharedMainGameController();
    if (GuideModel::sharedGuideModel()->getSuperIOGuild() == 0 && role != nullptr &&
        role->getMaxLevelId() <= kUpgradeLockedTo) {
        if (main != nullptr) {
            main->showAlertBox(ConfigDataModel::shareConfigDataModel()->getText(kHomeBtnInfo3).c_str(), nullptr);
        }
        return;
    }
    MainGameModel::sharedMainGameModel()->setIsFromHome(false);
    if (main != nullptr) main->changeLayerToUpgrade();
}
