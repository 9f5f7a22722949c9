/*
 * Converts the data of a battle turn into nested engine actions that the scene plays afterwards.
 * processBattleTurn walks the turn's technologies and then its actions, and the helpers either
 * return lists of steps or push onto a shared list; whatever stands directly in that list plays
 * strictly one after another, while Parallel groups what happens together. Two times must be kept
 * apart: card states, views and slots are read while building, but code inside a CallFunc runs
 * only when playback reaches it. Scroll decisions depend on the scrolls built before them, so
 * building has to follow playing order.
 */
#include "scenes/BattleTurnPlayback.h"

#include <string>

#include "View/Battle/BattleCardPresenter.h"
#include "View/Battle/BattleFlyNameLayer.h"
#include "View/Battle/BattleLayer.h"
#include "View/Battle/BattleTalkLayer.h"
#include "View/Battle/BattleTechLayer.h"
#include "View/Battle/ResultLayer.h"
#include "View/Card/CardNode.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Parallel.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/Int.h"
#include "engine/core/List.h"
#include "engine/core/Text.h"
#include "models/Battle/BattleAction.h"
#include "models/Battle/BattleCard.h"
#include "models/Battle/BattleTech.h"
#include "models/Battle/BattleTurn.h"
#include "models/ConfigDataModel.h"
#include "models/Evolve/SkillData.h"
#include "scenes/BattleController.h"
#include "util/AudioUtil.h"

namespace {
constexpr const char* kTechSound = "se01.mp3";
constexpr const char* kDefendSound = "se03.mp3";
// The comparison is strict: an effect resource of 100 is ordinary, 101 is big.
constexpr int kBigEffectRes = 100;
// Show orders divide a card's skills over the action: 0 plays in phase 0, 1 to 49 with the
// attacker's opening, 51 and up in phase 1. An order of 50 matches none of the three tests.
constexpr int kAttackerShowFirst = 1;
constexpr int kAttackerShowLast = 49;
constexpr int kLateShowAbove = 50;
constexpr int kActionPlain = 0;
constexpr int kActionNoCard = 1;
constexpr int kActionQuiet = 9;
constexpr int kStatusTable = 2;

/// The list's items as `T`, nulls dropped.
template <class T>
std::vector<T*> itemsOf(const eng::List* list)
{
    // A null list gives an empty vector, so callers can loop over optional lists without a check
    // of their own.
    std::vector<T*> items;
    if (list == nullptr) return items;
    for (std::size_t k = 0; k < list->size(); ++k) {
        if (T* item = list->at<T>(k)) items.push_back(item);
    }
    return items;
}

// Flattens `more` into `steps`, keeping its order, so its items become separate steps and not one
// nested action. A null list adds nothing.
void append(eng::List* steps, const eng::List* more)
{
    if (more == nullptr) return;
    for (std::size_t k = 0; k < more->size(); ++k) steps->push(more->at(k));
}

void pushIf(eng::List* steps, eng::Action* action)
{
    if (action != nullptr) steps->push(action);
}

/// On the table with a widget: the widget, else null.
CardNode* tableView(BattleCard* card)
{
    // The status is read at the moment of the call, so the answer describes the card while the
    // turn is being built, not when the step plays.
    const BattleCardPresenter presenter(card);
    return presenter.getCardStatus() == kStatusTable ? presenter.getCardNode() : nullptr;
}

std::vector<SkillData*> skillsOf(BattleCard* card)
{
    std::vector<SkillData*> skills;
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    // Ids for which the configuration has no skill are left out, so callers may use each result
    // without a null check.
    for (eng::Int* id : itemsOf<eng::Int>(card->getSkillIdList())) {
        if (SkillData* skill = config->getSkillData(static_cast<int>(id->value()))) skills.push_back(skill);
    }
    return skills;
}
}  // namespace

bool BattleTurnPlayback::isSpecialSkill(int skillId)
{
    // Both ranges include their ends: 351, 360, 861 and 870 are special, 361 and 860 are not.
    return (skillId >= kSpecialSkillFirst && skillId <= kSpecialSkillLast) ||
           (skillId >= kSpecialSkill2First && skillId <= kSpecialSkill2Last);
}

