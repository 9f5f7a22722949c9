#pragma once
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "models/Card.h"

/// The client's copy of the deputies and fetters the server reports, in
/// three views each replaced by its own answer: the deputy view (3002),
/// one card's deputies and fetters (3005) and a card group's fetters
/// (3004); it also sends the choice of a card's deputies (3003). Screens
/// call its requests and observe its "got_…" posts. A process-wide
/// singleton (reference-counted, created on first use) whose views the
/// logout empties. Main thread only.
class DeputyModel : public eng::Object {
public:
    static DeputyModel* sharedDeputyModel();
    /// Tests only: drops the singleton; the next sharedDeputyModel() builds a fresh one.
    static void purgeDeputyModel();
    bool init();
    ~DeputyModel() override;

    /// The logout: every view emptied and the deputy choice dropped, so that
    /// the next role never sees the last one's cards.
    void resetViews();

    /// Request 3002, the deputy view.
    void requestDeputyList();
    /// Request 3003: `deifyCard`'s deputies become `selectDeputyCardList`.
    /// Sends nothing (and logs) while no card is chosen.
    void postDeputyForOneDeify();
    /// Request 3004, the fetters active in card group `cardGroupId`.
    void requestDeputyCardGroup(int cardGroupId);
    /// Request 3005, the deputies and fetters of the card `playerCardId`.
    void requestOneCardDeputy(eng::Text* playerCardId);

    /// Answer 3002: the deputy view replaced; "got_deputy_view".
    void getDeputyView(eng::Object* body);
    /// Answer 3003: 1 posts "got_deputy_result"; else the alert deputy_alert_3.
    void getChangeDeputyResult(eng::Object* body);
    /// Answer 3004: the card group's fetters replaced; "got_card_group_deputy".
    void getDeputyCardGroupView(eng::Object* body);
    /// Answer 3005: one card's deputies and fetters replaced; "got_one_card_deputy".
    void getOneCardDeputyView(eng::Object* body);

    /// The role's cards that hold deputies, in answer order (3002).
    virtual eng::List* getDeputyCardList() const { return deputyCardList_.get(); }
    virtual void setDeputyCardList(eng::List* value) { deputyCardList_ = value; }
    /// Player card id of a deputy card → the main Card it serves (3002).
    virtual eng::Map* getDeputyCardToCardList() const { return deputyCardToCardList_.get(); }
    virtual void setDeputyCardToCardList(eng::Map* value) { deputyCardToCardList_ = value; }
    /// The card whose deputies request 3003 sets; may be null.
    virtual Card* getDeifyCard() const { return deifyCard_.get(); }
    virtual void setDeifyCard(Card* value) { deifyCard_ = value; }
    /// The cards chosen as `deifyCard`'s deputies.
    virtual eng::List* getSelectDeputyCardList() const { return selectDeputyCardList_.get(); }
    virtual void setSelectDeputyCardList(eng::List* value) { selectDeputyCardList_ = value; }
    /// Deputies the card last asked for with 3005 has, as the server counts them.
    virtual int getDeputyCount() const { return deputyCount_; }
    virtual void setDeputyCount(int value) { deputyCount_ = value; }
    /// Those deputies the role holds.
    virtual eng::List* getDeputyList() const { return deputyList_.get(); }
    virtual void setDeputyList(eng::List* value) { deputyList_ = value; }
    /// The two fetters of that card.
    virtual eng::List* getFettersList() const { return fettersList_.get(); }
    virtual void setFettersList(eng::List* value) { fettersList_ = value; }
    /// How many fetters are active in the card group last asked for with 3004.
    virtual int getCardGroupDeputyCount() const { return cardGroupDeputyCount_; }
    virtual void setCardGroupDeputyCount(int value) { cardGroupDeputyCount_ = value; }
    /// Those fetters, each with its card id.
    virtual eng::List* getCardGroupFettersList() const { return cardGroupFettersList_.get(); }
    virtual void setCardGroupFettersList(eng::List* value) { cardGroupFettersList_ = value; }

private:
    eng::Ref<eng::List> deputyCardList_;
    eng::Ref<eng::Map> deputyCardToCardList_;
    eng::Ref<Card> deifyCard_;
    eng::Ref<eng::List> selectDeputyCardList_;
    int deputyCount_ = 0;
    eng::Ref<eng::List> deputyList_;
    eng::Ref<eng::List> fettersList_;
    int cardGroupDeputyCount_ = 0;
    eng::Ref<eng::List> cardGroupFettersList_;
};
