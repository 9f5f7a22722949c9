/*
 * Keeps the session's tournament state and turns server answers into it. Requests go out through
 * the socket, and each answer comes back to the handler that init() registered for its command. A
 * handler reads the body in wire order into the shared lists and fields, then posts a notification
 * or calls a scene hook so the screens can redraw. Reading moves through one body, so the order of
 * reads within a handler must not change. A cut body ends the handler before its post, though what
 * was read until then stays in the model.
 */
#include "models/FiveMonsterModel.h"

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/Five/FiveBattleInfo.h"
#include "models/Five/FiveRoundInfo.h"
#include "models/Five/FiveTeam.h"
#include "models/Five/Fives.h"
#include "models/ModelPosts.h"
#include "models/ModelRegistry.h"
#include "models/SceneHooks.h"
#include "models/Shop/MysteryShopItem.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"
#include "util/RequestBody.h"

namespace {
// Set on first use and reset by the destructor; it can be null between sessions.
FiveMonsterModel* instance = nullptr;

constexpr char kKickedAlert[] = "alert_info_113";
constexpr char kAcceptedAlert[] = "alert_info_112";
constexpr char kEndedText[] = "text_info_180";

// The screens of a team in the making: the ones a team change speaks to.
const std::set<std::string>& teamScreens()
{
    // Built on the first call and kept; a new team screen must be added here, or kick, acceptance
    // and end messages pass it by.
    static const std::set<std::string> names{
        "FiveMonsterApplyLayer",  "FiveMonsterChooseCardLayer", "FiveMonsterCreatLayer",   "FiveMonsterReadyLayer",
        "FiveMonsterSearchLayer", "FiveMonsterSearchDoneLayer", "FiveMonsterTeamListLayer"};
    return names;
}

void send(short command, const std::string& body)
{
    SocketClient::shareSocketClient()->sendData(command, body);
}

void post(const char* name)
{
    eng::Notifications::shared().post(name);
}

void showAlert(const std::string& text)
{
    // The hook may be unset, in which case the alert is dropped. The pointer passed lives no
    // longer than `text`.
    if (SceneHooks& hooks = SceneHooks::shared(); hooks.showAlert) hooks.showAlert(text.c_str());
}

eng::Text* answerBody(eng::Object* object, const char* what)
{
    // The cast gives null both for a missing object and for one of another type, so callers need
    // just the one null test.
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) eng::log("FiveMonsterModel %s: the answer carries no body", what);
    return body;
}

// For a handler's own field reads; when a list read fails, the handlers return without calling it.
void logCut(const char* what)
{
    eng::log("FiveMonsterModel %s: body cut; the fields read whole are kept, nothing posted", what);
}

// `init` is a pointer to the record's reading method, which lets one helper serve types with
// several wire forms, such as the two of Fives. A record is pushed after it was read whole, so a
// half-read one never enters the list, while those before it stay.
template <typename Record, typename Init>
bool readInto(eng::Text& body, const char* what, eng::List& into, Init init)
{
    return readList(body, what, [&into, init](eng::Text& b) {
        Record* record = Record::create();
        if (!(record->*init)(&b)) return false;
        into.push(record);
        return true;
    });
}

bool readMembers(eng::Text& body, const char* what, eng::List& into)
{
    return readInto<Fives>(body, what, into, &Fives::initWithData2);
}
}  // namespace

FiveMonsterModel* FiveMonsterModel::sharedFiveMonsterModel()
{
    // The instance is assigned before init() runs, so a call made back into this function during
    // set-up gets the same object instead of building a second one. Enlisting hands the registry
    // the purge function for the session's end.
    if (instance == nullptr) {
        instance = new FiveMonsterModel();
        instance->init();
        ModelRegistry::shared().enlist("FiveMonsterModel", ModelRegistry::Lifetime::Session,
                                       &FiveMonsterModel::purgeFiveMonsterModel);
    }
    return instance;
}

