/*
 * Previews a pending learn, upgrade or replacement of a hero's skill, showing the skill list
 * before and after it along with price, chance, books and luck points. The task is read afresh
 * from the shared UpgradeModel on each call, so its update type, chosen book and current entry
 * decide which skill row each helper finds. Loading caches the stack to spend from, sets the right
 * button, draws both sides, asks for the luck points and registers the answer handlers. Those
 * handlers later change the stack, the luck count and the hero's list, then refresh the same
 * labels and button.
 */
#include "View/Evolve/SkillPreviewLayer.h"

#include "View/Card/BigCardSkillNode.h"
#include "View/Card/CardHeadNode.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/actions/Forever.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/CardSkillData.h"
#include "models/ConfigDataModel.h"
#include "models/Evolve/SkillBook.h"
#include "models/Evolve/SkillData.h"
#include "models/UpgradeModel.h"
#include "net/ObserveCommand.h"
#include "scenes/BaseController.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"
#include "util/StrokeUtil.h"
#include "util/SynchroBlink.h"

namespace {

using ScreenText::setText;
using ScreenText::text;

constexpr float kBlinkSeconds = 2.0f;
constexpr int kBlinkFrom = 50;
constexpr int kBlinkTo = 255;

UpgradeModel* model()
{
    return UpgradeModel::sharedUpgradeModel();
}

void blink(eng::Node* node)
{
    // Forever gives the blink no end of its own; it goes with its row when showSkill clears the
    // sides.
    if (node != nullptr) node->run(eng::Forever::create(SynchroBlink::create(kBlinkSeconds, kBlinkFrom, kBlinkTo)));
}

std::string nameOf(const SkillData* row)
{
    return row != nullptr && row->getSkillName() != nullptr ? row->getSkillName()->str() : std::string();
}

}  // namespace

// A missing entry or row counts as level 0, so callers that add 1 land on level 1.
int SkillPreviewLayer::entryLevel()
{
    const CardSkillData* entry = model()->getCurCardSkillData();
    const SkillData* row = entry != nullptr ? entry->getSkillData() : nullptr;
    return row != nullptr ? row->getSkillLevel() : 0;
}

bool SkillPreviewLayer::generalMode()
{
    return model()->getUpdateSkillLearnType() == kGeneralBooks;
}

SkillData* SkillPreviewLayer::rowOf(int bookId, int level)
{
    return ConfigDataModel::shareConfigDataModel()->getSkillBookData(bookId, level);
}

SkillBook* SkillPreviewLayer::lastStackOf(int id)
{
    eng::List* books = model()->getSkillBookList();
    if (books == nullptr) return nullptr;
    // Counting down with the test before the decrement keeps the unsigned index from wrapping:
    // three stacks visit 2, 1, 0, and an empty list visits none. With several stacks of the same
    // book, the one nearest the end wins.
    for (std::size_t k = books->size(); k-- > 0;) {
        auto* book = books->at<SkillBook>(k);
        if (book != nullptr && book->getId() == id) return book;
    }
    return nullptr;
}

void SkillPreviewLayer::spendFrom(SkillBook* book, int count)
{
    if (book == nullptr) return;
    // The count stops at 0: 3 held less 5 leaves 0, not -2. The stack object is the one in the
    // model's list, so the new count shows there too, and an emptied stack stays in the list.
    const int left = book->getCnt() - count;
    book->setCnt(left > 0 ? left : 0);
}

SkillPreviewLayer::~SkillPreviewLayer()
{
    // The command handlers are registered for this object, so they must be dropped here; an answer
    // arriving later would otherwise reach a destroyed screen.
    eng::Notifications::shared().forgetAll(this);
}

bool SkillPreviewLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_node1", _node1) || bind("_node2", _node2) || bind("_useMoney", _useMoney) ||
           bind("_infoLabel", _infoLabel) || bind("_costLabel", _costLabel) || bind("_luckLabel", _luckLabel) ||
           bind("_ccbLabel136", _ccbLabel136) || bind("_ccbLabel223", _ccbLabel223);
}

eng::MenuSelector SkillPreviewLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClickHeroNew", &SkillPreviewLayer::onClickHeroNew},
                             {"onClickHeroOld", &SkillPreviewLayer::onClickHeroOld}});
}

// A chosen book takes precedence over the current skill's book. targetLevel makes the same test,
// so the two together name one row: with book 7 chosen it is (7, 1), and without a choice an entry
// of book 7 at level 3 gives (7, 4). Change them together.
int SkillPreviewLayer::targetBookId()
{
    if (const SkillBook* book = model()->getCurSkillBook()) return book->getId();
    const CardSkillData* entry = model()->getCurCardSkillData();
    const SkillData* row = entry != nullptr ? entry->getSkillData() : nullptr;
    return row != nullptr ? row->getBookId() : 0;
}

int SkillPreviewLayer::targetLevel()
{
    return model()->getCurSkillBook() != nullptr ? 1 : entryLevel() + 1;
}

