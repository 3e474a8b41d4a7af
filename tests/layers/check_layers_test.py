#!/usr/bin/env python3
"""The layer check's own tests: its rules against layers.txt, small trees that once slipped through it,
and tables it refuses to read.

Usage: check_layers_test.py [CLASS ...]    (RulesTable, FoolingTrees, TableErrors; all when none)
"""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_layers  # noqa: E402

with open(check_layers.TABLE, encoding="utf-8") as table_text:
    TABLE = check_layers.Table(table_text.read())

# (including file, the include as written, allowed)
RULES = (
    ("app/StateLine.cpp", '"scenes/BattleScene.h"', True),
    ("app/main.cpp", '"platform/sdl/SdlBackend.h"', True),
    ("app/main.cpp", "<CLI/CLI.hpp>", True),
    ("app/StateLine.cpp", "<nlohmann/json.hpp>", False),
    ("app/main.cpp", '"sim/SimCommand.h"', True),
    ("app/App.cpp", '"sim/SimCommand.h"', False),
    ("app/web/WebMain.cpp", '"platform/web/WebPage.h"', True),
    ("sim/SimGame.cpp", '"app/GameSession.h"', True),
    ("sim/SimGame.cpp", '"battle/BattleCtrl.h"', True),
    ("sim/SimCommand.h", "<CLI/CLI.hpp>", True),
    ("sim/SimGame.cpp", '"platform/sdl/SdlBackend.h"', False),
    ("sim/SimOutput.cpp", "<nlohmann/json.hpp>", False),
    ("battle/Generation.cpp", '"sim/SimConfig.h"', False),
    ("scenes/Templates.cpp", '"battle/BattleCtrl.h"', True),
    ("scenes/Templates.cpp", '"app/App.h"', False),
    ("scenes/Templates.cpp", '"platform/sdl/SdlBackend.h"', False),
    # The game's folders in their order, and the three sideways arrows of its single instances.
    ("battle/Merge.cpp", '"presentation/CellCtrl.h"', True),
    ("battle/BattleCtrl.cpp", '"screens/MenuCtrl.h"', True),
    ("battle/Merge.cpp", '"pools/PoolCtrl.h"', True),
    ("screens/MenuCtrl.cpp", '"presentation/ActionUtil.h"', True),
    ("screens/MenuPauseCtrl.cpp", '"battle/BattleCtrl.h"', True),
    ("presentation/BlockCtrl.cpp", '"battle/BattleCtrl.h"', True),
    ("presentation/CellCtrl.cpp", '"services/AudioCtrl.h"', True),
    ("presentation/CellCtrl.cpp", '"screens/MenuCtrl.h"', False),
    ("services/FirebaseUtil.cpp", '"screens/GameCtrl.h"', True),
    ("services/Setting.cpp", '"battle/BattleCtrl.h"', False),
    ("services/Setting.cpp", '"presentation/CellCtrl.h"', False),
    ("pools/PoolCtrl.cpp", '"battle/BattleCtrl.h"', False),
    ("pools/PoolCtrl.cpp", '"services/Setting.h"', False),
    ("services/Setting.cpp", '"pools/PoolCtrl.h"', False),
    ("battle/Merge.cpp", '"platform/Engine.h"', True),
    ("battle/Merge.cpp", "<vector>", True),
    ("battle/Merge.cpp", '"scenes/SortingLayers.h"', False),
    ("screens/MenuCtrl.cpp", '"app/App.h"', False),
    ("presentation/CellCtrl.cpp", '"platform/headless/HeadlessBackend.h"', False),
    ("services/Setting.cpp", "<SDL.h>", False),
    ("services/Setting.cpp", "<SDL2/SDL_mixer.h>", False),
    ("services/Http.cpp", "<curl/curl.h>", False),
    ("services/Setting.cpp", "<nlohmann/json.hpp>", False),
    ("pools/PoolCtrl.cpp", "<pcg_random.hpp>", False),
    ("platform/Json.cpp", "<nlohmann/json.hpp>", True),
    ("platform/Engine.cpp", '"battle/BattleCtrl.h"', False),
    ("platform/Engine.cpp", "<battle/BattleCtrl.h>", False),
    ("platform/Engine.cpp", '"../battle/BattleCtrl.h"', False),
    ("platform/Engine.cpp", '"platform/../battle/BattleCtrl.h"', False),
    ("platform/Engine.cpp", '"scenes/SortingLayers.h"', False),
    ("platform/Engine.cpp", '"platform/sdl/SdlWindow.h"', False),
    ("platform/Engine.cpp", "<SDL.h>", False),
    ("platform/render/Camera.cpp", '"../Engine.h"', True),
    ("platform/sdl/SdlWindow.cpp", "<SDL.h>", True),
    ("platform/sdl/FontLookup.cpp", "<fontconfig/fontconfig.h>", True),
    ("platform/sdl/SdlBackend.cpp", '"platform/Engine.h"', True),
    ("platform/sdl/SdlBackend.cpp", '"../headless/HeadlessBackend.h"', False),
    ("platform/sdl/SdlBackend.cpp", '"platform/headless/HeadlessBackend.h"', False),
    ("platform/sdl/SdlBackend.cpp", '"screens/MenuCtrl.h"', False),
    ("platform/headless/HeadlessBackend.cpp", '"platform/Backend.h"', True),
    ("platform/headless/HeadlessBackend.cpp", "<SDL.h>", False),
    ("platform/headless/HeadlessBackend.cpp", '"platform/sdl/SdlInput.h"', False),
    ("platform/headless/HeadlessBackend.cpp", '"battle/BattleCtrl.h"', False),
    ("platform/web/WebPage.cpp", "<emscripten/html5.h>", True),
    ("platform/web/WebPage.cpp", '"platform/sdl/SdlBackend.h"', True),
    ("platform/web/WebPage.cpp", '"battle/BattleCtrl.h"', False),
    ("platform/sdl/SdlWindow.cpp", "<emscripten.h>", False),
    ("battle/Merge.cpp", "<emscripten.h>", False),
    ("tests/game/BoardTest.cpp", "<SDL.h>", True),
    ("tests/window/GameScreensTest.cpp", '"platform/sdl/SdlBackend.h"', True),
    ("bench/BattleFrameBench.cpp", '"tests/support/GamePlayer.h"', True),
    ("tools/render_icon.cpp", "<SDL_image.h>", True),
    ("tools/render_icon.cpp", '"battle/BattleCtrl.h"', False),
    ("battle/Merge.cpp", '"../../Outside.h"', False),
    ("widgets/Button.cpp", '"platform/Engine.h"', False),
)