bool FiveMonsterModel::init()
{
    // The containers and texts must exist before the first observer is registered, because the
    // handlers use them without a null test.
    myCards_ = eng::List::create();
    fives_ = eng::List::create();
    teamMate_ = eng::List::create();
    teamSearchList_ = eng::List::create();
    applyList_ = eng::List::create();
    teamDict_ = eng::Map::create();
    teamKey_ = eng::Text::create();
    leaderId_ = eng::Text::create();
    roundList_ = eng::List::create();
    round2TeamList_ = eng::List::create();
    round3TeamList_ = eng::List::create();
    shopList_ = eng::List::create();
    observeCommand(this, kCmdFiveView, &FiveMonsterModel::doFiveView);
    observeCommand(this, kCmdFiveApplyView, &FiveMonsterModel::doFiveApplyView);
    observeCommand(this, kCmdFiveKickOther, &FiveMonsterModel::doFiveKickOther);
    observeCommand(this, kCmdFiveBeKick, &FiveMonsterModel::doFiveBeKick);
    observeCommand(this, kCmdFiveTeamApply, &FiveMonsterModel::doFiveTeamApply);
    observeCommand(this, kCmdFiveTeamList, &FiveMonsterModel::doFiveTeamList);
    observeCommand(this, kCmdFiveSearch, &FiveMonsterModel::doFiveSearchList);
    observeCommand(this, kCmdFiveTeamInfo, &FiveMonsterModel::doFiveTeamInfo);
    // Both team-info commands share one handler: either answer fills the members of the current
    // team.
    observeCommand(this, kCmdFiveSupportTeamInfo, &FiveMonsterModel::doFiveTeamInfo);
    observeCommand(this, kCmdFiveApplyList, &FiveMonsterModel::doFiveApplyList);
    observeCommand(this, kCmdFiveApplyPass, &FiveMonsterModel::doFiveApplyPass);
    observeCommand(this, kCmdFiveRound1, &FiveMonsterModel::doFiveRound1);
    observeCommand(this, kCmdFiveRound2, &FiveMonsterModel::doFiveRound2);
    observeCommand(this, kCmdFiveRound3, &FiveMonsterModel::doFiveRound3);
    observeCommand(this, kCmdFiveShopList, &FiveMonsterModel::doFiveShopList);
    observeCommand(this, kCmdFiveEnd, &FiveMonsterModel::doFiveEnd);
    return true;
}

void FiveMonsterModel::purgeFiveMonsterModel()
{
    ModelRegistry::retire(instance);
}

FiveMonsterModel::~FiveMonsterModel()
{
    // Removes the observers registered in init(), so no later notification calls into a destroyed
    // model.
    eng::Notifications::shared().forgetAll(this);
    // Compared first, so destroying an older model cannot clear the pointer to a newer one.
    if (instance == this) instance = nullptr;
}

// This setter and the next three are defined here because the header only forward-declares
// FiveTeam and Fives, while holding a counted reference needs the full type.
void FiveMonsterModel::setCurTeam(FiveTeam* value)
{
    curTeam_ = value;
}

void FiveMonsterModel::setCurFive(Fives* value)
{
    curFive_ = value;
}

void FiveMonsterModel::setFirstTeam(FiveTeam* value)
{
    firstTeam_ = value;
}

void FiveMonsterModel::setSecondTeam(FiveTeam* value)
{
    secondTeam_ = value;
}

// --- requests --------------------------------------------------------------

void FiveMonsterModel::FiveView()
{
    send(kCmdFiveView, RequestBody::withPlayerId());
}

void FiveMonsterModel::FiveApplyView()
{
    send(kCmdFiveApplyView, RequestBody::withPlayerId());
}

void FiveMonsterModel::FiveTeamList()
{
    // The map and its counter are reset together, since the counter supplies the next key. The
    // body then asks for 60 teams from position 0, and the answer's teams take keys 0, 1, 2 and so
    // on.
    teamDict_->clear();
    maxTeamCnt_ = 0;
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeInt(body, 0);
    ParseUtil::writeInt(body, kTeamPage);
    send(kCmdFiveTeamList, body);
}

void FiveMonsterModel::FiveTeamInfo()
{
    // The answer is stored in the current team as well, so the screen must set it before asking
    // and keep it until the answer arrives.
    if (curTeam_ == nullptr) return;
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeInt(body, curTeam_->getId());
    ParseUtil::writeString(body, curTeam_->getKey()->str());
    send(kCmdFiveTeamInfo, body);
}

void FiveMonsterModel::FiveApplyList()
{
    send(kCmdFiveApplyList, RequestBody::withPlayerId());
}

