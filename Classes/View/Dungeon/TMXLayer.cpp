/*
 * Runs the walkable map of a dungeon, from opening its tile map to the last enemy beaten. init
 * opens and checks the map, places the hero, fills the cells with enemies and draws the current
 * page. A touch becomes a target cell, the planner supplies a walk, and moveHero takes it cell by
 * cell until it ends, reaches a stair or meets an enemy. A stair slides the view one page on,
 * while an enemy sends a fight request whose answer comes back to doAttactInfo. The hero's cell,
 * the page and the floor are shared by all these steps, and alertState_ tells onClickAlertOK which
 * alert is being answered.
 */
#include "View/Dungeon/TMXLayer.h"

#include <cstdlib>
#include <string>

#include "View/Dungeon/DungeonLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Ease.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Forever.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/draw/Animations.h"
#include "engine/draw/PlayFrames.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TileLayer.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "models/DeviceModel.h"
#include "models/Dungeon/Block.h"
#include "models/Dungeon/Enemy.h"
#include "models/Dungeon/Floor.h"
#include "models/Dungeon/NightmareStage.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "models/Social/Friend.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "scenes/ClearController.h"
#include "scenes/DungeonController.h"
#include "util/AnimationUtils.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/PictureUtil.h"
#include "util/RequestBody.h"
#include "util/TextValue.h"

namespace {
constexpr int kDungeonRewardPage = 9;
constexpr int kHubPage = 0;
constexpr int kShopPage = 3;
constexpr int kTallDevice = 2;
/// The tall screen raises the hero's layer by this much over the view.
constexpr float kTallMarkRaise = 40;
constexpr float kStepSeconds = 0.3f;
constexpr float kPopInSeconds = 0.2f;
constexpr float kGlowSeconds = 1.0f;
constexpr unsigned kGlowTimes = 5;
constexpr float kDoorScale = 0.75f;
constexpr float kDoorFlatten = 0.9f;
// A page is 300 by 400 points, which is six by eight cells of 50 points. The touch window below
// has the same size: 10 to 310 across and 10 to 410 up.
constexpr float kPageWidth = 300;
constexpr float kPageHeight = 400;
// The window's first cell and its edges, in points.
constexpr float kViewLeft = 10;
constexpr float kViewRight = 310;
constexpr float kViewBottom = 10;
constexpr float kViewTop = 410;
// On the tall screen both vertical edges of the touch window move up by this much, so it reaches
// from 54 to 454.
constexpr float kTallViewShift = 44;
// The view of page (0, 0) before the pages above it: one border cell less 10 points.
constexpr float kViewOrigin = -40;

constexpr const char* kSheet = "dungeon.plist";
constexpr const char* kEnemyFrame = "fb_3.png";
constexpr const char* kChestFrame = "baoxiang1.png";
constexpr const char* kDoorFrame = "cs0001.png";
constexpr const char* kDoorRingFrame = "door_1.png";

// Leaves the dungeon scene: a clear scene fades in first and then opens the main game at `page`.
void openMainPage(int page)
{
    eng::SceneRunner::shared().replaceWithFade(
        ClearController::kFadeSeconds, ClearController::createWithTargetController(SceneTarget::kMainGame, page));
}

// The list to return to when the map cannot be opened: the activity list for an activity dungeon,
// else the nightmare list.
int dungeonListPage()
{
    return StageModel::sharedStageModel()->getStageType() == DungeonLayer::kStageTypeActivity
               ? DungeonLayer::kActivityListPage
               : DungeonLayer::kNightmareListPage;
}

bool tallScreen()
{
    return DeviceModel::sharedDeviceModel()->getDeviceId() == kTallDevice;
}

/// A sprite showing a frame of the sprite cache; empty when the art lacks it.
eng::Sprite* frameSprite(const std::string& frame)
{
    eng::Sprite* sprite = eng::Sprite::create();
    (void)PictureUtil::showFrame(sprite, frame);
    return sprite;
}

// Missing properties, a missing key and text that is not a number all give 0, so 0 has to mean
// "none" in the map data. Where a missing key must be told from a written 0, hasProperty is asked
// first.
int intProperty(const eng::TileProperties* properties, const char* key)
{
    if (properties == nullptr) return 0;
    const auto at = properties->find(key);
    return at == properties->end() ? 0 : std::atoi(at->second.c_str());
}

bool hasProperty(const eng::TileProperties* properties, const char* key)
{
    return properties != nullptr && properties->count(key) != 0;
}

}  // namespace