SkillData* SkillPreviewLayer::targetRow()
{
    return rowOf(targetBookId(), targetLevel());
}

SkillData* SkillPreviewLayer::priceRow()
{
    // The update type picks the level here, not the presence of a chosen book: upgrading an entry
    // at level 3 reads level 4, while learning and replacing read level 1.
    return rowOf(targetBookId(), model()->getUpdateType() == kUpgrade ? entryLevel() + 1 : 1);
}

int SkillPreviewLayer::booksNeeded()
{
    const SkillData* row = targetRow();
    if (row == nullptr) return 0;
    // The row carries separate counts for general and own books. Without a row the result is 0, so
    // spendFrom then takes nothing.
    return generalMode() ? row->getGeneralBookCnt() : row->getNeedCnt();
}

int SkillPreviewLayer::generalBookId()
{
    const Card* hero = model()->getHero();
    const CardData* data = hero != nullptr ? hero->getCardData() : nullptr;
    const int star = data != nullptr ? data->getStar() : 0;
    // A missing hero or card data counts as 0 stars and so ends at book 3, like every star count
    // other than 4 and 5.
    if (star == 5) return 1;
    return star == 4 ? 2 : 3;
}

void SkillPreviewLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    SlideInLayer::onNodeLoaded(node, loader);
    luckPoints_ = 0;
    const bool upgrading = model()->getUpdateType() == kUpgrade;
    ScreenTitle::setUp(this, text(kTitleSkillPreview), upgrading ? "SkillMainLayer" : "SkillChooseBookLayer",
                       upgrading ? "skillMainLayer.ccbi" : "skillChooseBookLayer.ccbi");
    // Must come before refreshRightButton, which compares this stack's count with the need. The
    // reference keeps the stack alive for the later answers.
    ownedBook_ = lastStackOf(targetBookId());
    refreshRightButton();
    showSkill();
    loadLayerWithAction();
    // With no target book the labels keep whatever the layout gave them.
    if (targetBookId() != 0) fillLabels(priceRow());
    sendLuckRequest();
    observeCommand(this, kCmdSkillLearn, &SkillPreviewLayer::doLearn);
    observeCommand(this, kCmdSkillUpgrade, &SkillPreviewLayer::doUpgrade);
    // Both upgrade commands share one handler; spendBooks tells them apart by the learning type
    // when it picks the stack to charge.
    observeCommand(this, kCmdSkillGeneralUp, &SkillPreviewLayer::doUpgrade);
    observeCommand(this, kCmdSkillLuckPoints, &SkillPreviewLayer::doGetLuckPoint);
}

void SkillPreviewLayer::fillLabels(const SkillData* row)
{
    if (row == nullptr) return;
    const bool general = generalMode();
    setText(_useMoney, std::to_string(general ? row->getGeneralCost() : row->getLearnCost()));
    std::string info = text(kTextInfo123);
    // The percent fields are held in hundredths and the integer division drops the remainder, so
    // 2550 is shown as 25.
    info = eng::text::replaceFirst(info, "<percent>",
                                   std::to_string((general ? row->getGeneralPercent() : row->getLearnPercent()) / 100));
    info = eng::text::replaceFirst(info, "<skill>", nameOf(row));
    setText(_infoLabel, info);
    setText(_costLabel,
            eng::text::replaceFirst(text(kTextInfo128), "<cnt>",
                                    std::to_string(general ? row->getGeneralBookCnt() : row->getNeedCnt())));
}

void SkillPreviewLayer::refreshRightButton()
{
    TitleLayer* bar = ScreenTitle::bar();
    if (bar == nullptr) return;
    bar->updateSwordMenu();
    bar->setSwordEnable(ownedBook_ != nullptr && ownedBook_->getCnt() >= booksNeeded());
    // Runs last because in general mode its verdict replaces the one just set from the own stack.
    updateEnableInType2();
}

void SkillPreviewLayer::updateEnableInType2()
{
    // Outside general mode the state the caller set on the button stands.
    if (!generalMode()) return;
    TitleLayer* bar = ScreenTitle::bar();
    const SkillData* row = targetRow();
    if (bar == nullptr) return;
    // Without a row nothing says what an attempt costs: a paid request
    // would have nothing behind it.
    if (row == nullptr) {
        bar->setSwordEnable(false);
        return;
    }
    const SkillBook* general = lastStackOf(generalBookId());
    if (general != nullptr) bar->setSwordEnable(general->getCnt() >= row->getGeneralBookCnt());
}

void SkillPreviewLayer::showPoint()
{
    const SkillData* row = priceRow();
    // The luck count is set against the row's ceiling, so 4 points with a ceiling of 20 read
    // "4/20".
    setText(_luckLabel,
            row != nullptr ? eng::formatString("%d/%d", luckPoints_, row->getMaxLearnCnt()) : std::string("--/--"));
}

