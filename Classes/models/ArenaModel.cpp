/*
 * Turns the screens' calls into socket commands and the server's answers into member fields
 * followed by a notification. init() has to run before anything else, because it creates the team
 * and lists that the requests and handlers dereference unchecked, and it ties the answer commands
 * to their handlers. A handler checks the body, reads the fixed fields in the order they arrive,
 * then the list if there is one, and posts at the end. The kind stored by arenaSignUpView() is
 * shared state: the later sign-up and chart requests send it, and a confirmed sign-up copies it
 * into arenaType_.
 */
#include "models/ArenaModel.h"

#include <optional>

#include "engine/core/Int.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "models/Arena/ArenaBattleInfo.h"
#include "models/Arena/ArenaRank.h"
#include "models/Arena/ArenaReport.h"
#include "models/Arena/ListCount.h"
#include "models/Card.h"
#include "models/FiveMonsterModel.h"
#include "models/ModelPosts.h"
#include "models/ModelRegistry.h"
#include "models/SceneHooks.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"
#include "util/RequestBody.h"

namespace {
// A plain pointer that the destructor resets, so that the next sharedArenaModel() builds a new
// object instead of returning a destroyed one.
ArenaModel* instance = nullptr;

constexpr char kEmptyTeamAlert[] = "alert_info_81";
constexpr char kNoRoundsAlert[] = "alert_info_134";
constexpr int kFirstChartRows = 60;
constexpr char kRewardKindFault[] = "接受跨服竞技赛奖励数据出错";

void send(short command, const std::string& body)
{
    SocketClient::shareSocketClient()->sendData(command, body);
}

void showAlert(const char* key)
{
    // With no hook set the alert is dropped silently.
    if (SceneHooks& hooks = SceneHooks::shared(); hooks.showAlert) hooks.showAlert(key);
}

void post(const char* name, eng::Object* object = nullptr)
{
    eng::Notifications::shared().post(name, object);
}

/// The body of an answer notification; null (with a log line) otherwise.
eng::Text* answerBody(eng::Object* object, const char* what)
{
    // The cast gives null both for a missing object and for one that is not a text, so callers
    // have a single case to test.
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) eng::log("ArenaModel %s: the answer carries no body", what);
    return body;
}

/// Logs a body cut inside its fixed fields, after which nothing is posted.
void logCut(const char* what)
{
    eng::log("ArenaModel %s: body cut; the fields read whole are kept, nothing posted", what);
}
}  // namespace

ArenaModel* ArenaModel::sharedArenaModel()
{
    if (instance == nullptr) {
        // The pointer is set before init() runs, so a call to sharedArenaModel() made from within
        // init() would get this object instead of building another.
        instance = new ArenaModel();
        instance->init();
        ModelRegistry::shared().enlist("ArenaModel", ModelRegistry::Lifetime::Process, &ArenaModel::purgeArenaModel);
    }
    return instance;
}

void ArenaModel::purgeArenaModel()
{
    ModelRegistry::retire(instance);
}

bool ArenaModel::init()
{
    // Looping over the members' addresses lets one statement fill them all. A text member added to
    // the class belongs in this list too, and a list member in the next one, or it starts without
    // an object.
    for (eng::Ref<eng::Text>* text :
         {&roleId1_, &roleName1_, &roleId2_, &roleName2_, &detailName_, &goldOneReward_, &goldTwoReward_,
          &goldThirdReward_, &famousOneReward_, &famousTwoReward_, &famousThirdReward_}) {
        *text = eng::Text::create();
    }
    for (eng::Ref<eng::List>* list : {&arenaCharts_, &arenaReports_, &roundTeamList_, &detailCardList_}) {
        *list = eng::List::create();
    }
    arenaCardGroup_ = ArenaCardGroup::create();
    // These registrations carry `this`, which is why the destructor has to withdraw them.
    // kCmdArenaChangeTeam is not among them, so no handler here reads an answer to
    // doArenaChangeUpdate().
    observeCommand(this, kCmdArenaView, &ArenaModel::doArenaView);
    observeCommand(this, kCmdArenaCharm, &ArenaModel::doArenaCharm);
    observeCommand(this, kCmdArenaConvert, &ArenaModel::doArenaCharmConvert);
    observeCommand(this, kCmdArenaSignUpView, &ArenaModel::doArenaSignUp);
    observeCommand(this, kCmdArenaSignUp, &ArenaModel::doCardSave);
    observeCommand(this, kCmdArenaCharts, &ArenaModel::doArenaCharts);
    observeCommand(this, kCmdArenaRoundDetail, &ArenaModel::doArenaRoundDetail);
    observeCommand(this, kCmdArenaRounds, &ArenaModel::doArenaRound);
    observeCommand(this, kCmdArenaRewards, &ArenaModel::doArenaRewardView);
    observeCommand(this, kCmdArenaReportRows, &ArenaModel::doArenaReport);
    return true;
}

