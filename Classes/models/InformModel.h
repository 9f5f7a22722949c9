#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// The queue of notices waiting for the notice banner; element 0 is the one
/// on show or next to show. Producers append; the banner (InformLayer)
/// takes element 0 off when it ends. A singleton created on first use and
/// released at logout (which drops every queued notice). Main thread only.
class InformModel : public eng::Object {
public:
    static InformModel* sharedInformModel();
    /// Drops the singleton (logout); the next sharedInformModel() builds an empty queue.
    static void purgeInformModel();
    /// The live queue, or null (never builds one).
    static InformModel* currentInformModel();
    bool init();
    ~InformModel() override;

    /// Appends a notice to the end of the queue; opens nothing.
    void addInform(eng::Text* title, eng::Text* desc, int type);
    /// A notice to show as soon as it may: it joins the queue, and the banner
    /// opens on the running scene when no banner is up there, that scene is
    /// the main or the dungeon scene and mayShowBanner() holds; otherwise
    /// the notice waits in the queue.
    void showInformLayer(eng::Text* title, eng::Text* desc, int type);
    /// A notice of type 1 to 8 with the texts of "inform_" and "inform_desc_"
    /// followed by the type (other types: empty texts), shown when `show`,
    /// else queued.
    void showinformLayer(int type, bool show);

    /// The player may see banners now: the role's `quindleSuperIO` flag is
    /// set and the tutorial is not in its forced part (tutorial flag set and
    /// guide step 48 or lower).
    bool mayShowBanner() const;

    virtual eng::List* getInformList() const { return informList_.get(); }
    virtual void setInformList(eng::List* value) { informList_ = value; }

private:
    eng::Ref<eng::List> informList_;
};
