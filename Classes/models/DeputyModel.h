#pragma once
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Object.h"

/// The deputy state the card records fill: which main card each deputy card
/// is attached to. A process-wide singleton (reference-counted, created on
/// first use). Main thread only.
class DeputyModel : public eng::Object {
public:
    static DeputyModel* sharedDeputyModel();
    /// Tests only: drops the singleton; the next sharedDeputyModel() builds a fresh one.
    static void purgeDeputyModel();
    bool init();
    ~DeputyModel() override;

    /// Player card id of a deputy card → the main Card it is attached to.
    virtual eng::Map* getDeputyCardToCardList() const { return deputyCardToCardList_.get(); }
    virtual void setDeputyCardToCardList(eng::Map* value) { deputyCardToCardList_ = value; }

    /// Fetters active in the current card group (the card-group answer fills it).
    virtual eng::List* getCardGroupFettersList() const { return cardGroupFettersList_.get(); }
    virtual void setCardGroupFettersList(eng::List* value) { cardGroupFettersList_ = value; }
    /// How many fetters the current card group has.
    virtual int getCardGroupDeputyCount() const { return cardGroupDeputyCount_; }
    virtual void setCardGroupDeputyCount(int value) { cardGroupDeputyCount_ = value; }

private:
    eng::Ref<eng::Map> deputyCardToCardList_;
    eng::Ref<eng::List> cardGroupFettersList_;
    int cardGroupDeputyCount_ = 0;
};