// Returns true even when the map cannot be used, so that the layer lives on to receive the OK of
// the bad-map alert. In that case mapOpen_ stays false, and touches and saving do nothing.
bool TMXLayer::init()
{
    if (!eng::Layer::init()) return false;
    observeCommand(this, kCmdDungeonBattle, &TMXLayer::doAttactInfo);
    observeCommand(this, kCmdBuyActionPoints, &TMXLayer::doUseAction);
    (void)eng::SpriteFrames::shared().addSheet(kSheet);
    AnimationUtils::loadFbDoorAnimation();
    alertState_ = 0;
    if (!openMap()) {
        showBadMap();
        return true;
    }

    StageModel* stages = StageModel::sharedStageModel();
    NightmareStage* dungeon = stages->getCurNightmareStage();
    // The synced flag skips the load once. It is cleared here, so the next map opened for this
    // dungeon loads again unless a new sync sets it.
    if (!dungeon->getIsSyned()) {
        stages->loadFb();
    } else {
        dungeon->setIsSyned(false);
    }
    // The order from here on matters: resetPosition checks the page read here, resetFloor searches
    // the page it settles on, initblock makes the cells that resetEnemy fills, and showMonster
    // counts what updateHeadUp displays.
    pageX_ = stages->getXmoved();
    pageY_ = stages->getYMoved();
    curFloor_ = 1;
    resetPosition(1);
    resetFloor();
    isWalking_ = false;
    replanPending_ = false;

    initblock();
    resetEnemy();
    showMonster();
    saveToModel();
    if (dungeon->getStageStatus() == NightmareStage::kStatusNew)
        dungeon->setStageStatus(NightmareStage::kStatusEntered);
    updateHeadUp();
    // With no monsters left in a dungeon already begun, touches are not turned on here and the
    // hero stays where he is.
    if (stages->getMonsterCount() != 0 || stages->getIsNewFb()) setTouchEnabled(true);
    if (stages->getCurFriend() == nullptr) {
        // alertState_ is set before the alert is raised, as everywhere in this class, because the
        // OK handler has nothing else to tell the alerts apart.
        alertState_ = kAlertNoHelper;
        showAlert(kAlertInfo79, 1, this);
    }
    return true;
}

// The observers registered in init point at this layer, so they must go before it does; otherwise
// a late answer would call into a destroyed object.
TMXLayer::~TMXLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

// Tries the dungeon's own map first and then the one shared by its group. Each check that fails
// logs its reason and returns false, and mapOpen_ turns true only at the very end, after all of
// them have passed.
bool TMXLayer::openMap()
{
    NightmareStage* dungeon = StageModel::sharedStageModel()->getCurNightmareStage();
    const int stageId = dungeon != nullptr ? dungeon->getStageId() : 0;
    const int group = dungeon != nullptr ? dungeon->getStageFbGroup() : 0;
    eng::TileMap* map = eng::TileMap::create(eng::formatString("fb%d.tmx", stageId));
    if (map == nullptr) map = eng::TileMap::create(eng::formatString("fb%d.tmx", group));
    if (map == nullptr) {
        eng::log("TMXLayer: neither fb%d.tmx nor fb%d.tmx opens; back to the dungeon list", stageId, group);
        return false;
    }
    // These four names are a contract with the map files: "back" holds the walls, "monster" the
    // enemy slots, "stair" the page changes and "floor" the floor markers.
    backLayer_ = map->layer("back");
    monsterLayer_ = map->layer("monster");
    stairLayer_ = map->layer("stair");
    floorLayer_ = map->layer("floor");
    if (backLayer_ == nullptr || monsterLayer_ == nullptr || stairLayer_ == nullptr || floorLayer_ == nullptr) {
        eng::log("TMXLayer: the map of dungeon %d lacks one of its layers back, monster, stair, floor", stageId);
        return false;
    }
    const eng::Size tile = map->tileSize();
    if (tile.width != kCellSize || tile.height != kCellSize) {
        eng::log("TMXLayer: the map of dungeon %d has %gx%g cells, not 50x50", stageId, tile.width, tile.height);
        return false;
    }
    const int columns = map->columns();
    const int rows = map->rows();
    // The map must be whole pages inside a border one cell wide. With six columns to a page, 14
    // columns pass as 2 + 2 * 6, while 15 are refused. The page arithmetic in the rest of the
    // class relies on this.
    if (columns < kPageColumns + 2 || rows < kPageRows + 2 || (columns - 2) % kPageColumns != 0 ||
        (rows - 2) % kPageRows != 0) {
        eng::log("TMXLayer: the map of dungeon %d is %dx%d cells, not whole pages in a border", stageId, columns, rows);
        return false;
    }
    // The map and its size are stored before the search for floor 1, because findFloorStart goes
    // through propertiesAt and the row and column counts. If the search fails, mapNode_ is taken
    // back.
    mapNode_ = map;
    mapCols_ = columns;
    mapRows_ = rows;
    int column = 0;
    int row = 0;
    if (!findFloorStart(1, column, row)) {
        eng::log("TMXLayer: the map of dungeon %d marks no start of floor 1", stageId);
        mapNode_ = nullptr;
        return false;
    }
    for (eng::TileLayer* layer : {backLayer_, monsterLayer_, stairLayer_, floorLayer_}) layer->setAliasTexParameters();
    // These three layers carry data, not pictures. They are hidden but still read for properties
    // and tile positions.
    monsterLayer_->setVisible(false);
    stairLayer_->setVisible(false);
    floorLayer_->setVisible(false);
    // Hero, enemies and doors stand on a layer of their own. It is normally a child of the scene
    // and not of the map, so whatever moves the map has to move this layer as well, as placeView
    // and changePage do.
    markLayer_ = eng::Layer::create();
    if (DungeonController* scene = DungeonController::sharedDungeonController()) {
        scene->add(markLayer_.get(), kMarkLayerZ);
    } else {
        add(markLayer_.get(), kMarkLayerZ);  // no scene to stand on: the marks ride on the map
    }
    add(map);
    mapOpen_ = true;
    return true;
}

