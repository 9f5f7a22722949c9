// The preview's requests and the answers to them.
#include "View/Evolve/SkillPreviewLayer.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "models/Card.h"
#include "models/CardSkillData.h"
#include "models/ConfigDataModel.h"
#include "models/Evolve/SkillBook.h"
#include "models/Evolve/SkillData.h"
#include "models/UpgradeModel.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {

using ScreenText::text;

UpgradeModel* model()
{
    return UpgradeModel::sharedUpgradeModel();
}

int chosenBookId()
{
    const SkillBook* book = model()->getCurSkillBook();
    return book != nullptr ? book->getId() : 0;
}

std::string nameOf(const SkillData* row)
{
    return row != nullptr ? TextValue::of(row->getSkillName()) : std::string();
}

/// `str playerId | str playerCardId | i32 openLev`.
std::string attemptBody(int openLev)
{
    std::string body = RequestBody::withPlayerId();
    const Card* hero = model()->getHero();
    // The fields are told apart by position alone, so a missing hero still writes an empty string;
    // leaving it out would put the open level in the id's place.
    ParseUtil::writeString(body, hero != nullptr ? TextValue::of(hero->getPlayerCardId()) : std::string());
    ParseUtil::writeInt(body, openLev);
    return body;
}

/// The accepted byte, then (when accepted) the succeeded one; false for an
/// answer that is not accepted.
bool readOutcome(eng::Object* answer, bool& succeeded)
{
    auto* body = dynamic_cast<eng::Text*>(answer);
    unsigned char accepted = 0;
    // The null test must come first, as the read dereferences the body. A wrong type, an empty
    // answer and a zero byte all count as refused, and succeeded is left as the caller set it.
    if (body == nullptr || !ParseUtil::readByte(*body, accepted) || accepted == 0) return false;
    unsigned char success = 0;
    // The outcome starts at 0, so an answer that ends after its accepted byte is logged and
    // handled as a failed attempt. Bytes 1, 0 mean accepted but failed; 1, 1 mean accepted and
    // succeeded.
    if (!ParseUtil::readByte(*body, success)) eng::log("SkillPreviewLayer: an accepted answer without its outcome");
    succeeded = success != 0;
    return true;
}

/// `fresh` takes `old`'s place in the hero's skill list (appended when old is absent).
void putInPlace(CardSkillData* old, CardSkillData* fresh)
{
    Card* hero = model()->getHero();
    eng::List* skills = hero != nullptr ? hero->getSkillList() : nullptr;
    if (skills == nullptr) return;
    // A null old entry skips the search and takes the append path, which is how a newly learned
    // skill gets in. A found one is replaced at its index, so the order of the slots is kept.
    const std::size_t at = old != nullptr ? skills->indexOf(old) : eng::List::npos;
    if (at == eng::List::npos) {
        skills->push(fresh);
    } else {
        skills->replace(at, fresh);
    }
}

}  // namespace

void SkillPreviewLayer::sendLuckRequest()
{
    // Stays 0 for another update type or a missing row, and the request goes out with it all the
    // same.
    int skillId = 0;
    const int type = model()->getUpdateType();
    const SkillData* row = nullptr;
    if (type == kLearn || type == kReplace) row = rowOf(chosenBookId(), 1);
    if (type == kUpgrade) row = rowOf(targetBookId(), entryLevel() + 1);
    if (row != nullptr) skillId = row->getSkillId();
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeInt(body, skillId);
    SocketClient::shareSocketClient()->sendData(kCmdSkillLuckPoints, body);
}

void SkillPreviewLayer::onClickRight()
{
    // Clicks are ignored while the layer is moving, so no attempt leaves during the slide.
    if (getIsMoving()) return;
    const CardSkillData* entry = model()->getCurCardSkillData();
    const SkillBook* book = model()->getCurSkillBook();
    const std::string stack = book != nullptr ? TextValue::of(book->getRoleCardSplitId()) : std::string();
    SocketClient* socket = SocketClient::shareSocketClient();
    switch (model()->getUpdateType()) {
        case kLearn: {
            // The server names skills by open level; a learned one opens at 15 whatever the slot.
            std::string body = attemptBody(kLearnedOpenLevel);
            ParseUtil::writeString(body, stack);
            socket->sendData(kCmdSkillLearn, body);
            break;
        }
        case kReplace: {
            // Replacing shares the learn command and body layout; what differs is the open level,
            // here that of the slot being replaced.
            std::string body = attemptBody(entry != nullptr ? entry->getOpenLev() : 0);
            ParseUtil::writeString(body, stack);
            socket->sendData(kCmdSkillLearn, body);
            break;
        }
        case kUpgrade:
            // The command alone tells the server which kind of book pays. The body is the same for
            // both and ends at the open level, with no stack id.
            socket->sendData(
                model()->getUpdateSkillLearnType() == kGeneralBooks ? kCmdSkillGeneralUp : kCmdSkillUpgrade,
                attemptBody(entry != nullptr ? entry->getOpenLev() : 0));
            break;
        default:
            break;
    }
}