eng::Action* BattleTurnPlayback::soundStep(const char* file)
{
    // The lambda keeps its own copy of the name, because the step plays long after this call has
    // returned and must not rely on the caller's pointer.
    const std::string name = file;
    return eng::CallFunc::create([name] { AudioUtil::sharedAudioUtil()->playEffect(eng::Text::create(name)); });
}

void BattleTurnPlayback::addTableScroll(eng::List* steps, int index)
{
    BattleLayer* layer = scene_.getBattleLayer();
    // moveTable is called now and only the action it returns plays later. The wait behind it
    // delays the next step, so effects do not start together with the scroll.
    steps->push(layer->moveTable(index));
    steps->push(eng::Wait::create(kScrollWaitSeconds));
    isTableMoved_ = true;
}

void BattleTurnPlayback::addScrollOver(eng::List* steps, const std::vector<BattleCard*>& touched)
{
    // One touched card already in sight is enough to cancel the scroll. Otherwise the last table
    // card in the list decides, not the largest slot: hidden cards at slots 7 and 3, in that
    // order, scroll to 3. The index stays -1 when no touched card has a view on the table, and
    // nothing is added.
    int index = -1;
    for (BattleCard* card : touched) {
        CardNode* view = tableView(card);
        if (view == nullptr) continue;
        if (view->getIsShow()) return;
        index = view->getTableIndex();
    }
    if (index >= 0) addTableScroll(steps, index);
}

void BattleTurnPlayback::addScrollToCard(eng::List* steps, BattleCard* card)
{
    CardNode* view = tableView(card);
    if (view != nullptr && !view->getIsShow()) addTableScroll(steps, view->getTableIndex());
}

eng::Action* BattleTurnPlayback::processBattleTurn(BattleTurn* turn)
{
    BattleLayer* layer = scene_.getBattleLayer();
    eng::List* steps = eng::List::create();
    // Only the opponent's turn brings placements. They are requested before any technology or
    // action is built, since those look up the cards' table views; the hand is reordered once all
    // parallel placements have ended.
    if (turnIndex_ == 1) {
        eng::List* puts = layer->oppPutCard(turn);
        if (puts != nullptr && puts->size() > 0) {
            steps->push(eng::Parallel::create(puts));
            steps->push(eng::CallFunc::create(layer, &BattleLayer::reorderOppHandCard));
            steps->push(eng::Wait::create(kPlacedWaitSeconds));
        }
    }
    for (BattleTech* tech : itemsOf<BattleTech>(turn->getBattleTechList())) append(steps, processBattleTech(tech));
    for (BattleAction* action : itemsOf<BattleAction>(turn->getBattleActionList()))
        append(steps, processBattleAction(action));
    // Added even if nothing scrolled, so the closing steps start from the returned table. The flag
    // is cleared during building too, which means getIsTableMoved reports false once a whole turn
    // has been built.
    steps->push(layer->moveBackTable());
    steps->push(eng::Wait::create(kScrollWaitSeconds));
    isTableMoved_ = false;

    // A result of 0 means the battle goes on. For another result the closing dialogue takes
    // precedence, and the result screen is called from here only if there is no talk layer or it
    // returns no action.
    const int result = turn->getResult();
    if (result != 0) {
        BattleTalkLayer* talk = scene_.getTalkLayer();
        eng::Action* closing = talk != nullptr ? talk->showTalkEndAction(result) : nullptr;
        if (closing != nullptr) {
            steps->push(closing);
        } else if (ResultLayer* resultLayer = scene_.getResultLayer()) {
            steps->push(eng::CallFunc::create([resultLayer, result] { resultLayer->showResult(result); }));
        }
    }
    steps->push(eng::CallFunc::create([layer] { (void)layer->reorderTableCard(); }));
    // The sign is the reverse of the one processBattleTech passes to setSide: the own turn, index
    // 0, gives -1 here and 1 there. A turn that ended the battle gets no banner.
    if (result == 0 && scene_.getFlyNameLayer() != nullptr)
        pushIf(steps, scene_.getFlyNameLayer()->showTurnOver(turnIndex_ == 0 ? -1 : 1));
    BattleController* scene = &scene_;
    // Must stay the last step: it tells the scene that the turn is over, and the scene may then go
    // on to the next one.
    steps->push(eng::CallFunc::create(
        scene, turnIndex_ == 0 ? &BattleController::finishPlayerBattleTurn : &BattleController::finishOppBattleTurn));
    return eng::Sequence::create(steps);
}

