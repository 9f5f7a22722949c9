// Writes a full-size config data set: every table of the config archive with
// thousands of rows whose keys and links are consistent (every level has its
// stage, every card skill its card, ...), for the load benchmark and the
// scale tests. Usage: confgen <output folder> [rows per table]
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// One column of a table: the key its cell has in each row and the function that makes the cell. No
// cell is stored; writeTable asks for the texts row by row. They depend on the row and the row
// count alone, with no random numbers, so two runs with the same count write the same files.
struct Column {
    // Goes into the file as it stands, without escape, so it has to be free of &, < and >. It has
    // to be unique within its table as well, since a row is written as one dictionary. The pointer
    // owns nothing: the list below gives string literals, which live as long as the program.
    const char* name;
    // The row counts from 0 to rows - 1. The row count is passed along so that a column can keep a
    // link within the keys another table has: monsterData's tech_group is i % (n / 4) + 1, which
    // for 2000 rows runs from 1 to 500, and monsterTechData fills exactly those groups with four
    // rows each. With 10 rows the groups run from 1 to 2, and the third, which has only two rows,
    // is named by no monster. Numbers are returned as text because each cell is written as a
    // string.
    std::function<std::string(long long row, long long rows)> value;
};

// One output file and its columns. A table has no row count of its own: all get the same one, and
// the links between them rest on that. Row 7 of skillData names book 7 / 3 + 1 = 3 at skill level
// 7 % 3 + 1 = 2, and skillBookData, which numbers its books from 1 to the row count, has that
// book. Giving one table fewer rows than the others could leave links into it without a target.
struct Table {
    // Put behind the output folder and a slash, so it is a bare file name. It has to be unique in
    // the list: writeTable empties an existing file when it opens it, so of two tables with one
    // name only the later would remain.
    const char* file;
    // The order here is the order of the keys in each row. Filler numbers follow it: they are (i *
    // 7 + c) % 1000, with c the column's place counted from 0. cardData's attack stands at place
    // 7, so it is 7 in row 0 and 14 in row 1, and hp beside it is 8 and 15. As 7 and 1000 share no
    // factor, a filler column goes through all values from 0 to 999 before row 1000 starts again.
    // The place is written out in each lambda, so moving a column doesn't change its numbers.
    std::vector<Column> columns;
};

// Texts of a few words, so that rows weigh what real rows weigh.
std::string words(const char* column, long long row)
{
    // The index below is taken modulo 10, the number of words here, so adding or removing a word
    // means changing that figure too. Other words change the size of the rows and with it what a
    // benchmark over them measures.
    static const char* const pool[] = {"Shu",   "Wei",   "Wu",    "Han",  "general",
                                       "spear", "river", "tower", "gate", "banner"};
    // Starting with the column's name keeps the text columns of a row apart: cardData's name and
    // name1 get the same four words and the same number, and differ only here.
    std::string text = column;
    for (int k = 0; k < 4; ++k) {
        text += ' ';
        // Row 0 takes places 0, 7, 4 and 1, which gives "Shu tower general Wei"; row 1 starts
        // three places on and gives "Han Shu tower general". The four words of a row are always
        // different, because steps of 7 modulo 10 need ten steps to come back to the same place.
        // The row must not be negative, as the remainder and so the index would be negative too;
        // writeTable counts from 0.
        text += pool[(row * 3 + k * 7) % 10];
    }
    // The words alone repeat every ten rows, since row * 3 has then grown by 30: rows 0 and 10
    // pick the same four. The number at the end keeps the texts of a column distinct, so row 0 of
    // name reads "name Shu tower general Wei 0" and row 10 ends in 10.
    return text + " " + std::to_string(row);
}

