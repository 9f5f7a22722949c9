#pragma once
#include <array>

class Card;
class UpgradeModel;

/// What differs between the three evolution screens (evolve, the second
/// evolution and deify), which share one implementation: the pickers they
/// switch to, their texts, their request and answers, the evolve status
/// before and after, the fee constants, the level cap, the tutorial
/// picture, the material slots and the timeline's details. Plain
/// constant data; one instance per stage.
struct GrowthStage {
    /// A material slot's card in the selection model.
    using SlotCard = Card* (UpgradeModel::*)() const;
    using SetSlotCard = void (UpgradeModel::*)(Card*);
    static constexpr int kMaxSlots = 5;

    const char* heroPicker;
    const char* heroPickerCcbi;
    /// The picker of slot 1, and of the other slots.
    const char* firstSlotPicker;
    const char* firstSlotPickerCcbi;
    const char* otherSlotPicker;
    const char* otherSlotPickerCcbi;
    /// Title, right button caption.
    const char* titleKey;
    /// Left button captions: hero only chosen / slot 1 filled too / no hero.
    const char* leftHeroOnlyKey;
    const char* leftFirstSlotKey;
    const char* leftNoHeroKey;
    const char* alertKey;
    /// The request and its two answer forms; 0 for the stage that asks
    /// through the selection model (command 3001) and waits for its post.
    short request;
    short answer;
    short answerAgain;
    int statusBefore;
    int statusAfter;
    /// Constant ids of the fee for 3, 4 and 5 stars.
    std::array<int, 3> feeConstants;
    int levelCap;
    /// Tutorial picture at load, 0 for none.
    int guidePicture;
    /// The skill slot counts now / after, or null (no skill labels).
    const char* skillsBefore;
    const char* skillsAfter;
    int slotCount;
    std::array<SlotCard, kMaxSlots> slotCards;
    std::array<SetSlotCard, kMaxSlots> setSlotCards;
    /// The left button walks the pickers by what is chosen (else it always
    /// opens the hero picker).
    bool leftWalksPickers;
    /// A slot button names its slot to the selection model (material type).
    bool slotSetsMaterialType;
    /// More than two cards in the selection list when the answer comes
    /// keep the particles from flying.
    bool crowdedSelectionFliesNothing;
    /// A particle waits 0.2 s before it flies (else it waits after).
    bool particleWaitsFirst;
    /// The new face comes at the top of the hero's pop (else after it).
    bool newFaceAtPopTop;

    /// The first evolution: status 0 to 1, cap 15, two materials.
    static const GrowthStage& evolve();
    /// The second evolution: status 1 to 2, cap 20, two materials.
    static const GrowthStage& evil();
    /// Deify: status 2 to 3, cap 25, five materials, command 3001.
    static const GrowthStage& deify();
};