void SkillPreviewLayer::doLearn(eng::Object* answer)
{
    bool succeeded = false;
    // A refused or unreadable answer changes nothing: no books go and the luck count stays.
    if (!readOutcome(answer, succeeded)) return;
    // Charged before the outcome is looked at, because a failed attempt costs its books too. The
    // button is refreshed afterwards so that it judges the reduced count.
    spendFrom(ownedBook_.get(), booksNeeded());
    refreshRightButton();
    const bool learning = model()->getUpdateType() == kLearn;
    if (!succeeded) {
        // The failure is counted locally, without asking for the points again; a success sets them
        // back to 0.
        ++luckPoints_;
        alert(text(learning ? kTextInfo119 : kTextInfo121), false);
        showPoint();
        return;
    }
    luckPoints_ = 0;
    SkillData* learned = rowOf(chosenBookId(), 1);
    CardSkillData* old = model()->getCurCardSkillData();
    if (learning) {
        putInPlace(nullptr, entryOf(learned, kLearnedOpenLevel, true));
        alert(eng::text::replaceFirst(text(kTextInfo116), "<skill1>", nameOf(learned)), true);
    } else {
        // The message and the open level are taken from the old entry before putInPlace swaps it
        // out, while the hero's list still holds it.
        std::string message = eng::text::replaceFirst(text(kTextInfo118), "<skill1>",
                                                      nameOf(old != nullptr ? old->getSkillData() : nullptr));
        message = eng::text::replaceFirst(message, "<skill2>", nameOf(learned));
        putInPlace(old, entryOf(learned, old != nullptr ? old->getOpenLev() : 0, true));
        alert(message, true);
    }
    showPoint();
}

void SkillPreviewLayer::spendBooks()
{
    // booksNeeded switches on the same mode, so the count and the stack it is taken from always
    // belong together.
    if (generalMode()) {
        // One attempt is paid from one stack, the last, as the own book is.
        spendFrom(lastStackOf(generalBookId()), booksNeeded());
        return;
    }
    spendFrom(ownedBook_.get(), booksNeeded());
}

void SkillPreviewLayer::doUpgrade(eng::Object* answer)
{
    bool succeeded = false;
    if (!readOutcome(answer, succeeded)) return;
    // Must run before the current entry is raised, since booksNeeded prices the target level. With
    // no book chosen, raising level 3 pays the price of level 4; after the swap the same call
    // would give that of level 5.
    spendBooks();
    if (TitleLayer* bar = ScreenTitle::bar()) {
        bar->updateSwordMenu();
        // Switched off first; the checks at the end turn it on again only if the books left cover
        // the target as it then stands.
        bar->setSwordEnable(false);
    }
    if (!succeeded) {
        ++luckPoints_;
        alert(text(kTextInfo120), false);
    } else {
        luckPoints_ = 0;
        CardSkillData* current = model()->getCurCardSkillData();
        const SkillData* old = current != nullptr ? current->getSkillData() : nullptr;
        const int book = old != nullptr ? old->getBookId() : 0;
        // Read before the entry is swapped, so an entry at level 3 makes next the level 4 row and
        // further the level 5 row.
        const int level = entryLevel();
        SkillData* next = rowOf(book, level + 1);
        const SkillData* further = rowOf(book, level + 2);
        CardSkillData* raised = entryOf(next, current != nullptr ? current->getOpenLev() : 0, false);
        putInPlace(current, raised);
        // The raised entry becomes the base of the next attempt. Without this the model would
        // still point at an entry no longer in the hero's list, and showSkill would find nothing
        // to change.
        model()->setCurCardSkillData(raised);
        const Card* hero = model()->getHero();
        // Another level is offered only if its row exists and its phase is within the hero's
        // evolve status: phase 2 with status 1 ends the run, and OK then leads back to the skill
        // screen.
        if (further != nullptr && hero != nullptr && further->getSkillPhase() <= hero->getEvolveStatus()) {
            std::string message = eng::text::replaceFirst(text(kTextInfo117), "<skill1>", nameOf(old));
            alert(eng::text::replaceFirst(message, "<skill2>", nameOf(next)), false);
            // Redrawn with the raised entry as current, so the left side shows the level just
            // gained and the right side the one after it.
            showSkill();
            if (book != 0) fillLabels(further);
        } else {
            alert(eng::text::replaceFirst(text(kTextInfo122), "<skill1>", nameOf(old)), true);
        }
    }
    if (TitleLayer* bar = ScreenTitle::bar()) {
        // Evaluated again here because both the stack and the target level may have changed since
        // the button was switched off.
        if (ownedBook_ != nullptr && ownedBook_->getCnt() >= booksNeeded()) bar->setSwordEnable(true);
    }
    updateEnableInType2();
    showPoint();
}

void SkillPreviewLayer::doGetLuckPoint(eng::Object* answer)
{
    auto* body = dynamic_cast<eng::Text*>(answer);
    int points = 0;
    // A short answer keeps the points and the label as they were.
    if (body == nullptr || !ParseUtil::readInt(*body, points)) {
        eng::log("SkillPreviewLayer: a luck answer shorter than its i32");
        return;
    }
    // The server's number replaces whatever was counted locally.
    luckPoints_ = points;
    showPoint();
}