void TMXLayer::showBadMap()
{
    alertState_ = kAlertBadMap;
    showAlert(kBadMapText, 1, this);
}

// Without a dungeon scene no alert appears, though the caller has already set alertState_.
void TMXLayer::showAlert(const char* text, int buttons, AlertBoxDelegate* delegate)
{
    if (DungeonController* scene = DungeonController::sharedDungeonController())
        scene->showAlertBox(text, buttons, delegate);
}

bool TMXLayer::onMap(int column, int row) const
{
    return column >= 0 && row >= 0 && column < mapCols_ && row < mapRows_;
}

// The index works because initblock pushes the cells row by row: on a map 14 cells wide, column 3
// of row 2 is entry 3 + 2 * 14 = 31. Off the map the result is null, which callers must check.
Block* TMXLayer::cellAt(int column, int row) const
{
    if (!onMap(column, row)) return nullptr;
    return cellBlocks_->at<Block>(static_cast<std::size_t>(column + row * mapCols_));
}

// Gives null for an empty cell and also for a tile whose property set is empty. A result that is
// not null therefore has at least one property, and isStair and initblock rely on that.
const eng::TileProperties* TMXLayer::propertiesAt(eng::TileLayer* layer, int column, int row) const
{
    if (layer == nullptr || mapNode_ == nullptr) return nullptr;
    const uint32_t gid = layer->gidAt(column, row);
    const eng::TileProperties* properties = gid == 0 ? nullptr : mapNode_->tileProperties(gid);
    return properties != nullptr && !properties->empty() ? properties : nullptr;
}

// Any tile on the back layer makes a wall, with or without properties; open ground is where that
// layer is empty.
bool TMXLayer::isWall(int column, int row) const
{
    return backLayer_ != nullptr && backLayer_->gidAt(column, row) != 0;
}

bool TMXLayer::isStair(int column, int row) const
{
    return propertiesAt(stairLayer_, column, row) != nullptr;
}

// Searches row by row from the top and takes the first match. `column` and `row` stay untouched
// when the floor has no marker.
bool TMXLayer::findFloorStart(int floor, int& column, int& row) const
{
    for (int r = 0; r < mapRows_; ++r) {
        for (int c = 0; c < mapCols_; ++c) {
            const eng::TileProperties* marker = propertiesAt(floorLayer_, c, r);
            if (hasProperty(marker, "floor") && intProperty(marker, "floor") == floor) {
                column = c;
                row = r;
                return true;
            }
        }
    }
    return false;
}

// The ranges include both ends, and the last marker in reading order wins: the lowest row, and
// within it the rightmost column. The three results are left alone when nothing is found, so
// callers must look at the return value.
bool TMXLayer::findLastMarker(int fromCol, int toCol, int fromRow, int toRow, int& column, int& row, int& floor) const
{
    bool found = false;
    for (int r = fromRow; r <= toRow; ++r) {
        for (int c = fromCol; c <= toCol; ++c) {
            const eng::TileProperties* marker = propertiesAt(floorLayer_, c, r);
            if (!hasProperty(marker, "floor")) continue;
            column = c;
            row = r;
            floor = intProperty(marker, "floor");
            found = true;
        }
    }
    return found;
}

// Rows count downwards but points count upwards, hence the turn by pagesDown(). On a map two pages
// high, page row 1 lies at y -40 and page row 0 at -440. In x, page 0 puts the border column at
// -40 to 10, so its first real cell begins at the left edge of the touch window.
eng::Point TMXLayer::pagePosition(int pageX, int pageY) const
{
    return eng::Point(kViewOrigin - kPageWidth * static_cast<float>(pageX),
                      kPageHeight * static_cast<float>(pageY - pagesDown() + 1) + kViewOrigin);
}

void TMXLayer::placeView()
{
    const eng::Point at = pagePosition(pageX_, pageY_);
    setPosition(at);
    markLayer_->setPosition(tallScreen() ? eng::Point(at.x, at.y + kTallMarkRaise) : at);
}

// Falls back to floor 1, whose marker openMap has already made sure of. Sets the page together
// with the cell, because the two must agree.
void TMXLayer::placeOnFloorStart(int floor)
{
    int column = 0;
    int row = 0;
    if (!findFloorStart(floor, column, row) && !findFloorStart(1, column, row)) return;
    // The 1 taken off is the border: with six columns to a page, columns 1 to 6 give page 0 and
    // column 7 gives page 1.
    pageX_ = (column - 1) / kPageColumns;
    pageY_ = (row - 1) / kPageRows;
    heroCol_ = column;
    heroRow_ = row;
}