// Replaces the characters that would be read as markup, so that a cell can hold them as text.
// Quotes stay as they are, because a cell is written between tags; a value put into an attribute
// would need them replaced too. The texts and numbers made by the list below contain none of the
// three characters and pass through unchanged, but a new column may hold what it likes.
std::string escape(const std::string& text)
{
    std::string out;
    // The result grows in a string of its own, so the & that starts an entity is never looked at
    // again and escaped twice. The loop goes byte by byte, which is enough for UTF-8: the bytes of
    // its longer characters are 0x80 or above and match none of the three. An empty text gives an
    // empty one.
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// The tables in the order main writes them. Where several rows share a key, division gives the key
// and the remainder the place under it: row 12 of cardLevelupData is card 1000 + 12 / 5 = 1002 at
// level 12 % 5 + 1 = 3. With three parts, row 27 of techTypeAddData is big type 27 / 20 + 1 = 2,
// kind 27 / 5 % 4 = 1 and level 27 % 5 + 1 = 3. The divisors of such columns belong together: 20
// is 4 kinds of 5 levels, and changing one alone makes keys repeat or go missing.
const std::vector<Table>& tables()
{
    // The closest chain is levelData, where a stage has 30 rows: ten levels with three stars each.
    // Row 33 is level 33 / 3 + 1 = 12, star 1, stage 33 / 30 + 1 = 2, and its pre_level_id is 33 /
    // 3 = 11, the level before. Row 30 opens stage 2 with level 11 and has 0 there, as do the rows
    // for stars 2 and 3. stageData is chained more simply: pre_stage_id is i beside a stage_id of
    // i + 1, so the first stage has 0 and the fifth has 4.
    static const std::vector<Table> all = {
    {"cardData.plist",
        {
            {"card_id", [](long long i, long long n) { (void)n; return std::to_string(1000 + i); }},
            {"name", [](long long i, long long) { return words("name", i); }},
            {"name1", [](long long i, long long) { return words("name1", i); }},
            {"desc", [](long long i, long long) { return words("desc", i); }},
            {"star", [](long long i, long long n) { (void)n; return std::to_string(i % 5 + 1); }},
            {"face", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 5) % 1000); }},
            {"suit", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 6) % 1000); }},
            {"attack", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 7) % 1000); }},
            {"hp", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 8) % 1000); }},
            {"exp", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 9) % 1000); }},
            {"price", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 10) % 1000); }},
            {"evolve_card", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 11) % 1000); }},
            {"max_level", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 12) % 1000); }},
            {"cd_turn", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 13) % 1000); }},
            {"talk_a", [](long long i, long long) { return words("talk_a", i); }},
            {"talk_b", [](long long i, long long) { return words("talk_b", i); }},
            {"card_res", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 16) % 1000); }},
            {"card_order", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
        }},
    {"tipsData.plist",
        {
            {"id", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 0) % 1000); }},
            {"tip", [](long long i, long long) { return words("tip", i); }},
        }},
    {"cardLevelupData.plist",
        {
            {"card_id", [](long long i, long long n) { (void)n; return std::to_string(1000 + i / 5); }},
            {"level", [](long long i, long long n) { (void)n; return std::to_string(i % 5 + 1); }},
            {"need_exp", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 2) % 1000); }},
            {"all_exp", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 3) % 1000); }},
            {"attack", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 4) % 1000); }},
            {"hp", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 5) % 1000); }},
        }},
    {"monsterTechData.plist",
        {
            {"tech_group_id", [](long long i, long long n) { (void)n; return std::to_string(i / 4 + 1); }},
            {"tech_id", [](long long i, long long n) { (void)n; return std::to_string(i % 4 + 1); }},
            {"level", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 2) % 1000); }},
        }},
    {"monsterData.plist",
        {
            {"monster_id", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"monster_name", [](long long i, long long) { return words("monster_name", i); }},
            {"monster_desc", [](long long i, long long) { return words("monster_desc", i); }},
            {"monster_res", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 3) % 1000); }},
            {"monster_lev", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 4) % 1000); }},
            {"tech_group", [](long long i, long long n) { (void)n; return std::to_string(i % (n / 4) + 1); }},
            {"phase", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 6) % 1000); }},
        }},
    {"attackEffectData.plist",
        {
            {"effect_id", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"effect_res", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 1) % 1000); }},
        }},
    {"skillBookData.plist",
        {
            {"book_id", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"skill_id", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 1) % 1000); }},
            {"book_name", [](long long i, long long) { return words("book_name", i); }},
            {"book_desc", [](long long i, long long) { return words("book_desc", i); }},
            {"image", [](long long i, long long) { return words("image", i); }},
        }},
    {"techData.plist",
        {
            {"tech_id", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"tech_name", [](long long i, long long) { return words("tech_name", i); }},
            {"tech_desc", [](long long i, long long) { return words("tech_desc", i); }},
            {"open_lev", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 3) % 1000); }},
        }},
    {"techLevelupData.plist",
        {
            {"tech_id", [](long long i, long long n) { (void)n; return std::to_string(i % n + 1); }},
            {"level", [](long long i, long long n) { (void)n; return std::to_string(i / n); }},
            {"need_exp", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 2) % 1000); }},
            {"all_exp", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 3) % 1000); }},
        }},
    {"techTypeData.plist",
        {
            {"type_id", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"tech_id", [](long long i, long long n) { (void)n; return std::to_string(i % n + 1); }},
            {"type_name", [](long long i, long long) { return words("type_name", i); }},
            {"effect_word", [](long long i, long long) { return words("effect_word", i); }},
            {"big_type", [](long long i, long long n) { (void)n; return std::to_string(i % 3 + 1); }},
        }},
    {"techSkillData.plist",
        {
            {"big_type_id", [](long long i, long long n) { (void)n; return std::to_string(i / 4 + 1); }},
            {"tech_kind", [](long long i, long long n) { (void)n; return std::to_string(i % 4); }},
            {"skill_id", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 2) % 1000); }},
            {"card_ids", [](long long, long long) { return std::string("1001|1002|1003"); }},
            {"open_lev", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 4) % 1000); }},
        }},
    {"techTypeAddData.plist",
        {
            {"big_type_id", [](long long i, long long n) { (void)n; return std::to_string(i / 20 + 1); }},
            {"level", [](long long i, long long n) { (void)n; return std::to_string(i % 5 + 1); }},
            {"tech_kind", [](long long i, long long n) { (void)n; return std::to_string(i / 5 % 4); }},
            {"round", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 3) % 1000); }},
            {"attack_up", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 4) % 1000); }},
            {"hp_up", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 5) % 1000); }},
        }},
    {"stageData.plist",
        {
            {"stage_id", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"stage_name", [](long long i, long long) { return words("stage_name", i); }},
            {"stage_map_pic", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 2) % 1000); }},
            {"pre_stage_id", [](long long i, long long n) { (void)n; return std::to_string(i); }},
            {"reward_id_a", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 4) % 1000); }},
            {"reward_id_b", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 5) % 1000); }},
            {"reward_id_c", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 6) % 1000); }},
            {"all_level_star", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 7) % 1000); }},
            {"base_gain", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 8) % 1000); }},
            {"reward_a_desc", [](long long i, long long) { return words("reward_a_desc", i); }},
            {"reward_b_desc", [](long long i, long long) { return words("reward_b_desc", i); }},
            {"reward_c_desc", [](long long i, long long) { return words("reward_c_desc", i); }},
            {"require_star", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 12) % 1000); }},
            {"is_last", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 13) % 1000); }},
        }},
    {"levelData.plist",
        {
            {"level_id", [](long long i, long long n) { (void)n; return std::to_string(i / 3 + 1); }},
            {"star", [](long long i, long long n) { (void)n; return std::to_string(i % 3 + 1); }},
            {"level_name", [](long long i, long long) { return words("level_name", i); }},
            {"level_type", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 3) % 1000); }},
            {"monster", [](long long i, long long n) { (void)n; return std::to_string(i % n + 1); }},
            {"stage_id", [](long long i, long long n) { (void)n; return std::to_string(i / 30 + 1); }},
            {"pre_level_id", [](long long i, long long n) { (void)n; return std::to_string((i % 3 == 0 && i % 30 != 0) ? i / 3 : 0); }},
            {"level_desc", [](long long i, long long) { return words("level_desc", i); }},
        }},
    {"teachLevelData.plist",
        {
            {"level_id", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"star", [](long long, long long) { return std::string("1"); }},
            {"level_name", [](long long i, long long) { return words("level_name", i); }},
            {"level_type", [](long long, long long) { return std::string("1"); }},
            {"monster", [](long long i, long long n) { (void)n; return std::to_string(i % n + 1); }},
            {"stage_id", [](long long, long long) { return std::string("0"); }},
            {"pre_level_id", [](long long, long long) { return std::string("0"); }},
            {"level_desc", [](long long i, long long) { return words("level_desc", i); }},
        }},
    {"levelExpData.plist",
        {
            {"level", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"need_exp", [](long long i, long long n) { (void)n; return std::to_string(1000LL * i * i); }},
            {"all_exp", [](long long i, long long n) { (void)n; return std::to_string(1000LL * i * i * i); }},
            {"hp", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 3) % 1000); }},
            {"card_group_cnt", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 4) % 1000); }},
            {"card_in_group", [](long long i, long long n) { (void)n; return std::to_string(i / 100 + 3 < 10 ? i / 100 + 3 : 10); }},
            {"friend_cnt", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 6) % 1000); }},
            {"action_cnt", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 7) % 1000); }},
        }},
    {"talkData.plist",
        {
            {"level_id", [](long long i, long long n) { (void)n; return std::to_string(i / 3 + 1); }},
            {"talk_order", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 1) % 1000); }},
            {"card_id", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 2) % 1000); }},
            {"talk_type", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 3) % 1000); }},
            {"talk_content", [](long long i, long long) { return words("talk_content", i); }},
            {"emotion_icon", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 5) % 1000); }},
            {"side", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 6) % 1000); }},
        }},
    {"shopData.plist",
        {
            {"shop_item_seq_id", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"shop_id", [](long long i, long long n) { (void)n; return std::to_string(i % 8 + 1); }},
            {"shop_item_name", [](long long i, long long) { return words("shop_item_name", i); }},
            {"desc", [](long long i, long long) { return words("desc", i); }},
            {"desc1", [](long long i, long long) { return words("desc1", i); }},
            {"shop_item_type", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 5) % 1000); }},
            {"shop_item_id", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 6) % 1000); }},
            {"count", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 7) % 1000); }},
            {"price", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 8) % 1000); }},
            {"vip_price", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 9) % 1000); }},
            {"sale_coin_flag", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 10) % 1000); }},
            {"is_availiable", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 11) % 1000); }},
            {"buy_reward_cnt", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 12) % 1000); }},
            {"icon_name", [](long long i, long long) { return words("icon_name", i); }},
        }},
    {"stageFbData.plist",
        {
            {"fb_id", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"fb_name", [](long long i, long long) { return words("fb_name", i); }},
            {"fb_desc", [](long long i, long long) { return words("fb_desc", i); }},
            {"pic_a", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 3) % 1000); }},
            {"pic_b", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 4) % 1000); }},
            {"fb_floors", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 5) % 1000); }},
            {"pre_level_id", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 6) % 1000); }},
            {"reward_id", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 7) % 1000); }},
            {"stage_fb_group", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 8) % 1000); }},
            {"stage_fb_type", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 9) % 1000); }},
        }},
    {"stageFbMonsterData.plist",
        {
            {"fb_id", [](long long i, long long n) { (void)n; return std::to_string(i / 9 + 1); }},
            {"floor", [](long long i, long long n) { (void)n; return std::to_string(i / 3 % 3 + 1); }},
            {"pos", [](long long i, long long n) { (void)n; return std::to_string(i % 3 + 1); }},
            {"monster", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"face", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 4) % 1000); }},
        }},
    {"constantData.plist",
        {
            {"constant_id", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"constant_name", [](long long i, long long) { return words("constant_name", i); }},
            {"constant_num", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 2) % 1000); }},
            {"constant_str", [](long long i, long long) { return words("constant_str", i); }},
        }},
    {"vipData.plist",
        {
            {"vip_level", [](long long i, long long n) { (void)n; return std::to_string(n - 1 - i); }},
            {"vip_charge", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 1) % 1000); }},
            {"vip_desc", [](long long i, long long) { return words("vip_desc", i); }},
            {"friend_cnt", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 3) % 1000); }},
            {"bag_cnt", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 4) % 1000); }},
            {"levy_cnt", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 5) % 1000); }},
            {"fb_reset_cnt", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 6) % 1000); }},
            {"buy_action_cnt", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 7) % 1000); }},
            {"buy_friend_cnt", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 8) % 1000); }},
            {"buy_bag_cnt", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 9) % 1000); }},
            {"levy_price_id", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 10) % 1000); }},
            {"fb_reset_price_id", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 11) % 1000); }},
            {"buy_action_price_id", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 12) % 1000); }},
            {"buy_friend_price_id", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 13) % 1000); }},
            {"buy_bag_price_id", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 14) % 1000); }},
            {"gain_gold_limit", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 15) % 1000); }},
            {"guild_point", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 16) % 1000); }},
            {"active_point", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 17) % 1000); }},
            {"levy_plus", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 18) % 1000); }},
            {"wipe_out", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 19) % 1000); }},
        }},
    {"vipPriceData.plist",
        {
            {"price_group_id", [](long long i, long long n) { (void)n; return std::to_string(i / 10 + 1); }},
            {"cnt_min", [](long long i, long long n) { (void)n; return std::to_string(i % 10 * 10 + 1); }},
            {"cnt_max", [](long long i, long long n) { (void)n; return std::to_string(i % 10 * 10 + 10); }},
            {"price", [](long long i, long long n) { (void)n; return std::to_string((10 - i % 10) * 10); }},
        }},
    {"loginRewardData.plist",
        {
            {"login_days", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"reward_id", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 1) % 1000); }},
            {"icon", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 2) % 1000); }},
            {"reward_desc", [](long long i, long long) { return words("reward_desc", i); }},
            {"icon_effect", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 4) % 1000); }},
        }},
    {"trophyData.plist",
        {
            {"trophy_id", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"trophy_name", [](long long i, long long) { return words("trophy_name", i); }},
            {"trophy_pic", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 2) % 1000); }},
            {"trophy_desc", [](long long i, long long) { return words("trophy_desc", i); }},
            {"reward_id", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 4) % 1000); }},
            {"reward_desc", [](long long i, long long) { return words("reward_desc", i); }},
            {"trophy_type", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 6) % 1000); }},
            {"value_x", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 7) % 1000); }},
            {"value_y", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 8) % 1000); }},
            {"order", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 9) % 1000); }},
            {"small_type", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 10) % 1000); }},
        }},
    {"levyData.plist",
        {
            {"role_level", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"gain", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 1) % 1000); }},
            {"type", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 2) % 1000); }},
        }},
    {"gainCardWordData.plist",
        {
            {"id", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"word", [](long long i, long long) { return words("word", i); }},
        }},
    {"guideSceneData.plist",
        {
            {"scene_id", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"level_id", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 1) % 1000); }},
        }},
    {"guideTalkData.plist",
        {
            {"talk_id", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"scene_id", [](long long i, long long n) { (void)n; return std::to_string(i % n + 1); }},
            {"talk_info", [](long long i, long long) { return words("talk_info", i); }},
            {"head", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 3) % 1000); }},
            {"position", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 4) % 1000); }},
            {"type", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 5) % 1000); }},
            {"toporbottom", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 6) % 1000); }},
            {"aline", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 7) % 1000); }},
        }},
    {"sysRewardData.plist",
        {
            {"sys_type", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"reward_id", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 1) % 1000); }},
            {"desc", [](long long i, long long) { return words("desc", i); }},
        }},
    {"guildLevData.plist",
        {
            {"lev", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"need_exp", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 1) % 1000); }},
            {"all_exp", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 2) % 1000); }},
            {"member_cnt", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 3) % 1000); }},
        }},
    {"guildScaleData.plist",
        {
            {"scale_lev", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"cost_gold", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 1) % 1000); }},
            {"member_cnt", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 2) % 1000); }},
        }},
    {"towerData.plist",
        {
            {"tower_id", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"tower_name", [](long long i, long long) { return words("tower_name", i); }},
            {"tower_map_pic", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 2) % 1000); }},
            {"desc", [](long long i, long long) { return words("desc", i); }},
            {"tower_boss", [](long long i, long long) { return words("tower_boss", i); }},
            {"all_pass", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 5) % 1000); }},
            {"reward_a_desc", [](long long i, long long) { return words("reward_a_desc", i); }},
            {"reward_b_desc", [](long long i, long long) { return words("reward_b_desc", i); }},
            {"reward_c_desc", [](long long i, long long) { return words("reward_c_desc", i); }},
            {"is_last", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 9) % 1000); }},
        }},
    {"towerPassData.plist",
        {
            {"pass_id", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"pass_name", [](long long i, long long) { return words("pass_name", i); }},
            {"pass_type", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 2) % 1000); }},
            {"tower_id", [](long long i, long long n) { (void)n; return std::to_string(i % n + 1); }},
            {"monster", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 4) % 1000); }},
            {"show_card_a", [](long long, long long) { return std::string("1001,30,1500,9000"); }},
            {"show_card_b", [](long long, long long) { return std::string("1002,28,1400,8000"); }},
            {"show_card_c", [](long long, long long) { return std::string("1003,26,1300,7000"); }},
            {"reward_desc", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 8) % 1000); }},
        }},
    {"applyTrophyData.plist",
        {
            {"apply_trophy_id", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"apply_trophy_name", [](long long i, long long) { return words("apply_trophy_name", i); }},
            {"apply_trophy_pic", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 2) % 1000); }},
            {"apply_trophy_desc", [](long long i, long long) { return words("apply_trophy_desc", i); }},
            {"reward_id", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 4) % 1000); }},
            {"reward_desc", [](long long i, long long) { return words("reward_desc", i); }},
            {"apply_trophy_type", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 6) % 1000); }},
            {"value_x", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 7) % 1000); }},
            {"value_y", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 8) % 1000); }},
            {"value_z", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 9) % 1000); }},
            {"order", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 10) % 1000); }},
            {"small_type", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 11) % 1000); }},
        }},
    {"guildTechData.plist",
        {
            {"tech_id", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"tech_name", [](long long i, long long) { return words("tech_name", i); }},
            {"tech_desc", [](long long i, long long) { return words("tech_desc", i); }},
            {"tech_type", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 3) % 1000); }},
            {"open_lev", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 4) % 1000); }},
        }},
    {"guildTechLevData.plist",
        {
            {"tech_id", [](long long i, long long n) { (void)n; return std::to_string(i / 10 + 1); }},
            {"lev", [](long long i, long long n) { (void)n; return std::to_string(i % 10 + 1); }},
            {"need_exp", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 2) % 1000); }},
            {"all_exp", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 3) % 1000); }},
            {"guild_point", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 4) % 1000); }},
            {"all_guild_point", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 5) % 1000); }},
            {"value", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 6) % 1000); }},
            {"value_type", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 7) % 1000); }},
        }},
    {"signRewardData.plist",
        {
            {"sign_days", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"reward_id", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 1) % 1000); }},
            {"icon", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 2) % 1000); }},
            {"reward_desc", [](long long i, long long) { return words("reward_desc", i); }},
        }},
    {"bossEnhanceData.plist",
        {
            {"mp", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"gold_cost", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 1) % 1000); }},
            {"gold_percent", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 2) % 1000); }},
            {"silver_cost", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 3) % 1000); }},
            {"silver_percent", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 4) % 1000); }},
            {"enhance", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 5) % 1000); }},
        }},
    {"rewardBoxData.plist",
        {
            {"reward_box_id", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"name", [](long long i, long long) { return words("name", i); }},
            {"desc", [](long long i, long long) { return words("desc", i); }},
            {"show_type", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 3) % 1000); }},
            {"reward_id", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 4) % 1000); }},
        }},
    {"cardSplitData.plist",
        {
            {"card_split_id", [](long long i, long long n) { (void)n; return std::to_string(5000 + i); }},
            {"name", [](long long i, long long) { return words("name", i); }},
            {"desc", [](long long i, long long) { return words("desc", i); }},
            {"card_id", [](long long i, long long n) { (void)n; return std::to_string(1000 + i); }},
            {"need_count", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 4) % 1000); }},
            {"normal_id", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 5) % 1000); }},
            {"need_normal_count", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 6) % 1000); }},
        }},
    {"skillData.plist",
        {
            {"skill_id", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"skill_name", [](long long i, long long) { return words("skill_name", i); }},
            {"skill_desc", [](long long i, long long) { return words("skill_desc", i); }},
            {"skill_type", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 3) % 1000); }},
            {"skill_res", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 4) % 1000); }},
            {"skill_pic", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 5) % 1000); }},
            {"skill_sound", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 6) % 1000); }},
            {"show_order", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 7) % 1000); }},
            {"show_bg", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 8) % 1000); }},
            {"book_id", [](long long i, long long n) { (void)n; return std::to_string(i / 3 + 1); }},
            {"skill_level", [](long long i, long long n) { (void)n; return std::to_string(i % 3 + 1); }},
            {"need_cnt", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 11) % 1000); }},
            {"learn_percent", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 12) % 1000); }},
            {"learn_cost", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 13) % 1000); }},
            {"split_percent", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 14) % 1000); }},
            {"split_cost", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 15) % 1000); }},
            {"split_gain_cnt", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 16) % 1000); }},
            {"skill_phase", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 17) % 1000); }},
            {"max_learn_cnt", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 18) % 1000); }},
        }},
    {"cardSkillData.plist",
        {
            {"card_id", [](long long i, long long n) { (void)n; return std::to_string(1000 + i % n); }},
            {"skill_id", [](long long i, long long n) { (void)n; return std::to_string(i % n + 1); }},
            {"open_lev", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 2) % 1000); }},
        }},
    {"equipData.plist",
        {
            {"equip_id", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"equip_name", [](long long i, long long) { return words("equip_name", i); }},
            {"eqauip_desc", [](long long i, long long) { return words("eqauip_desc", i); }},
            {"equip_type", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 3) % 1000); }},
            {"equip_star", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 4) % 1000); }},
            {"equip_star_max", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 5) % 1000); }},
            {"face", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 6) % 1000); }},
            {"suit", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 7) % 1000); }},
            {"attack", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 8) % 1000); }},
            {"hp", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 9) % 1000); }},
            {"exp", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 10) % 1000); }},
            {"price", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 11) % 1000); }},
            {"max_level", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 12) % 1000); }},
            {"card_limit", [](long long i, long long) { return words("card_limit", i); }},
            {"equip_skill_id", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 14) % 1000); }},
            {"equip_res", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 15) % 1000); }},
            {"equip_order", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 16) % 1000); }},
            {"name1", [](long long i, long long) { return words("name1", i); }},
            {"desc1", [](long long i, long long) { return words("desc1", i); }},
        }},
    {"equipLevelupData.plist",
        {
            {"equip_id", [](long long i, long long n) { (void)n; return std::to_string(i / 10 + 1); }},
            {"equip_star", [](long long i, long long n) { (void)n; return std::to_string(i % 10 / 5 + 1); }},
            {"equip_lev", [](long long i, long long n) { (void)n; return std::to_string(i % 5); }},
            {"need_exp", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 3) % 1000); }},
            {"all_exp", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 4) % 1000); }},
            {"attack", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 5) % 1000); }},
            {"hp", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 6) % 1000); }},
            {"defend_ph", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 7) % 1000); }},
            {"defend_magic", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 8) % 1000); }},
            {"unable_ph", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 9) % 1000); }},
            {"unable_magic", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 10) % 1000); }},
            {"attack_rate", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 11) % 1000); }},
            {"volt", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 12) % 1000); }},
            {"fatal", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 13) % 1000); }},
        }},
    {"equipSkillData.plist",
        {
            {"equip_skill_id", [](long long i, long long n) { (void)n; return std::to_string(i / 3 + 1); }},
            {"skill_id", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 1) % 1000); }},
            {"open_star", [](long long i, long long n) { (void)n; return std::to_string(i % 3 + 3); }},
            {"open_lev", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 3) % 1000); }},
        }},
    {"equipStarData.plist",
        {
            {"equip_star", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"cost", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 1) % 1000); }},
            {"need_cnt", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 2) % 1000); }},
        }},
    {"fiveEnhanceData.plist",
        {
            {"id", [](long long i, long long n) { (void)n; return std::to_string(i + 1); }},
            {"gold_cost", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 1) % 1000); }},
            {"gold_percent", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 2) % 1000); }},
            {"silver_cost", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 3) % 1000); }},
            {"silver_percent", [](long long i, long long n) { (void)n; return std::to_string((i * 7 + 4) % 1000); }},
        }},
    };
    // The list is built on the first call and lives until the program ends, so the reference stays
    // good and later calls cost nothing. The vector copies its entries out of the initializer
    // list, which is why a column's function has to be copyable, as a lambda without captures is.
    // An unused row count is left unnamed or cast to void in the lambdas, which keeps the compiler
    // from warning about it.
    return all;
}

