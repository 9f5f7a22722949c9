// The workbench's answer to a level-up and the feeding it plays.
#include <algorithm>

#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "View/Upgrade/UpgradeHeroSelectLayer.h"
#include "View/Upgrade/UpgradeMainLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Ease.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Forever.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/PercentTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Map.h"
#include "engine/draw/Particles.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/SpriteItem.h"
#include "models/Card.h"
#include "models/CardLevelupData.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/UpgradeModel.h"
#include "scenes/MainGameController.h"
#include "util/AudioUtil.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/PictureUtil.h"
#include "util/ReadList.h"
#include "util/RollNumTo.h"
#include "util/SynchroBlink.h"

namespace {

constexpr char kParticleFile[] = "testParticle.plist";
// The gap between two moveHide calls. feedSeconds repeats this value, kParticleWait and
// kParticleFlight as plain numbers, so a change to one of them must be made there too, or the bars
// no longer start when the last particle lands.
constexpr float kCallGap = 0.1f;
// The bar and the three numbers share this length, so they start and stop together; moveDone
// follows when it is over.
constexpr float kRollSeconds = 0.8f;
constexpr float kParticleWait = 0.2f;
constexpr float kParticleFlight = 0.8f;
constexpr float kSlotFade = 0.2f;
constexpr float kPopSeconds = 0.1f;
constexpr float kPopScale = 1.2f;
constexpr float kBlinkSeconds = 2.0f;

/// The hero's figures of answer 102 after its id.
struct LevelUpFigures {
    int hp = 0;
    int attack = 0;
    int level = 0;
    int curExp = 0;
};

/// `i32 hp | i32 attack | i16 k | k × i32 | i32 level | i32 | i32 curExp`;
/// false at a cut (the figures before it are read).
[[nodiscard]] bool readFigures(eng::Text& body, LevelUpFigures& into)
{
    // Takes the values the screen has no use for: the counted list's integers and the one after
    // the level. They must still be read, since each read moves the body on to the next field.
    int skipped = 0;
    // The && chain fixes the wire order and stops at the first read that fails, leaving the later
    // figures at 0.
    return ParseUtil::readInt(body, into.hp) && ParseUtil::readInt(body, into.attack) &&
           readList(body, "UpgradeMainLayer level-up figures",
                    [&skipped](eng::Text& b) { return ParseUtil::readInt(b, skipped); }) &&
           ParseUtil::readInt(body, into.level) && ParseUtil::readInt(body, skipped) &&
           ParseUtil::readInt(body, into.curExp);
}

}  // namespace

float UpgradeMainLayer::feedSeconds(int food)
{
    // The time at which the last particle lands: 0.1 s for each launch after the first, 0.2 s of
    // waiting and 0.8 s of flight. One card gives (0 + 2) × 0.1 + 0.8 = 1.0 s, three give 1.2 s;
    // from five cards on it stays at 1.4 s, as there are only five slots to launch from.
    return static_cast<float>(std::min(food - 1, 4) + 2) * 0.1f + 0.8f;
}

void UpgradeMainLayer::doUpgrade(eng::Object* answer)
{
    // Done before the answer is looked at, so the title buttons are set the same way after a
    // refused or empty answer, which otherwise leaves the hero and the chosen food as they were.
    if (TitleLayer* bar = ScreenTitle::bar()) bar->setSwordEnable(true, false);
    auto* body = dynamic_cast<eng::Text*>(answer);
    unsigned char ok = 0;
    if (body == nullptr || !ParseUtil::readByte(*body, ok) || ok == 0) return;
    eng::List* food = UpgradeModel::sharedUpgradeModel()->getSelectList();
    // Counted here because consumeFood empties this very list, while playFeeding still needs the
    // number.
    const int eaten = food != nullptr ? static_cast<int>(food->size()) : 0;
    std::string heroId;
    LevelUpFigures figures;
    const bool idWhole = ParseUtil::readString(*body, heroId);
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    Card* hero = idWhole && role != nullptr ? role->getCardDict()->get<Card>(heroId) : nullptr;
    // The figures are read into a local struct first, so a cut answer never leaves the hero with
    // half of them.
    const bool whole = idWhole && readFigures(*body, figures);
    if (hero == nullptr || !whole) {
        // The server has eaten the food all the same: it must not stay
        // on offer as cards the role no longer has.
        if (!whole) eng::log("UpgradeMainLayer: the level-up answer is cut; the food is gone, nothing is played");
        consumeFood();
        return;
    }
    // The answer carries final values, not gains, so they replace the old ones. They must be set
    // before playFeeding, which reads its roll targets and the bar's percentage from the hero.
    hero->setHp(figures.hp);
    hero->setAttack(figures.attack);
    hero->setLevel(figures.level);
    hero->setCurExp(figures.curExp);
    playFeeding(hero, eaten);
    consumeFood();
    AudioUtil::sharedAudioUtil()->playEffect(eng::Text::create(kFeedSound));
}