// A new dungeon starts on the marker of `startFloor`, and a saved page off the map starts on floor
// 1. Otherwise the saved cell is used, unless it is off the map or a reset of the place was asked
// for; then the page's last marker is taken. The request to reset is cleared on each path that
// could act on it, so it works once.
void TMXLayer::resetPosition(int startFloor)
{
    StageModel* stages = StageModel::sharedStageModel();
    const bool resumed = !stages->getIsNewFb();
    if (!resumed) {
        placeOnFloorStart(startFloor);
        stages->setIsNeedToResetPlace(false);
    } else if (pageX_ < 0 || pageY_ < 0 || pageX_ >= pagesAcross() || pageY_ >= pagesDown()) {
        // A saved page off this map (the map changed, or the save is damaged).
        eng::log("TMXLayer: the saved page %d/%d is off the map; the hero starts on floor 1", pageX_, pageY_);
        placeOnFloorStart(1);
        stages->setIsNeedToResetPlace(false);
    } else {
        heroCol_ = stages->getHeroPosX();
        heroRow_ = stages->getHeroPosY();
        const bool lost = !onMap(heroCol_, heroRow_);
        if (lost)
            eng::log("TMXLayer: the saved cell %d/%d is off the map; the hero starts on the page's marker", heroCol_,
                     heroRow_);
        if (stages->getIsNeedToResetPlace() || lost) {
            stages->setIsNeedToResetPlace(false);
            int column = 0;
            int row = 0;
            int floor = 0;
            if (findLastMarker(kPageColumns * pageX_, kPageColumns * pageX_ + kPageColumns, kPageRows * pageY_,
                               kPageRows * pageY_ + kPageRows, column, row, floor)) {
                heroCol_ = column;
                heroRow_ = row;
            } else if (lost) {
                placeOnFloorStart(1);
            }
        }
    }
    placeView();
    placeHeroSprite(resumed);
}

// Replaces any earlier hero sprite. The resumed hero is layered by his row, like the enemies, so
// that things on lower rows are drawn in front; a fresh one starts at 1 and takes his row with the
// first step.
void TMXLayer::placeHeroSprite(bool resumed)
{
    if (heroSprite_ != nullptr) heroSprite_->detach();
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    const std::string frame = eng::formatString("fb_%d.png", role != nullptr ? role->getAvatarId() : 0);
    heroSprite_ = frameSprite(frame);
    heroSprite_->setAnchorPoint(eng::Point(0, 0));
    heroSprite_->setPosition(floorLayer_->tilePosition(heroCol_, heroRow_));
    markLayer_->add(heroSprite_.get(), resumed ? heroRow_ : 1);
    // The glow is the same picture added on top of the hero, so it brightens him without hiding
    // him. As his child it follows him. Five rounds of one second in and one second out make ten
    // seconds.
    eng::Sprite* glow = frameSprite(frame);
    glow->setBlend(eng::BlendFunc::additive());
    glow->setOpacity(0);
    glow->setAnchorPoint(eng::Point(0, 0));
    heroSprite_->add(glow);
    glow->run(eng::Repeat::create(
        eng::Sequence::create({eng::FadeIn::create(kGlowSeconds), eng::FadeOut::create(kGlowSeconds)}), kGlowTimes));
}

// Takes the floor number from the marker on the current page. A page without one keeps the floor
// the hero came from.
void TMXLayer::resetFloor()
{
    int column = 0;
    int row = 0;
    int floor = 0;
    if (findLastMarker(kPageColumns * pageX_, kPageColumns * pageX_ + kPageColumns, kPageRows * pageY_ + 1,
                       kPageRows * pageY_ + kPageRows, column, row, floor))
        curFloor_ = floor;
}

// Builds three things in one pass over the map: a Block for each cell, the wall flags for the
// planner, and the enemy slots of each floor. Cells and walls are pushed together so that one
// index means the same cell in both lists, and the planner gets both with the map's width and
// height.
void TMXLayer::initblock()
{
    cellBlocks_->clear();
    for (auto& slots : fixedSlots_) slots.clear();
    for (auto& slots : randomSlots_) slots.clear();
    std::vector<Block*> cells;
    std::vector<bool> walls;
    for (int row = 0; row < mapRows_; ++row) {
        for (int column = 0; column < mapCols_; ++column) {
            Block* cell = Block::create();
            cell->setX(column);
            cell->setY(row);
            cellBlocks_->push(cell);
            cells.push_back(cell);
            walls.push_back(isWall(column, row));
            if (propertiesAt(backLayer_, column, row) != nullptr) cell->setIsMoveAble(false);
            const eng::TileProperties* slot = propertiesAt(monsterLayer_, column, row);
            if (slot == nullptr) continue;
            // Floors count from 1 in the map and from 0 in the slot arrays. A slot without a floor
            // reads as 0 and is dropped here, before it could index outside the arrays.
            const int floor = intProperty(slot, "floor");
            if (floor < 1 || floor > kFloors) continue;
            // Kind 1 is a fixed slot and kind 2 a random one; other kinds hold no enemy.
            const int kind = intProperty(slot, "monster");
            if (kind == 1) fixedSlots_[floor - 1].push_back(cell);
            if (kind == 2) randomSlots_[floor - 1].push_back(cell);
        }
    }
    planner_ = WalkPlanner(cells, walls, mapCols_, mapRows_);
}

// Copies the enemy's four values and nothing else, so position and walkability remain those of the
// map even when the enemy comes from a save.
void TMXLayer::putEnemy(Block* cell, Block* enemy)
{
    cell->setEnemyID(enemy->getEnemyID());
    cell->setEnemyPos(enemy->getEnemyPos());
    cell->setEnemyFloor(enemy->getEnemyFloor());
    cell->setEnemyFace(enemy->getEnemyFace());
}