// Writes one table as an XML property list: an array with one dictionary for each row, in row
// order. The folder has to exist, since opening a file doesn't create it. False means the file
// could not be opened, fully written or closed; after a failed write or close a file with part of
// the text may be left behind. A row count of 0 would give a well-formed file with an empty array.
bool writeTable(const std::string& folder, const Table& table, long long rows)
{
    // The slash is always added, so the folder may be given with or without one at its end; the
    // doubled slash is harmless in a path.
    const std::string path = folder + "/" + table.file;
    // Binary mode keeps each line end a single byte on Windows too, so the files are the same on
    // all platforms. An existing file is emptied, which lets a run go over the output of an
    // earlier one.
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        // The path is in the message because main only learns that a table failed and ends the run
        // without naming it. It goes to the error stream, as do the usage texts.
        std::fprintf(stderr, "confgen: cannot write %s\n", path.c_str());
        return false;
    }
    // The whole file is put together in memory and written with one call, so there is a single
    // write to check instead of one for each cell. The price is that memory grows with the rows
    // and the columns of the table; it is given back when the function returns, so only one table
    // is held at a time. The encoding named here has to match the bytes of the cells, which are
    // plain ASCII and therefore valid UTF-8.
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<array>\n";
    // Rows are written in the order of their number, and for most keys that is ascending order.
    // vipData is the exception made on purpose in its lambda: vip_level is n - 1 - i, so with 2000
    // rows the first row has level 1999 and the last has 0. A reader that took a row's position
    // for its key would be caught by this table.
    for (long long i = 0; i < rows; ++i) {
        text += "\t<dict>\n";
        // Each cell is worked out from the row number alone, without looking at its neighbours,
        // yet together they have to form one sensible row. Row 14 of stageFbMonsterData becomes fb
        // 14 / 9 + 1 = 2, floor 14 / 3 % 3 + 1 = 2, pos 14 % 3 + 1 = 3 and monster 15. Row 23 of
        // vipPriceData becomes group 3, counts 31 to 40 and price (10 - 3) * 10 = 70, so the
        // ranges of a group join without gaps and the price falls by 10 each time.
        for (const Column& column : table.columns) {
            text += "\t\t<key>";
            text += column.name;
            // The string type is used for numbers as well, so a reader has to convert them itself.
            // The key and its value stay side by side, because a property list pairs them by
            // position only.
            text += "</key><string>";
            // The row is always below the row count here. So in the columns that use i % n the
            // result is i itself, and i / n is 0: cardSkillData row 7 links card 1007 to skill 8,
            // and techLevelupData has one row for each tech, at level 0. Passing another count
            // than the loop's own limit would change those links and the tech groups of
            // monsterData.
            text += escape(column.value(i, rows));
            text += "</string>\n";
        }
        text += "\t</dict>\n";
    }
    // Closes the array and the list opened in the header; without it a parser would reject the
    // file, however many rows it holds.
    text += "</array>\n</plist>\n";
    // With an item size of 1 the result is the number of bytes written, so a short write, for
    // example on a full disk, shows as a smaller number.
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // Closing flushes what is still buffered, so a write can fail as late as this. The call stands
    // to the left of && so that the file is closed after a short write too; with the operands
    // swapped, a false ok would skip it and leave the file open.
    ok = std::fclose(out) == 0 && ok;
    return ok;
}

}  // namespace

