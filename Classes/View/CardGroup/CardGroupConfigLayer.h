#pragma once
#include <string>

#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"

/// The card choice for a card-group slot ("cardGroupConfigLayer.ccbi"), a
/// content screen of the main scene that slides in; it saves the edited
/// group. It lists the role's cards as the card-group model's mode asks
/// (replace a slot's card, or add and remove members). The tutorial's
/// presses choose a card ("guide11", "guide39", "guide50"), show a card's
/// detail ("guide51") and confirm ("guide12"). Reference-counted; owned by
/// the main scene while it is the current screen. Its title bar's right
/// button confirms; in add mode the left info counts the members.
class CardGroupConfigLayer : public SlideInLayer, public SwordMenuDelegate {
public:
    /// Rows of one page of the list.
    static constexpr int kPageRows = 20;

    static CardGroupConfigLayer* create() { return eng::make<CardGroupConfigLayer>(); }
    ~CardGroupConfigLayer() override;

    /// Builds and orders the list, then observes the tutorial's presses and
    /// the saved group ("got19").
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// Chooses the card of the current page's second row.
    void guideToSelect(eng::Object* sender);
    /// Choose the first listed tutorial card (336 or 423; 10101 or 10102 in
    /// the second tutorial).
    void guideToSelect2(eng::Object* sender);
    void guideToSelect3(eng::Object* sender);
    /// The detail popup of the tutorial's card (336; 10101 in the second
    /// tutorial) on the main scene.
    void guideToShowCardDetail(eng::Object* sender);
    /// Confirm: the choice goes into the edited group, which is saved.
    void onClickRight(eng::Object* sender);
    void onClickRight() override { onClickRight(nullptr); }
    const char* textRightMenuItemLabel() override;
    /// "left_info_1" with the number of members, in add mode only.
    const char* textLeftInfoLabel() override;

    /// "got19": the group was saved; back to the team screen.
    void doGotCardSaveGroup(eng::Object* sender);

    /// Sends the card-group model's edited group (command 103, `str
    /// playerId | i32 curCardGroupId | i16 n | n × str playerCardId`); an
    /// empty group is not sent: the player is told "alert_info_81".
    void processSaveData();

    /// The listed cards, in the order shown.
    eng::List* getTempCardList() const { return tempCardList_.get(); }
    /// The page shown (0 for the first).
    int getCurPage() const { return curPage_; }

private:
    /// Chooses the listed card at `index` as a tap on its row would in
    /// replace mode; false when there is none.
    bool chooseListed(std::size_t index);
    /// Chooses the first listed card with one of the two ids.
    void chooseFirstOf(int cardId, int otherCardId);
    int groupSize() const;

    eng::Ref<eng::List> tempCardList_;
    int curPage_ = 0;
    std::string rightCaption_;
    std::string leftInfo_;
};

using CardGroupConfigLayerLoader = eng::LayerLoaderFor<CardGroupConfigLayer>;