void FiveMonsterModel::FiveShopList()
{
    send(kCmdFiveShopList, RequestBody::withPlayerId());
}

// --- rules -----------------------------------------------------------------

bool FiveMonsterModel::isInFiveLayer()
{
    SceneHooks& hooks = SceneHooks::shared();
    // Without the hook the screen is unknown and counts as not a team screen.
    if (!hooks.mainScreenName) return false;
    return teamScreens().count(hooks.mainScreenName()) > 0;
}

void FiveMonsterModel::setStatus()
{
    // Gathered once as typed pointers, because the marking below walks all matches again for each
    // decided one. The list keeps owning them.
    std::vector<FiveBattleInfo*> matches;
    for (eng::Object* object : *round3TeamList_) {
        if (auto* match = dynamic_cast<FiveBattleInfo*>(object)) matches.push_back(match);
    }
    for (FiveBattleInfo* decided : matches) {
        // A winner id of 0 is an undecided match and marks nobody.
        if (decided->getWinnerId() == 0) continue;
        // Example: attacker 5, defender 8 and winner 5 make 8 the loser. The inner loop then marks
        // 8 in this match and in each other match holding it, on whichever side it stands. Flags
        // are only ever set here; reading a match is what clears them.
        const int loser = decided->getWinnerId() == decided->getAttId() ? decided->getDefId() : decided->getAttId();
        for (FiveBattleInfo* match : matches) {
            if (match->getAttId() == loser) match->setIsAttLose(true);
            if (match->getDefId() == loser) match->setIsDefLose(true);
        }
    }
}

// --- answers and pushes ----------------------------------------------------

void FiveMonsterModel::doFiveView(eng::Object* object)
{
    eng::Text* body = answerBody(object, "view");
    if (body == nullptr) return;
    // Emptied before the read, so a cut body leaves the new players read so far rather than a mix
    // with the old ones.
    fives_->clear();
    if (!readInto<Fives>(*body, "FiveMonsterModel featured players", *fives_, &Fives::initWithData)) return;
    // The || chain stops at the first failed read: fields before it hold new values, those after
    // it keep the old ones.
    if (!RecordFields::i32(*body, xyCost_) || !RecordFields::i32(*body, timeToWorship_) ||
        !RecordFields::i32(*body, lastCnt_) || !RecordFields::flag(*body, hasSignUp_) ||
        !RecordFields::i32(*body, charm_) || !RecordFields::i32(*body, maxCharm_) ||
        !RecordFields::i32(*body, fiveMatchStatus_)) {
        logCut("view");
        return;
    }
    post(kPostFiveView);
}

void FiveMonsterModel::doFiveApplyView(eng::Object* object)
{
    eng::Text* body = answerBody(object, "team view");
    if (body == nullptr) return;
    // Both lists are emptied before anything is read, so a cut anywhere in this answer cannot
    // leave former cards or members beside newer team fields.
    myCards_->clear();
    teamMate_->clear();
    if (!RecordFields::flag(*body, hasSignUp_) || !RecordFields::i32(*body, bestStatus_) ||
        !RecordFields::i32(*body, lastStatus_)) {
        logCut("team view");
        return;
    }
    if (!readRecordList<Card>(*body, "FiveMonsterModel line-up", *myCards_)) return;
    if (!RecordFields::i32(*body, teamId_) || !RecordFields::text(*body, teamKey_) ||
        !RecordFields::text(*body, leaderId_)) {
        logCut("team view");
        return;
    }
    if (!readMembers(*body, "FiveMonsterModel team members", *teamMate_)) return;
    // Two posts, because this answer changes the members and also the sign-up flag that the
    // tournament view carries.
    post(kPostFiveTeamMates);
    post(kPostFiveView);
}

void FiveMonsterModel::doFiveKickOther(eng::Object* object)
{
    eng::Text* body = answerBody(object, "member removed");
    std::string roleId;
    if (body == nullptr || !ParseUtil::readString(*body, roleId)) {
        if (body != nullptr) logCut("member removed");
        return;
    }
    // Removing shifts the later members down, which is harmless as the loop ends right there. An
    // id that is not in the team changes nothing and posts nothing.
    for (std::size_t k = 0; k < teamMate_->size(); ++k) {
        auto* member = teamMate_->at<Fives>(k);
        if (member == nullptr || member->getRoleID()->str() != roleId) continue;
        teamMate_->removeAt(k);
        post(kPostFiveTeamMates);
        return;
    }
}