// Starts parallel timelines that share one wait: the launches begin at once, the bar and the
// numbers after feedSeconds. The bar's timeline also carries the control flow, through
// particleMoveDone and moveDone to upgradeDone.
void UpgradeMainLayer::playFeeding(Card* hero, int food)
{
    particleCount_ = 0;
    particleLimit_ = food;
    // Five calls at 0, 0.1, 0.2, 0.3 and 0.4 s, whatever the food count; moveHide itself ignores
    // those beyond the limit. Both counters are reset first, so a second feeding starts again at
    // slot 0.
    run(eng::Sequence::create({eng::CallFunc::create(this, &UpgradeMainLayer::moveHide), eng::Wait::create(kCallGap),
                               eng::CallFunc::create(this, &UpgradeMainLayer::moveHide), eng::Wait::create(kCallGap),
                               eng::CallFunc::create(this, &UpgradeMainLayer::moveHide), eng::Wait::create(kCallGap),
                               eng::CallFunc::create(this, &UpgradeMainLayer::moveHide), eng::Wait::create(kCallGap),
                               eng::CallFunc::create(this, &UpgradeMainLayer::moveHide)}));
    const float wait = feedSeconds(food);
    const int cap = Card::levelCap(hero->getEvolveStatus());
    const int expCap = UpgradeHeroSelectLayer::allExp(hero, cap);
    // The share of all experience up to the level cap: 150 of 600 gives 25. The conversion to
    // float comes before the division, which would otherwise drop the fraction; a cap total of 0
    // gives an empty bar.
    const float percent =
        expCap > 0 ? static_cast<float>(hero->getCurExp()) * 100.0f / static_cast<float>(expCap) : 0.0f;
    eng::Node* green = _expBar != nullptr ? _expBar->childByTag(kGreenBarTag) : nullptr;
    if (green != nullptr) {
        green->run(eng::Sequence::create(
            {eng::Wait::create(wait), eng::CallFunc::create(this, &UpgradeMainLayer::particleMoveDone),
             eng::PercentTo::create(kRollSeconds, percent), eng::CallFunc::create(this, &UpgradeMainLayer::moveDone)}));
    } else {
        // Without the green bar a plain wait of the same length takes the place of its movement,
        // so the closing steps still run, and at the same time.
        run(eng::Sequence::create(
            {eng::Wait::create(wait), eng::CallFunc::create(this, &UpgradeMainLayer::particleMoveDone),
             eng::Wait::create(kRollSeconds), eng::CallFunc::create(this, &UpgradeMainLayer::moveDone)}));
    }
    const std::pair<eng::TextLabel*, int> rolls[] = {
        {_lv1, hero->getLevel()}, {_att1, hero->getAttack()}, {_hp1, hero->getHp()}};
    for (const auto& [label, value] : rolls) {
        if (label == nullptr) continue;
        label->run(eng::Sequence::create({eng::Wait::create(wait), RollNumTo::create(kRollSeconds, value, false)}));
    }
}

void UpgradeMainLayer::consumeFood()
{
    UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
    eng::List* food = upgrade->getSelectList();
    if (food == nullptr) return;
    // The loop walks the selection while removing its cards from the other lists, so the selection
    // itself is cleared only afterwards. The cast relies on the selection holding nothing but
    // cards.
    for (eng::Object* entry : *food) {
        auto* card = static_cast<Card*>(entry);
        if (upgrade->getCardList() != nullptr) upgrade->getCardList()->removeFirst(card);
        if (upgrade->getCardList2() != nullptr) upgrade->getCardList2()->removeFirst(card);
        UpgradeModel::removeFromRole(card);
    }
    food->clear();
    upgrade->setIsGetAll(false);
}

// Launches one particle from the next slot to the old hero's holder and fades that slot. The slot
// number comes from the running count, not from an argument, since the sequence makes five
// identical calls.
void UpgradeMainLayer::moveHide()
{
    const int n = particleCount_++;
    // With two cards, calls 0 and 1 launch and calls 2, 3 and 4 return here. The second test keeps
    // the slot number below five when more food than that was chosen.
    if (n >= particleLimit_ || n >= kFoodSlots) return;
    eng::Sprite* shown = slot(n);
    if (shown == nullptr || shown->parent() == nullptr) return;
    if (eng::Particles* flight = eng::Particles::create(kParticleFile)) {
        flight->setAutoRemoveOnFinish(true);
        flight->setPositionType(eng::ParticlePositionType::Free);
        // The slot's position is relative to its own parent, while the particle becomes a child of
        // this layer, so the point goes through world coordinates. The target below is converted
        // the same way.
        flight->setPosition(worldToLocal(shown->parent()->localToWorld(shown->position())));
        add(flight, 0, kFirstParticleTag + n);
        // Without a hero holder the target is the particle's own position, so it stays where it
        // started.
        const eng::Point target = _heroOld != nullptr && _heroOld->parent() != nullptr
                                      ? worldToLocal(_heroOld->parent()->localToWorld(_heroOld->position()))
                                      : flight->position();
        flight->run(eng::Sequence::create(
            {eng::Wait::create(kParticleWait),
             eng::Ease::create(eng::EaseKind::SineInOut, eng::MoveTo::create(kParticleFlight, target))}));
    }
    // Ends whatever still runs on the slot, so that it cannot work against the fade. This happens
    // even when no particle could be created.
    shown->stopActions();
    shown->run(eng::FadeOut::create(kSlotFade));
}

