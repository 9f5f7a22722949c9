#pragma once
#include <string>

#include "View/Card/CardPickerLayer.h"
#include "View/TitleMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"

/// The reinforcement choice ("chooseReinforceLayer.ccbi"): every card of
/// the player in a paged list, the current reinforcement card first, the
/// rest by stars (the title menu picks another order); the player marks
/// one card and confirms, and command 105 makes it the reinforcement card. The tutorial marks the page's second
/// card ("guide15") and confirms ("guide16"). Reference-counted; owned by
/// the main scene while it is the current screen.
class ChooseReinforceLayer : public CardPickerLayer, public TitleMenuDelegate {
public:
    /// The help page of the title bar's help button.
    static constexpr int kHelpType = 11;

    static ChooseReinforceLayer* create() { return eng::make<ChooseReinforceLayer>(); }
    ~ChooseReinforceLayer() override;

    /// Builds the list, sets up the title bar, slides in and observes the
    /// answer and the tutorial's presses.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// The default order of every card after the first: stars descending,
    /// then card id ascending.
    void sortData();
    /// Sorts every card after the first by the order of entry `index`
    /// (0 stars, 1 attack, 2 HP, 3 level, 4 newest, all descending), then
    /// refills the three pages.
    void menuDelegate(int index) override;
    /// Tutorial: the current page's second card becomes the chosen one.
    void guideSelect(eng::Object* sender);
    /// Sends 105 with the chosen card; nothing without one.
    void onClickRight() override;
    void onClickRight(eng::Object* /*sender*/) { onClickRight(); }
    /// Answer 105: on success the chosen card is the reinforcement card
    /// (locked; the old one unlocked unless still in use) and the screen
    /// goes to the hub; otherwise nothing changes.
    void doSetAid(eng::Object* answer);

    const char* textRightMenuItemLabel() override;
    int onClickHelp() override { return kHelpType; }
    /// "<left_info_8>\n<name1>(Lv<level>)" of the current reinforcement card.
    const char* textLeftInfoLabel() override;

    Card* getChosenCard() const { return chosen_.get(); }
    virtual SelectUnitNode* getLastChooseNode() const { return lastChooseNode_.get(); }
    virtual void setLastChooseNode(SelectUnitNode* value);

protected:
    int rowType() const override;
    bool isMarked(Card* card) const override;
    void rowTouched(Card* card, SelectUnitNode* row) override;
    /// The chosen card's row is the one whose mark a new choice takes off.
    void rowShown(Card* card, SelectUnitNode* row) override;

private:
    void mark(Card* card, SelectUnitNode* row);

    eng::Ref<Card> chosen_;
    eng::Ref<SelectUnitNode> lastChooseNode_;
    std::string rightCaption_;
    std::string leftInfo_;
};

using ChooseReinforceLayerLoader = eng::LayerLoaderFor<ChooseReinforceLayer>;