ArenaModel::~ArenaModel()
{
    // Withdrawn before the members are destroyed, so that no later notification reaches a dead
    // object.
    eng::Notifications::shared().forgetAll(this);
    // The comparison keeps the destruction of some other ArenaModel from clearing the pointer to
    // the shared one.
    if (instance == this) instance = nullptr;
}

// --- requests ------------------------------------------------------------------

void ArenaModel::arenaView()
{
    send(kCmdArenaView, RequestBody::withPlayerId());
}

void ArenaModel::arenaCharm()
{
    send(kCmdArenaCharm, RequestBody::withPlayerId());
}

void ArenaModel::arenaSignUpView(int kind)
{
    // Stored for the requests that follow: arenaSignUp() writes it as a byte and arenaChartsView()
    // picks the chart by it.
    mArenaType_ = kind;
    send(kCmdArenaSignUpView, RequestBody::withPlayerId());
}

void ArenaModel::arenaSignUp()
{
    sendTeam(kCmdArenaSignUp, true);
}

void ArenaModel::doArenaChangeUpdate()
{
    if (arenaCardGroup_->getCardList()->empty()) {
        showAlert(kEmptyTeamAlert);
        return;
    }
    sendTeam(kCmdArenaChangeTeam, false);
}

// Writes the player id, the kind byte if asked for, an i16 card count and one id string per card.
// A sign-up for kind 2 with three cards thus sends the player id, 2, 3 and three strings. The kind
// must stay ahead of the count.
void ArenaModel::sendTeam(short command, bool withKind)
{
    std::string body = RequestBody::withPlayerId();
    if (withKind) ParseUtil::writeByte(body, mArenaType_);
    eng::List* cards = arenaCardGroup_->getCardList();
    ParseUtil::writeShort(body, static_cast<short>(cards->size()));
    for (eng::Object* object : *cards) {
        eng::Text* id = static_cast<Card*>(object)->getPlayerCardId();
        // A card without an id still writes an empty string, so the number of strings agrees with
        // the count already written.
        ParseUtil::writeString(body, id != nullptr ? id->view() : std::string_view());
    }
    send(command, body);
}

void ArenaModel::arenaChartsView()
{
    std::string body = RequestBody::withPlayerId();
    // Before a sign-up view has been asked for, mArenaType_ is 0 and the request falls back to
    // kind 1.
    ParseUtil::writeInt(body, mArenaType_ == kFamous || mArenaType_ == kGold ? mArenaType_ : kFamous);
    ParseUtil::writeInt(body, 0);
    ParseUtil::writeInt(body, kFirstChartRows);
    send(kCmdArenaCharts, body);
}

void ArenaModel::arenaRoundDetailView(const std::string& roleId)
{
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeString(body, roleId);
    send(kCmdArenaRoundDetail, body);
}

void ArenaModel::arenaCharmConvert()
{
    send(kCmdArenaConvert, RequestBody::withPlayerId());
}

void ArenaModel::arenaRewardView()
{
    send(kCmdArenaRewards, RequestBody::withPlayerId());
}

void ArenaModel::arenaRoundView(int kind)
{
    std::string body;
    ParseUtil::writeInt(body, kind);
    send(kCmdArenaRounds, body);
}

void ArenaModel::arenaReportView()
{
    send(kCmdArenaReportRows, RequestBody::withPlayerId());
}

// --- answers -------------------------------------------------------------------

void ArenaModel::doArenaView(eng::Object* object)
{
    eng::Text* body = answerBody(object, "view");
    if (body == nullptr) return;
    // The reads follow the body's order, and the chain stops at the first one that fails. A body
    // that ends after nextStageTime_ leaves the stage and that time new and the later fields as
    // the previous answer left them. Reordering the operands would assign values to the wrong
    // fields.
    const bool whole = RecordFields::byte(*body, stage_) && RecordFields::i32(*body, nextStageTime_) &&
                       RecordFields::text(*body, roleId1_) && RecordFields::i32(*body, type1_) &&
                       RecordFields::i32(*body, roleHead1_) && RecordFields::text(*body, roleName1_) &&
                       RecordFields::i32(*body, roleLevel1_) && RecordFields::text(*body, roleId2_) &&
                       RecordFields::i32(*body, type2_) && RecordFields::i32(*body, roleHead2_) &&
                       RecordFields::text(*body, roleName2_) && RecordFields::i32(*body, roleLevel2_) &&
                       RecordFields::i32(*body, isSignUp_) && RecordFields::i32(*body, arenaType_);
    if (!whole) {
        logCut("view");
        return;
    }
    arenaCharm();
}

