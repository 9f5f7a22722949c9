#!/usr/bin/env python3
"""Writes the sample dungeon maps Resources/HD/fb1.tmx and fb3.tmx and their
tileset picture fbTiles.png, the same bytes on every run. With --check it
writes nothing and fails when the shipped files differ from what it would
write.

A map is drawn below as text, one character per cell, row 0 on top:
  '#' wall of the border (a tile without properties)
  'X' wall that is also marked not walkable (a tile with a property)
  '.' open ground
  'F' fixed enemy slot, 'R' random enemy slot (of the floor of its page)
  '<' '>' '^' 'v' stair to the page on the left, right, above, below
  '1'..'5' the start cell of that floor
Pages are 6 columns x 8 rows inside one border column on each side and one
border row at the top and bottom. Stairs of two neighbouring pages face each
other across the page edge, which is walled everywhere else, so a walk
planned on one page never strays onto another.
"""
import base64
import os
import struct
import sys
import zlib

TILE = 50
PAGE_COLUMNS = 6
PAGE_ROWS = 8

# Tile ids of the one tileset (gid = id + 1).
WALL = 0
MARKED_WALL = 1
FLOORS = 5


def monster_id(floor, kind):
    return 2 + (floor - 1) * 2 + (kind - 1)


STAIR_BASE = 2 + FLOORS * 2
FLOOR_BASE = STAIR_BASE + 4
TILE_COUNT = FLOOR_BASE + FLOORS
TILESET_COLUMNS = 7
TILESET_IMAGE = "fbTiles.png"

STAIRS = {"<": 1, ">": 2, "^": 3, "v": 4}

# The group map of dungeons 1 and 2: floor 1 on page (0, 0), floor 2 on
# page (1, 0), floor 3 on pages (1, 1) and (0, 1).
FB1 = """
##############
#1...FX.....F#
#.#.R.X.R.#R.#
#.....X......#
#R.#..><2.R..#
#..F.RX.#..F.#
#.#...XR..#.R#
#R..R.X.....R#
#XXXXXXXXXvXX#
#.....X...^..#
#.R.#.X.F.3..#
#....RX..#.R.#
#R#...XR.....#
#..R..><.R#..#
#.#...X......#
#R..R.X.R..#.#
#....FX...R..#
##############
"""
FB1_FLOORS = {(0, 0): 1, (1, 0): 2, (1, 1): 3, (0, 1): 3}

# Dungeon 3: one floor on one page.
FB3 = """
########
#1....F#
#.#R...#
#....#.#
#R.F..R#
#..#...#
#.R..R.#
#...#..#
#R....R#
########
"""
FB3_FLOORS = {(0, 0): 1}


def grid_of(text):
    rows = [line for line in text.strip("\n").split("\n")]
    width = len(rows[0])
    if any(len(row) != width for row in rows):
        sys.exit("make-dungeon-maps: the rows of a map differ in length")
    if (width - 2) % PAGE_COLUMNS or (len(rows) - 2) % PAGE_ROWS:
        sys.exit("make-dungeon-maps: a map is no whole number of pages plus borders")
    return rows


