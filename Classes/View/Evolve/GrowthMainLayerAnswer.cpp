// The workbench's answer to an evolution and the timeline it plays.
#include "View/Card/CardNode.h"
#include "View/Evolve/GrowthMainLayer.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Ease.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Forever.h"
#include "engine/actions/MoveTo.h"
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
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/UpgradeModel.h"
#include "scenes/MainGameController.h"
#include "util/AudioUtil.h"
#include "util/ParseUtil.h"
#include "util/PictureUtil.h"
#include "util/RollNumTo.h"
#include "util/SynchroBlink.h"

namespace {

constexpr float kBlinkSeconds = 2.0f;
/// More cards than this in the selection list keep the particles home.
constexpr int kMostFlyingSelection = 2;

/// The evolved card's figures after its id.
struct GrownFigures {
    int hp = 0;
    int attack = 0;
    int level = 0;
    int curExp = 0;
};

/// `i32 hp | i32 attack | i32 level | i32 | i32 curExp`; false at a cut.
[[nodiscard]] bool readFigures(eng::Text& body, GrownFigures& into)
{
    // The fourth integer is read only to bring the reader to curExp. The chain stops at the first
    // failed read, and fields ahead of the cut are already written by then, so a caller must drop
    // the whole struct on false.
    int ignored = 0;
    return ParseUtil::readInt(body, into.hp) && ParseUtil::readInt(body, into.attack) &&
           ParseUtil::readInt(body, into.level) && ParseUtil::readInt(body, ignored) &&
           ParseUtil::readInt(body, into.curExp);
}

void removeFrom(eng::List* list, Card* card)
{
    // Takes out one occurrence only. The list may be null, since the pickers create some of the
    // selection lists on demand.
    if (list != nullptr) list->removeFirst(card);
}

}  // namespace

Card* GrowthMainLayer::applyAnswer(eng::Object* answer)
{
    UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
    // The deify answer was read by the selection model, which posts only a
    // success and leaves the deified card as the hero.
    if (stage_.answer == 0) return upgrade->getHero();
    // An answer of another type, or one whose leading byte is zero, returns null here before any
    // card is touched, and doUpgrade then plays and consumes nothing.
    auto* body = dynamic_cast<eng::Text*>(answer);
    unsigned char ok = 0;
    if (body == nullptr || !ParseUtil::readByte(*body, ok) || ok == 0) return nullptr;
    std::string id;
    GrownFigures figures;
    // Everything is parsed into locals first, so a cut body cannot leave the card with new hit
    // points and an old level.
    if (!ParseUtil::readString(*body, id) || !readFigures(*body, figures)) {
        eng::log("GrowthMainLayer: the evolution answer is cut; nothing changed");
        return nullptr;
    }
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    // The card is found by the id in the answer among the role's own cards, not taken from the
    // selection.
    Card* card = role != nullptr && role->getCardDict() != nullptr ? role->getCardDict()->get<Card>(id) : nullptr;
    if (card == nullptr) return nullptr;
    card->setHp(figures.hp);
    card->setAttack(figures.attack);
    card->setLevel(figures.level);
    card->setCurExp(figures.curExp);
    // The body carries no evolve status; it comes from the stage.
    card->setEvolveStatus(stage_.statusAfter);
    return card;
}

void GrowthMainLayer::doUpgrade(eng::Object* answer)
{
    setRightEnabled(false);
    Card* grown = applyAnswer(answer);
    if (grown == nullptr) return;
    // The timeline runs on after this call returns, so the card is held here until upgradeDone
    // takes it over.
    grown_ = grown;
    eng::List* selected = UpgradeModel::sharedUpgradeModel()->getSelectList();
    flying_ = 0;
    // Counted before consumeMaterials clears the selection list; moveHide runs later and would
    // otherwise see zero.
    notedCount_ = selected != nullptr ? static_cast<int>(selected->size()) : 0;
    playTimeline(grown);
    consumeMaterials();
    AudioUtil::sharedAudioUtil()->playEffect(eng::Text::create(kSound));
}

