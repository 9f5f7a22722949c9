#pragma once
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Object.h"
#include "models/Technology/Technology.h"

/// The technologies the player owns: the list fetched with command 250,
/// kept sorted by technology id and as a dictionary by technology id (the
/// battle's combo check reads which ids are present), and the technology
/// the level-up screens work on. A singleton of the logged-in session
/// (reference-counted, created on first use, released at logout). Main
/// thread only.
class TechnologyModel : public eng::Object {
public:
    static TechnologyModel* sharedTechnologyModel();
    /// Drops the singleton (logout); the next sharedTechnologyModel() builds a fresh one.
    static void purgeTechnologyModel();
    /// Observes answer 250.
    bool init();
    ~TechnologyModel() override;

    /// At the first technology row (in table order) whose unlock level the
    /// role has reached and which the list lacks, asks for the technology
    /// list (command 250) and stops; nothing when there is no such row.
    void updateTech();
    /// While the list is empty, asks for it (command 250) and returns true;
    /// otherwise sends nothing and returns false.
    bool lazyTechList();
    /// Answer 250: replaces the list and the dictionary (a later record of
    /// the same id wins in the dictionary), sorts the list by technology
    /// id and posts "got5".
    void doTechList(eng::Object* body);

    /// The technology the level-up screens work on; a blank one at first.
    virtual Technology* getCurTech() const { return curTech_.get(); }
    virtual void setCurTech(Technology* value) { curTech_ = value; }
    /// Technology records, sorted by their row's technology id.
    virtual eng::List* getTechList() const { return techList_.get(); }
    virtual void setTechList(eng::List* value) { techList_ = value; }
    /// Technology id → the same Technology records as the list.
    virtual eng::Map* getTechDict() const { return techDict_.get(); }
    virtual void setTechDict(eng::Map* value) { techDict_ = value; }

private:
    void requestTechList() const;

    eng::Ref<Technology> curTech_;
    eng::Ref<eng::List> techList_;
    eng::Ref<eng::Map> techDict_;
};
