#pragma once
#include <string>

#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "View/TitleMenuDelegate.h"

/// The base of the own-guild screens that grow the guild (donations, the
/// technology list and a technology's upgrade): the title bar with the
/// guild tabs under "title_guild_guide", the return to the hub with
/// "alert_info_60" when the role is removed from its guild ("got26"), and
/// the technology list's arrival ("got47") opening the technology screen.
/// Reference-counted; owned by the main scene while it is the current screen.
class GuildGrowthScreen : public SlideInLayer, public SwordMenuDelegate, public TitleMenuDelegate {
public:
    /// The guild tabs, in the title menu's order.
    static constexpr int kTabOwnGuild = 0;
    static constexpr int kTabMembers = 1;
    static constexpr int kTabDonate = 2;
    static constexpr int kTabTech = 3;
    static constexpr int kTabApplicants = 4;
    /// No tab is this screen's own.
    static constexpr int kNoOwnTab = -1;

    bool init() { return SlideInLayer::init(); }
    ~GuildGrowthScreen() override;

    /// A guild tab chosen: the screen's own does nothing.
    void menuDelegate(int tag) override;
    void onClickRight() override {}
    const char* textRightMenuItemLabel() override { return nullptr; }
    /// The technology screens show the guild funds and the role's
    /// contribution; a tap explains them ("text_info_71").
    const char* textLeftInfoLabel() override;
    void onClickLeftInfo() override;

    /// "got26": the role is no longer in the guild.
    void doGuildRemoved(eng::Object* posted);
    /// "got47": the technologies arrived; the technology list opens.
    void doGotTechList(eng::Object* posted);

protected:
    /// Title `titleKey` with the guild tabs, Return to `backName` /
    /// `backCcbi`, this screen as the bar's delegate; starts observing
    /// "got26" and "got47".
    void setUpGuildTitle(const char* titleKey, const char* backName, const char* backCcbi);
    /// The tab that is this screen (kNoOwnTab for none).
    virtual int ownTab() const = 0;
    /// Whether the title bar's left info shows the funds and contribution.
    virtual bool showsFundsInfo() const { return false; }
    /// The tabs other than this screen's own.
    void otherTab(int tag);

private:
    std::string leftInfo_;
};