// Checks the arguments, then writes the tables one after another into the folder. The exit code
// tells a calling script what happened: 2 for arguments that can't be used, before any file is
// touched, 1 when a table could not be written, and 0 when all were. Arguments after the second
// are ignored.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: confgen <output folder> [rows per table]\n");
        return 2;
    }
    // Text that is no number reads as 0 and is turned away by the check below. A count that is no
    // multiple of a group's size cuts the last group short: the 2000 rows used without an argument
    // end levelData in level 667 with stars 1 and 2. The fastest-growing cell is all_exp in
    // levelExpData, 1000 * i * i * i; in row 1999 it is 7988005999000, far beyond 32 bits, and a
    // long long holds it up to row 209715.
    const long long rows = argc > 2 ? std::atoll(argv[2]) : 2000;
    // Below 4 rows, n / 4 in monsterData's tech_group would be 0 and the remainder by it
    // undefined. The figure has a second use: techSkillData names cards 1001, 1002 and 1003 in
    // fixed texts, and towerPassData starts its three show_card texts with the same numbers.
    // cardData numbers its cards from 1000, so it takes four rows for 1003 to exist. A new fixed
    // link to a higher key, or a larger divisor of n, needs a higher limit here. Negative counts
    // are turned away as well.
    if (rows < 4) {
        std::fprintf(stderr, "confgen: at least 4 rows per table\n");
        return 2;
    }
    // All tables get the same row count, which their links depend on. Links hold keys, not
    // positions in a file, so the order of writing doesn't matter and a table may point to one
    // that is written later, as cardSkillData's skills could.
    for (const Table& table : tables()) {
        // The first failure ends the run, since a set with a table missing would have links
        // without a target. The files already written stay in the folder, so after exit code 1 its
        // content is not a full set.
        if (!writeTable(argv[1], table, rows)) {
            return 1;
        }
    }
    // Reached only after each file was opened, written and closed without a fault, so a caller can
    // take 0 to mean that the set is whole.
    return 0;
}
