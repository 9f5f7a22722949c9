#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/Card/CardPickerLayer.h"
#include "View/Card/SelectDiyLayerDelegate.h"
#include "View/TitleMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"

namespace eng {
class TextLabel;
}

/// The deputy picker ("deputyCardLayer.ccbi"): chooses up to two deputies
/// for the deputy model's `deifyCard` among the role's other unlocked
/// cards, its current deputies first and chosen. The confirm sends 3003
/// when the choice changed and returns at once when it did not; a success
/// alerts, asks for the deputy view again and returns on OK. The title's
/// entry opens the card filter. Reference-counted; owned by the main scene
/// while it is the current screen.
class DeputyCardLayer : public CardPickerLayer,
                        public TitleMenuDelegate,
                        public SelectDiyLayerDelegate,
                        public AlertBoxDelegate,
                        public eng::MemberAssigner {
public:
    /// The most deputies a card holds.
    static constexpr std::size_t kMaxDeputies = 2;

    static DeputyCardLayer* create() { return eng::make<DeputyCardLayer>(); }
    ~DeputyCardLayer() override;

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    /// Builds the candidates and the choice, observes the answers, slides in.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// Sends the changed choice (3003), or returns when nothing changed.
    void onClickRight() override;
    const char* textRightMenuItemLabel() override;
    /// "left_info_1" and the number of cards chosen.
    const char* textLeftInfoLabel() override;
    /// The title's entry: the card filter over the candidates.
    void menuDelegate(int tag) override;
    /// The filter changed the shown list: a new paged list, touches on.
    void selectDone() override;
    /// The success alert's OK: back to the deputy list.
    void onClickAlertOK() override;

    /// "got_deputy_result": alert, then the deputy view asked for again.
    void gotDeputyResult(eng::Object* object);
    /// Answer 3003 as this screen reads it: a refusal gives the list its
    /// touches back, so that the player may choose again.
    void gotDeputyAnswer(eng::Object* body);

    /// The cards chosen, in the order chosen (at most kMaxDeputies).
    eng::List* getChooseCardList() const { return chooseCardList_.get(); }
    void setChooseCardList(eng::List* value) { chooseCardList_ = value; }
    /// Every candidate, the filter's full list.
    eng::List* getCandidates() const { return candidates_.get(); }

    eng::TextLabel* _noListLabel = nullptr;

protected:
    int rowType() const override;
    bool isMarked(Card* card) const override;
    void rowShown(Card* card, SelectUnitNode* row) override;
    void rowTouched(Card* card, SelectUnitNode* row) override;

private:
    /// The card is one of `deifyCard`'s deputies as it came in.
    bool isCurrentDeputy(const Card* card) const;
    /// The choice is `deifyCard`'s deputies, same cards in the same order.
    bool choiceUnchanged() const;
    void setListTouches(bool enabled);

    eng::Ref<Card> deifyCard_;
    eng::Ref<eng::List> candidates_;
    eng::Ref<eng::List> chooseCardList_;
    std::string rightCaption_;
    std::string leftInfo_;
};

using DeputyCardLayerLoader = eng::LayerLoaderFor<DeputyCardLayer>;
