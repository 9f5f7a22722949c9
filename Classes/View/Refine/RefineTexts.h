#pragma once

/// Text-table keys of the refine screens.
namespace RefineTexts {

inline constexpr char kFmRefineName[] = "text_info_1051";
inline constexpr char kFmRefineDesc[] = "text_info_1052";
inline constexpr char kCardRefineName[] = "text_info_1053";
inline constexpr char kCardRefineDesc[] = "text_info_1054";
inline constexpr char kFmCleanName[] = "text_info_1055";
inline constexpr char kFmCleanDesc[] = "text_info_1056";
/// Left title button of both refine screens: open the card picker.
inline constexpr char kChooseCard[] = "text_info_1057";
inline constexpr char kRefine[] = "text_info_1058";
inline constexpr char kFourCardsChosen[] = "text_info_1059";
inline constexpr char kCardLocked[] = "text_info_1060";
inline constexpr char kFmSave[] = "text_info_1062";
inline constexpr char kFmTime[] = "text_info_1063";
/// The first of the nine attribute names, text_info_1064 to text_info_1072.
inline constexpr int kFirstAttributeNumber = 1064;
inline constexpr char kFmCap[] = "text_info_1073";
inline constexpr char kFmCleaned[] = "text_info_1074";
inline constexpr char kFmClean[] = "text_info_1075";
inline constexpr char kFmRefineNoCard[] = "text_info_1076";
inline constexpr char kFmCleanNoCard[] = "text_info_1077";
/// The clean confirmation; "<card>" is the card's name.
inline constexpr char kFmCleanConfirm[] = "text_info_1078";
inline constexpr char kFmPoints[] = "text_info_1079";

}  // namespace RefineTexts
