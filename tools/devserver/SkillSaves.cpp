/*
 * Turns a role's book stacks, failure counts and changed card skills into JSON and back. Each
 * entry is a short array whose meaning lies in its positions, so encode and decode must keep the
 * same order: id, book id, count for a stack; card id, skill id, count for a failure; open level,
 * skill id for a card's skill. Decode checks the shape of an entry before converting it and stops
 * at the first bad one.
 */
#include "SkillSaves.h"

#include "SaveFields.h"

namespace devserver {

namespace {

using saves::fail;

bool isPair(const Json::Value& v)
{
    return v.isArray() && v.size() == 2 && v[0].isInt() && v[1].isInt();
}

}  // namespace

void SkillSaves::encode(const Role& role, Json::Value& out)
{
    Json::Value skills(Json::objectValue);
    Json::Value books(Json::arrayValue);
    for (const SkillBookStack& stack : role.skillBooks) {
        Json::Value b(Json::arrayValue);
        b.append(stack.id);
        b.append(stack.bookId);
        b.append(stack.cnt);
        books.append(b);
    }
    skills["books"] = books;
    Json::Value failures(Json::arrayValue);
    for (const auto& [key, count] : role.skillFailures) {
        Json::Value f(Json::arrayValue);
        f.append(key.first);
        f.append(key.second);
        f.append(count);
        failures.append(f);
    }
    skills["failures"] = failures;
    Json::Value cards(Json::objectValue);
    for (const auto& [cardId, held] : role.cardSkills) {
        Json::Value list(Json::arrayValue);
        for (const auto& [openLev, skillId] : held) {
            Json::Value s(Json::arrayValue);
            s.append(openLev);
            s.append(skillId);
            list.append(s);
        }
        cards[cardId] = list;
    }
    skills["cards"] = cards;
    out["skills"] = skills;
}

// Entries go straight into the role as they are read, so after false it can already hold those
// that came before the bad one.
bool SkillSaves::decode(const Json::Value& in, Role& role, std::string& error)
{
    if (!in.isObject() || !in.isMember("skills")) return true;
    const Json::Value& skills = in["skills"];
    if (!skills.isObject() || !skills["books"].isArray() || !skills["failures"].isArray() ||
        !skills["cards"].isObject()) {
        return fail(error, "lacks its books, failures or cards");
    }
    for (const Json::Value& b : skills["books"]) {
        if (!b.isArray() || b.size() != 3 || !b[0].isString() || !b[1].isInt() || !b[2].isInt() || b[2].asInt() < 0)
            return fail(error, "holds a malformed book stack");
        role.skillBooks.push_back(SkillBookStack{b[0].asString(), b[1].asInt(), b[2].asInt()});
    }
    for (const Json::Value& f : skills["failures"]) {
        if (!f.isArray() || f.size() != 3 || !f[0].isString() || !f[1].isInt() || !f[2].isInt())
            return fail(error, "holds a malformed failure count");
        // A repeated pair of card and skill overwrites the earlier count.
        role.skillFailures[{f[0].asString(), f[1].asInt()}] = f[2].asInt();
    }
    for (const std::string& cardId : skills["cards"].getMemberNames()) {
        if (role.findCard(cardId) == nullptr) return fail(error, "names a card the role does not own");
        // This makes the entry even when the list turns out empty, and SkillService::heldSkills
        // then takes the card as having no skills instead of falling back to the card table.
        std::vector<std::pair<int, int>>& held = role.cardSkills[cardId];
        const Json::Value& list = skills["cards"][cardId];
        if (!list.isArray()) return fail(error, "holds a malformed skill list");
        for (const Json::Value& s : list) {
            if (!isPair(s)) return fail(error, "holds a malformed skill");
            held.emplace_back(s[0].asInt(), s[1].asInt());
        }
    }
    return true;
}

}  // namespace devserver