// Expects the empty cells and the slot lists that initblock has just made. A dungeon already begun
// gets its saved enemies back on their cells; a new one deals each floor's enemies out at random.
void TMXLayer::resetEnemy()
{
    StageModel* stages = StageModel::sharedStageModel();
    if (!stages->getIsNewFb()) {
        for (eng::Object* object : *stages->getAllBlocks()) {
            auto* saved = dynamic_cast<Block*>(object);
            if (saved == nullptr || saved->getEnemyID() == 0) continue;
            Block* cell = cellAt(saved->getX(), saved->getY());
            if (cell == nullptr) {
                eng::log("TMXLayer: a saved enemy stands off the map at %d/%d; left out", saved->getX(), saved->getY());
                continue;
            }
            putEnemy(cell, saved);
        }
        return;
    }
    eng::List* floors = stages->getCurNightmareStage()->getFloorList();
    // List entry `i` is paired with the slots of floor i + 1; floors beyond the slot arrays are
    // ignored.
    for (std::size_t i = 0; i < floors->size() && i < fixedSlots_.size(); ++i) {
        auto* floor = floors->at<Floor>(i);
        if (floor == nullptr) continue;
        std::vector<Enemy*> left;
        for (eng::Object* object : *floor->getEnemyList()) {
            if (auto* enemy = dynamic_cast<Enemy*>(object)) left.push_back(enemy);
        }
        std::vector<Block*>& fixed = fixedSlots_[i];
        std::vector<Block*>& random = randomSlots_[i];
        // The count is taken beforehand because `left` shrinks by one each round. That also means
        // `left` is not empty when the modulo below is formed.
        const std::size_t count = left.size();
        for (std::size_t k = 0; k < count; ++k) {
            const auto pick = static_cast<std::size_t>(eng::random::rand()) % left.size();
            Enemy* enemy = left[pick];
            Block* cell = nullptr;
            // Fixed slots are filled first, in map order, and the enemy for each is drawn by lot.
            // With five enemies, two fixed slots and four random ones, the first two drawn take
            // the fixed slots, the other three go to random slots, and one of those stays free.
            if (!fixed.empty()) {
                cell = fixed.front();
                fixed.erase(fixed.begin());
            } else if (!random.empty()) {
                const auto slot = static_cast<std::size_t>(eng::random::rand()) % random.size();
                cell = random[slot];
                random.erase(random.begin() + static_cast<long>(slot));
            } else {
                break;  // no slot left: the rest of the floor's enemies stay off the map
            }
            cell->setEnemyID(enemy->getEnemyId());
            cell->setEnemyPos(enemy->getEnemyPlace());
            cell->setEnemyFloor(enemy->getEnemyFloor());
            cell->setEnemyFace(enemy->getEnemyFace());
            left.erase(left.begin() + static_cast<long>(pick));
        }
    }
}

void TMXLayer::drawDoor(eng::Point at)
{
    eng::Sprite* door = frameSprite(kDoorFrame);
    if (eng::FrameAnimation* animation = eng::Animations::shared().find(kAnimateFbDoor))
        door->run(eng::Forever::create(eng::PlayFrames::create(animation)));
    door->setScale(kDoorScale);
    door->setPosition(at);
    pageNodes_->push(door);
    markLayer_->add(door);

    // The ring is flattened on the parent while the sprite inside it turns. Were both done on one
    // node, the flattened shape itself would turn instead of the ring seeming to spin on the
    // ground.
    eng::Node* ring = eng::Node::create();
    ring->setPosition(at);
    ring->setAnchorPoint(eng::Point(0.5f, 0.5f));
    ring->setScaleY(kDoorFlatten);
    eng::Sprite* turning = frameSprite(kDoorRingFrame);
    turning->setScale(kDoorScale);
    ring->add(turning);
    turning->run(eng::Forever::create(eng::RotateBy::create(1.0f, 360)));
    pageNodes_->push(ring);
    markLayer_->add(ring);
}

// Draws the doors, enemies and chests of the current page and counts the last two afresh. It does
// not remove what was drawn before, so clearPageNodes must run first when a page is drawn again.
void TMXLayer::showMonster()
{
    pageEnemyCount_ = 0;
    pageChestCount_ = 0;
    const float half = kCellSize / 2.0f;
    for (eng::Object* object : *cellBlocks_) {
        auto* cell = dynamic_cast<Block*>(object);
        const int column = cell->getX();
        const int row = cell->getY();
        // Because of the border the cells of a page start one past the multiple: page 0 has
        // columns 1 to 6 and page 1 has 7 to 12.
        if (column <= kPageColumns * pageX_ || column > kPageColumns * pageX_ + kPageColumns ||
            row <= kPageRows * pageY_ || row > kPageRows * pageY_ + kPageRows)
            continue;
        const eng::Point at = monsterLayer_->tilePosition(column, row);
        if (isStair(column, row)) drawDoor(eng::Point(at.x + half, at.y + half));
        if (cell->getEnemyID() == 0) continue;
        const bool chest = cell->getEnemyFace() == Enemy::kFaceChest;
        // The number of sprites already placed sets the delay, so they pop in one after another:
        // the first at once, the third after 0.4 seconds. Doors do not count.
        const int drawn = pageEnemyCount_ + pageChestCount_;
        (chest ? pageChestCount_ : pageEnemyCount_) += 1;
        eng::Sprite* sprite = frameSprite(chest ? kChestFrame : kEnemyFrame);
        sprite->setAnchorPoint(eng::Point(0, 0));
        sprite->setPosition(at);
        sprite->setScale(0);
        pageNodes_->push(sprite);
        markLayer_->add(sprite, row);
        sprite->run(
            eng::Sequence::create({eng::Wait::create(kPopInSeconds * static_cast<float>(drawn)),
                                   eng::Ease::create(eng::EaseKind::BackOut, eng::ScaleTo::create(kPopInSeconds, 1))}));
    }
}

