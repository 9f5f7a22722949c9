#pragma once

class Card;
class DeifyData;
namespace eng {
class List;
}

/// The five deify material slots of the growth selection (types 1 to 5:
/// `sameNameHero`, `deifyHeroOne`, `deifyHeroTwo`, `deifyHeroThree`,
/// `deify4StarHero`) and the recipe pair each slot must match. Static
/// operations on UpgradeModel; main thread only.
class GrowthPickerDeifySlots {
public:
    static constexpr int kSlotCount = 5;

    /// What a slot's material must be: the config card id and evolve status.
    struct Need {
        int cardId = 0;
        int status = 0;
    };

    /// The card in slot `type`, or null (also for a type outside 1 to 5).
    static Card* slot(int type);
    /// Puts `card` (or null) into slot `type`; nothing for another type.
    static void setSlot(int type, Card* card);
    /// Every slot emptied.
    static void clearSlots();
    /// Recipe pair `type` (1 to 5); zeros for another type.
    static Need need(const DeifyData& recipe, int type);
    /// The config card id and evolve status match pair `type`.
    static bool fits(const DeifyData& recipe, int type, const Card& card);
    /// The first recipe pair the card matches, or 0.
    static int firstFit(const DeifyData& recipe, const Card& card);
    /// Every unlocked card of `cards` but `hero` that matches a recipe
    /// pair joins the material list; each slot ends with the lowest-level
    /// card of its pair (the first found among equals).
    static void fillFromRecipe(const DeifyData& recipe, Card* hero, eng::List* cards);
};
