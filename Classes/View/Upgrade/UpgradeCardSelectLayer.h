#pragma once
#include <cstdint>
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/Card/CardPickerLayer.h"
#include "View/Card/SelectDiyLayerDelegate.h"
#include "View/TitleMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"

class Card;

namespace eng {
class TextLabel;
}

/// The level-up food-card selection screen ("upgradeCardSelectLayer.ccbi"),
/// a content screen that slides in. It lists the food candidates in a paged
/// list (a touch on a row's bar takes or drops the card; locked cards are
/// refused), keeps the food chosen and the figures of the feeding
/// (experience, silver cost, level reached). Its bottom panel is its child
/// tagged 194, which rises into place as the screen opens. Its title
/// bar's right button (also the tutorial's press "guide26") confirms, its
/// left button chooses or drops all the low-star food; the tutorial's press
/// "guide25" chooses its food. Reference-counted; owned by the main scene
/// while it is current.
class UpgradeCardSelectLayer : public CardPickerLayer,
                               public eng::MemberAssigner,
                               public AlertBoxDelegate,
                               public TitleMenuDelegate,
                               public SelectDiyLayerDelegate {
public:
    /// How far and how fast the bottom panel rises and leaves.
    static constexpr float kBottomDrop = 70;
    static constexpr float kBottomSeconds = 0.3f;
    /// The card the tutorial feeds.
    static constexpr int kGuideFoodCard = 210;
    /// Food of this star or more asks for a confirmation.
    static constexpr int kPreciousStar = 4;
    /// The food that select-all takes: this star or less.
    static constexpr int kLowStar = 2;

    static UpgradeCardSelectLayer* create() { return eng::make<UpgradeCardSelectLayer>(); }
    ~UpgradeCardSelectLayer() override;

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// Takes the candidates and the food chosen so far from the level-up
    /// model, orders the candidates and observes the tutorial's presses.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// Slides the bottom panel 70 points down in 0.3 s.
    void moveBottom();
    /// Adds the first candidate of card 210 to the food.
    void guideSelect(eng::Object* sender);
    /// Confirms the food: refused without the silver, asks first for
    /// precious food, then back to the workbench with it.
    void onClickRight(eng::Object* sender);
    /// Select all (the unlocked low-star candidates) or, once done, none of
    /// the low-star food; nothing while the screen moves.
    void onClickLeft(eng::Object* sender);
    void onClickRight() override { onClickRight(nullptr); }
    void onClickLeft() override { onClickLeft(nullptr); }
    const char* textRightMenuItemLabel() override;
    const char* textLeftMenuItemLabel() override;
    /// OK of the precious-food confirmation.
    void onClickAlertOK() override;
    /// The title's entry: the filter dialog over the food candidates.
    void menuDelegate(int tag) override;
    /// The filter changed the candidates: the chosen food goes first and
    /// the rows are built again.
    void selectDone() override;
    /// Recomputes the figures of the feeding into the level-up model and
    /// the panel: food experience, cost (red beyond the silver held), the
    /// level reached ("Max" at the cap) and the experience still missing
    /// for level 5 or, past level 4, for the cap.
    void updateInfo();

    eng::List* getCandidates() const { return candidates_.get(); }
    eng::List* getChosenFood() const { return chosen_.get(); }
    bool getIsNotEnough() const { return isNotEnough_; }

    eng::Node* _infoNode = nullptr;
    eng::TextLabel* _allExp = nullptr;
    eng::TextLabel* _needMoney = nullptr;
    eng::TextLabel* _heroLevel = nullptr;
    eng::TextLabel* _nextExpLabel = nullptr;
    eng::TextLabel* _nextExp = nullptr;

protected:
    int rowType() const override;
    bool isMarked(Card* card) const override;
    void rowTouched(Card* card, SelectUnitNode* row) override;

private:
    void confirm();
    void setLeftEnabled(bool enabled);
    void raiseBottom();
    void showFigures(std::int64_t foodExp, std::int64_t cost, int reached, std::int64_t total);

    eng::Ref<eng::List> candidates_;
    eng::Ref<eng::List> chosen_;
    bool isNotEnough_ = false;
    std::string rightCaption_;
    std::string leftCaption_;
};

using UpgradeCardSelectLayerLoader = eng::LayerLoaderFor<UpgradeCardSelectLayer>;