// Only nodes listed in pageNodes_ are taken off the mark layer, so the hero, who is not listed
// there, stays.
void TMXLayer::clearPageNodes()
{
    for (eng::Object* object : *pageNodes_) {
        if (auto* node = dynamic_cast<eng::Node*>(object)) markLayer_->remove(node);
    }
    pageNodes_->clear();
}

void TMXLayer::updateHeadUp()
{
    DungeonController* scene = DungeonController::sharedDungeonController();
    auto* headUp = scene != nullptr ? dynamic_cast<DungeonLayer*>(scene->childByTag(DungeonLayer::kTag)) : nullptr;
    if (headUp != nullptr) headUp->update(curFloor_, pageEnemyCount_, pageChestCount_);
}

// Without an open map there are no cells to store, and writing would replace the saved dungeon
// with an empty one.
void TMXLayer::saveToModel()
{
    if (!mapOpen_) return;
    StageModel* stages = StageModel::sharedStageModel();
    stages->setFloor(curFloor_);
    stages->setXmoved(pageX_);
    stages->setYMoved(pageY_);
    // A map that has not stepped yet has no cell before the hero (0/0 is a
    // border wall); writing it would lose the cell a map coming back from a
    // battle was placed on, so the hero's own cell is kept then.
    const bool stepped = lastCol_ != 0 || lastRow_ != 0;
    stages->setHeroPosX(stepped ? lastCol_ : heroCol_);
    stages->setHeroPosY(stepped ? lastRow_ : heroRow_);
    // The model is given a new list, so clearing cellBlocks_ later does not empty the one handed
    // over.
    eng::List* blocks = eng::List::create(cellBlocks_->size());
    blocks->append(cellBlocks_.get());
    stages->setAllBlocks(blocks);
    stages->saveFb();
}

// Returns a copy, empty for a floor out of range. resetEnemy takes slots out as it fills them, so
// in a newly filled dungeon this lists just the slots still free.
std::vector<Block*> TMXLayer::getFixedSlots(int floor) const
{
    return floor >= 1 && floor <= kFloors ? fixedSlots_[floor - 1] : std::vector<Block*>();
}

std::vector<Block*> TMXLayer::getRandomSlots(int floor) const
{
    return floor >= 1 && floor <= kFloors ? randomSlots_[floor - 1] : std::vector<Block*>();
}

// Turns a touch into a map cell and starts or redirects the walk. Touches on or outside the
// window's edge, and touches on walls, change no walk.
void TMXLayer::ccTouchesEnded(const eng::TouchSet& touches)
{
    if (!mapOpen_ || touches.empty() || touches.front() == nullptr) return;
    const eng::Point at = touches.front()->location();
    const float top = tallScreen() ? kViewTop + kTallViewShift : kViewTop;
    const float bottom = tallScreen() ? kViewBottom + kTallViewShift : kViewBottom;
    if (!(at.x > kViewLeft && at.x < kViewRight && at.y > bottom && at.y < top)) return;
    // On page 0 a touch at x 70 gives 60 / 50 = 1, plus 1 for the border, so column 2. Rows are
    // measured down from the top edge: y 400 on the normal screen is 10 points below it and gives
    // row 1.
    const int column = static_cast<int>((at.x - kViewLeft) / kCellSize) + 1 + kPageColumns * pageX_;
    const int row = static_cast<int>((top - at.y) / kCellSize) + 1 + kPageRows * pageY_;
    targetCell_ = eng::Point(static_cast<float>(column), static_cast<float>(row));
    if (isWall(column, row)) return;
    planner_.setTarget(column, row);
    // During a step the hero's cell is already the next one while his sprite is still on the way.
    // The new plan therefore waits until moveHero is called at the end of the step, and the sprite
    // does not stop between two cells.
    if (isWalking_) {
        replanPending_ = true;
        return;
    }
    planWalkFromHero();
}

void TMXLayer::planWalkFromHero()
{
    planner_.clearWalk();
    heroSprite_->stopActions();
    resetblock();
    nextStep(heroCol_, heroRow_);
    getWay();
}

// isWalking_ has to be set before moveHero runs, since moveHero clears it when the walk is empty
// or ends at an enemy. The other way round it would stay set, and later touches would only ask for
// a new plan that nobody carries out.
void TMXLayer::getWay()
{
    planner_.popWalkFront();
    isWalking_ = true;
    moveHero();
}

