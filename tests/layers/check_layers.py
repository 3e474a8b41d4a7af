#!/usr/bin/env python3
"""Fails on any #include that points up the layers, or that lets the game see an outside library.

    app/main.cpp                                the entry point: the game's app and the simulator
    sim/                                        the balancing simulator, over the app's session
    app/                                        above the game
    scenes/                                     scene data, over the game
    battle/ presentation/ pools/ screens/ services/   the game, subsystems side by side
    platform/                                   the engine and the outside services
      sdl/ headless/                            the two backends, each over platform/ alone
      web/                                      the browser's page around the SDL backend

Usage: check_layers.py SOURCE_DIR    (prints file:line and the edge for each offence)
       check_layers.py --self-test   (the rule table below, one row per case)
"""

import os
import re
import sys

GAME = ("battle", "presentation", "pools", "screens", "services")
CHECKED = ("sim", "app", "scenes") + GAME + ("platform",)

# Outside libraries by the first part of the header's name. The game reaches each of them through a
# platform/ interface (platform/Json.h, the HTTP client, the backends).
LIBRARIES = (
    ("SDL", "SDL"),
    ("curl/", "curl"),
    ("nlohmann/", "nlohmann"),
    ("fontconfig/", "fontconfig"),
    ("pcg_", "pcg"),
    ("CLI/", "CLI11"),
    ("emscripten", "emscripten"),
)

