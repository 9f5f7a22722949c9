#pragma once
#include <string>

#include "engine/core/Object.h"

class BaseLayer;
class SwordMenuDelegate;

/// The tabs of the own-guild screens: the title bar's top button
/// "title_guild_guide" drops down the own guild, the members, the
/// donation, the technology and the applicants (tags 0 to 4); the screen's
/// own tab does nothing. The tabs also take the screen to the hub with
/// "alert_info_60" when the role is removed from its guild ("got26").
/// A screen makes them when its layout has loaded, keeps them while it
/// lives, and passes its menuDelegate(tag) to choose(tag). Reference-
/// counted; they observe on their own and forget it all when destroyed.
/// Main thread.
class GuildTabs : public eng::Object {
public:
    static constexpr int kOwnGuild = 0;
    static constexpr int kMembers = 1;
    static constexpr int kDonation = 2;
    static constexpr int kTechnology = 3;
    static constexpr int kApplicants = 4;
    /// The own tab of a screen that is none of the five (every tab leads on).
    static constexpr int kNoOwnTab = -1;

    /// Tabs for `screen`, whose own tab is `own` (kNoOwnTab for none).
    static GuildTabs* create(BaseLayer* screen, int own);
    bool init(BaseLayer* screen, int own);
    ~GuildTabs() override;

    /// The title bar: `title`, the top button with the tab list, Return to
    /// `backName` / `backCcbi`, `delegate` for the bar's buttons.
    void setUpTitle(SwordMenuDelegate* delegate, const std::string& title, const char* backName, const char* backCcbi);
    /// A tab of the drop-down was chosen.
    void choose(int tag);

    /// "got24": the members arrived; their screen opens.
    void doGotMembers(eng::Object* object);
    /// "got47": the technologies arrived; their screen opens.
    void doGotTechnologies(eng::Object* object);
    /// "got23": the applicants arrived; their screen opens.
    void doGotApplicants(eng::Object* object);
    /// "got26": the role was removed from its guild.
    void doRemoved(eng::Object* object);

    int ownTab() const { return own_; }

private:
    /// Switches the screen to `name` / `ccbi` unless it is the screen's own tab.
    void open(int tab, const char* name, const char* ccbi);

    eng::WeakRef<BaseLayer> screen_;
    int own_ = kOwnGuild;
};
