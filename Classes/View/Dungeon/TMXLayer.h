#pragma once
#include <array>
#include <string>
#include <vector>

#include "View/AlertBoxDelegate.h"
#include "View/Dungeon/WalkPlanner.h"
#include "engine/core/Geometry.h"
#include "engine/core/List.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TileMap.h"
#include "engine/scene/Layer.h"

class Block;

namespace eng {
class TileLayer;
}

/// The floor map of the dungeon scene (z 0, tag 200): the tile map
/// "fb<dungeon id>.tmx" (else "fb<group>.tmx") seen through a window of one
/// page of 6 × 8 cells, the hero, the enemies, chests and stair doors of the
/// shown page (on `markLayer`, z 3 of the scene), the hero's walk to a
/// touched cell, the fight request when the walk meets an enemy (221), the
/// action-point purchase (60) and the page change on a stair. The explored
/// state lives in the stage model and its save line; a map that cannot be
/// used (missing, a layer missing, cells not 50 points, a size not of whole
/// pages in their border, no start of floor 1) shows an alert whose OK
/// returns to the dungeon list, and stores nothing. Reference-counted;
/// owned by the dungeon scene. Main thread only.
class TMXLayer : public eng::Layer, public AlertBoxDelegate {
public:
    /// `alertState`: what the confirm button of the open alert does.
    static constexpr int kAlertCleared = 1;
    static constexpr int kAlertNoHelper = 2;
    static constexpr int kAlertBuyActionPoints = 3;
    static constexpr int kAlertOpenShop = 4;
    /// The map could not be used: back to the dungeon list.
    static constexpr int kAlertBadMap = 5;
    /// Text key of that alert.
    static constexpr const char* kBadMapText = "alert_fb_map";

    static constexpr int kCellSize = 50;
    static constexpr int kPageColumns = 6;
    static constexpr int kPageRows = 8;
    static constexpr int kMarkLayerZ = 3;
    static constexpr int kFloors = 5;
    /// Action points a fight takes.
    static constexpr int kFightCost = 2;
    /// `pageDir` values: the stair's direction.
    static constexpr int kPageLeft = 1;
    static constexpr int kPageRight = 2;
    static constexpr int kPageUp = 3;
    static constexpr int kPageDown = 4;

    static TMXLayer* create() { return eng::make<TMXLayer>(); }
    /// Opens the map and runs the set-up; false only when the layer itself
    /// cannot be made (a bad map is an alert, not a failure).
    bool init();
    ~TMXLayer() override;

    /// The dungeon is cleared: its status becomes 3 and the alert
    /// "alert_info_20" is shown on the dungeon scene.
    void showClearInfo();
    /// Confirm, by alertState: cleared → the dungeon reward (page 9); no
    /// helper → the hub (page 0); too few action points → request 60;
    /// purchase refused → the shop (page 3); bad map → the dungeon list
    /// (page 18 for stage type 10, else 7); any other state: nothing.
    void onClickAlertOK() override;

    /// Writes the floor, the page, the cell the hero stood on before its
    /// last step and every cell into the stage model and saves the dungeon.
    /// Nothing when no map is open.
    void saveToModel();
    /// Answer 221: `u8 result [| str]`: for result 0 touches return and a
    /// non-empty string beats the enemy (the count drops, the page is
    /// redrawn, the last enemy clears the dungeon); any result puts the
    /// hero back on the cell before the enemy, and a refusal takes touches
    /// again.
    void doAttactInfo(eng::Object* body);
    /// Answer 60: `u8 result`: 0 (refused) → the two-button shop offer
    /// "text_info_1017"; otherwise "text_info_1018".
    void doUseAction(eng::Object* body);

    // The map's set-up, in the order it runs them.
    /// One Block per cell, row by row; walls and enemy slots noted.
    void initblock();
    /// Enemies on the cells: the saved ones of a resumed dungeon, else each
    /// floor's enemies drawn at random onto its fixed slots in map order,
    /// then onto random slots (engine random source).
    void resetEnemy();
    /// Places the view and the hero: at the start of `startFloor` in a fresh
    /// dungeon, else on the saved page and cell (the page's floor marker
    /// after the battle-ready screen). A saved page or cell outside the map
    /// falls back to the page's marker, else the start of floor 1.
    void resetPosition(int startFloor);
    /// curFloor from the floor markers of the shown page (unchanged when
    /// it holds none).
    void resetFloor();
    /// Draws the doors, enemies and chests of the shown page into pageNodes.
    void showMonster();

    // The walk (thin members over the planner).
    void resetblock() { planner_.resetBlocks(); }
    int getH(int column, int row) const { return planner_.distance(column, row); }
    void wayToEnd(int column, int row) { planner_.searchFrom(column, row); }
    void nextStep(int column, int row) { planner_.planFrom(column, row); }
    /// Drops the hero's own cell from the walk and starts walking.
    void getWay();
    /// One step of the walk, called again at the end of each step's move.
    void moveHero();
    /// Scrolls the view one page in pageDir; a page off the map is no page
    /// change (touches return).
    void changePage();
    /// End of a page change: the new page is drawn and the hero steps on.
    void changeDone();