void GrowthMainLayer::playTimeline(Card* grown)
{
    // The steps run one after another. With three slots, moveHide is called at 0, 0.1 and 0.2 s,
    // the loop's last gap ends at 0.3 s, particleMoveDone follows at 1.1 s and moveDone at 1.2 s.
    eng::List* steps = eng::List::create();
    for (int n = 0; n < stage_.slotCount; ++n) {
        steps->push(eng::CallFunc::create(this, &GrowthMainLayer::moveHide));
        steps->push(eng::Wait::create(kCallGap));
    }
    steps->push(eng::Wait::create(kFlightSeconds));
    steps->push(eng::CallFunc::create(this, &GrowthMainLayer::particleMoveDone));
    steps->push(eng::Wait::create(kCallGap));
    steps->push(eng::CallFunc::create(this, &GrowthMainLayer::moveDone));
    run(eng::Sequence::create(steps));
    // The rolls run on the labels, alongside the layer's sequence: each starts at 0.2 s and ends
    // at 1.0 s. The target values are read from the card now, so applyAnswer must have updated it
    // first.
    const std::pair<eng::TextLabel*, int> rolls[] = {
        {_lv1, grown->getLevel()}, {_att1, grown->getAttack()}, {_hp1, grown->getHp()}};
    for (const auto& [label, value] : rolls) {
        if (label == nullptr) continue;
        label->run(
            eng::Sequence::create({eng::Wait::create(kRollDelay), RollNumTo::create(kRollSeconds, value, false)}));
    }
}

void GrowthMainLayer::consumeMaterials()
{
    UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
    // Slots count from 1 and the setter table from 0, so slot 1 is emptied through entry 0. The
    // card has to be read before its setter clears the slot.
    for (int n = 1; n <= stage_.slotCount; ++n) {
        Card* card = slotCard(n);
        if (card == nullptr) continue;
        // The removals below may drop the last other references, so this one keeps the card alive
        // until its slot is cleared.
        eng::Ref<Card> keep = card;
        removeFrom(upgrade->getCardList(), card);
        removeFrom(upgrade->getCardList2(), card);
        removeFrom(upgrade->getCardListSameStar(), card);
        UpgradeModel::removeFromRole(card);
        (upgrade->*stage_.setSlotCards[static_cast<std::size_t>(n - 1)])(nullptr);
    }
    // These two are cleared for every stage, whether or not its setter table covers them.
    upgrade->setSameStarHero2(nullptr);
    upgrade->setSameStarHero3(nullptr);
    if (upgrade->getSelectList() != nullptr) upgrade->getSelectList()->clear();
    upgrade->setIsGetAll(false);
}

void GrowthMainLayer::moveHide()
{
    // Counted before any early return, so a slot that cannot fly still uses up its number and the
    // next call moves on. The first call has k = 0, which means slot 1 and the first particle tag.
    const int k = flying_++;
    // This leaves before the fade as well: with three cards noted, the sprites stay as they are
    // until particleMoveDone.
    if (stage_.crowdedSelectionFliesNothing && notedCount_ > kMostFlyingSelection) return;
    eng::Sprite* shown = slotSprite(k + 1);
    if (shown == nullptr || shown->parent() == nullptr) return;
    if (eng::Particles* flight = eng::Particles::create(kParticleFile)) {
        flight->setAutoRemoveOnFinish(true);
        flight->setPositionType(eng::ParticlePositionType::Free);
        // The particle is a child of this layer while the slot has its own parent, so the position
        // goes through world space. The hero's position below is converted the same way.
        flight->setPosition(worldToLocal(shown->parent()->localToWorld(shown->position())));
        add(flight, 0, kFirstParticleTag + k);
        const eng::Point target = _heroOld != nullptr && _heroOld->parent() != nullptr
                                      ? worldToLocal(_heroOld->parent()->localToWorld(_heroOld->position()))
                                      : flight->position();
        eng::Action* fly = eng::Ease::create(eng::EaseKind::SineInOut, eng::MoveTo::create(kFlightSeconds, target));
        // Both orders take 1.0 s, 0.2 waiting and 0.8 flying; they differ in whether the particle
        // lingers at the slot or at the hero.
        flight->run(stage_.particleWaitsFirst ? eng::Sequence::create({eng::Wait::create(kParticleWait), fly})
                                              : eng::Sequence::create({fly, eng::Wait::create(kParticleWait)}));
    }
    // An action still running on the sprite, such as a blink, would work against the fade.
    shown->stopActions();
    shown->run(eng::FadeOut::create(kSlotFadeSeconds));
}

