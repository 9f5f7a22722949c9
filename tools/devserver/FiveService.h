#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "GameData.h"
#include "Role.h"
#include "World.h"
#include "engine/core/Text.h"
#include "net/WireFrame.h"

namespace devserver {

/// What one tournament command comes to; GameService sends the frames in
/// order, then push 9003 when the role's silver, gold or action points
/// changed, and saves the world when it changed. Plain value.
struct FiveOutcome {
    /// The answer, the pushes after it and, for a refusal, the alert.
    std::vector<WireFrame> frames;
    /// The body after the player id cannot be read.
    bool unreadable = false;
    bool changed = false;
    bool assetsChanged = false;
};

/// The five-player tournament as a development role meets it, the same for
/// every role: five featured server players to worship (650, 690), the
/// worship gains (692) and the daily worship (694), all for charm; 45
/// server teams (664, 668, 670, 671), of which every fifth has a join key;
/// the role's own team (666) with two server applicants (674, 676), or a
/// keyless server team it joins (672); the line-up (658), encourage (662),
/// leaving and kicking (654, 656), the sign-up (660) and the three rounds
/// in turn (679: 680, 682, 684), the vote (686) and the charm shop (696,
/// 698). A refusal answers 0 and alerts why. A plain value over one
/// request; the server's network thread.
class FiveService {
public:
    /// The phase of the sign-up, shown until the rounds begin (then 2 + round).
    static constexpr int kSignUpPhase = 2;
    static constexpr int kFeatured = 5;
    /// Worships of one featured player a role may make.
    static constexpr int kFeaturedCounter = 3;
    /// Charm one worship, collection or daily worship brings.
    static constexpr int kWorshipCharm = 10;
    /// Seconds until the same worship is possible again.
    static constexpr int kWorshipPause = 3600;
    static constexpr int kServerTeams = 45;
    /// The first server team's id; ids follow in turn.
    static constexpr int kFirstTeamId = 1001;
    /// Every kKeyEvery-th server team has the key "k" + its id.
    static constexpr int kKeyEvery = 5;
    static constexpr int kTeamSize = 5;
    static constexpr int kLineUpSize = 5;
    /// The longest page of the team list served.
    static constexpr int kMaxPage = 60;
    static constexpr int kSilverEncourage = 1;
    static constexpr int kGoldEncourage = 2;
    /// Teams of round 2 (four to a group) and matches of round 3.
    static constexpr int kRound2Teams = 32;
    static constexpr int kRound3Matches = 15;
    /// The charm shop's currency as the goods row names it.
    static constexpr int kCharmCoin = 7;

    static constexpr const char* kNoTeam = "You are not in a team.";
    static constexpr const char* kHasTeam = "You are in a team already.";
    static constexpr const char* kNotLeader = "Only the team's leader can do that.";
    static constexpr const char* kNoSuchTeam = "There is no such team.";
    static constexpr const char* kWrongKey = "That is not the team's key.";
    static constexpr const char* kKeyed = "That team takes members by its key only.";
    static constexpr const char* kTeamFull = "That team is full.";
    static constexpr const char* kBadName = "Choose another name for the team.";
    static constexpr const char* kBadKey = "A key holds letters and digits only.";
    static constexpr const char* kSignedUp = "The team has signed up: it cannot change now.";
    static constexpr const char* kSignUpClosed = "The sign-up is over.";
    static constexpr const char* kNotSignedUp = "The team has not signed up.";
    static constexpr const char* kMatesLeft = "Remove the other members before you leave.";
    static constexpr const char* kNoSuchMember = "There is no such member.";
    static constexpr const char* kNoSuchApplicant = "There is no such application.";
    static constexpr const char* kNotYourCard = "Only your own cards can join the line-up.";
    static constexpr const char* kLineUpTooBig = "A line-up holds at most 5 cards, each once.";
    static constexpr const char* kNoSuchEncourage = "There is no such encourage.";
    static constexpr const char* kNoSuchPlayer = "There is no such player to worship.";
    static constexpr const char* kNotYet = "You cannot worship again yet.";
    static constexpr const char* kNoGains = "There are no worship gains to collect.";
    static constexpr const char* kNoVote = "There is no vote now.";
    static constexpr const char* kVoted = "You have voted in this round.";
    static constexpr const char* kNotForSale = "That is not for sale.";
    static constexpr const char* kTooLittleCharm = "You need more charm for that.";

    /// `world` hands out the ids of granted cards; both must outlive the service.
    FiveService(World& world, const GameData& data, std::int64_t now) : world_(world), data_(data), now_(now) {}

    /// Whether `command` is one of the tournament commands above.
    static bool handles(short command);
    /// The id of the team `role` makes (its search number).
    static int ownTeamId(const Role& role);
    /// The tournament phase `role` sees.
    static int phaseOf(const Role& role);

    /// The outcome of `command` whose body after the player id is `body`.
    FiveOutcome answer(short command, Role& role, eng::Text& body);
    /// The tournament view 650 of `role`.
    WireFrame view(const Role& role) const;

private:
    FiveOutcome teamView(const Role& role) const;
    FiveOutcome worship(Role& role, eng::Text& body) const;
    FiveOutcome collect(Role& role) const;
    FiveOutcome dailyWorship(Role& role) const;
    FiveOutcome teamList(eng::Text& body) const;
    FiveOutcome search(const Role& role, eng::Text& body) const;
    FiveOutcome teamInfo(short command, const Role& role, eng::Text& body) const;
    FiveOutcome createTeam(Role& role, eng::Text& body) const;
    FiveOutcome apply(Role& role, eng::Text& body) const;
    FiveOutcome applicants(const Role& role) const;
    FiveOutcome decide(Role& role, eng::Text& body) const;
    FiveOutcome leave(Role& role) const;
    FiveOutcome kick(Role& role, eng::Text& body) const;
    FiveOutcome changeCards(Role& role, eng::Text& body) const;
    FiveOutcome encourage(Role& role, eng::Text& body) const;
    FiveOutcome signUp(Role& role, eng::Text& body) const;
    FiveOutcome nextRound(Role& role) const;
    FiveOutcome vote(Role& role, eng::Text& body) const;
    FiveOutcome shopList() const;
    FiveOutcome buy(Role& role, eng::Text& body);

    /// The role's line-up: the saved one, or the first cards of its current group.
    std::vector<std::string> lineUpOf(const Role& role) const;
    /// Fives member form of the role and of server player `number`.
    std::string memberRecord(const Role& role) const;
    static std::string memberRecord(int number);
    /// The members of team `teamId` in member form, the role's own team
    /// (or the server team it joined) with the role; empty for no such team.
    std::string members(const Role& role, int teamId) const;
    /// FiveTeam list form of team `teamId` as `role` sees it; empty for no such team.
    std::string teamRecord(const Role& role, int teamId) const;
    /// Pushes 680, 682 and 684 for `role`.
    WireFrame round1(const Role& role) const;
    WireFrame round2(const Role& role) const;
    WireFrame round3(const Role& role) const;
    /// Sets charm to `charm`, raising the highest charm with it.
    static void setCharm(Role& role, int charm);

    World& world_;
    const GameData& data_;
    std::int64_t now_;
};

}  // namespace devserver