    /// Touch end: a cell of the shown page becomes the target; a wall starts
    /// no walk; during a walk the walk turns to it after the current step.
    void ccTouchesEnded(const eng::TouchSet& touches) override;

    /// The cell at (column, row), or null outside the map.
    Block* cellAt(int column, int row) const;
    /// The view position of page (pageX, pageY), before the tall-screen offsets.
    eng::Point pagePosition(int pageX, int pageY) const;

    virtual int getAlertState() const { return alertState_; }
    virtual void setAlertState(int value) { alertState_ = value; }
    /// Null when no usable map is open.
    eng::TileMap* getMapNode() const { return mapOpen_ ? mapNode_ : nullptr; }
    int getMapRows() const { return mapRows_; }
    int getMapCols() const { return mapCols_; }
    int getPageX() const { return pageX_; }
    int getPageY() const { return pageY_; }
    eng::Layer* getMarkLayer() const { return markLayer_.get(); }
    eng::List* getPageNodes() const { return pageNodes_.get(); }
    eng::Sprite* getHeroSprite() const { return heroSprite_.get(); }
    int getHeroCol() const { return heroCol_; }
    int getHeroRow() const { return heroRow_; }
    int getLastCol() const { return lastCol_; }
    int getLastRow() const { return lastRow_; }
    int getPageDir() const { return pageDir_; }
    void setPageDir(int value) { pageDir_ = value; }
    eng::Point getTargetCell() const { return targetCell_; }
    eng::List* getCellBlocks() const { return cellBlocks_.get(); }
    /// The walk still to go (the hero's own cell already dropped once walking).
    std::vector<Block*> getWalkList() const { return planner_.walk(); }
    bool getIsWalking() const { return isWalking_; }
    bool getReplanPending() const { return replanPending_; }
    /// The fixed (monster 1) and random (monster 2) enemy slots left of
    /// floor 1-5; empty for any other floor.
    std::vector<Block*> getFixedSlots(int floor) const;
    std::vector<Block*> getRandomSlots(int floor) const;
    int getPageEnemyCount() const { return pageEnemyCount_; }
    int getPageChestCount() const { return pageChestCount_; }
    int getCurFloor() const { return curFloor_; }

private:
    /// The fight request's wait holds for the battle scene (a fight's
    /// start); an answer that starts no battle removes it.
    void endFightWait();
    using Slots = std::array<std::vector<Block*>, kFloors>;

    [[nodiscard]] bool openMap();
    void showBadMap();
    void placeHeroSprite(bool resumed);
    void placeView();
    bool onMap(int column, int row) const;
    int pagesAcross() const { return (mapCols_ - 2) / kPageColumns; }
    int pagesDown() const { return (mapRows_ - 2) / kPageRows; }
    /// The properties of the tile of `layer` at the cell, or null.
    const eng::TileProperties* propertiesAt(eng::TileLayer* layer, int column, int row) const;
    bool isWall(int column, int row) const;
    bool isStair(int column, int row) const;
    /// First marker of `floor`, rows top to bottom, columns left to right.
    bool findFloorStart(int floor, int& column, int& row) const;
    /// The last floor marker in rows fromRow..toRow and columns fromCol..toCol.
    bool findLastMarker(int fromCol, int toCol, int fromRow, int toRow, int& column, int& row, int& floor) const;
    void placeOnFloorStart(int floor);
    void putEnemy(Block* cell, Block* enemy);
    void drawDoor(eng::Point at);
    void clearPageNodes();
    void updateHeadUp();
    void planWalkFromHero();
    void sendFight(Block* enemy);
    void stepBack();
    void showAlert(const char* text, int buttons, AlertBoxDelegate* delegate);

    eng::TileMap* mapNode_ = nullptr;
    eng::TileLayer* backLayer_ = nullptr;
    eng::TileLayer* monsterLayer_ = nullptr;
    eng::TileLayer* stairLayer_ = nullptr;
    eng::TileLayer* floorLayer_ = nullptr;
    bool mapOpen_ = false;
    int mapRows_ = 0;
    int mapCols_ = 0;
    int pageX_ = 0;
    int pageY_ = 0;
    eng::Ref<eng::Layer> markLayer_;
    eng::Ref<eng::List> pageNodes_ = eng::List::create();
    eng::Ref<eng::Sprite> heroSprite_;
    int heroCol_ = 0;
    int heroRow_ = 0;
    int lastCol_ = 0;
    int lastRow_ = 0;
    int pageDir_ = 0;
    eng::Point targetCell_;
    eng::Ref<eng::List> cellBlocks_ = eng::List::create();
    WalkPlanner planner_;
    bool isWalking_ = false;
    bool replanPending_ = false;
    Slots fixedSlots_;
    Slots randomSlots_;
    int pageEnemyCount_ = 0;
    int pageChestCount_ = 0;
    int curFloor_ = 1;
    int alertState_ = 0;
};