// One step of the walk, called again by the end of its own animation. It handles a changed target
// first, then the end of the walk, then an open cell, and last a cell with an enemy.
void TMXLayer::moveHero()
{
    if (replanPending_) {
        // Cleared before planning, because planWalkFromHero leads straight back into this method
        // and would otherwise do so without end.
        replanPending_ = false;
        planWalkFromHero();
        return;
    }
    if (planner_.walkEmpty()) {
        isWalking_ = false;
        // A stair works only where the walk ends; one that is merely crossed does nothing. Touches
        // go off until changePage or changeDone turns them on again.
        if (isStair(heroCol_, heroRow_)) {
            pageDir_ = intProperty(propertiesAt(stairLayer_, heroCol_, heroRow_), "stair");
            setTouchEnabled(false);
            changePage();
        }
        return;
    }
    Block* next = planner_.walkFront();
    // The hero's cell moves ahead of his sprite, and the cell he leaves is remembered. If an enemy
    // holds the next cell, the sprite stays put and stepBack later returns the cell to match it.
    lastCol_ = heroCol_;
    lastRow_ = heroRow_;
    heroCol_ = next->getX();
    heroRow_ = next->getY();
    if (next->getEnemyID() < 1) {
        heroSprite_->setZOrder(heroRow_);
        planner_.popWalkFront();
        heroSprite_->run(eng::Sequence::create(
            {eng::Ease::create(eng::EaseKind::SineInOut,
                               eng::MoveTo::create(kStepSeconds, backLayer_->tilePosition(heroCol_, heroRow_))),
             eng::CallFunc::create(this, &TMXLayer::moveHero)}));
        return;
    }
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    PlayerAsset* asset = role != nullptr ? role->getPlayerAsset() : nullptr;
    isWalking_ = false;
    heroSprite_->stopActions();
    // A missing player or asset counts as too few points and leads to the offer to buy some. When
    // the fight is sent, touches stay off until its answer arrives, so no second one can be
    // started meanwhile.
    if (asset != nullptr && asset->getActionPoint() >= kFightCost) {
        setTouchEnabled(false);
        sendFight(next);
        return;
    }
    alertState_ = kAlertBuyActionPoints;
    showAlert(kAlertInfo38, 2, this);
    stepBack();
}

// The target cell goes into the model because doAttactInfo uses it to find the enemy that was
// beaten. The state is saved before sending: for a hero at 3/4 facing an enemy at 4/4, 3/4 is
// stored as his place and 4/4 as the target.
void TMXLayer::sendFight(Block* enemy)
{
    StageModel* stages = StageModel::sharedStageModel();
    stages->setCurMonsterId(enemy->getEnemyID());
    stages->setNextPosX(enemy->getX());
    stages->setNextPosY(enemy->getY());
    saveToModel();
    std::string body = RequestBody::withPlayerId();
    NightmareStage* dungeon = stages->getCurNightmareStage();
    // The server reads these by position: after the player's id come the dungeon, the enemy's
    // floor, place and id, and then the helper's id, which is an empty text when there is no
    // helper.
    ParseUtil::writeInt(body, dungeon != nullptr ? dungeon->getStageId() : 0);
    ParseUtil::writeInt(body, enemy->getEnemyFloor());
    ParseUtil::writeInt(body, enemy->getEnemyPos());
    ParseUtil::writeInt(body, enemy->getEnemyID());
    Friend* helper = stages->getCurFriend();
    ParseUtil::writeString(body, helper != nullptr ? TextValue::of(helper->getFriendId()) : std::string());
    SocketClient::shareSocketClient()->sendData(kCmdDungeonBattle, body);
}

void TMXLayer::stepBack()
{
    heroCol_ = lastCol_;
    heroRow_ = lastRow_;
}

// Works out the neighbouring page and slides the view there. The layers move against the direction
// of travel: going right shifts them 300 points left, and going up a page shifts them 400 points
// down.
void TMXLayer::changePage()
{
    int nextX = pageX_;
    int nextY = pageY_;
    eng::Point delta;
    switch (pageDir_) {
        case kPageLeft:
            nextX -= 1;
            delta = eng::Point(kPageWidth, 0);
            break;
        case kPageRight:
            nextX += 1;
            delta = eng::Point(-kPageWidth, 0);
            break;
        case kPageUp:
            nextY -= 1;
            delta = eng::Point(0, -kPageHeight);
            break;
        case kPageDown:
            nextY += 1;
            delta = eng::Point(0, kPageHeight);
            break;
        default:
            nextX = -1;  // no direction: no page to go to
            break;
    }
    if (nextX < 0 || nextY < 0 || nextX >= pagesAcross() || nextY >= pagesDown()) {
        // A stair that leads off the map (or nowhere) is no page change; the hero may walk on.
        eng::log("TMXLayer: the stair at %d/%d (direction %d) leads off the map; no page change", heroCol_, heroRow_,
                 pageDir_);
        setTouchEnabled(true);
        return;
    }
    // The old page's sprites go before the slide; the new ones are drawn by changeDone after it.
    clearPageNodes();
    pageX_ = nextX;
    pageY_ = nextY;
    // Map and mark layer get the same distance, time and easing, so the hero stays on his cell
    // during the slide. Just one of the two moves reports its end, which makes changeDone run
    // once.
    run(eng::Sequence::create(
        {eng::Ease::create(eng::EaseKind::SineOut, eng::MoveTo::create(kStepSeconds, position() + delta)),
         eng::CallFunc::create(this, &TMXLayer::changeDone)}));
    markLayer_->run(
        eng::Ease::create(eng::EaseKind::SineOut, eng::MoveTo::create(kStepSeconds, markLayer_->position() + delta)));
}