class RulesTable(unittest.TestCase):
    def test_each_edge(self):
        tree = check_layers.Tree(())
        for source, written, allowed in RULES:
            with self.subTest(source=source, include=written):
                why = check_layers.offence(TABLE, tree, source, written[1:-1], written.startswith('"'))
                self.assertEqual(why is None, allowed, why)


# A tree that passes: includes beside the file, up a folder inside a layer, down the layers, the one
# sideways arrow the table draws, the entry point's arrow to the simulator, and each layer's libraries.
CLEAN = {
    "app/main.cpp": '#include <CLI/CLI.hpp>\n#include "app/App.h"\n#include "sim/SimCommand.h"\n',
    "app/App.h": '#include <vector>\n#include "platform/sdl/SdlBackend.h"\n#include "scenes/Scenes.h"\n',
    "sim/SimCommand.h": '#include "app/App.h"\n#include "platform/headless/HeadlessBackend.h"\n',
    "scenes/Scenes.h": '#include "battle/BattleCtrl.h"\n',
    "battle/BattleCtrl.h": '#include "BlockData.h"\n#include "presentation/CellCtrl.h"\n',
    "battle/BlockData.h": "#pragma once\n",
    "presentation/CellCtrl.h": '#include "battle/BattleCtrl.h"\n#include "../platform/Engine.h"\n',
    "platform/Engine.h": '#include <nlohmann/json.hpp>\n#include "Log.inl"\n',
    "platform/Log.inl": "#include <cstdio>\n",
    "platform/sdl/SdlBackend.h": '#include <SDL.h>\n#include "../Engine.h"\n',
    "platform/headless/HeadlessBackend.h": '#include "platform/Engine.h"\n',
    "tests/game/BoardTest.cpp": '#include <gtest/gtest.h>\n#include <SDL.h>\n#include "battle/BattleCtrl.h"\n',
    "README.md": 'The game\'s files never #include "app/App.h".\n',
}

