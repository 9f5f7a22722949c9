/*
 * Writes a role's equipment to JSON and reads it back. Pieces and fragment kinds are stored as
 * plain arrays whose fields are known by position only, so the writer, the shape checks and the
 * reader must agree on one order.
 */
#include "EquipSaves.h"

#include "SaveFields.h"

namespace devserver {

namespace {

using saves::fail;

bool isPiece(const Json::Value& p)
{
    return p.isArray() && p.size() == 6 && p[0].isString() && p[1].isInt() && p[2].isInt() && p[3].isInt() &&
           p[4].isInt() && p[5].isString();
}

bool isFragments(const Json::Value& f)
{
    // A kind with no fragments left is malformed, as a used-up kind has no place in the list.
    return f.isArray() && f.size() == 3 && f[0].isString() && f[1].isInt() && f[2].isInt() && f[2].asInt() > 0;
}

}  // namespace

void EquipSaves::encode(const Role& role, Json::Value& out)
{
    Json::Value equipment(Json::objectValue);
    Json::Value pieces(Json::arrayValue);
    for (const OwnedEquip& piece : role.equipment.pieces) {
        Json::Value p(Json::arrayValue);
        p.append(piece.id);
        p.append(piece.equipId);
        p.append(piece.star);
        p.append(piece.level);
        p.append(piece.exp);
        p.append(piece.wornBy);
        pieces.append(p);
    }
    equipment["pieces"] = pieces;
    Json::Value fragments(Json::arrayValue);
    for (const OwnedEquipFragments& kind : role.equipment.fragments) {
        Json::Value f(Json::arrayValue);
        f.append(kind.id);
        f.append(kind.equipId);
        f.append(kind.count);
        fragments.append(f);
    }
    equipment["fragments"] = fragments;
    // New piece ids are numbered from this count, so losing it could give a new piece the id of an
    // older one.
    equipment["made"] = role.equipment.made;
    out["equipment"] = equipment;
}

bool EquipSaves::decode(const Json::Value& in, Role& role, std::string& error)
{
    if (!in.isObject() || !in.isMember("equipment")) return true;
    const Json::Value& equipment = in["equipment"];
    // A missing member reads as a null value and so fails the same type checks as a wrong one.
    if (!equipment.isObject() || !equipment["pieces"].isArray() || !equipment["fragments"].isArray() ||
        !equipment["made"].isInt() || equipment["made"].asInt() < 0) {
        return fail(error, "lacks its pieces, fragments or count of pieces made");
    }
    // Everything is read into a local first, so a malformed entry leaves the role's equipment as
    // it was.
    RoleEquipment read;
    read.made = equipment["made"].asInt();
    for (const Json::Value& p : equipment["pieces"]) {
        if (!isPiece(p)) return fail(error, "holds a malformed piece");
        // The fields are filled by position and must follow the order in which OwnedEquip declares
        // them.
        OwnedEquip piece{p[0].asString(), p[1].asInt(), p[2].asInt(), p[3].asInt(), p[4].asInt(), p[5].asString()};
        // The card that wore it was sold or spent: the piece is back unworn.
        if (role.findCard(piece.wornBy) == nullptr) piece.wornBy.clear();
        read.pieces.push_back(piece);
    }
    for (const Json::Value& f : equipment["fragments"]) {
        if (!isFragments(f)) return fail(error, "holds a malformed fragment kind");
        read.fragments.push_back(OwnedEquipFragments{f[0].asString(), f[1].asInt(), f[2].asInt()});
    }
    role.equipment = read;
    return true;
}

}  // namespace devserver
