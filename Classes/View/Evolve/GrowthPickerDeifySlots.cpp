/*
 * Ties slot numbers 1 to 5 to the five deify material fields of the shared UpgradeModel and to the
 * five card pairs of a recipe, and fills the slots from a card list. No state is kept here;
 * everything is read from and written to that model. The three switches must keep the same
 * numbering, because a card matched against a pair is stored in the slot of that number.
 * fillFromRecipe adds to what is already there, so a fresh selection needs clearSlots and an
 * emptied material list first.
 */
#include "View/Evolve/GrowthPickerDeifySlots.h"

#include "engine/core/List.h"
#include "models/Card.h"
#include "models/Card/DeifyData.h"
#include "models/UpgradeModel.h"
#include "util/CardOrder.h"

Card* GrowthPickerDeifySlots::slot(int type)
{
    UpgradeModel* model = UpgradeModel::sharedUpgradeModel();
    switch (type) {
        case 1:
            return model->getSameNameHero();
        case 2:
            return model->getDeifyHeroOne();
        case 3:
            return model->getDeifyHeroTwo();
        case 4:
            return model->getDeifyHeroThree();
        case 5:
            return model->getDeify4StarHero();
        default:
            return nullptr;
    }
}

void GrowthPickerDeifySlots::setSlot(int type, Card* card)
{
    UpgradeModel* model = UpgradeModel::sharedUpgradeModel();
    switch (type) {
        case 1:
            model->setSameNameHero(card);
            break;
        case 2:
            model->setDeifyHeroOne(card);
            break;
        case 3:
            model->setDeifyHeroTwo(card);
            break;
        case 4:
            model->setDeifyHeroThree(card);
            break;
        case 5:
            model->setDeify4StarHero(card);
            break;
        default:
            break;
    }
}

void GrowthPickerDeifySlots::clearSlots()
{
    for (int type = 1; type <= kSlotCount; ++type) setSlot(type, nullptr);
}

GrowthPickerDeifySlots::Need GrowthPickerDeifySlots::need(const DeifyData& recipe, int type)
{
    switch (type) {
        case 1:
            return {recipe.getNeedCardOneId(), recipe.getNeedCardOnePhase()};
        case 2:
            return {recipe.getNeedCardTwoId(), recipe.getNeedCardTwoPhase()};
        case 3:
            return {recipe.getNeedCardThreeId(), recipe.getNeedCardThreePhase()};
        case 4:
            return {recipe.getNeedCardFourId(), recipe.getNeedCardFourPhase()};
        case 5:
            return {recipe.getNeedCardFiveId(), recipe.getNeedCardFivePhase()};
        default:
            return {};
    }
}

bool GrowthPickerDeifySlots::fits(const DeifyData& recipe, int type, const Card& card)
{
    // Checked here because need answers an unknown type with zeros, which a card with id 0 and
    // status 0 would match.
    if (type < 1 || type > kSlotCount) return false;
    const Need wanted = need(recipe, type);
    return wanted.cardId == CardOrder::cardIdOf(&card) && wanted.status == card.getEvolveStatus();
}

int GrowthPickerDeifySlots::firstFit(const DeifyData& recipe, const Card& card)
{
    // Pairs are tried in ascending order, so a card that meets both pair 2 and pair 3 is reported
    // as 2.
    for (int type = 1; type <= kSlotCount; ++type) {
        if (fits(recipe, type, card)) return type;
    }
    return 0;
}

void GrowthPickerDeifySlots::fillFromRecipe(const DeifyData& recipe, Card* hero, eng::List* cards)
{
    UpgradeModel* model = UpgradeModel::sharedUpgradeModel();
    eng::List* materials = model->getDeifyMaterialCardList();
    if (materials == nullptr) {
        materials = eng::List::create();
        model->setDeifyMaterialCardList(materials);
    }
    // The model already has a list by now, even if there are no cards to put in it.
    if (cards == nullptr) return;
    for (std::size_t k = 0; k < cards->size(); ++k) {
        auto* card = cards->at<Card>(k);
        // The hero is skipped by identity, so another copy of the same card can still serve as
        // material.
        if (card == nullptr || card == hero || card->getIsLock()) continue;
        const int type = firstFit(recipe, *card);
        if (type == 0) continue;
        // A card joins the list even when it does not win the slot, so the material picker can
        // offer it as an alternative.
        materials->push(card);
        Card* held = slot(type);
        // For levels 8, 5 and 5 the slot takes the 8, then the first 5; the second 5 is not lower
        // and changes nothing.
        if (held == nullptr || held->getLevel() > card->getLevel()) setSlot(type, card);
    }
}
