#!/usr/bin/env bash
# The README's first command, short: tools/run-client.sh with the programs
# of one build (no build step) on the stepped clock, against a dev server
# with a state file of its own. A new account goes into the game, through
# the background and back, and logs out; the same account then goes
# straight to the hub; a run that cannot reach its goal ends with the bot's
# status and message; a goal the runner's table does not hold starts nothing;
# the battle goal fights the dev server's fight on entry to the reward page;
# the level goal plays the first campaign level from the hub, the chapter
# goal each level of chapter 1 in turn; the cards goal
# reorders and edits the card group, feeds, merges and sells cards; the
# dungeon goal fights an enemy and opens a chest in a nightmare dungeon; the
# tech goal raises a technology; the home goal goes round the hub; the
# side goal goes round the chat, the ticker, the events, a share and the
# silver trades; the evolve goal evolves a card; the visit goal opens each
# mode from the hub; the tour plays several goals in turn.
#
#   tests/tools/road.sh BUILD_DIR
set -euo pipefail

build="$1"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# run NAME [client options]: the status in $status, the output in $work/NAME;
# the server's state in $work/$state.
state=state.json
run() {
  local name="$1"
  shift
  status=0
  TK_BUILD_DIR="$build" TK_DEVSERVER_STATE="$work/$state" \
    "$root/tools/run-client.sh" --stepped --home "$work/home" "$@" >"$work/$name" 2>&1 || status=$?
}
failed() {
  echo "road: $1"
  cat "$work/$2"
  exit 1
}
has() { grep -qF -- "$2" "$work/$1" || failed "the $1 run shows no \"$2\"" "$1"; }
lacks() { ! grep -qF -- "$2" "$work/$1" || failed "the $1 run shows \"$2\"" "$1"; }

run new --pause 1 --logout --timeout 120
[ "$status" -eq 0 ] || failed "the new account's run ended with $status" new
has new "(the development server, not the real game server)"
has new "scene  CreatePlayerController"
has new "bot    on the hub: role "
has new "; the tutorial is up over it (step 1)"
has new "bot    back to the foreground: the session goes on"
has new "bot    logged out: cycle 1 of 1 done"
has new "done   the bot ended its cycles"
has new "== the dev server stopped"

run known --timeout 120
[ "$status" -eq 0 ] || failed "the known account's run ended with $status" known
lacks known "CreatePlayerController"
has known "done   the bot reached the hub"
has known "== the dev server stopped"

# The title screen needs more than a second of the client's own time.
run short --virtual-timeout 1
[ "$status" -eq 1 ] || failed "the run out of time ended with $status, not 1" short
has short "tkclient: gave up after 1 s of the client's own time waiting for the title screen"
has short "== the dev server's last log lines:"
has short "== the dev server stopped"
# A goal the table does not hold starts nothing.
run nogoal --goal fight
[ "$status" -eq 2 ] || failed "the run with an unknown goal ended with $status, not 2" nogoal
has nogoal 'run-client: no goal "fight"; the goals are: hub tutorial battle level chapter cards dungeon tech home friends guild pk side evolve visit tour boss arena skill equip tower gold draw nanban tournament'
lacks nogoal "devserver ready"

# The battle goal's roles start past the tutorial: a state file of their own.
state=state-battle.json
run battle --goal battle --timeout 120
[ "$status" -eq 0 ] || failed "the battle run ended with $status" battle
has battle "bot    in the fight on entry"
has battle "): turn over"
has battle "bot    turn 1: laid down "
has battle "bot    the result: won after "
has battle "bot    the result led to MainGameController, page BattleRewardLayer"
has battle "done   the bot fought the battle to its result (won after "
lacks battle "GuideLayer"

# The level goal plays the campaign's first level from the hub.
state=state-level.json
run level --goal level --timeout 120
[ "$status" -eq 0 ] || failed "the level run ended with $status" level
has level "bot    tap (160,30): Battle"
has level "): the first helper"
has level "): fight"
has level "bot    the result: won after "
has level "): send the friend request"
has level "bot    back on the level list: level 101 has "
has level "done   the bot played a campaign level"

