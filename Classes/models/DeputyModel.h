#pragma once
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

private:
    eng::Ref<eng::Map> deputyCardToCardList_;
};