eng::List* BattleTurnPlayback::processBattleTech(BattleTech* tech)
{
    eng::List* steps = eng::List::create();
    // Stored on the technology before the banner layer receives it, so the side is already set
    // when the effect is built.
    tech->setSide(turnIndex_ == 1 ? -1 : 1);
    BattleTechLayer* techLayer = scene_.getTechLayer();
    if (tech->getTechTypeId() != 0 && techLayer != nullptr) {
        eng::List* banner = techLayer->showBattleTechEffect(tech);
        steps->push(eng::Parallel::create({eng::Sequence::create(banner), soundStep(kTechSound)}));
    }
    const std::vector<BattleCard*> affected = itemsOf<BattleCard>(tech->getAffectCardList());
    eng::List* bumps = eng::List::create();
    // Picks the largest slot among the hidden cards. Unlike addScrollOver, a visible card does not
    // cancel the scroll: with slot 1 in sight and slots 4 and 6 hidden, the table moves to 6.
    // Starting at -1 lets slot 0 count.
    int farthest = -1;
    for (BattleCard* card : affected) {
        bumps->push(eng::Sequence::create(BattleCardPresenter(card).attackAction()));
        CardNode* view = tableView(card);
        if (view != nullptr && !scene_.getBattleLayer()->checkCardIsShow(view) && view->getTableIndex() >= farthest)
            farthest = view->getTableIndex();
    }
    // The bumps were gathered in the loop but are pushed after the scroll, so the table has moved
    // before the cards do.
    if (farthest >= 0) addTableScroll(steps, farthest);
    steps->push(eng::Parallel::create(bumps));
    // A separate group after the bumps, so the numbers appear only when every bump has finished.
    eng::List* numbers = eng::List::create();
    for (BattleCard* card : affected) pushIf(numbers, BattleCardPresenter(card).changeAtkHpAction(false));
    steps->push(eng::Parallel::create(numbers));
    return steps;
}

// Builds one sequence per target and plays these side by side. `big` is only ever raised here,
// never reset, so a value set earlier in the action survives.
eng::List* BattleTurnPlayback::processSkill(BattleCard* attacker, eng::List* targets, BattleAction* action, bool& big,
                                            int phase)
{
    BattleLayer* layer = scene_.getBattleLayer();
    std::vector<BattleCard*> touched;
    eng::List* perTarget = eng::List::create();
    bool effectShown = false;
    for (BattleCard* target : itemsOf<BattleCard>(targets)) {
        const bool isAttacker = target == attacker;
        BattleCardState* state = target->getCardState();
        // In phase 1 a target without hit points left shows nothing more. The attacker is exempt,
        // and so is a card that has no state.
        if (phase == 1 && !isAttacker && state != nullptr && state->getRemainHp() == 0) continue;
        // The attacker is kept out of this list, so its own visibility neither causes nor cancels
        // the scroll to the targets.
        if (!isAttacker) touched.push_back(target);
        CardNode* view = BattleCardPresenter(target).getCardNode();
        eng::List* own = eng::List::create();
        if (phase == 0 && action->getActionType() == kActionPlain && !isAttacker && view != nullptr)
            own->push(eng::Parallel::create({view->playDefenderEffect(0), soundStep(kDefendSound)}));
        for (SkillData* skill : skillsOf(target)) {
            // Tested before the show order, so a skill that is not shown in this phase still
            // counts. A target's skill with resource 101 and show order 60 sets `big` in phase 0,
            // in time for the hit numbers, although its effect plays in phase 1.
            if (!isAttacker && skill->getSkillRes() > kBigEffectRes) big = true;
            const bool shows = phase == 0 ? skill->getShowOrder() == 0 : skill->getShowOrder() > kLateShowAbove;
            if (!shows) continue;
            if (eng::Action* effect = layer->showSkillEffect(target, skill, view)) {
                own->push(effect);
                // Only skill effects set this; the defender effect of a plain action alone does
                // not scroll the table.
                effectShown = true;
            }
        }
        if (own->size() > 0) perTarget->push(eng::Sequence::create(own));
    }
    eng::List* steps = eng::List::create();
    if (effectShown) addScrollOver(steps, touched);
    if (perTarget->size() > 0) steps->push(eng::Parallel::create(perTarget));
    return steps;
}