# The chapter goal plays chapter 1's levels in turn, each the last one opened.
state=state-chapter.json
run chapter --goal chapter --timeout 150
[ "$status" -eq 0 ] || failed "the chapter run ended with $status" chapter
for level in 101 102 103; do
  has chapter "bot    back on the level list: level $level has 1 star (0 stars before)"
done
has chapter "): the level the win opened"
has chapter "sum    unanswered: none"
has chapter "done   the bot played the chapter's 3 levels"

# The cards goal works on a veteran's cards from the hub.
state=state-cards.json
run cards --goal cards --timeout 120
[ "$status" -eq 0 ] || failed "the cards run ended with $status" cards
has cards "bot    tap (81,30): Team"
has cards "bot    saved after the drag: "
has cards "bot    saved after the editor: "
has cards " two cards: level "
has cards "bot    the merger: "
has cards "bot    to sell: "
has cards "bot    back on the card groups: "
has cards "done   the bot reordered, fed, merged and sold cards"
lacks cards "recv   9000 ("

# The dungeon goal explores a nightmare dungeon the campaign opened.
state=state-dungeon.json
run dungeon --goal dungeon --timeout 150
[ "$status" -eq 0 ] || failed "the dungeon run ended with $status" dungeon
has dungeon "): nightmare dungeons"
has dungeon "bot    the dungeon map: page (0,0), hero at "
has dungeon "): the nearest enemy at "
has dungeon "bot    walked "
has dungeon "bot    the result: won after "
has dungeon "bot    the result led to DungeonController"
has dungeon "): the nearest chest at "
has dungeon "bot    the chest opened: "
has dungeon "bot    back on the dungeon list: "
has dungeon "done   the bot explored a dungeon"
lacks dungeon "recv   9000 ("

# The tech goal raises a technology from the hub.
state=state-tech.json
run tech --goal tech --timeout 120
[ "$status" -eq 0 ] || failed "the tech run ended with $status" tech
has tech "): technology"
has tech "bot    the technology popup is up"
has tech "): flick to the next page"
has tech " raised from level 0 to 1, "
has tech "done   the bot raised a technology"
lacks tech "recv   9000 ("

# The home goal goes round the hub and its settings.
state=state-home.json
run round --goal home --timeout 120
[ "$status" -eq 0 ] || failed "the home run ended with $status" round
has round "bot    the top bar: "
has round "bot    the hub at level id 201: locked guild, PK, reports, tower, evolve"
has round "bot    the lock: "
has round "bot    the music is off (saved)"
has round "bot    the music is on (saved)"
has round "bot    the card detail is up"
has round "bot    the reinforcement: "
has round "bot    on the level-up workbench"
has round "done   the bot went round the hub"
lacks round "recv   9000 ("

# The friends goal answers the friend requests, finds a player and befriends them.
state=state-friends.json
run friends --goal friends --timeout 120
[ "$status" -eq 0 ] || failed "the friends run ended with $status" friends
has friends "bot    the friend requests: Travelling Merchant, Retired General"
has friends "bot    accepted; the friends: "
has friends "bot    refused 1 more; no request waits"
has friends "bot    found Retired General, level 22"
has friends "bot    the friend list shows 3 rows: Village Elder, Travelling Merchant, Retired General"
has friends "bot    the mailbox holds 2: "
has friends "bot    the mailbox is empty"
has friends "bot    the trophies: First Blood 4/1 (reached)"
has friends "bot    the gift code's reward"
has friends "bot    back on the hub with 3 friends and 0 mail"
has friends "done   the bot went round the social page"
lacks friends "recv   9000 ("

# The guild goal founds a guild and works in it.
state=state-guild.json
run guild --goal guild --timeout 120
[ "$status" -eq 0 ] || failed "the guild run ended with $status" guild
has guild "bot    the own guild: guild Dev"
has guild "bot    the notice: \"Welcome to Dev"
has guild "bot    the members: "
has guild "bot    after the donation: guild Dev"
has guild " raised from level 1 to 2"
has guild "done   the bot founded a guild"
lacks guild "recv   9000 ("

