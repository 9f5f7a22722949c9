#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"
#include "models/Stage/LevelData.h"

class Level;
class Stage;

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

/// One row of the level lists ("levelUnitNode.ccbi"): a level's name,
/// description, type mark, head and stars. Reference-counted; owned by its
/// table cell.
class LevelUnitNode : public eng::Node, public eng::MemberAssigner {
public:
    static LevelUnitNode* create() { return eng::make<LevelUnitNode>(); }
    bool init() { return eng::Node::init(); }

    /// Seconds of the new-star animation before the star fades in, and of
    /// its fade.
    static constexpr float kNewStarDelay = 0.3f;
    static constexpr float kNewStarFade = 1.2f;

    /// Empty stars, then `n` of them lit (1 to 3); -1 hides all six.
    void setStar(int n);
    /// A level row: its name and description, its stars once cleared, the
    /// head of the monster it plays next and its mark ("new" while not
    /// cleared, "clear" at 3 stars). Stops any star animation of the row.
    void initWithLevel(Level* level);
    /// The chapter-reward row: the next tier to claim with its stars and
    /// description, the chest head, and a mark while a reward is claimable
    /// or once all are claimed.
    void initWithChapterReward(Stage* chapter);
    /// The star just won fades in over the row of `level` (which shows one
    /// star less first), and its description turns from the tier played to
    /// the next; at the end the stage model's new-star flag is cleared.
    void playNewStar(Level* level);
    /// A teaching-battle row: the record's name and description, the head
    /// "%d_head.png" of its monster when that picture exists, no mark and
    /// no stars.
    void initWithTeachLevelData(LevelData* data);

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    virtual eng::TextLabel* getNameLabel() const { return _nameLabel; }
    virtual eng::TextLabel* getDescLabel() const { return _descLabel; }
    virtual eng::Sprite* getType() const { return _type; }
    virtual eng::Node* getHeadPlaceholder() const { return _headPlaceholder; }

    eng::TextLabel* _nameLabel = nullptr;
    eng::TextLabel* _descLabel = nullptr;
    eng::Sprite* _star1 = nullptr;
    eng::Sprite* _star2 = nullptr;
    eng::Sprite* _star3 = nullptr;
    eng::Sprite* _type = nullptr;
    eng::Sprite* _unStar1 = nullptr;
    eng::Sprite* _unStar2 = nullptr;
    eng::Sprite* _unStar3 = nullptr;
    eng::Node* _headPlaceholder = nullptr;

private:
    void setTexts(const std::string& name, const std::string& desc);
    void showHead(eng::Sprite* head);
    void showMonsterHead(int monsterId);
    void stopStarActions();
};

using LevelUnitNodeLoader = eng::NodeLoaderFor<LevelUnitNode>;
