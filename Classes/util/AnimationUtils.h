#pragma once
#include <string>

/// Builds the game's frame animations into the animation cache, where the
/// callers take them by name. Each keeps the sprite on its last frame at
/// the end. Every loader but loadChooseCardAnimation builds its animation
/// once: a cached name is left as it is. Frames named from the sprite-frame
/// cache must be loaded by the caller first; a missing frame or picture is
/// logged and left out. Static operations only; main thread only.
class AnimationUtils {
public:
    /// "blade": pictures "skres_00_01.png" - "skres_00_03.png", 1/30 s.
    static void loadBladeAnimation();
    /// "bladeHero": pictures "skres_00_04.png" - "skres_00_06.png", 1/30 s.
    static void loadBladeHeroAnimation();
    /// "chooseCard": frames "ka01.png" - "ka24.png", 1/30 s; rebuilt on
    /// every call.
    static void loadChooseCardAnimation();
    /// "ANIMATE_DOOR_1" (type 1) or "ANIMATE_DOOR_2": pictures
    /// "kai<type>_1.png" - "kai<type>_3.png", 1/30 s.
    static void loadDoorAnimation(int type);
    /// "ANIMATE_MUSOU_FLAG": "qizhi01.png" - "qizhi05.png", 0.1 s.
    static void loadMusouFlagAnimation();
    /// "ANIMATE_MUSOU_TORCH": "huoju01.png" - "huoju06.png", 0.1 s.
    static void loadMusouTorchAnimation();
    /// "ANIMATE_SMOKE": "yan0001.png" - "yan0007.png", 1/30 s.
    static void loadMusouSmokeAnimation();
    /// "ANIMATE_FB_DOOR": "cs0001.png" - "cs0006.png", 0.1 s.
    static void loadFbDoorAnimation();
    /// "ANIMATE_ZF_TEAR": "zf_tear_1.png" - "zf_tear_4.png", 1/15 s.
    static void loadZfTearAnimation();
    /// "ANIMATE_MM_THUNDER": "mmb_thunder_1.png" - "mmb_thunder_3.png", 1/30 s.
    static void loadMMThunderAnimation();
    /// "ANIMATE_MM_WEAPON": "mmb_weapon_1.png", "mmb_weapon_2.png", 0.1 s.
    static void loadMMWeaponAnimation();
    /// "ANIMATE_FLAG": "qi1.png" - "qi9.png", 2/15 s.
    static void loadFlagAnimation();
    /// "ANIMATE_QX_DZ": "movieP1.png" - "movieP3.png", 0.1 s.
    static void loadMovieQXDzAnimation();
    /// "ANIMATE_QX_FLAG": "movieF1.png" - "movieF4.png", 2/15 s.
    static void loadMovieQXFlagAnimation();
    /// "ANIMATE_DOUBLE_GOLD": "S0001.png" - "S0039.png", 1/30 s.
    static void loadDoubleGoldAnimation();

private:
    /// Where the frames of an animation come from.
    enum class Source { Images, SpriteFrames };
    /// Builds `name` from the frames `pattern` formats with the numbers
    /// `first`-`last` (and `prefix` first when the pattern takes two).
    static void build(const std::string& name, const char* pattern, int first, int last, Source source, float delay,
                      bool rebuild, int prefix = -1);
};