# The PK goal fights the first opponent and reads the ranking.
state=state-pk.json
run pk --goal pk --timeout 120
[ "$status" -eq 0 ] || failed "the PK run ended with $status" pk
has pk "bot    the solo PK screen: rank "
has pk "bot    the result: won after "
has pk "bot    the result led to MainGameController, page PkSoloLayer"
has pk "bot    after the fight with Rival "
has pk "bot    the PK ranking is up at rank "
has pk "done   the bot fought a solo PK fight"
lacks pk "recv   9000 ("

# The arena goal signs up for the famous arena from the event hub, then
# opens its bracket and an opponent's detail.
state=state-arena.json
run arena --goal arena --timeout 150
[ "$status" -eq 0 ] || failed "the arena run ended with $status" arena
has arena "bot    asked the dev server for the arena view: 200 \"pushed 1\""
has arena "bot    the arena hub: stage 1, featured \"Famous 1\" and \"Gold 1\""
has arena "bot    the team signed up: "
has arena "bot    signed up for the famous arena"
has arena "bot    the famous bracket: 15 matches"
has arena "bot    the opponent shown: \"Famous "
has arena "done   the bot signed up for the famous arena"
has arena "sum    unanswered: none"
lacks arena "recv   9000 ("

# The boss goal attacks the world boss, tries the bonus and reads the ranking.
state=state-boss.json
run boss --goal boss --timeout 150
[ "$status" -eq 0 ] || failed "the boss run ended with $status" boss
has boss "bot    the world boss screen: HP 1000000/1000000, rank 0"
has boss "bot    the result: "
has boss "bot    the result led to MainGameController, page WorldBossMainLayer"
has boss "bot    after the attack: HP 1000000 to "
has boss ", damage "
has boss "bot    the bonus popup: gold 10 for 100%"
has boss ": bonus level 0 to 1"
has boss "bot    the world boss ranking: "
has boss "bot    back on the world boss screen: HP "
has boss ', bonus level 1 ("10%")'
has boss "done   the bot raided the world boss"
has boss "sum    unanswered: none"
lacks boss "recv   9000 ("

# The side goal goes round the chat, the ticker, the events, a share and the trades.
state=state-side.json
run side --goal side --timeout 120
[ "$status" -eq 0 ] || failed "the side run ended with $status" side
has side "bot    the chat after the line: "
has side ": Hello from the side road"
has side "bot    the send button cools down: 10s"
has side "java   openUrl http://127.0.0.1:"
has side "/ip_zv_1.html"
has side "bot    the events: Spring Feast, Arena Week"
has side "bot    the event rewards: First Login 1/1 (claimable), Ten Victories 3/10"
has side "bot    the event rewards after the claim: Ten Victories 3/10"
has side "bot    the share popup of kind 1: "
has side "shares owed now 0"
has side "bot    the free trade: \"The trade brought you "
has side "bot    the gold trade asks: "
has side "bot    the gold trade: \"The trade brought you "
has side "bot    silver after the trades: "
has side "done   the bot went round the side screens"
lacks side "recv   9000 ("
# The evolve goal evolves a veteran's level-10 card with two materials.
state=state-evolve.json
run evolve --goal evolve --timeout 120
[ "$status" -eq 0 ] || failed "the evolve run ended with $status" evolve
has evolve "): card growth"
has evolve "): confirm the same-star material"
has evolve "bot    evolving Zhao Yun (level 10, evolve status 0) with Zhao Yun (level 10, evolve status 0) and Zhang Liao (level 10, evolve status 0) for 17200 silver"
has evolve "bot    after the evolution: Zhao Yun (level 10, evolve status 1), silver spent 17200"
has evolve "sum    unanswered: none"
has evolve "done   the bot evolved a card"
lacks evolve "recv   9000 ("

# The visit goal opens each mode a veteran's campaign unlocks and comes back.
state=state-visit.json
run visit --goal visit --timeout 150
[ "$status" -eq 0 ] || failed "the visit run ended with $status" visit
for stop in "the daily events opened EventListLayer" "PK opened PkSoloLayer" "card growth opened EvolveListLayer" \
  "the shop opened ShopLayer" "the social page opened SocialLayer"; do
  has visit "bot    $stop"