def page_of(column, row):
    return ((column - 1) // PAGE_COLUMNS, (row - 1) // PAGE_ROWS)


def layer_gids(rows, floors):
    """The four layers' tile ids (None = empty) cell by cell."""
    layers = {"back": [], "monster": [], "stair": [], "floor": []}
    for r, line in enumerate(rows):
        for c, ch in enumerate(line):
            cell = {name: None for name in layers}
            if ch == "#":
                cell["back"] = WALL
            elif ch == "X":
                cell["back"] = MARKED_WALL
            elif ch in "FR":
                cell["monster"] = monster_id(floors[page_of(c, r)], 1 if ch == "F" else 2)
            elif ch in STAIRS:
                cell["stair"] = STAIR_BASE + STAIRS[ch] - 1
            elif ch.isdigit():
                cell["floor"] = FLOOR_BASE + int(ch) - 1
            elif ch != ".":
                sys.exit("make-dungeon-maps: unknown map character %r" % ch)
            for name in layers:
                layers[name].append(cell[name])
    return layers


def check_reachable(rows):
    """Every open cell of a page must be reachable from its other open cells without leaving the page."""
    height, width = len(rows), len(rows[0])
    pages = {}
    for r in range(1, height - 1):
        for c in range(1, width - 1):
            if rows[r][c] not in "#X":
                pages.setdefault(page_of(c, r), set()).add((c, r))
    for page, open_cells in pages.items():
        start = next(iter(sorted(open_cells)))
        seen, frontier = {start}, [start]
        while frontier:
            c, r = frontier.pop()
            for n in ((c - 1, r), (c + 1, r), (c, r - 1), (c, r + 1)):
                if n in open_cells and n not in seen:
                    seen.add(n)
                    frontier.append(n)
        if seen != open_cells:
            sys.exit("make-dungeon-maps: page %s has cells %s that cannot be reached" % (page, sorted(open_cells - seen)))


def tile_properties(tile):
    if tile == MARKED_WALL:
        return [("wall", "1")]
    if 2 <= tile < STAIR_BASE:
        index = tile - 2
        return [("monster", str(index % 2 + 1)), ("floor", str(index // 2 + 1))]
    if STAIR_BASE <= tile < FLOOR_BASE:
        return [("stair", str(tile - STAIR_BASE + 1))]
    if FLOOR_BASE <= tile < TILE_COUNT:
        return [("floor", str(tile - FLOOR_BASE + 1))]
    return []


def tmx(rows, floors):
    check_reachable(rows)
    width, height = len(rows[0]), len(rows)
    tiles_down = (TILE_COUNT + TILESET_COLUMNS - 1) // TILESET_COLUMNS
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<map version="1.2" orientation="orthogonal" renderorder="right-down" width="%d" height="%d" '
           'tilewidth="%d" tileheight="%d" infinite="0" nextlayerid="5" nextobjectid="1">' % (width, height, TILE, TILE),
           ' <tileset firstgid="1" name="fbTiles" tilewidth="%d" tileheight="%d" tilecount="%d" columns="%d">'
           % (TILE, TILE, TILE_COUNT, TILESET_COLUMNS),
           '  <image source="%s" width="%d" height="%d"/>' % (TILESET_IMAGE, TILESET_COLUMNS * TILE, tiles_down * TILE)]
    for tile in range(TILE_COUNT):
        properties = tile_properties(tile)
        if not properties:
            continue
        out.append('  <tile id="%d">' % tile)
        out.append('   <properties>')
        out += ['    <property name="%s" value="%s"/>' % p for p in properties]
        out.append('   </properties>')
        out.append('  </tile>')
    out.append(' </tileset>')
    for number, (name, tiles) in enumerate(layer_gids(rows, floors).items(), start=1):
        packed = b"".join(struct.pack("<I", 0 if t is None else t + 1) for t in tiles)
        data = base64.b64encode(zlib.compress(packed, 9)).decode("ascii")
        out.append(' <layer id="%d" name="%s" width="%d" height="%d">' % (number, name, width, height))
        out.append('  <data encoding="base64" compression="zlib">')
        out.append('   ' + data)
        out.append('  </data>')
        out.append(' </layer>')
    out.append('</map>')
    return "\n".join(out) + "\n"


def png(width, height, rgba):
    """A flat picture of one colour."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    row = b"\x00" + bytes(rgba) * width
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(row * height, 9)) +
            chunk(b"IEND", b""))


def outputs():
    """File name → bytes of everything the script writes."""
    tiles_down = (TILE_COUNT + TILESET_COLUMNS - 1) // TILESET_COLUMNS
    files = {name: tmx(grid_of(text), floors).encode("ascii")
             for name, text, floors in (("fb1.tmx", FB1, FB1_FLOORS), ("fb3.tmx", FB3, FB3_FLOORS))}
    files[TILESET_IMAGE] = png(TILESET_COLUMNS * TILE, tiles_down * TILE, (96, 80, 64, 255))
    return files


def main():
    out_dir = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources", "HD")
    check = sys.argv[1:] == ["--check"]
    if sys.argv[1:] and not check:
        sys.exit("usage: make-dungeon-maps.py [--check]")
    stale = []
    for name, data in outputs().items():
        path = os.path.join(out_dir, name)
        if check:
            with open(path, "rb") as f:
                if f.read() != data:
                    stale.append(name)
        else:
            with open(path, "wb") as f:
                f.write(data)
    if stale:
        sys.exit("make-dungeon-maps: %s differ from what the script writes; run it again" % ", ".join(stale))


if __name__ == "__main__":
    main()
