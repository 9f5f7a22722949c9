#pragma once

/// What one growth card picker picks and how it differs from the others of
/// its family: which cards it offers, how it orders them, what its title
/// bar shows and where its confirm leads. The eight pickers each hold one
/// of the rows of GrowthPickerKinds; a row is plain constant data.
struct GrowthPickerKind {
    /// The selection slot the picker writes.
    enum class Picks { kHero, kSameName, kSameStar, kDeifyHero, kDeifyMaterial };
    /// What the title drop-down offers.
    enum class Menu { kFilter, kSort, kNone };
    /// The order of the candidates when the picker opens.
    enum class Order { kStarDown, kLevelDown, kLevelUp };

    const char* name;
    Picks picks;
    Menu menu;
    Order order;
    const char* titleKey;
    /// The hero rule: level, evolve status and the star count it must pass.
    int heroLevel;
    int heroStatus;
    int heroStarsAbove;
    /// Evolve status a same-name material has in this stage.
    int sameNameStatus;
    /// Locked cards show grey and cannot be chosen.
    bool locksGrey;
    /// The layout's texts are localised at load.
    bool localisesLayout;
    bool showsPageBar;
    /// Alert key shown over an empty list, or null.
    const char* emptyAlert;
    /// The screen a confirm opens and the one Return opens.
    const char* nextName;
    const char* nextCcbi;
    const char* backName;
    const char* backCcbi;
};

/// The family's rows, one per picker.
namespace GrowthPickerKinds {

using P = GrowthPickerKind::Picks;
using M = GrowthPickerKind::Menu;
using O = GrowthPickerKind::Order;

// clang-format off
// Columns: name, picks, menu, order, title; hero level, status, stars above;
// same-name status; locks grey, localises layout, page bar; empty alert;
// confirm screen and layout; Return screen and layout.
inline constexpr GrowthPickerKind kEvolveHero{"EvolveCardLayer", P::kHero, M::kFilter, O::kStarDown, "title_upgrade_hero",
    10, 0, 2, 0, false, true, true, "alert_info_98",
    "EvolveSameCardLayer", "evolveSameCardLayer.ccbi", "EvolveMainLayer", "evolveMainLayer.ccbi"};
inline constexpr GrowthPickerKind kEvilHero{"EvilCardLayer", P::kHero, M::kFilter, O::kStarDown, "title_upgrade_hero",
    15, 1, 2, 1, false, true, true, "alert_info_99",
    "EvilSameCardLayer", "evilSameCardLayer.ccbi", "EvilMainLayer", "evilMainLayer.ccbi"};
inline constexpr GrowthPickerKind kEvolveSameName{"EvolveSameCardLayer", P::kSameName, M::kNone, O::kLevelDown, "title_evolve_same_name",
    10, 0, 2, 0, true, false, false, nullptr,
    "EvolveSameStarLayer", "evolveSameStarLayer.ccbi", "EvolveMainLayer", "evolveMainLayer.ccbi"};
inline constexpr GrowthPickerKind kEvilSameName{"EvilSameCardLayer", P::kSameName, M::kNone, O::kLevelDown, "title_evil_same_name",
    15, 1, 2, 1, true, false, false, nullptr,
    "EvilSameStarLayer", "evilSameStarLayer.ccbi", "EvilMainLayer", "evilMainLayer.ccbi"};
inline constexpr GrowthPickerKind kEvolveSameStar{"EvolveSameStarLayer", P::kSameStar, M::kSort, O::kLevelDown, "title_evolve_same_star",
    10, 0, 2, 0, true, false, false, nullptr,
    "EvolveMainLayer", "evolveMainLayer.ccbi", "EvolveMainLayer", "evolveMainLayer.ccbi"};
inline constexpr GrowthPickerKind kEvilSameStar{"EvilSameStarLayer", P::kSameStar, M::kSort, O::kLevelDown, "title_evolve_same_star",
    15, 1, 2, 1, true, false, false, nullptr,
    "EvilMainLayer", "evilMainLayer.ccbi", "EvilMainLayer", "evilMainLayer.ccbi"};
inline constexpr GrowthPickerKind kDeifyHero{"DeifyCardLayer", P::kDeifyHero, M::kFilter, O::kStarDown, "title_upgrade_hero",
    20, 2, 4, 0, false, false, true, "alert_info_99",
    "DeifyMainLayer", "deifyMainLayer.ccbi", "DeifyMainLayer", "deifyMainLayer.ccbi"};
inline constexpr GrowthPickerKind kDeifyMaterial{"DeifyMaterialCardLayer", P::kDeifyMaterial, M::kSort, O::kLevelUp, "title_upgrade_card",
    20, 2, 4, 0, true, false, false, nullptr,
    "DeifyMainLayer", "deifyMainLayer.ccbi", "DeifyMainLayer", "deifyMainLayer.ccbi"};
// clang-format on

}  // namespace GrowthPickerKinds
