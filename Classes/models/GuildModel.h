#pragma once
#include <optional>
#include <string>

#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Object.h"
#include "models/Guild/GuildInfo.h"
#include "models/Guild/GuildTech.h"

class Friend;

/// The session's copy of what it knows about guilds: the role's own guild
/// and its standing there, the guild list by rank, the search result, the
/// role's applications, the applicant and member lists and the guild's
/// technologies. A singleton of the logged-in session (reference-counted,
/// created on first use, released at logout). Main thread only.
class GuildModel : public eng::Object {
public:
    /// Guild posts (getMyPost, Friend::getMemberPost): the leader, the second
    /// rank; every higher number is a plain member.
    static constexpr int kPostLeader = 0;
    static constexpr int kPostOfficer = 1;
    /// The leader's rights (dissolving, handing over, raising a technology's guild level).
    static bool hasLeaderRights(int post) { return post < 1; }
    /// The officers' rights (the notice, the applicants, removing members).
    static bool hasOfficerRights(int post) { return post < 2; }
    /// The text key naming a post ("guild_post_1" to "guild_post_5" for 0 to
    /// 4); empty for another post.
    static std::string postNameKey(int post);

    static GuildModel* sharedGuildModel();
    /// Drops the singleton (logout); the next sharedGuildModel() builds a fresh one.
    static void purgeGuildModel();
    bool init();
    ~GuildModel() override;

    /// Asks for the role's own guild (321) unless it is held: true when it
    /// asked (the answer posts "got25" for a guild, else the guild list
    /// follows with "got20"), false when the held guild can be shown at once.
    [[nodiscard]] bool lazyGuildInfo();
    /// Asks for the first guild list ranks (320) unless some are held: true
    /// when it asked (the answer posts "got20").
    [[nodiscard]] bool lazyGuildList();
    /// Asks for `count` guild list ranks from `start` (zero-based) (320).
    void requestGuildList(int start, int count);
    /// Asks for the guilds the role applied to (325) unless some are held:
    /// true when it asked (the answer posts "got22").
    [[nodiscard]] bool lazyMyApplyList();
    /// Asks for the applicants to the role's guild (327) unless some are
    /// held: true when it asked (the answer posts "got23"); without an own
    /// guild it sends nothing and returns false.
    [[nodiscard]] bool lazyApplyList();
    /// Asks for the members of the role's guild (330): true when it asked
    /// (the answer posts "got24"); without an own guild it sends nothing and
    /// returns false.
    [[nodiscard]] bool lazyMemberList();
    /// Asks for the technologies of the role's guild (348, the answer posts
    /// "got47"); without an own guild it sends nothing.
    void techList();
    /// Drops every held guild list entry and the paging mark, so the next
    /// lazyGuildList asks again.
    void resetGuildDict();

    /// Answer 321: `u8 has`, then with a guild its record, `i32 myDonate |
    /// i32 myPrestige | i32 myPost`.
    void doMyGuild(eng::Object* answer);
    /// Answer 320: `i16 n`, n guild records, each stored under its rank.
    void doGuildList(eng::Object* answer);
    /// Answer 324: `i16 n`, n guild records; replaces the search result.
    void doSearchList(eng::Object* answer);
    /// Answer 325: `i16 n`, n guild records; replaces the role's applications.
    void doMyApplyList(eng::Object* answer);
    /// Answer 327: `i16 n`, n applicants in the friend form.
    void doApplyList(eng::Object* answer);
    /// Answer 330: `i16 n`, n members in the member form; the own guild's
    /// member count becomes the members read.
    void doMemberList(eng::Object* answer);
    /// Answer 348: `i16 n`, n technologies.
    void doGotTechList(eng::Object* answer);
    /// Push 360: the role's applications are void.
    void doClearMyApplyList(eng::Object* push);
    /// Push 362: `str playerId` leaves the applicants.
    void doRemoveApply(eng::Object* push);
    /// Push 364: `str guildId` refused the role (read only when applications are held).
    void doMyApplyReject(eng::Object* push);
    /// Push 366: `i16 n | n × (str playerId | i32 post)`.
    void doPostUpdate(eng::Object* push);
    /// Push 368: a new applicant (read only when applicants are held).
    void doAddApply(eng::Object* push);
    /// Push 370: `str playerId` left the guild; the role's own id posts "got26".
    void doRemoveMember(eng::Object* push);

    /// The first member with `playerId`; null when none.
    Friend* memberWithId(const std::string& playerId) const;