done
has visit "sum    unanswered: none"
has visit "done   the bot visited 13 modes from the hub"

# The tutorial goal plays a new role's guided tour to its last step: the
# battles and their stops, the team, the sale, the card draw, the
# reinforcement, the upgrade and the technology, then the closing talks.
state=state-tutorial.json
rm -rf "$work/home"
run tutorial --goal tutorial --timeout 400
[ "$status" -eq 0 ] || failed "the tutorial ended with $status" tutorial
for step in 6 13 23 26 29 31 41 50 53 59 61 65 66 70 76 85 86 91 97 98; do
  has tutorial "bot    tutorial step $step on "
done
has tutorial "bot    the alert over the tutorial: \"Sell the marked cards?\""
has tutorial "recv   290 ("
# The upgrade stop feeds card 210 to the hero 336, both from the tour's
# draw, and the technology stop raises the first technology: both
# answered for real.
has tutorial "recv   102 ("
has tutorial "recv   251 ("
has tutorial "bot    the alert after the tutorial's press: \"Pair Formation reached Lv.1.\""
has tutorial "screen + CardLuckydrawLayer"
has tutorial "sum    unanswered: none"
has tutorial "done   the bot played the tutorial to its end"
lacks tutorial "recv   9000 ("

# The tour starts a new role with the tutorial, then plays the chapter,
# the hub round and the visit in turn.
state=state-tour.json
rm -rf "$work/home"
run tour --goal tour --timeout 700
[ "$status" -eq 0 ] || failed "the tour ended with $status" tour
for part in tutorial chapter "hub round" visit; do
  has tour "bot    the tour's $part starts"
done
has tour "bot    the tour's tutorial is done: the bot played the tutorial to its end"
has tour "bot    the tour's visit is done: the bot visited "
has tour "sum    unanswered: none"
has tour "done   the bot played the tour: tutorial, chapter, hub round, visit"

# The skill goal learns the first book into an evolved card's empty slot.
state=state-skill.json
run skill --goal skill --timeout 150
[ "$status" -eq 0 ] || failed "the skill run ended with $status" skill
has skill "): the skills row"
has skill "): add a hero"
has skill "bot    book "
has skill "): confirm"
has skill "bot    learned "
has skill "done   the bot learned a skill"
has skill "sum    unanswered: none"
lacks skill "recv   9000 ("

# The equip goal puts a piece no card wears on the first card of the card list.
state=state-equip.json
run equip --goal equip --timeout 150
[ "$status" -eq 0 ] || failed "the equip run ended with $status" equip
has equip "): the my-equipment row"
has equip "): the unworn "
has equip "): wear"
has equip "bot    putting the piece "
has equip "bot    the equipment list shows "
has equip "done   the bot put a piece of equipment on a card"
has equip "sum    unanswered: none"
lacks equip "recv   9000 ("

# The tower goal climbs the first tower pass by pass and takes its position 1.
state=state-tower.json
run tower --goal tower --timeout 150
[ "$status" -eq 0 ] || failed "the tower run ended with $status" tower
has tower "bot    the tower scene: pass 1 of tower 1, 5 musou points"
has tower "bot    won pass 1, "
has tower "bot    won pass 3, "
has tower "bot    tower 1 climbed: last pass 3"
has tower "bot    position 1 of tower 1 held by "
has tower "done   the bot climbed the first tower and took a position"
has tower "sum    unanswered: none"
lacks tower "recv   9000 ("

# The gold goal buys the gold shop's second row through the payment stand-in,
# then opens the new VIP level's detail; the hub's sign-in board comes first.
state=state-gold.json
run gold --goal gold --timeout 150
[ "$status" -eq 0 ] || failed "the gold run ended with $status" gold
has gold "bot    gold before: "
has gold ", VIP 0, bought in all 0"
has gold "pay    paid "
has gold "recv   1000 ("
has gold "bot    the sign-in board opened on day 1"
has gold "bot    signed in on day 1: "
has gold "bot    told: "
has gold "bot    gold after: "
has gold "bot    the VIP detail of level 1: reached"
has gold "done   the bot bought gold"
has gold "sum    unanswered: none"
lacks gold "recv   9000 ("