// Serves both the points answer and the conversion answer, which carry the same four integers. The
// charm is handed to FiveMonsterModel only when all four were read; on a cut, the scores read so
// far are already overwritten but that model's charm is untouched.
bool ArenaModel::readPoints(eng::Text& body, int& charm)
{
    if (RecordFields::i32(body, curScore_) && RecordFields::i32(body, totalScore_) &&
        RecordFields::i32(body, convtCharm_) && RecordFields::i32(body, charm)) {
        FiveMonsterModel::sharedFiveMonsterModel()->setCharm(charm);
        return true;
    }
    return false;
}

void ArenaModel::doArenaCharm(eng::Object* object)
{
    eng::Text* body = answerBody(object, "points");
    int charm = 0;
    if (body == nullptr) return;
    if (!readPoints(*body, charm)) {
        logCut("points");
        return;
    }
    post(kPostArenaView);
}

void ArenaModel::doArenaCharmConvert(eng::Object* object)
{
    eng::Text* body = answerBody(object, "charm conversion");
    int charm = 0;
    if (body == nullptr) return;
    if (!readPoints(*body, charm)) {
        logCut("charm conversion");
        return;
    }
    // Only the posted number is limited: for a charm of -5 the notification carries 0, while
    // readPoints() has already given -5 to FiveMonsterModel.
    post(kPostArenaCharmConverted, eng::Int::create(charm > 0 ? charm : 0));
}

void ArenaModel::doArenaSignUp(eng::Object* object)
{
    eng::Text* body = answerBody(object, "sign-up view");
    if (body == nullptr) return;
    // The sign-up flag and the kind are single bytes in this body, whereas doArenaView() reads the
    // same two members as i32. The widths belong to each answer and cannot be swapped.
    const bool whole = RecordFields::i32(*body, historyBestFamous_) && RecordFields::i32(*body, preScoreFamous_) &&
                       RecordFields::i32(*body, historyBestGold_) && RecordFields::i32(*body, preScoreGold_) &&
                       RecordFields::byte(*body, isSignUp_) && RecordFields::byte(*body, arenaType_);
    // A team is expected only when the flag just read is 1, so its count is checked only then.
    // Peeking leaves the count in the body for initWithData().
    if (!whole || (isSignUp_ == 1 && !peekListCount(*body))) {
        logCut("sign-up view");
        return;
    }
    // The result of initWithData() is ignored, so a team cut partway still leads to the
    // notification below.
    if (isSignUp_ == 1) {
        (void)arenaCardGroup_->initWithData(body);
    } else {
        arenaCardGroup_->resetData();
    }
    post(kPostArenaSignUpView);
}

void ArenaModel::doCardSave(eng::Object* object)
{
    eng::Text* body = answerBody(object, "sign-up");
    if (body == nullptr) return;
    unsigned char result = 0;
    if (!ParseUtil::readByte(*body, result)) {
        logCut("sign-up");
        return;
    }
    if (result != 1) return;
    isSignUp_ = 1;
    // The answer is read only for its result byte, so the kind comes from mArenaType_, which must
    // still be the one arenaSignUp() sent.
    arenaType_ = mArenaType_;
    post(kPostArenaSignedUp);
}

void ArenaModel::doArenaCharts(eng::Object* object)
{
    eng::Text* body = answerBody(object, "charts");
    if (body == nullptr) return;
    // Checked before the list is cleared, so a body without a count leaves the previous charts in
    // place.
    if (!peekListCount(*body)) {
        logCut("charts");
        return;
    }
    arenaCharts_->clear();
    // The role's own score and rank come after the rows and can be found only if every row was
    // read. When the rows are cut, the second half is skipped and the rows are posted with the
    // earlier score and rank. When the rows are whole but the two numbers are cut, the new rows
    // stay and nothing is posted.
    if (readRecordList<ArenaRank>(*body, "ArenaModel charts", *arenaCharts_) &&
        !(RecordFields::i32(*body, mSocre_) && RecordFields::i32(*body, mRank_))) {
        logCut("charts");
        return;
    }
    post(kPostArenaCharts);
}

