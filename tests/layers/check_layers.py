#!/usr/bin/env python3
"""Fails on any #include against the layers: one that points up them, or lets the game see an outside library.

The layers, what each may include and the outside libraries are in layers.txt beside this file, the one
table of them. Every C/C++ file git tracks is read, and any tracked file one of them includes: a quoted
include is looked up beside the including file first, as the compiler does, so "../battle/BattleCtrl.h"
counts as battle/. A file or an include in a top-level folder the table does not name is refused, and so
is an include the check cannot read as a path (`#include MACRO`, a line continued): the table could not
say where it points.

Usage: check_layers.py SOURCE_DIR    (prints file:line and the edge for each offence)
The checker's own tests: check_layers_test.py.
"""

import os
import posixpath
import re
import subprocess
import sys

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "layers.txt")

# C and C++ sources and headers by their ending; a tracked file of another name is read when one of them
# includes it.
SOURCE_ENDINGS = (".c", ".cc", ".cpp", ".cxx", ".c++", ".cppm", ".ixx",
                  ".h", ".hh", ".hpp", ".hxx", ".h++", ".inl", ".inc", ".ipp", ".tpp", ".txx")

DIRECTIVE = re.compile(r"^\s*#\s*include(?:_next)?\b(.*)")
PATH = re.compile(r'\s*(?:"([^"]+)"|<([^>]+)>)\s*(?://.*|/\*.*)?$')


class TableError(Exception):
    pass


class Table:
    """layers.txt: the layers in order, what each may include, and the libraries by header prefix."""

    def __init__(self, text):
        self.order = []
        self.arrows = {}
        self.libraries = {}
        lines = []
        for number, line in enumerate(text.splitlines(), 1):
            words = line.split("#", 1)[0].split()
            if words and words[0] == "library":
                if len(words) < 3:
                    raise TableError(f"line {number}: a library needs a name and its headers' prefixes")
                self.libraries[words[1]] = tuple(words[2:])
            elif words:
                if words[0] in self.arrows:
                    raise TableError(f"line {number}: {words[0]} has a second line")
                self.order.append(words[0])
                self.arrows[words[0]] = set()
                lines.append((number, words))
        for number, (layer, *targets) in lines:
            below = self.order[self.order.index(layer) + 1:]
            for word in targets:
                self.arrows[layer] |= self._arrow(number, layer, word, below)

    def _arrow(self, number, layer, word, below):
        if word == "*":
            return set(below)
        if word == "=*":
            return {"=" + name for name in self.libraries}
        if word.startswith("="):
            if word[1:] not in self.libraries:
                raise TableError(f"line {number}: {word[1:]} is no library of the table")
            return {word}
        name = word.removeprefix("^")
        if name not in self.arrows:
            raise TableError(f"line {number}: {name} is no layer of the table")
        if word.startswith("^") == (name in below):
            where = "an earlier" if word.startswith("^") else "a later"
            raise TableError(f"line {number}: {layer} -> {word} must point to {where} line")
        return {name}

    def layer_of(self, path):
        """The longest layer holding path, or None."""
        holding = [layer for layer in self.order if path == layer or path.startswith(layer + "/")]
        return max(holding, key=len, default=None)

    def library_of(self, header):
        for name, prefixes in self.libraries.items():
            if header.startswith(prefixes):
                return name
        return None


class Tree:
    """The tracked files of a source folder, and its top-level names (ours, not a library's)."""

    def __init__(self, tracked, tops=()):
        self.tracked = set(tracked)
        self.tops = {path.split("/", 1)[0] for path in self.tracked} | set(tops)


def unnamed(path):
    return f"{path.split('/', 1)[0]}/ is a folder the layers table does not name"


def resolve(tree, source, header, quoted):
    """The path in the source folder that an include of header in source names."""
    if quoted:
        beside = posixpath.normpath(posixpath.join(posixpath.dirname(source), header))
        # The compiler looks beside the including file first; a path that says where it starts means it.
        if beside in tree.tracked or header.startswith(("./", "../")):
            return beside
    return posixpath.normpath(header)


def target_of(table, tree, path, header):
    """What an include of header, found at path, reaches: ("layer", name), ("library", name),
    ("offence", why), or None for a standard or system header."""
    if path == ".." or path.startswith("../"):
        return ("offence", f"{header} points outside the source folder")
    layer = table.layer_of(path)
    if layer:
        return ("layer", layer)
    if path.split("/", 1)[0] in tree.tops:
        return ("offence", unnamed(path))
    library = table.library_of(header)
    return ("library", library) if library else None


def offence(table, tree, source, header, quoted):
    """Why source may not include header, or None when the edge is allowed."""
    layer = table.layer_of(source)
    if layer is None:
        return unnamed(source)
    target = target_of(table, tree, resolve(tree, source, header, quoted), header)
    if target is None:
        return None
    kind, name = target
    if kind == "offence":
        return name
    if kind == "library":
        if "=" + name in table.arrows[layer]:
            return None
        return f"{layer} -> {name} library: go through a platform/ interface"
    if name == layer or name in table.arrows[layer]:
        return None
    return f"{layer} -> {name}: includes may only point down the layers"


def includes(lines):
    """(line number, header, quoted) for each #include; header None for one that is no plain path."""
    for number, line in enumerate(lines, 1):
        directive = DIRECTIVE.match(line)
        if not directive:
            continue
        path = PATH.match(directive.group(1))
        if path is None:
            yield number, None, False
        else:
            yield number, path.group(1) or path.group(2), path.group(1) is not None


def tracked_files(root):
    listed = subprocess.run(["git", "-C", root, "ls-files", "-z"], capture_output=True, check=True)
    return [path for path in listed.stdout.decode("utf-8", "surrogateescape").split("\0") if path]


def check(root, table):
    tree = Tree(tracked_files(root), (entry for entry in os.listdir(root) if not entry.startswith(".")))
    waiting = sorted(path for path in tree.tracked if path.endswith(SOURCE_ENDINGS))
    seen = set(waiting)
    offences = []
    while waiting:
        source = waiting.pop(0)
        if table.layer_of(source) is None:
            offences.append(f"{source}: {unnamed(source)}")
            continue
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as text:
            lines = text.read().splitlines()
        for number, header, quoted in includes(lines):
            if header is None:
                why = "an include the check cannot read as a path: write the header's name"
            else:
                why = offence(table, tree, source, header, quoted)
                # A tracked file of any ending is read once something includes it.
                path = resolve(tree, source, header, quoted)
                if path in tree.tracked and path not in seen:
                    seen.add(path)
                    waiting.append(path)
            if why:
                offences.append(f"{source}:{number}: {why} ({lines[number - 1].strip()})")
    return offences


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        with open(TABLE, encoding="utf-8") as text:
            table = Table(text.read())
    except TableError as error:
        print(f"{TABLE}: {error}", file=sys.stderr)
        return 2
    offences = check(argv[1], table)
    for line in offences:
        print(line)
    if offences:
        print(f"{len(offences)} include(s) against the layers", file=sys.stderr)
    return 1 if offences else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
