/*
 * Reads one floor from a message body: its number, then its enemies in the layout the caller
 * names. Each enemy joins the list only after its own record was read whole.
 */
#include "models/Dungeon/Floor.h"

#include "models/Dungeon/Enemy.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"

namespace {
[[nodiscard]] bool readEnemy(eng::Text& body, Floor::EnemyFields fields, Enemy& enemy)
{
    int id = 0;
    int place = 0;
    // The record names no face: every enemy sent in a dungeon record is one to fight.
    int face = Enemy::kFaceEnemy;
    // The && chains run left to right, so the order of the calls is the order on the wire.
    const bool whole =
        fields == Floor::EnemyFields::kPlaceThenId
            ? RecordFields::i32(body, place) && RecordFields::i32(body, id)
            : RecordFields::i32(body, id) && RecordFields::i32(body, place) && RecordFields::i32(body, face);
    if (!whole) return false;
    enemy.setEnemyId(id);
    enemy.setEnemyPlace(place);
    enemy.setEnemyFace(face);
    return true;
}
}  // namespace

bool Floor::initWithData(eng::Text* body, EnemyFields fields)
{
    if (body == nullptr || !RecordFields::i32(*body, floor_)) return false;
    enemyList_->clear();
    return readList(*body, "Floor enemies", [this, fields](eng::Text& b) {
        Enemy* enemy = Enemy::create();
        if (!readEnemy(b, fields, *enemy)) return false;
        // The enemy record carries no floor, so the number read ahead of the list is used.
        enemy->setEnemyFloor(floor_);
        enemyList_->push(enemy);
        return true;
    });
}
