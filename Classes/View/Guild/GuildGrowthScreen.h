#pragma once
#include <string>

#include "View/Guild/GuildTabs.h"
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "View/TitleMenuDelegate.h"

/// The base of the own-guild screens that grow the guild (donations, the
/// technology list and a technology's upgrade): the title bar with the
/// guild tabs (GuildTabs: the drop-down, the return to the hub when the
/// role is removed from its guild, the lists whose arrival opens their
/// screen), and the funds shown on the technology screens. Reference-
/// counted; owned by the main scene while it is the current screen.
class GuildGrowthScreen : public SlideInLayer, public SwordMenuDelegate, public TitleMenuDelegate {
public:
    /// The guild tabs, in the title menu's order.
    static constexpr int kTabOwnGuild = GuildTabs::kOwnGuild;
    static constexpr int kTabMembers = GuildTabs::kMembers;
    static constexpr int kTabDonate = GuildTabs::kDonation;
    static constexpr int kTabTech = GuildTabs::kTechnology;
    static constexpr int kTabApplicants = GuildTabs::kApplicants;
    /// No tab is this screen's own.
    static constexpr int kNoOwnTab = GuildTabs::kNoOwnTab;

    bool init() { return SlideInLayer::init(); }
    ~GuildGrowthScreen() override;

    /// A guild tab chosen (GuildTabs): the screen's own does nothing.
    void menuDelegate(int tag) override;
    void onClickRight() override {}
    const char* textRightMenuItemLabel() override { return nullptr; }
    /// The technology screens show the guild funds and the role's
    /// contribution; a tap explains them ("text_info_71").
    const char* textLeftInfoLabel() override;
    void onClickLeftInfo() override;

protected:
    /// Title `titleKey` with the guild tabs, Return to `backName` /
    /// `backCcbi`, this screen as the bar's delegate.
    void setUpGuildTitle(const char* titleKey, const char* backName, const char* backCcbi);
    /// The tab that is this screen (kNoOwnTab for none).
    virtual int ownTab() const = 0;
    /// Whether the title bar's left info shows the funds and contribution.
    virtual bool showsFundsInfo() const { return false; }

private:
    eng::Ref<GuildTabs> tabs_;
    std::string leftInfo_;
};
