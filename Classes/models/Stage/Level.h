#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// The role's progress in one campaign level: its stars and status, and
/// the name, description and monster of the tier it plays next.
/// Reference-counted; its chapter's level list holds it.
class Level : public eng::Object {
public:
    /// Status: 1 newly opened, 2 open, 3-5 cleared with 1-3 stars.
    static constexpr int kStatusNew = 1;
    static constexpr int kStatusOpen = 2;
    static constexpr int kStatusThreeStars = 5;

    static Level* create() { return eng::make<Level>(); }
    bool init();
    /// Stars of a chapter or level status read from the wire: 2 or less
    /// none, 3 one, 4 two, any higher value three.
    static int starOfStatus(int status);
    /// Reads one level record (`i32 levelId | u8 levelStatus`), the stars
    /// from the status, then updateLevel(). False, keeping nothing, when the
    /// body ends inside it.
    [[nodiscard]] bool initWithData(eng::Text* body);

    /// The level-table key of the tier played next: "%d%d" of the level id
    /// and the stars plus 1 (3 once it has 3 stars).
    std::string getKey() const;
    /// Name, description and monster from the row of getKey(); at 3 stars
    /// the description is empty. A missing row changes nothing.
    void updateLevel();
    /// Status from stars: 0 or less → 2, 1 → 3, 2 → 4, 3 → 5; others keep it.
    void updateLevelStatus();

    virtual eng::Text* getLevelName() const { return levelName_.get(); }
    virtual void setLevelName(eng::Text* value) { levelName_ = value; }
    virtual eng::Text* getLevelDesc() const { return levelDesc_.get(); }
    virtual void setLevelDesc(eng::Text* value) { levelDesc_ = value; }
    virtual int getMonsterId() const { return monsterId_; }
    virtual void setMonsterId(int value) { monsterId_ = value; }
    virtual int getLevelId() const { return levelId_; }
    virtual void setLevelId(int value) { levelId_ = value; }
    virtual int getLevelStar() const { return levelStar_; }
    virtual void setLevelStar(int value) { levelStar_ = value; }
    virtual int getLevelStatus() const { return levelStatus_; }
    virtual void setLevelStatus(int value) { levelStatus_ = value; }

private:
    eng::Ref<eng::Text> levelName_;
    eng::Ref<eng::Text> levelDesc_;
    int monsterId_ = 0;
    int levelId_ = 0;
    int levelStar_ = 0;
    int levelStatus_ = 0;
};