void FiveMonsterModel::doFiveBeKick(eng::Object*)
{
    // Away from the team screens the old team stays until the next team
    // view, which every way into the team room waits for.
    if (isInFiveLayer()) {
        showAlert(ConfigDataModel::shareConfigDataModel()->getText(kKickedAlert));
        teamMate_->clear();
        // Id 0 with an empty key is how the model says "no team", so id, key, leader and members
        // are reset together.
        teamId_ = 0;
        teamKey_ = eng::Text::create();
        leaderId_ = eng::Text::create();
    }
    post(kPostFiveTeamMates);
}

void FiveMonsterModel::doFiveTeamApply(eng::Object* object)
{
    eng::Text* body = answerBody(object, "signed up");
    unsigned char flag = 0;
    if (body == nullptr || !ParseUtil::readByte(*body, flag)) {
        if (body != nullptr) logCut("signed up");
        return;
    }
    // The answer can only raise the flag; a zero byte leaves the former value, which the view
    // answers set either way.
    if (flag != 0) hasSignUp_ = true;
}

void FiveMonsterModel::doFiveTeamList(eng::Object* object)
{
    eng::Text* body = answerBody(object, "team list");
    if (body == nullptr) return;
    const bool whole = readList(*body, "FiveMonsterModel team list", [this](eng::Text& b) {
        FiveTeam* team = FiveTeam::create();
        if (!team->initWithData(&b)) return false;
        // The counter is not reset here, so a further page continues the keys: after 60 teams (0
        // to 59) the next one gets key 60. It moves on only for a team read whole, which keeps the
        // keys without gaps.
        teamDict_->set(maxTeamCnt_++, team);
        return true;
    });
    // A cut list keeps its whole teams and the counter matching them, but the screens are not
    // told.
    if (whole) post(kPostFiveTeamList);
}

void FiveMonsterModel::doFiveSearchList(eng::Object* object)
{
    eng::Text* body = answerBody(object, "search");
    if (body == nullptr) return;
    teamSearchList_->clear();
    unsigned char found = 0;
    if (!ParseUtil::readByte(*body, found)) {
        logCut("search");
        return;
    }
    // Zero means no team was found: the result list stays empty and no notification goes out.
    if (found == 0) return;
    FiveTeam* team = FiveTeam::create();
    if (!team->initWithData(body)) {
        logCut("search");
        return;
    }
    teamSearchList_->push(team);
    post(kPostFiveSearch);
}

void FiveMonsterModel::doFiveTeamInfo(eng::Object* object)
{
    eng::Text* body = answerBody(object, "team info");
    // The answer is stored in the current team, so without one there is nowhere to put it.
    if (body == nullptr || curTeam_ == nullptr) return;
    eng::List* members = curTeam_->getFives();
    // Cleared before the result byte is read, so a refused or cut answer leaves no former members
    // in the popup's team.
    members->clear();
    unsigned char result = 0;
    if (!ParseUtil::readByte(*body, result)) {
        logCut("team info");
        return;
    }
    if (result == 0) return;
    // This number is not used, but it must be read to bring the body to the member list that
    // follows.
    int unread = 0;
    if (!ParseUtil::readInt(*body, unread)) {
        logCut("team info");
        return;
    }
    if (!readMembers(*body, "FiveMonsterModel team info", *members)) return;
    if (SceneHooks& hooks = SceneHooks::shared(); hooks.showFiveTeamInfo) hooks.showFiveTeamInfo();
}

void FiveMonsterModel::doFiveApplyList(eng::Object* object)
{
    eng::Text* body = answerBody(object, "applications");
    if (body == nullptr) return;
    // The answer is the full list of applicants, so it replaces the former one.
    applyList_->clear();
    if (readMembers(*body, "FiveMonsterModel applications", *applyList_)) post(kPostFiveApplyList);
}