ENGINE_INCLUDES_BATTLE = {"battle/BattleCtrl.h": "#pragma once\n"}

# (what once slipped through, the tree, the offences expected: each one's start)
FOOLING_TREES = (
    ("a clean tree", CLEAN, ()),
    ("a path up from platform/ into battle/",
     {**ENGINE_INCLUDES_BATTLE, "platform/Engine.cpp": '#include "../battle/BattleCtrl.h"\n'},
     ("platform/Engine.cpp:1: platform -> battle",)),
    ("a path out of the source folder",
     {"battle/Merge.cpp": '#include "../../Outside.h"\n'},
     ("battle/Merge.cpp:1: ../../Outside.h points outside",)),
    ("an include through a macro",
     {**ENGINE_INCLUDES_BATTLE, "platform/Engine.cpp": '#define GAME "battle/BattleCtrl.h"\n#include GAME\n'},
     ("platform/Engine.cpp:2: an include the check cannot read",)),
    ("an include continued on the next line",
     {**ENGINE_INCLUDES_BATTLE, "platform/Engine.cpp": '#include \\\n  "battle/BattleCtrl.h"\n'},
     ("platform/Engine.cpp:1: an include the check cannot read",)),
    *((f"a {ending} file",
       {**ENGINE_INCLUDES_BATTLE, f"platform/Engine{ending}": '#include "battle/BattleCtrl.h"\n'},
       (f"platform/Engine{ending}:1: platform -> battle",))
      for ending in (".inl", ".hh", ".hxx", ".cc", ".cxx", ".c", ".ipp", ".tpp")),
    ("a file of another ending that a source includes",
     {**ENGINE_INCLUDES_BATTLE, "platform/Engine.cpp": '#include "Engine.def"\n',
      "platform/Engine.def": '#include "battle/BattleCtrl.h"\n'},
     ("platform/Engine.def:1: platform -> battle",)),
    ("a new top-level folder that includes",
     {"widgets/Button.cpp": '#include "platform/Engine.h"\n', "platform/Engine.h": "#pragma once\n"},
     ("widgets/Button.cpp: widgets/ is a folder the layers table does not name",)),
    ("a new top-level folder that is included",
     {"battle/Merge.cpp": '#include "widgets/Button.def"\n', "widgets/Button.def": "\n"},
     ("battle/Merge.cpp:1: widgets/ is a folder the layers table does not name",
      "widgets/Button.def: widgets/ is a folder")),
    ("the game's folders side by side",
     {**ENGINE_INCLUDES_BATTLE, "pools/PoolCtrl.cpp": '#include "battle/BattleCtrl.h"\n'},
     ("pools/PoolCtrl.cpp:1: pools -> battle",)),
)


def offences_in(files):
    """The check's offences in a git tree of files."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as file:
                file.write(text)
        subprocess.run(["git", "init", "-q", "--template=", root], check=True)
        subprocess.run(["git", "-C", root, "add", "-A"], check=True)
        return check_layers.check(root, TABLE)


class FoolingTrees(unittest.TestCase):
    def test_each_tree(self):
        for name, files, expected in FOOLING_TREES:
            with self.subTest(name):
                lines = offences_in(files)
                self.assertEqual(len(lines), len(expected), lines)
                for start in expected:
                    self.assertTrue(any(line.startswith(start) for line in lines), (start, lines))


# (what is wrong with the table, its text, the start of the error)
BAD_TABLES = (
    ("an arrow up without ^", "battle\npools battle\n", "line 2: pools -> battle must point to a later"),
    ("a sideways arrow down", "battle ^pools\npools\n", "line 1: battle -> ^pools must point to an earlier"),
    ("a layer not in the table", "battle widgets\n", "line 1: widgets is no layer"),
    ("a library not in the table", "platform =zlib\n", "line 1: zlib is no library"),
    ("a layer on two lines", "battle\nbattle\n", "line 2: battle has a second line"),
    ("a library without prefixes", "library SDL\n", "line 1: a library needs"),
)


class TableErrors(unittest.TestCase):
    def test_each_table(self):
        for name, text, start in BAD_TABLES:
            with self.subTest(name):
                with self.assertRaises(check_layers.TableError) as refused:
                    check_layers.Table(text)
                self.assertTrue(str(refused.exception).startswith(start), str(refused.exception))


if __name__ == "__main__":
    unittest.main()
