/*
 * Supplies the constant rows that make one shared set of evolution screens act as evolve, second
 * evolution or deify. Each function builds its row on the first call and then returns a reference
 * to that same object, so a caller may keep the reference for the whole run. The rows are
 * read-only and hold no game state: the slot entries are member function pointers that need an
 * UpgradeModel to be called on.
 */
#include "View/Evolve/GrowthStage.h"

#include "models/UpgradeModel.h"
#include "net/Command.h"

namespace {

constexpr char kUpgradeHero[] = "title_upgrade_hero";
constexpr char kSameStarStep[] = "title_evolve_same_star";
constexpr int kNoGuidePicture = 0;

// The two evolutions share their slots: the same-name and the same-star material.
constexpr std::array<GrowthStage::SlotCard, GrowthStage::kMaxSlots> kPairSlots = {
    &UpgradeModel::getSameNameHero, &UpgradeModel::getSameStarHero, nullptr, nullptr, nullptr};
// Index i here must name the same slot as index i in the getter table, or a card would be read
// from one slot and written to another. Entries from index 2 on are null and must not be called,
// so loops have to stop at slotCount, which is 2 for both evolutions, and not at kMaxSlots.
constexpr std::array<GrowthStage::SetSlotCard, GrowthStage::kMaxSlots> kSetPairSlots = {
    &UpgradeModel::setSameNameHero, &UpgradeModel::setSameStarHero, nullptr, nullptr, nullptr};

}  // namespace

// Each table lists the fields in the order GrowthStage declares them.

const GrowthStage& GrowthStage::evolve()
{
    // The values are matched to fields by position alone, so swapping two neighbours of one type,
    // such as the five closing flags, still compiles. The fee ids run from 3 stars upwards: a
    // 4-star hero takes the middle entry, 62. The request and its first answer form share one
    // command.
    static const GrowthStage stage{"EvolveCardLayer",
                                   "evolveCardLayer.ccbi",
                                   "EvolveSameCardLayer",
                                   "evolveSameCardLayer.ccbi",
                                   "EvolveSameStarLayer",
                                   "evolveSameStarLayer.ccbi",
                                   "title_evolve",
                                   "title_evolve_same_name",
                                   kSameStarStep,
                                   kUpgradeHero,
                                   "alert_info_100",
                                   kCmdEvolveCard,
                                   kCmdEvolveCard,
                                   kCmdEvolveCardAgain,
                                   0,
                                   1,
                                   {60, 62, 64},
                                   15,
                                   8,
                                   "3",
                                   "4",
                                   2,
                                   kPairSlots,
                                   kSetPairSlots,
                                   true,
                                   false,
                                   true,
                                   false,
                                   false};
    return stage;
}

const GrowthStage& GrowthStage::evil()
{
    // Starts at status 1, where the first evolution ends. The two null skill counts mean that this
    // stage shows no skill labels.
    static const GrowthStage stage{"EvilCardLayer",
                                   "evilCardLayer.ccbi",
                                   "EvilSameCardLayer",
                                   "evilSameCardLayer.ccbi",
                                   "EvilSameStarLayer",
                                   "evilSameStarLayer.ccbi",
                                   "title_evil",
                                   "title_evil_same_name",
                                   kSameStarStep,
                                   kUpgradeHero,
                                   "alert_info_101",
                                   kCmdEvilCard,
                                   kCmdEvilCard,
                                   kCmdEvilCardAgain,
                                   1,
                                   2,
                                   {61, 63, 65},
                                   20,
                                   9,
                                   nullptr,
                                   nullptr,
                                   2,
                                   kPairSlots,
                                   kSetPairSlots,
                                   true,
                                   false,
                                   true,
                                   false,
                                   false};
    return stage;
}

const GrowthStage& GrowthStage::deify()
{
    // The zero commands mark the stage that does not send its own request. Slot 1 and the other
    // slots open the same picker, and the three left captions are equal because the left button
    // does not walk the pickers here. All five slots are filled, so neither table has a null
    // entry.
    static const GrowthStage stage{
        "DeifyCardLayer",
        "deifyCardLayer.ccbi",
        "DeifyMaterialCardLayer",
        "deifyMaterialCardLayer.ccbi",
        "DeifyMaterialCardLayer",
        "deifyMaterialCardLayer.ccbi",
        "title_deify_name",
        kUpgradeHero,
        kUpgradeHero,
        kUpgradeHero,
        "alert_deify_1",
        0,
        0,
        0,
        2,
        3,
        {61, 63, 65},
        25,
        kNoGuidePicture,
        nullptr,
        nullptr,
        5,
        {&UpgradeModel::getSameNameHero, &UpgradeModel::getDeifyHeroOne, &UpgradeModel::getDeifyHeroTwo,
         &UpgradeModel::getDeifyHeroThree, &UpgradeModel::getDeify4StarHero},
        {&UpgradeModel::setSameNameHero, &UpgradeModel::setDeifyHeroOne, &UpgradeModel::setDeifyHeroTwo,
         &UpgradeModel::setDeifyHeroThree, &UpgradeModel::setDeify4StarHero},
        false,
        true,
        false,
        true,
        true};
    return stage;
}
