#!/usr/bin/env python3
"""Fails when a file of a lower game layer includes a header of a higher one.

The layers, lowest first (Classes/CMakeLists.txt draws them):
  engine   engine/                       (includes nothing of the game)
  wire     Classes/net/ and the GAME_UTIL_WIRE files of Classes/util/
  models   Classes/models/ and the GAME_UTIL_MODELS files
  screens  Classes/View/, Classes/scenes/ and the GAME_UTIL_SCREENS files
The util/ lists are read from Classes/CMakeLists.txt, so the build and this
check cannot disagree. A util/ file in no list fails the check too.

Usage: check-layers.py [--root DIR]   check the tree at DIR (default: this repository)
       check-layers.py --self-test    plant bad includes in a copy and expect failures
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

LAYERS = ["engine", "wire", "models", "screens"]
FOLDER_LAYER = {"net": "wire", "models": "models", "View": "screens", "scenes": "screens"}
UTIL_LISTS = {"GAME_UTIL_WIRE": "wire", "GAME_UTIL_MODELS": "models", "GAME_UTIL_SCREENS": "screens"}
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def read_util_layers(cmake_file):
    """Stem of each util/ file -> its layer, from the set(GAME_UTIL_*) lists."""
    text = open(cmake_file, encoding="utf-8").read()
    stems = {}
    for name, layer in UTIL_LISTS.items():
        match = re.search(r"set\(\s*" + name + r"\b([^)]*)\)", text)
        if match is None:
            raise SystemExit(f"check-layers: {cmake_file} has no set({name} ...)")
        for stem in match.group(1).split():
            stems[stem] = layer
    return stems


class Tree:
    def __init__(self, root):
        self.root = root
        self.classes = os.path.join(root, "Classes")
        self.util_layers = read_util_layers(os.path.join(self.classes, "CMakeLists.txt"))

    def layer_of(self, rel):
        """Layer of a path relative to the repository root, or None."""
        parts = rel.split("/")
        if parts[0] == "engine":
            return "engine"
        if parts[0] != "Classes" or len(parts) < 3:
            return None
        if parts[1] == "util":
            return self.util_layers.get(os.path.splitext(parts[2])[0])
        return FOLDER_LAYER.get(parts[1])

    def resolve(self, including_dir, target):
        """Repository-relative path of an include, or None when it is not ours."""
        for base in (self.root, self.classes, including_dir):
            path = os.path.normpath(os.path.join(base, target))
            if os.path.isfile(path):
                return os.path.relpath(path, self.root).replace(os.sep, "/")
        return None

    def sources(self):
        for top in ("engine", "Classes"):
            for folder, _, files in os.walk(os.path.join(self.root, top)):
                for name in sorted(files):
                    if name.endswith(SOURCE_SUFFIXES):
                        path = os.path.join(folder, name)
                        yield os.path.relpath(path, self.root).replace(os.sep, "/")

    def problems(self):
        found = []
        util_dir = os.path.join(self.classes, "util")
        for name in sorted(os.listdir(util_dir)):
            if os.path.splitext(name)[0] not in self.util_layers:
                found.append(f"Classes/util/{name}: in no GAME_UTIL_* list of Classes/CMakeLists.txt")
        for rel in self.sources():
            layer = self.layer_of(rel)
            if layer is None:
                continue
            here = os.path.dirname(os.path.join(self.root, rel))
            with open(os.path.join(self.root, rel), encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = self.resolve(here, match.group(1))
                    target_layer = self.layer_of(target) if target else None
                    if target_layer and LAYERS.index(target_layer) > LAYERS.index(layer):
                        found.append(f"{rel}:{number}: the {layer} layer includes {target} "
                                     f"of the {target_layer} layer")
        return found


def check(root):
    problems = Tree(root).problems()
    for problem in problems:
        print(problem)
    if problems:
        print(f"check-layers: {len(problems)} include(s) point up; "
              "reach the higher layer through a seam (models/SceneHooks.h, net/SocketClientHooks.h)")
        return 1
    print("check-layers: every include points down")
    return 0


# Planted faults: (name, file to change, line to add). Each must fail the check.
PLANTS = [
    ("modelIncludesScene", "Classes/models/StageModel.cpp", '#include "scenes/MainGameController.h"'),
    ("modelIncludesScreen", "Classes/models/Card.cpp", '#include "View/Card/CardNode.h"'),
    ("wireIncludesModel", "Classes/net/SocketClient.cpp", '#include "models/MainGameModel.h"'),
    ("wireUtilIncludesScreenUtil", "Classes/util/ParseUtil.cpp", '#include "util/CcbLoaderUtil.h"'),
    ("modelUtilIncludesScreen", "Classes/util/RequestBody.cpp", '#include "View/AlertBoxLayer.h"'),
    ("relativeUpwardInclude", "Classes/models/InformModel.cpp", '#include "../View/InformLayer.h"'),
    ("engineIncludesGame", "engine/core/Log.cpp", '#include "net/SocketClient.h"'),
]


def copy_tree(root, into):
    for top in ("engine", "Classes"):
        shutil.copytree(os.path.join(root, top), os.path.join(into, top),
                        ignore=shutil.ignore_patterns("*.o", "*.a"))


def self_test(root):
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        clean = os.path.join(work, "clean")
        copy_tree(root, clean)
        if check_quietly(clean) != 0:
            print("self-test: the unchanged copy fails the check")
            failures += 1
        for name, rel, line in PLANTS:
            planted = os.path.join(work, name)
            shutil.copytree(clean, planted)
            with open(os.path.join(planted, rel), "a", encoding="utf-8") as f:
                f.write("\n" + line + "\n")
            output = []
            if check_quietly(planted, output) == 0 or not any(rel in o for o in output):
                print(f"self-test {name}: the planted include in {rel} was not reported")
                failures += 1
        unlisted = os.path.join(work, "unlistedUtil")
        shutil.copytree(clean, unlisted)
        open(os.path.join(unlisted, "Classes/util/Forgotten.h"), "w").close()
        output = []
        if check_quietly(unlisted, output) == 0 or not any("Forgotten.h" in o for o in output):
            print("self-test unlistedUtil: a util file in no list was not reported")
            failures += 1
    total = len(PLANTS) + 2
    print(f"{total - failures} passed, {failures} failed")
    return 1 if failures else 0


def check_quietly(root, output=None):
    result = subprocess.run([sys.executable, os.path.abspath(__file__), "--root", root],
                            capture_output=True, text=True)
    if output is not None:
        output.extend(result.stdout.splitlines())
    return result.returncode


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    return self_test(args.root) if args.self_test else check(args.root)


if __name__ == "__main__":
    sys.exit(main())