    // What the own-guild screens' answers (331, 342, 334, 332, 328, 333,
    // 338, 340) change here; the screens read the answers themselves.
    /// Answer 331 or 342 said yes: the role is in no guild, its members and
    /// applicants are gone and the guild list is dropped to be asked anew.
    void leftGuild();
    /// Answer 334 said yes: `notice` is the own guild's notice; the guild
    /// list, which shows notices, is dropped to be asked anew.
    void noticeChanged(const std::string& notice);
    /// Takes the first member with `playerId` off the members; false when none.
    bool removeMember(const std::string& playerId);
    /// Takes the first applicant with `playerId` off the applicants; false when none.
    bool removeApplicant(const std::string& playerId);
    /// Answer 338's `i16 n | n × (str playerId | i32 post)`: the post of the
    /// first member with each id; a pair naming nobody listed changes nothing.
    void applyPosts(eng::Text& pairs);
    /// Answer 340's pairs: as applyPosts, and the member given the leader's
    /// post lends the own guild its leader's name; the role's own pair sets
    /// getMyPost.
    void applyTransfer(eng::Text& pairs);
    // --- growth: donations, scale-up, technology levels (GuildModelGrowth.cpp)
    /// What an accepted donation brought (answer 336's first two ints).
    struct DonationGain {
        int expAndDonate = 0;
        int fundsAndPrestige = 0;
    };
    /// Answer 336, `u8 ok | i32 g | i32 f | i32 memberLimit`: the
    /// contribution and experience grow by g, the prestige and the own
    /// guild's funds by f, the member limit is replaced and the guild level
    /// follows the experience. Nothing for a refusal, a cut body or no own guild.
    [[nodiscard]] std::optional<DonationGain> takeDonation(eng::Object* answer);
    /// Answer 344, `u8 ok | i32 donate | i32 prestige | i32 scale | i32
    /// memberLimit`: the first two are added, the last two replaced. False
    /// for a refusal, a cut body or no own guild (nothing changes).
    [[nodiscard]] bool takeScaleUp(eng::Object* answer);
    /// Answer 346, `u8 ok | i32 cost | i32 techId [| i32 techLev]`: the cost
    /// leaves the guild funds; for the open technology its guild level is
    /// replaced and returned. Nothing otherwise.
    [[nodiscard]] std::optional<int> takeTechUpgrade(eng::Object* answer);
    /// Answer 352, `u8 ok | i32 cost | i32 techId [| i32 myTechLev]`: the
    /// cost leaves the contribution; for the open technology the role's own
    /// level is replaced and returned. Nothing otherwise.
    [[nodiscard]] std::optional<int> takeTechPurchase(eng::Object* answer);

    virtual int getMaxPage() const { return maxPage_; }
    virtual void setMaxPage(int value) { maxPage_ = value; }
    virtual int getMaxPage2() const { return maxPage2_; }
    virtual void setMaxPage2(int value) { maxPage2_ = value; }
    virtual bool getIsNeedToResetList() const { return isNeedToResetList_; }
    virtual void setIsNeedToResetList(bool value) { isNeedToResetList_ = value; }
    /// Every guild list entry received so far (`GuildInfo`), keyed by its rank (1-based).
    virtual eng::Map* getGuildListDict() const { return guildListDict_.get(); }
    /// The role's guild; null while it has none or it is not yet known.
    virtual GuildInfo* getMyGuild() const { return myGuild_.get(); }
    virtual void setMyGuild(GuildInfo* value) { myGuild_ = value; }
    /// The other guild whose popup is open; null when the own guild is shown.
    virtual GuildInfo* getCurGuild() const { return curGuild_.get(); }
    virtual void setCurGuild(GuildInfo* value) { curGuild_ = value; }
    /// The last search's result (`GuildInfo`).
    virtual eng::List* getSearchList() const { return searchList_.get(); }
    /// The guilds the role applied to (`GuildInfo`); empty counts as not loaded.
    virtual eng::List* getMyApplyList() const { return myApplyList_.get(); }
    /// Players who applied to the role's guild (`Friend`); empty counts as not loaded.
    virtual eng::List* getApplyList() const { return applyList_.get(); }
    /// Members of the role's guild (`Friend`).
    virtual eng::List* getMemberList() const { return memberList_.get(); }
    /// Technologies of the role's guild (`GuildTech`).
    virtual eng::List* getGuildTechList() const { return guildTechList_.get(); }
    /// The technology whose upgrade screen is open.
    virtual GuildTech* getCurGuildTech() const { return curGuildTech_.get(); }
    virtual void setCurGuildTech(GuildTech* value) { curGuildTech_ = value; }
    virtual int getMyGuildExp() const { return myGuildExp_; }
    virtual void setMyGuildExp(int value) { myGuildExp_ = value; }
    virtual int getMyDonate() const { return myDonate_; }
    virtual void setMyDonate(int value) { myDonate_ = value; }
    virtual int getMyPrestige() const { return myPrestige_; }
    virtual void setMyPrestige(int value) { myPrestige_ = value; }
    virtual int getMyPost() const { return myPost_; }
    virtual void setMyPost(int value) { myPost_ = value; }

private:
    /// The own guild's id into `id`; false (and one log line naming `what`) without one.
    [[nodiscard]] bool ownGuildId(const char* what, std::string& id) const;
    /// Which side effects the post pairs of a push or an answer have.
    enum class PostPairs { MembersOnly, OwnPostToo, Transfer };
    /// Reads `i16 n | n × (str playerId | i32 post)` and applies each pair.
    void readPostPairs(eng::Text& pairs, const char* what, PostPairs kind);

    int maxPage_ = 0;
    int maxPage2_ = 0;
    bool isNeedToResetList_ = true;
    eng::Ref<eng::Map> guildListDict_;
    eng::Ref<GuildInfo> myGuild_;
    eng::Ref<GuildInfo> curGuild_;
    eng::Ref<eng::List> searchList_;
    eng::Ref<eng::List> myApplyList_;
    eng::Ref<eng::List> applyList_;
    eng::Ref<eng::List> memberList_;
    eng::Ref<eng::List> guildTechList_;
    eng::Ref<GuildTech> curGuildTech_;
    int myGuildExp_ = 0;
    int myDonate_ = 0;
    int myPrestige_ = 0;
    int myPost_ = 0;
};