// The stair lies on the edge of the old page, so the hero takes one more cell in the same
// direction to stand on the new one: from column 6 to column 7 when going right. moveHero is not
// called, so a stair on the cell he arrives at does not send him back.
void TMXLayer::changeDone()
{
    setTouchEnabled(true);
    showMonster();
    eng::Point step;
    switch (pageDir_) {
        case kPageLeft:
            heroCol_ -= 1;
            step = eng::Point(-kCellSize, 0);
            break;
        case kPageRight:
            heroCol_ += 1;
            step = eng::Point(kCellSize, 0);
            break;
        case kPageUp:
            heroRow_ -= 1;
            step = eng::Point(0, kCellSize);
            break;
        // This can only be the way down, because changePage refuses any other value before it
        // starts the slide.
        default:
            heroRow_ += 1;
            step = eng::Point(0, -kCellSize);
            break;
    }
    heroSprite_->run(eng::Ease::create(eng::EaseKind::SineInOut, eng::MoveBy::create(kStepSeconds, step)));
    // The floor must be read before the display is updated, or it would show the new page's counts
    // beside the old floor.
    resetFloor();
    updateHeadUp();
}

// Handles the answer to sendFight: a result byte, where 0 means accepted, and then a text. A text
// that is not empty means the enemy is already beaten or the chest opened, so its cell is emptied
// and the page redrawn. In all cases the hero's cell returns to where his sprite stands.
void TMXLayer::doAttactInfo(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    unsigned char result = 1;
    if (body == nullptr || !ParseUtil::readByte(*body, result)) {
        eng::log("TMXLayer: the fight answer has no result byte; taken as refused");
        result = 1;
    }
    if (result != 0) {
        // Refused: the walk is over and the hero stands before the enemy, free to go on.
        endFightWait();
        stepBack();
        setTouchEnabled(true);
        return;
    }
    setTouchEnabled(true);
    std::string beaten;
    const bool whole = ParseUtil::readString(*body, beaten);
    if (!whole) eng::log("TMXLayer: the fight answer's text is cut; the enemy stays");
    // Only an empty text starts a battle; a chest, an enemy beaten at once
    // or a cut answer brings none to end the wait for it.
    if (!whole || !beaten.empty()) endFightWait();
    StageModel* stages = StageModel::sharedStageModel();
    if (!beaten.empty()) {
        stages->winFbBattle();
        for (eng::Object* cellObject : *cellBlocks_) {
            // The cell is found by the position sendFight stored in the model, not by the hero's
            // current cell.
            auto* cell = dynamic_cast<Block*>(cellObject);
            if (cell->getX() != stages->getNextPosX() || cell->getY() != stages->getNextPosY()) continue;
            cell->setEnemyID(0);
            cell->setEnemyPos(0);
            cell->setEnemyFloor(0);
            cell->setEnemyFace(Block::kFaceEnemy);
        }
        clearPageNodes();
        showMonster();
        updateHeadUp();
    }
    stepBack();
    // Checked after winFbBattle, so that the win just recorded can count. Touches were turned on
    // above and go off again here, leaving the alert as the way on.
    if (stages->getMonsterCount() == 0 && !stages->getIsNewFb()) {
        showClearInfo();
        setTouchEnabled(false);
    }
}

void TMXLayer::endFightWait()
{
    if (eng::Scene* scene = eng::SceneRunner::shared().runningScene()) scene->removeByTag(BaseController::kLoadingTag);
}

// Here 0 is the failure, the reverse of the fight answer: it leads to the offer to open the shop.
// Any other value brings a plain notice with no delegate, so its OK does not come back to this
// layer.
void TMXLayer::doUseAction(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    unsigned char result = 0;
    if (body == nullptr || !ParseUtil::readByte(*body, result)) {
        eng::log("TMXLayer: the action-point purchase answer has no result byte; nothing shown");
        return;
    }
    if (result == 0) {
        alertState_ = kAlertOpenShop;
        showAlert(kTextInfo1017, 2, this);
    } else {
        showAlert(kTextInfo1018, 1, nullptr);
    }
}

// Marks the dungeon as cleared at once, without waiting for the OK, which merely leads on to the
// reward page.
void TMXLayer::showClearInfo()
{
    alertState_ = kAlertCleared;
    StageModel::sharedStageModel()->getCurNightmareStage()->setStageStatus(NightmareStage::kStatusCleared);
    showAlert(kAlertInfo20, 1, this);
}

// Acts on the latest state set, so a second alert raised over a first one takes over the meaning
// of OK. Buying action points keeps the player on the map; the other known states leave the
// dungeon scene.
void TMXLayer::onClickAlertOK()
{
    switch (alertState_) {
        case kAlertCleared:
            openMainPage(kDungeonRewardPage);
            break;
        case kAlertNoHelper:
            openMainPage(kHubPage);
            break;
        case kAlertBuyActionPoints:
            SocketClient::shareSocketClient()->sendData(kCmdBuyActionPoints, RequestBody::withPlayerId());
            break;
        case kAlertOpenShop:
            openMainPage(kShopPage);
            break;
        case kAlertBadMap:
            openMainPage(dungeonListPage());
            break;
        default:
            break;
    }
}