const char* SkillPreviewLayer::textRightMenuItemLabel()
{
    const int type = model()->getUpdateType();
    // The caption is kept in a member because the caller gets a bare pointer; a local string would
    // be gone on return. The pointer holds until the next call rebuilds the text.
    rightCaption_ = text(type == kLearn ? kTextInfo112 : type == kUpgrade ? kTextInfo113 : kTextInfo114);
    return rightCaption_.c_str();
}

const char* SkillPreviewLayer::textLeftInfoLabel()
{
    // Held in a member for the same reason as the right caption. No stack reads as 0 books.
    leftInfo_ = eng::text::replaceFirst(text(kTextInfo111), "<cnt>",
                                        std::to_string(ownedBook_ != nullptr ? ownedBook_->getCnt() : 0));
    return leftInfo_.c_str();
}

// Reached from alerts raised with returns set, since the others are shown without a delegate.
void SkillPreviewLayer::onClickAlertOK()
{
    changeLayerWithAction("SkillMainLayer", "skillMainLayer.ccbi");
}

CardSkillData* SkillPreviewLayer::entryOf(SkillData* row, int openLev, bool withSkillId)
{
    CardSkillData* entry = CardSkillData::create();
    entry->setSkillData(row);
    entry->setOpenLev(openLev);
    if (const Card* hero = model()->getHero()) entry->setCardId(hero->getCardId());
    // Learning and replacing ask for the skill id to be set, upgrading does not. A null row still
    // yields an entry, only without an id.
    if (withSkillId && row != nullptr) entry->setSkillId(row->getSkillId());
    return entry;
}

void SkillPreviewLayer::showSkill()
{
    // The sides are redrawn after a successful upgrade, so old heads and rows must go first or the
    // new ones would pile on top.
    if (_node1 != nullptr) _node1->removeAll();
    if (_node2 != nullptr) _node2->removeAll();
    Card* hero = model()->getHero();
    if (hero == nullptr) return;
    // A hero without a list gets an empty one, so both sides still show the head and a learned
    // skill has somewhere to go.
    eng::List* now = hero->getSkillList() != nullptr ? hero->getSkillList() : eng::List::create();
    showSide(_node1, hero, now, nullptr);

    // The edits below go to this snapshot; the hero's own list changes only when an accepted
    // answer reports success.
    eng::List* after = now->snapshot();
    CardSkillData* current = model()->getCurCardSkillData();
    const SkillBook* book = model()->getCurSkillBook();
    CardSkillData* changed = nullptr;
    switch (model()->getUpdateType()) {
        case kLearn:
            changed = entryOf(rowOf(book != nullptr ? book->getId() : 0, 1), kLearnedOpenLevel, true);
            after->push(changed);
            break;
        case kUpgrade:
            // Checked before indexOf so that replace gets a valid index. If the entry is not in
            // the list, changed stays null, both sides look alike and nothing blinks.
            if (current != nullptr && after->contains(current)) {
                changed = entryOf(rowOf(targetBookId(), entryLevel() + 1), current->getOpenLev(), false);
                after->replace(after->indexOf(current), changed);
            }
            break;
        case kReplace:
            if (current != nullptr && after->contains(current)) {
                // The new skill starts at level 1 of the chosen book but inherits the open level
                // of the slot it takes over.
                changed = entryOf(rowOf(book != nullptr ? book->getId() : 0, 1), current->getOpenLev(), true);
                after->replace(after->indexOf(current), changed);
            }
            break;
        default:
            break;
    }
    showSide(_node2, hero, after, changed);
}

void SkillPreviewLayer::showSide(eng::Node* side, Card* hero, eng::List* skills, const CardSkillData* changed)
{
    if (side == nullptr) return;
    if (auto* head = eng::LayoutReader().readAs<CardHeadNode>("cardHeadNode.ccbi")) {
        (void)head->initWithCard(hero);
        side->add(head);
    }
    for (std::size_t i = 0; i < skills->size(); ++i) {
        auto* entry = skills->at<CardSkillData>(i);
        auto* row = eng::LayoutReader().readAs<BigCardSkillNode>("bigCardSkillNode.ccbi");
        if (entry == nullptr || row == nullptr) continue;
        (void)row->initWithSkill(entry->getSkillData());
        // The offset follows the list index, so index 0 sits at -50 and index 2 at -90. A skipped
        // entry leaves its gap instead of moving later rows up.
        row->setPosition(0, kSkillRowTop - kSkillRowStep * static_cast<float>(i));
        side->add(row);
        // Compared by pointer, so only the very entry showSkill built will blink. With changed
        // null no row does, as null entries were skipped above.
        if (entry != changed) continue;
        blink(row->_iconSprite);
        blink(row->_skillNameLabel);
        if (row->_skillNameLabel != nullptr) row->_skillNameLabel->removeByTag(StrokeUtil::kStrokeTag);
    }
}

void SkillPreviewLayer::alert(const std::string& message, bool returns)
{
    // Without a running scene the message is dropped. The delegate is passed only when OK should
    // lead back to the skill screen.
    if (BaseController* scene = BaseController::running())
        scene->showAlertBox(message.c_str(), returns ? this : nullptr);
}