# The draw goal draws the first box, draws again, draws ten and comes back.
state=state-draw.json
run draw --goal draw --timeout 150
[ "$status" -eq 0 ] || failed "the draw run ended with $status" draw
has draw "bot    before the draws: gold "
has draw "): draw again"
has draw "bot    draw 3 shows "
has draw "bot    on the shop hub after the draws: "
has draw "bot    the treasure held "
has draw "done   the bot drew cards free, again and ten at once"
has draw "sum    unanswered: none"

# The nanban goal has the dev server push the Nanban view at the event hub,
# picks a group of five in the chooser, saves it on the way to the defence,
# opens the enemy, defends round 1, buys a prop and comes back.
state=state-nanban.json
run nanban --goal nanban --timeout 150
[ "$status" -eq 0 ] || failed "the nanban run ended with $status" nanban
has nanban "bot    asked the dev server for the Nanban view: 200 \"pushed 1\""
has nanban "bot    the Nanban screen: round 1, record 0, "
has nanban "bot    the group screen: group of 0 cards, 0 fighting"
has nanban "bot    the chooser ticked 5 cards: \""
has nanban "bot    the group screen after the chooser: group of 5 cards, 5 fighting: \""
has nanban "send   2001 ("
has nanban "bot    the defence of round 1: HP 1000/1000, group of 5 cards, fighting "
has nanban "bot    the enemy shown: \""
has nanban "bot    the Nanban screen after the defence of round 1 ("
has nanban "bot    the props shop: coins 200, 3 offers, the first \"Healing Draught\" at 50, bought 0 of 3"
has nanban "bot    bought \"Healing Draught\": coins 200 -> 150, bought 1"
has nanban "done   the bot defended a Nanban round and bought a prop"
has nanban "sum    unanswered: none"
lacks nanban "recv   9000 ("
lacks draw "recv   9000 ("

# The tournament goal has the dev server push the tournament view at the
# event hub, worships, saves a line-up of five, creates a keyed team, signs
# it up, sees its three rounds with a vote in the third, buys charm goods
# and comes back.
state=state-tournament.json
run tournament --goal tournament --timeout 150
[ "$status" -eq 0 ] || failed "the tournament run ended with $status" tournament
has tournament "bot    asked the dev server for the tournament view: 200 \"pushed 1\""
has tournament "bot    the tournament's main screen: charm 0 of 0, featured \""
has tournament "bot    \"Worship done.\""
has tournament "bot    \"Daily worship done.\""
has tournament "bot    the daily worship: charm 20 of 20, daily worships left 2"
has tournament "bot    the team room: team 0, key \"\", members none, line-up of 3 cards"
has tournament "bot    the line-up choice held 3 cards, ticked 2 more: 5 of 20 cards"
has tournament "bot    the team room with a line-up of 5 cards"
has tournament "bot    create the team \"Wolves\" with the key \"77\""
has tournament "bot    the team room of the new team: team 100001, key \"77\", members \""
has tournament "bot    \"Your team is signed up.\""
has tournament "bot    round 1: the team ranks 4, rounds played 1"
has tournament "bot    round 2: page 2"
has tournament "bot    round 3: the final \"3:1\""
has tournament "send   671 ("
has tournament "bot    the team's info: team 1008, "
has tournament "bot    \"Your vote was counted.\""
has tournament "bot    the rounds seen: 3"
has tournament "bot    bought: charm 20 -> 0"
has tournament "done   the bot signed a tournament team up, saw its three rounds and bought charm goods"
has tournament "sum    unanswered: none"
lacks tournament "recv   9000 ("

echo "road: a new account, the same account, a run out of time, an unknown goal, a fight, a campaign level, the cards, a dungeon, a technology, the hub, the friends, the guild, PK, the side screens, an evolution, a visit of the modes, the tutorial, a tour, a skill, a piece of equipment, a tower, an arena sign-up, a gold purchase, card draws, a Nanban defence and a tournament each ended as they should"