void FiveMonsterModel::doFiveApplyPass(eng::Object* object)
{
    eng::Text* body = answerBody(object, "application accepted");
    unsigned char flag = 0;
    if (body == nullptr || !ParseUtil::readByte(*body, flag)) {
        if (body != nullptr) logCut("application accepted");
        return;
    }
    // Away from the team screens nothing is shown or asked for here.
    if (flag == 0 || !isInFiveLayer()) return;
    showAlert(ConfigDataModel::shareConfigDataModel()->getText(kAcceptedAlert));
    // The acceptance brings no team data in what is read here, so the team view is requested; its
    // answer fills in id, key, leader and members.
    FiveApplyView();
}

void FiveMonsterModel::doFiveRound1(eng::Object* object)
{
    eng::Text* body = answerBody(object, "round 1");
    if (body == nullptr) return;
    if (!RecordFields::i32(*body, teamId_) || !RecordFields::i32(*body, teamRank_)) {
        logCut("round 1");
        return;
    }
    roundList_->clear();
    if (!readRecordList<FiveRoundInfo>(*body, "FiveMonsterModel rounds", *roundList_)) return;
    // The winners are read into new objects and stored once both are whole, so a cut body leaves
    // the former pair in place instead of one new and one old team. Both are read from the same
    // body, the first winner before the second.
    eng::Ref<FiveTeam> first = FiveTeam::create();
    eng::Ref<FiveTeam> second = FiveTeam::create();
    if (!first->initWithWinnerData(body) || !second->initWithWinnerData(body)) return;
    firstTeam_ = first;
    secondTeam_ = second;
    post(kPostFiveRound1);
}

void FiveMonsterModel::doFiveRound2(eng::Object* object)
{
    eng::Text* body = answerBody(object, "round 2");
    if (body == nullptr) return;
    round2TeamList_->clear();
    if (!readInto<FiveTeam>(*body, "FiveMonsterModel round 2", *round2TeamList_, &FiveTeam::initWithRound2Data)) {
        return;
    }
    // Sorting needs the complete list. Group ascends and score descends within it: (group 2, score
    // 90), (1, 30), (1, 50) become (1, 50), (1, 30), (2, 90).
    round2TeamList_->sort([](eng::Object* a, eng::Object* b) {
        // The static casts hold because the list was emptied above and refilled with FiveTeam
        // alone.
        auto* left = static_cast<FiveTeam*>(a);
        auto* right = static_cast<FiveTeam*>(b);
        if (left->getTeamTag() != right->getTeamTag()) return left->getTeamTag() < right->getTeamTag();
        return left->getScore() > right->getScore();
    });
    // The vote flag follows the teams in the body; round 3 writes the same field, so it tells of
    // the latest round received.
    if (!RecordFields::flag(*body, hasSupport_)) {
        logCut("round 2");
        return;
    }
    post(kPostFiveRound2);
}

void FiveMonsterModel::doFiveRound3(eng::Object* object)
{
    eng::Text* body = answerBody(object, "round 3");
    if (body == nullptr) return;
    round3TeamList_->clear();
    const bool whole = readRecordList<FiveBattleInfo>(*body, "FiveMonsterModel round 3", *round3TeamList_);
    // The matches kept before a cut are shown too, so they get their marks.
    setStatus();
    if (!whole) return;
    // A cut here leaves the matches stored and marked, with the former vote flag and no post.
    if (!RecordFields::flag(*body, hasSupport_)) {
        logCut("round 3");
        return;
    }
    post(kPostFiveRound3);
}

void FiveMonsterModel::doFiveShopList(eng::Object* object)
{
    eng::Text* body = answerBody(object, "charm shop");
    if (body == nullptr) return;
    shopList_->clear();
    if (readRecordList<MysteryShopItem>(*body, "FiveMonsterModel charm shop", *shopList_)) post(kPostFiveShopList);
}

void FiveMonsterModel::doFiveEnd(eng::Object*)
{
    // Set before the screen test, so the phase changes on whatever screen the player is; the alert
    // and the move home are for the team screens.
    fiveMatchStatus_ = kNoTournament;
    if (!isInFiveLayer()) return;
    showAlert(ConfigDataModel::shareConfigDataModel()->getText(kEndedText));
    if (SceneHooks& hooks = SceneHooks::shared(); hooks.changeLayerToHome) hooks.changeLayerToHome();
}