void ArenaModel::doArenaRoundDetail(eng::Object* object)
{
    eng::Text* body = answerBody(object, "opponent detail");
    if (body == nullptr) return;
    // Cleared ahead of the first read, unlike the charts, so even a body cut in its fixed fields
    // leaves no cards of the previous opponent.
    detailCardList_->clear();
    if (!(RecordFields::i32(*body, detailPic_) && RecordFields::text(*body, detailName_) &&
          RecordFields::i32(*body, detailLevel_) && peekListCount(*body))) {
        logCut("opponent detail");
        return;
    }
    // A card joins the list only after it was read completely, so a cut never leaves a half-filled
    // card in it.
    const bool cardsWhole = readList(*body, "ArenaModel opponent cards", [this](eng::Text& b) {
        Card* card = Card::create();
        if (!card->initWithData(&b)) return false;
        detailCardList_->push(card);
        return true;
    });
    // The technology levels follow the cards, so after a cut card list they are not read and keep
    // their earlier values, and the notification still goes out.
    if (cardsWhole && !(RecordFields::i32(*body, techLevel1_) && RecordFields::i32(*body, techLevel2_) &&
                        RecordFields::i32(*body, techLevel3_) && RecordFields::i32(*body, techLevel4_))) {
        logCut("opponent detail");
        return;
    }
    post(kPostArenaRoundDetail);
}

void ArenaModel::doArenaRound(eng::Object* object)
{
    eng::Text* body = answerBody(object, "knockout");
    if (body == nullptr) return;
    // Peeked instead of read, because readRecordList() below needs the count still at the front of
    // the body.
    const std::optional<int> announced = peekListCount(*body);
    if (!announced) {
        logCut("knockout");
        return;
    }
    roundTeamList_->clear();
    if (*announced <= 0) {
        body->consume(body->size());
        showAlert(kNoRoundsAlert);
        return;
    }
    (void)readRecordList<ArenaBattleInfo>(*body, "ArenaModel knockout", *roundTeamList_);
    // Counted from the rows actually kept, not from the announced number. If 15 are announced and
    // the body is cut after eight rows of the round of 16 and two quarter-finals, the counts
    // become 8, 2, 0 and 0.
    winNum16_ = winNum8_ = winNum4_ = winNum2_ = 0;
    for (eng::Object* row : *roundTeamList_) {
        switch (static_cast<ArenaBattleInfo*>(row)->getLevelId()) {
            case ArenaBattleInfo::kRoundOf16:
                ++winNum16_;
                break;
            case ArenaBattleInfo::kQuarterFinal:
                ++winNum8_;
                break;
            case ArenaBattleInfo::kSemiFinal:
                ++winNum4_;
                break;
            case ArenaBattleInfo::kFinal:
                ++winNum2_;
                break;
            // A row of another level stays in the list but enters none of the counts.
            default:
                break;
        }
    }
    post(kPostArenaRounds);
}

void ArenaModel::doArenaRewardView(eng::Object* object)
{
    eng::Text* body = answerBody(object, "rewards");
    if (body == nullptr) return;
    // Each block is a kind followed by three texts. The kind selects the target fields, so the
    // blocks may come in either order.
    constexpr int kBlocks = 2;
    for (int block = 0; block < kBlocks; ++block) {
        int kind = 0;
        if (!RecordFields::i32(*body, kind)) {
            logCut("rewards");
            return;
        }
        // Texts stored from an earlier block are kept when a later one is refused here.
        if (kind != kFamous && kind != kGold) {
            eng::log("%s", kRewardKindFault);
            return;
        }
        const bool famous = kind == kFamous;
        if (!(RecordFields::text(*body, famous ? famousOneReward_ : goldOneReward_) &&
              RecordFields::text(*body, famous ? famousTwoReward_ : goldTwoReward_) &&
              RecordFields::text(*body, famous ? famousThirdReward_ : goldThirdReward_))) {
            logCut("rewards");
            return;
        }
    }
    post(kPostArenaRewards);
}

void ArenaModel::doArenaReport(eng::Object* object)
{
    eng::Text* body = answerBody(object, "rows");
    if (body == nullptr) return;
    // The rows are added to those already held: two answers of five rows each leave ten.
    if (!peekListCount(*body)) {
        logCut("rows");
        return;
    }
    (void)readRecordList<ArenaReport>(*body, "ArenaModel rows", *arenaReports_);
    post(kPostArenaReportRows);
}
