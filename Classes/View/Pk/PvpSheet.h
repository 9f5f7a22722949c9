#pragma once

/// The picture sheet of the ranking's and the reports' marks ("pvpIcon.plist":
/// the lucky-rank mark, the up/down/keep arrows, the arena row grounds).
/// Static operations only; main thread.
class PvpSheet {
public:
    static constexpr const char* kSheet = "pvpIcon.plist";
    /// Puts the sheet's frames in the frame cache unless they are there; a
    /// missing sheet is logged and the rows keep their layout pictures.
    static void load();
};
