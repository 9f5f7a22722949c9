/*
 * Applies an asset push to a role's balances. Fields are read in record order, since nothing in
 * the body names them, and the balances are staged in locals until the push time is known to be
 * newer. The time comes last in the record, so the decision has to wait for the whole read.
 */
#include "models/PlayerAsset.h"

#include "util/RecordFields.h"

bool PlayerAsset::updateWithData(eng::Text* body)
{
    if (body == nullptr) return false;
    RecordFields::text(*body, playerId_);
    // Read into temporaries: an older push must not change them.
    int level = level_;
    long long exp = exp_;
    long long silver = silver_;
    int gold = gold_;
    int freeGold = freeGold_;
    int actionPoint = actionPoint_;
    int piece = piece_;
    int superPiece = superPiece_;
    int friendPoint = friendPoint_;
    int techPoint = techPoint_;
    int musouPoint = musouPoint_;
    RecordFields::i32(*body, level);
    RecordFields::i32(*body, exp);
    RecordFields::i32(*body, silver);
    RecordFields::i32(*body, gold);
    RecordFields::i32(*body, freeGold);
    RecordFields::i32(*body, actionPoint);
    RecordFields::i32(*body, piece);
    RecordFields::i32(*body, superPiece);
    RecordFields::i32(*body, friendPoint);
    RecordFields::i32(*body, techPoint);
    RecordFields::i32(*body, musouPoint);
    RecordFields::i32(*body, updateTime_);
    // An equal time is refused too: after a push stamped 100, another 100 returns false and 101 is
    // applied. With lastTime_ starting at 0, the first push needs a time above 0.
    if (updateTime_ <= lastTime_) return false;
    lastTime_ = updateTime_;
    level_ = level;
    exp_ = exp;
    silver_ = silver;
    gold_ = gold;
    freeGold_ = freeGold;
    actionPoint_ = actionPoint;
    piece_ = piece;
    superPiece_ = superPiece;
    friendPoint_ = friendPoint;
    techPoint_ = techPoint;
    musouPoint_ = musouPoint;
    return true;
}