// Builds the stages in the order they play. Stages depend on each other through `big`, which the
// attacker's skills and phase 0 must settle before the hits are built, and through the scrolls
// already made.
eng::List* BattleTurnPlayback::processBattleAction(BattleAction* action)
{
    eng::List* steps = eng::List::create();
    BattleLayer* layer = scene_.getBattleLayer();
    BattleFlyNameLayer* names = scene_.getFlyNameLayer();
    const bool special = isSpecialSkill(action->getSkillId());
    const int type = action->getActionType();
    BattleCard* attacker = action->getAttacker();
    bool big = false;
    SkillData* actionSkill = action->getSkillId() != 0
                                 ? ConfigDataModel::shareConfigDataModel()->getSkillData(action->getSkillId())
                                 : nullptr;
    const bool named = action->getSkillId() != 0 && names != nullptr;

    // 1-2: the attacker's scroll, name, own effects and bump.
    if (attacker != nullptr && type != kActionQuiet) {
        addScrollToCard(steps, attacker);
        if (named) pushIf(steps, names->showSkillName(actionSkill));
        CardNode* view = BattleCardPresenter(attacker).getCardNode();
        eng::List* effects = eng::List::create();
        for (SkillData* skill : skillsOf(attacker)) {
            if (skill->getShowOrder() < kAttackerShowFirst || skill->getShowOrder() > kAttackerShowLast) continue;
            // Reached only for skills in the 1 to 49 range, so an attacker's skill outside it does
            // not enlarge the hit numbers. Skills of targets count whatever their show order is.
            if (skill->getSkillRes() > kBigEffectRes) big = true;
            pushIf(effects, layer->showSkillEffect(attacker, skill, view));
        }
        if (effects->size() > 0) steps->push(eng::Sequence::create(effects));
        // The bump is left out only when both conditions hold: type 1 with skill id 0. Type 1 with
        // a skill still bumps.
        if (!(type == kActionNoCard && action->getSkillId() == 0))
            steps->push(eng::Sequence::create(BattleCardPresenter(attacker).attackAction()));
    } else if (attacker == nullptr && named) {
        // An action of type 9 that has an attacker does not come here either, so its skill name is
        // not shown.
        pushIf(steps, names->showSkillName(actionSkill));
    }

    // 3-4: the targets and skill phase 0.
    eng::List* targets = eng::List::create();
    append(targets, action->getDefenderList());
    // The attacker joins the targets at the end, so phases, buffs and card moves cover it too.
    // Loops that must not treat it as a target compare against `attacker`.
    if (attacker != nullptr) targets->push(attacker);
    const std::vector<BattleCard*> all = itemsOf<BattleCard>(targets);
    append(steps, processSkill(attacker, targets, action, big, 0));

    // 5: the hits.
    std::vector<BattleCard*> hit;
    eng::List* hits = eng::List::create();
    for (BattleCard* target : all) {
        // Works together with stage 8 so that the attacker's change is shown once: with skill 355
        // it is hit here and skipped there, with skill 100 the other way round.
        if (target == attacker && !special) continue;
        hit.push_back(target);
        const BattleCardPresenter presenter(target);
        eng::List* one = eng::List::create();
        append(one, presenter.defendAction());
        pushIf(one, presenter.changeHpAction(big));
        hits->push(eng::Parallel::create(one));
    }
    addScrollOver(steps, hit);
    steps->push(eng::Parallel::create(hits));

    // 6-7: skill phase 1 and the attack changes of the living.
    append(steps, processSkill(attacker, targets, action, big, 1));
    std::vector<BattleCard*> living;
    eng::List* attacks = eng::List::create();
    for (BattleCard* target : all) {
        BattleCardState* state = target->getCardState();
        // The hit points are read while building, not after the hit has played. A card without a
        // state is skipped here, whereas phase 1 keeps it.
        if (target == attacker || state == nullptr || state->getRemainHp() == 0) continue;
        living.push_back(target);
        pushIf(attacks, BattleCardPresenter(target).changeAtkAction());
    }
    addScrollOver(steps, living);
    steps->push(eng::Parallel::create(attacks));

    // 8: the attacker's own change.
    BattleCardState* own = attacker != nullptr ? attacker->getCardState() : nullptr;
    if (!special && own != nullptr && (own->getAddHp() != 0 || own->getAddAttack() != 0)) {
        addScrollToCard(steps, attacker);
        const BattleCardPresenter presenter(attacker);
        eng::List* change = eng::List::create();
        append(change, presenter.defendAction());
        pushIf(change, presenter.changeAtkHpAction(false));
        steps->push(eng::Parallel::create(change));
    }

    // 9-11: buffs, card moves, the participants' hit points.
    eng::List* buffs = eng::List::create();
    // All targets' buffs, the attacker's included, go into one group and start together.
    for (BattleCard* target : all) append(buffs, BattleCardPresenter(target).buffAction());
    steps->push(eng::Parallel::create(buffs));
    addCardMoves(steps, all);
    addPlayerHp(steps, action);
    return steps;
}

