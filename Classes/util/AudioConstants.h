#pragma once
// The audio group of the shared constants: sound files and the sound
// settings keys. Header-only.

inline constexpr const char kSoundEffectSelected[] = "sound_effect_selected";
inline constexpr const char kGreenModeSelected[] = "green_mode_selected";
inline constexpr const char kSoundEnterGame[] = "se13.mp3";
