#pragma once
#include <string>

#include "View/Card/CardPickerLayer.h"
#include "View/Card/SelectDiyLayerDelegate.h"
#include "View/Card/SelectUnitNode.h"
#include "View/TitleMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"

/// The card choice for a card-group slot ("cardGroupConfigLayer.ccbi"), a
/// content screen of the main scene that slides in; it saves the edited
/// group. It lists the role's cards in the paged list as the card-group
/// model's mode asks: replace a slot's card (one marked row) or add and
/// remove members (a mark per member, "card_7" beyond the role level's
/// group size). The title menu opens the card filter over the listed cards.
/// The tutorial's presses choose a card ("guide11", "guide39", "guide50"),
/// show a card's detail ("guide51") and confirm ("guide12").
/// Reference-counted; owned by the main scene while it is the current
/// screen. Its title bar's right button confirms; in add mode the left info
/// counts the members.
class CardGroupConfigLayer : public CardPickerLayer, public TitleMenuDelegate, public SelectDiyLayerDelegate {
public:
    /// Rows of one page of the list.
    static constexpr int kPageRows = 20;
    /// The filter dialog's place over the screen.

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
    /// The title menu's one entry: the card filter over the listed cards.
    void menuDelegate(int tag) override;
    /// The filter changed the listed cards: the list is built anew.
    void selectDone() override;

    /// "got19": the group was saved; back to the team screen.
    void doGotCardSaveGroup(eng::Object* sender);

    /// Sends the card-group model's edited group (command 103); an empty
    /// group is not sent: the player is told "alert_info_81".
    void processSaveData();

    /// The listed cards, in the order shown.
    eng::List* getTempCardList() const { return getCards(); }
    /// The cards the filter chooses from.
    eng::List* getAllCards() const { return allCards_.get(); }
    /// The page shown (0 for the first).
    int getCurPage() const { return currentPage() - 1; }
    /// The row that shows the chosen card in replace mode, or null.
    SelectUnitNode* getLastChooseNode() const { return lastChooseNode_.get(); }

protected:
    int rowType() const override { return SelectUnitNode::kTypeCdTurn; }
    bool isMarked(Card* card) const override;
    void rowShown(Card* card, SelectUnitNode* row) override;
    void rowTouched(Card* card, SelectUnitNode* row) override;

private:
    /// Chooses the listed card at `index` as a tap on its row would in
    /// replace mode; false when there is none.
    bool chooseListed(std::size_t index);
    /// Chooses the first listed card with one of the two ids.
    void chooseFirstOf(int cardId, int otherCardId);
    void sortListed();
    static void mark(SelectUnitNode* row, bool marked);
    int groupSize() const;

    bool isReplace_ = false;
    eng::Ref<eng::List> allCards_;
    eng::Ref<SelectUnitNode> lastChooseNode_;
    std::string rightCaption_;
    std::string leftInfo_;
};

using CardGroupConfigLayerLoader = eng::LayerLoaderFor<CardGroupConfigLayer>;