// Card moves play one by one, each followed by its wait. Two returns to the hand and one to the
// table hold the turn for 0.2 + 0.2 + 0.5 = 0.9 seconds of waiting. Other states add no step.
void BattleTurnPlayback::addCardMoves(eng::List* steps, const std::vector<BattleCard*>& targets)
{
    BattleLayer* layer = scene_.getBattleLayer();
    for (BattleCard* target : targets) {
        Card* card = target->getCard();
        BattleCardState* state = target->getCardState();
        if (card == nullptr || state == nullptr) continue;
        // Each lambda copies this reference, which keeps the card alive until its step has run.
        // The layer is held as a plain pointer and relies on the scene keeping it.
        eng::Ref<Card> keep(card);
        switch (state->getState()) {
            case BattleCardState::kTombToHand:
            case BattleCardState::kTombToHandToo:
                steps->push(eng::CallFunc::create([layer, keep] { layer->addHandCardFromTomb(keep.get()); }));
                steps->push(eng::Wait::create(kHandMoveWaitSeconds));
                break;
            case BattleCardState::kTableToHand:
                steps->push(eng::CallFunc::create([layer, keep] { layer->addHandCardFromTable(keep.get()); }));
                steps->push(eng::Wait::create(kHandMoveWaitSeconds));
                break;
            case BattleCardState::kTombToTable:
                // Runs at once, while the move itself waits for playback. Putting it inside the
                // lambda would leave the actions built after this one without the prepared return.
                layer->readyAddTableCardFromTomb(card);
                steps->push(eng::CallFunc::create([layer, keep] { layer->addTableCardFromTomb(keep.get()); }));
                steps->push(eng::Wait::create(kTableMoveWaitSeconds));
                break;
            default:
                break;
        }
    }
}

void BattleTurnPlayback::addPlayerHp(eng::List* steps, BattleAction* action)
{
    BattleLayer* layer = scene_.getBattleLayer();
    BattleFlyNameLayer* names = scene_.getFlyNameLayer();
    // An action without an attacker has no column to put the blade over,
    // so its hit-point change plays alone.
    CardNode* view =
        action->getAttacker() != nullptr ? BattleCardPresenter(action->getAttacker()).getCardNode() : nullptr;
    // Side 1 is the own player, -1 the opponent. The blade, if there is one, starts together with
    // the number change; when both participants change, the own change finishes before the
    // opponent's begins. A change of 0 adds nothing.
    const auto addOne = [&](int side, eng::List* change) {
        eng::List* both = eng::List::create();
        if (view != nullptr && names != nullptr) pushIf(both, names->showBlade4Hero(side, view->getTableIndex()));
        both->push(eng::Sequence::create(change));
        steps->push(eng::Parallel::create(both));
    };
    if (action->getAddPlayerHp() != 0) addOne(1, layer->updateMyHp(action->getAddPlayerHp()));
    if (action->getAddOppHp() != 0) addOne(-1, layer->updateOppHp(action->getAddOppHp()));
}
