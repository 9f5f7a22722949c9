#pragma once
// The audio group of the shared constants: the sound effect files and the
// three sound settings keys. Header-only; every value is immutable.

// Sound effect files (none numbered 11).
inline constexpr char kSe01[] = "se01.mp3";
inline constexpr char kSe02[] = "se02.mp3";
inline constexpr char kSe03[] = "se03.mp3";
inline constexpr char kSe04[] = "se04.mp3";
inline constexpr char kSe05[] = "se05.mp3";
inline constexpr char kSe06[] = "se06.mp3";
inline constexpr char kSe07[] = "se07.mp3";
inline constexpr char kSe08[] = "se08.mp3";
inline constexpr char kSe09[] = "se09.mp3";
inline constexpr char kSe10[] = "se10.mp3";
inline constexpr char kSe12[] = "se12.mp3";
inline constexpr char kSe13[] = "se13.mp3";
inline constexpr char kSe14[] = "se14.mp3";
inline constexpr char kSe15[] = "se15.mp3";
inline constexpr char kSe16[] = "se16.mp3";
inline constexpr char kSe17[] = "se17.mp3";

/// Saved-settings key (bool): music on.
inline constexpr char kBgmSelected[] = "bgm_selected";
/// Saved-settings key (bool): effects on.
inline constexpr char kSoundEffectSelected[] = "sound_effect_selected";
/// Saved-settings key (bool): low-power mode (30 frames a second and no audio).
inline constexpr char kGreenModeSelected[] = "green_mode_selected";