void GrowthMainLayer::particleMoveDone()
{
    notedCount_ = 0;
    // Covers the tags of the largest stage, whatever this stage's slot count is.
    for (int n = 0; n < GrowthStage::kMaxSlots; ++n) removeByTag(kFirstParticleTag + n);
    for (int n = 1; n <= stage_.slotCount; ++n) {
        eng::Sprite* shown = slotSprite(n);
        if (shown == nullptr) continue;
        (void)PictureUtil::showFrame(shown, "greenAddBtn.png");
        // The fade from moveHide is stopped before the endless blink starts, so that only one
        // action drives the opacity.
        shown->stopActions();
        shown->run(eng::Forever::create(SynchroBlink::create(kBlinkSeconds, 255, 0)));
    }
}

void GrowthMainLayer::moveDone()
{
    // Without a holder there is nothing to pop, but upgradeDone must still run, because it ends
    // the selection and raises the alert.
    if (_heroOld == nullptr) {
        upgradeDone();
        return;
    }
    eng::Action* done = eng::CallFunc::create(this, &GrowthMainLayer::upgradeDone);
    eng::Action* grow = eng::ScaleTo::create(kPopSeconds, kPopScale);
    eng::Action* back = eng::ScaleTo::create(kPopSeconds, 1.0f);
    // The new face appears after 0.1 s, at full size, or after 0.2 s, once the holder is back at
    // its normal scale.
    _heroOld->run(stage_.newFaceAtPopTop ? eng::Sequence::create({grow, done, back})
                                         : eng::Sequence::create({grow, back, done}));
}

void GrowthMainLayer::upgradeDone()
{
    // The local reference keeps the card alive while the member is released, so the face can still
    // be drawn from it below.
    eng::Ref<Card> grown = grown_;
    grown_ = nullptr;
    if (grown != nullptr && _heroOld != nullptr) {
        _heroOld->removeAll();
        showFace(_heroOld, grown.get(), grown->getLevel(), stage_.statusAfter);
    }
    if (_useMoney != nullptr) _useMoney->setText("0");
    UpgradeModel::sharedUpgradeModel()->reset();
    if (TitleLayer* bar = ScreenTitle::bar()) {
        bar->updateSwordMenu();
        bar->setSwordEnable(false);
    }
    if (MainGameController* main = MainGameController::sharedMainGameController()) {
        // This layer is passed as the alert's delegate, so its OK comes back to onClickAlertOK,
        // which empties the workbench.
        main->showAlertBox(stage_.alertKey, this);
    }
}

void GrowthMainLayer::onClickAlertOK()
{
    UpgradeModel::sharedUpgradeModel()->setHero(nullptr);
    if (_newCard != nullptr) _newCard->setEnabled(false);
    if (_heroOld != nullptr) _heroOld->removeAll();
    if (_heroNew != nullptr) _heroNew->removeAll();
    for (eng::TextLabel* label : {_lv1, _lv2, _att1, _att2, _hp1, _hp2}) {
        if (label != nullptr) label->setText("0");
    }
    // The skill figures are reset only in stages that supply a skill reading.
    if (stage_.skillsBefore != nullptr) {
        for (eng::TextLabel* label : {_skill1, _skill2}) {
            if (label != nullptr) label->setText("0");
        }
    }
    for (int n = 1; n <= stage_.slotCount; ++n) {
        // The blink started in particleMoveDone never ends by itself, so the sprites are hidden
        // rather than left blinking.
        if (eng::Sprite* shown = slotSprite(n)) shown->setVisible(false);
    }
    showNoHero();
}