void UpgradeMainLayer::particleMoveDone()
{
    // With the limit at 0 a moveHide call that comes later launches nothing.
    particleLimit_ = 0;
    // Goes over all five tags, 101 to 105, though fewer particles may have been launched or some
    // may already have removed themselves.
    for (int n = 0; n < kFoodSlots; ++n) removeByTag(kFirstParticleTag + n);
    for (int n = 0; n < kFoodSlots; ++n) {
        eng::Sprite* shown = slot(n);
        if (shown == nullptr) continue;
        (void)PictureUtil::showFrame(shown, "greenAddBtn.png");
        // The fade from moveHide and any earlier blink end first, so each slot has a single
        // endless blink however often this runs.
        shown->stopActions();
        shown->run(eng::Forever::create(SynchroBlink::create(kBlinkSeconds, 255, 0)));
    }
}

void UpgradeMainLayer::moveDone()
{
    // Without a holder there is nothing to scale, but the final figures must still be shown.
    if (_heroOld == nullptr) {
        upgradeDone();
        return;
    }
    // The face grows to 1.2 in 0.1 s, is replaced while largest, then shrinks back to 1 in another
    // 0.1 s, so the swap is hidden in the movement.
    _heroOld->run(eng::Sequence::create({eng::ScaleTo::create(kPopSeconds, kPopScale),
                                         eng::CallFunc::create(this, &UpgradeMainLayer::upgradeDone),
                                         eng::ScaleTo::create(kPopSeconds, 1.0f)}));
}

void UpgradeMainLayer::upgradeDone()
{
    UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
    Card* hero = upgrade->getHero();
    // The hero is taken from the model again, because the selection may have ended while the
    // feeding was playing.
    if (hero == nullptr) return;
    showHeroFace(_heroOld, hero, hero->getLevel());
    const int cap = Card::levelCap(hero->getEvolveStatus());
    if (_expLabel != nullptr)
        _expLabel->setText(eng::formatString("%d/%d", hero->getCurExp(), UpgradeHeroSelectLayer::allExp(hero, cap)));
    for (int i = 0; _expNode != nullptr && i < kSkillIcons; ++i) {
        eng::Node* holder = _expNode->childByTag(kFirstSkillTag + i);
        if (holder == nullptr) continue;
        for (int tag : {kSkillIconTag, kSkillLevelTag}) {
            if (eng::Node* part = holder->childByTag(tag)) {
                // An action stopped midway can leave an icon half transparent, so full opacity is
                // set after the stop.
                part->stopActions();
                part->setOpacity(255);
            }
        }
    }
    if (_count != nullptr) _count->setText("0");
    if (_useMoney != nullptr) _useMoney->setText("0");
    // Below the cap the hero stays chosen and can be fed again.
    if (!UpgradeHeroSelectLayer::isAtCap(hero)) return;
    // The hero is not used after this point. The title menu is updated after the reset, so that it
    // reflects the ended selection.
    upgrade->reset();
    if (TitleLayer* bar = ScreenTitle::bar()) {
        bar->updateSwordMenu();
        bar->setSwordEnable(true, false);
    }
    if (MainGameController* main = MainGameController::sharedMainGameController()) {
        // This layer is passed as the delegate, which is how OK reaches onClickAlertOK.
        main->showAlertBox(kAlertInfo7, this);
    }
}

void UpgradeMainLayer::onClickAlertOK()
{
    UpgradeModel::sharedUpgradeModel()->setHero(nullptr);
    if (_newCard != nullptr) _newCard->setEnabled(false);
    if (_heroOld != nullptr) _heroOld->removeAll();
    if (_heroNew != nullptr) _heroNew->removeAll();
    for (eng::TextLabel* label : {_lv1, _att1, _hp1, _lv2, _att2, _hp2}) {
        if (label != nullptr) label->setText("0");
    }
    if (_expLabel != nullptr) _expLabel->setText("0(+0)/0");
    for (int i = 0; _expNode != nullptr && i < kSkillIcons; ++i) _expNode->removeByTag(kFirstSkillTag + i);
    for (int n = 0; n < kFoodSlots; ++n) {
        // The slots are hidden rather than removed, so the layer's pointers to them stay valid for
        // the next hero.
        if (eng::Sprite* shown = slot(n)) shown->setVisible(false);
    }
    showNoHero();
}
