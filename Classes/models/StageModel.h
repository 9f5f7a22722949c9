#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"

/// The campaign model, as far as the hub's new-button preview needs it:
/// the ids of newly unlocked hub buttons waiting to be shown. A singleton
/// of the logged-in session (reference-counted, created on first use,
/// released at logout). Main thread only.
class StageModel : public eng::Object {
public:
    static StageModel* sharedStageModel();
    /// Drops the singleton (logout); the next sharedStageModel() builds a fresh one.
    static void purgeStageModel();
    bool init();
    ~StageModel() override;

    /// Integer objects: hub-button ids not yet shown; the preview empties it.
    virtual eng::List* getHomeNewBtnList() const { return homeNewBtnList_.get(); }
    virtual void setHomeNewBtnList(eng::List* value) { homeNewBtnList_ = value; }

private:
    eng::Ref<eng::List> homeNewBtnList_;
};
