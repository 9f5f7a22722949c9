#pragma once

namespace devserver {

/// What one evolution stage asks of its three cards and gives its hero.
/// Plain value; the table of stages is EvolveStages::all().
struct EvolveStage {
    /// The request, answered under the same id.
    short command = 0;
    /// Level and evolve status the hero must have.
    int heroLevel = 0;
    int heroStatus = 0;
    /// Evolve status the same-name material must have (same card id as the hero).
    int sameNameStatus = 0;
    /// Evolve status the hero has afterwards.
    int statusAfter = 0;
    /// The highest level the hero can reach by the stage's experience.
    int levelCap = 0;
    /// Constant id of the fixed part of the price for a hero of 3 stars;
    /// 4 and 5 stars use the ids 2 and 4 above it.
    int basePriceConstant = 0;
    /// Alert texts when the hero or the same-name material breaks the rule above.
    const char* heroRefusal = nullptr;
    const char* sameNameRefusal = nullptr;
};

/// The two evolution stages, evolve (122) and evil (126). Static table.
class EvolveStages {
public:
    /// The fewest stars a hero may have; a same-star material has the
    /// hero's stars and evolve status kSameStarStatus.
    static constexpr int kMinStars = 3;
    static constexpr int kMaxStars = 5;
    static constexpr int kSameStarStatus = 0;

    /// The stage requested by `command`, or null.
    static const EvolveStage* find(short command);
};

}  // namespace devserver