# What each layer may include: our own layers, and outside libraries.
ALLOWED = {
    "sim": ("sim", "app", "scenes") + GAME + ("platform", "platform/headless", "CLI11"),
    "app": ("app", "scenes") + GAME + ("platform", "platform/sdl", "platform/headless", "platform/web", "CLI11"),
    "scenes": ("scenes",) + GAME + ("platform",),
    **{folder: GAME + ("platform",) for folder in GAME},
    "platform": ("platform", "nlohmann", "curl", "pcg"),
    "platform/sdl": ("platform", "platform/sdl", "SDL", "fontconfig"),
    "platform/headless": ("platform", "platform/headless"),
    "platform/web": ("platform", "platform/sdl", "platform/web", "SDL", "emscripten"),
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(path):
    """The layer of a file or header path relative to the source folder, or None when unchecked."""
    parts = path.split("/")
    if parts[0] == "platform" and len(parts) > 2 and parts[1] in ("sdl", "headless", "web"):
        return "platform/" + parts[1]
    if len(parts) > 1 and parts[0] in CHECKED:
        return parts[0]
    return None


def target_of(header):
    """The layer or library a header belongs to; None for the standard and system headers."""
    for prefix, library in LIBRARIES:
        if header.startswith(prefix):
            return library
    return layer_of(header)


# Files that may reach above their own layer: the one entry point hands `hexfuse sim` to the simulator.
ENTRY_POINTS = {"app/main.cpp": ("sim",)}


def offence(source, header):
    """Why source may not include header, or None when the edge is allowed."""
    layer = layer_of(source)
    target = target_of(header)
    if layer is None or target is None or target in ALLOWED[layer] + ENTRY_POINTS.get(source, ()):
        return None
    if target in dict(LIBRARIES).values():
        return f"{layer} -> {target} library: go through a platform/ interface"
    return f"{layer} -> {target}: includes may only point down the layers"


def check(root):
    offences = []
    for top in CHECKED:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h", ".hpp")):
                    continue
                full = os.path.join(folder, name)
                source = os.path.relpath(full, root).replace(os.sep, "/")
                with open(full, encoding="utf-8", errors="replace") as text:
                    for number, line in enumerate(text, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        why = offence(source, match.group(2))
                        if why:
                            offences.append(f"{source}:{number}: {why} ({line.strip()})")
    return offences


# (including file, included header, allowed)
RULES = (
    ("app/StateLine.cpp", "scenes/BattleScene.h", True),
    ("app/main.cpp", "platform/sdl/SdlBackend.h", True),
    ("app/main.cpp", "CLI/CLI.hpp", True),
    ("app/StateLine.cpp", "nlohmann/json.hpp", False),
    ("app/main.cpp", "sim/SimCommand.h", True),
    ("app/App.cpp", "sim/SimCommand.h", False),
    ("sim/SimGame.cpp", "app/GameSession.h", True),
    ("sim/SimGame.cpp", "battle/BattleCtrl.h", True),
    ("sim/SimCommand.h", "CLI/CLI.hpp", True),
    ("sim/SimGame.cpp", "platform/sdl/SdlBackend.h", False),
    ("sim/SimOutput.cpp", "nlohmann/json.hpp", False),
    ("battle/Generation.cpp", "sim/SimConfig.h", False),
    ("scenes/Templates.cpp", "battle/BattleCtrl.h", True),
    ("scenes/Templates.cpp", "app/App.h", False),
    ("scenes/Templates.cpp", "platform/sdl/SdlBackend.h", False),
    ("battle/Merge.cpp", "presentation/CellCtrl.h", True),
    ("battle/Merge.cpp", "platform/Engine.h", True),
    ("battle/Merge.cpp", "vector", True),
    ("battle/Merge.cpp", "scenes/SortingLayers.h", False),
    ("screens/MenuCtrl.cpp", "app/App.h", False),
    ("presentation/CellCtrl.cpp", "platform/headless/HeadlessBackend.h", False),
    ("services/Setting.cpp", "SDL.h", False),
    ("services/Setting.cpp", "SDL2/SDL_mixer.h", False),
    ("services/Http.cpp", "curl/curl.h", False),
    ("services/Setting.cpp", "nlohmann/json.hpp", False),
    ("pools/PoolCtrl.cpp", "pcg_random.hpp", False),
    ("platform/Json.cpp", "nlohmann/json.hpp", True),
    ("platform/Engine.cpp", "battle/BattleCtrl.h", False),
    ("platform/Engine.cpp", "scenes/SortingLayers.h", False),
    ("platform/Engine.cpp", "platform/sdl/SdlWindow.h", False),
    ("platform/Engine.cpp", "SDL.h", False),
    ("platform/sdl/SdlWindow.cpp", "SDL.h", True),
    ("platform/sdl/FontLookup.cpp", "fontconfig/fontconfig.h", True),
    ("platform/sdl/SdlBackend.cpp", "platform/Engine.h", True),
    ("platform/sdl/SdlBackend.cpp", "platform/headless/HeadlessBackend.h", False),
    ("platform/sdl/SdlBackend.cpp", "screens/MenuCtrl.h", False),
    ("platform/headless/HeadlessBackend.cpp", "platform/Backend.h", True),
    ("platform/headless/HeadlessBackend.cpp", "SDL.h", False),
    ("platform/headless/HeadlessBackend.cpp", "platform/sdl/SdlInput.h", False),
    ("platform/headless/HeadlessBackend.cpp", "battle/BattleCtrl.h", False),
    ("platform/web/WebPage.cpp", "emscripten/html5.h", True),
    ("platform/web/WebPage.cpp", "platform/sdl/SdlBackend.h", True),
    ("platform/web/WebPage.cpp", "battle/BattleCtrl.h", False),
    ("platform/sdl/SdlWindow.cpp", "emscripten.h", False),
    ("app/web/WebMain.cpp", "platform/web/WebPage.h", True),
    ("battle/Merge.cpp", "emscripten.h", False),
    ("tests/game/BoardTest.cpp", "SDL.h", True),
)


def self_test():
    wrong = [row for row in RULES if (offence(row[0], row[1]) is None) != row[2]]
    for source, header, allowed in wrong:
        print(f"{source} including {header}: expected {'allowed' if allowed else 'refused'}")
    return not wrong


def main(argv):
    if argv[1:] == ["--self-test"]:
        return 0 if self_test() else 1
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    offences = check(argv[1])
    for line in offences:
        print(line)
    if offences:
        print(f"{len(offences)} include(s) against the layers", file=sys.stderr)
    return 1 if offences else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
