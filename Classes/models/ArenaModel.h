#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// The arena, as far as its rules popup reads it: the rewards of ranks 1
/// to 3 of the gold and the famous arena, as display texts (filled by the
/// arena's reward list answer; empty until then). A process-wide singleton
/// (reference-counted, created on first use). Main thread only.
class ArenaModel : public eng::Object {
public:
    static ArenaModel* sharedArenaModel();
    /// Tests only: drops the singleton; the next sharedArenaModel() builds a fresh one.
    static void purgeArenaModel();
    bool init();
    ~ArenaModel() override;

    virtual eng::Text* getGoldOneReward() const { return goldOneReward_.get(); }
    virtual void setGoldOneReward(eng::Text* value) { goldOneReward_ = value; }
    virtual eng::Text* getGoldTwoReward() const { return goldTwoReward_.get(); }
    virtual void setGoldTwoReward(eng::Text* value) { goldTwoReward_ = value; }
    virtual eng::Text* getGoldThirdReward() const { return goldThirdReward_.get(); }
    virtual void setGoldThirdReward(eng::Text* value) { goldThirdReward_ = value; }
    virtual eng::Text* getFamousOneReward() const { return famousOneReward_.get(); }
    virtual void setFamousOneReward(eng::Text* value) { famousOneReward_ = value; }
    virtual eng::Text* getFamousTwoReward() const { return famousTwoReward_.get(); }
    virtual void setFamousTwoReward(eng::Text* value) { famousTwoReward_ = value; }
    virtual eng::Text* getFamousThirdReward() const { return famousThirdReward_.get(); }
    virtual void setFamousThirdReward(eng::Text* value) { famousThirdReward_ = value; }

private:
    eng::Ref<eng::Text> goldOneReward_;
    eng::Ref<eng::Text> goldTwoReward_;
    eng::Ref<eng::Text> goldThirdReward_;
    eng::Ref<eng::Text> famousOneReward_;
    eng::Ref<eng::Text> famousTwoReward_;
    eng::Ref<eng::Text> famousThirdReward_;
};
