#!/usr/bin/python3
"""Holds the source tree to the layer table of docs/architecture.md.

    layering_test.py SOURCE_DIR    checks the tree; one line per fault
    layering_test.py --self-test   plants faults in small trees and checks
                                   that each is caught

The table's "may use" column lists, for each folder's library, the libraries
(or folders) it may use. A file of a folder may include, with
#include "x.h", the headers of its own folder and of the folders its rows
name; nothing else that the tree holds. A header of the toolkit (<wx/...>,
<gtk/...>) may be included only in a folder whose rows name
velmorin_toolkit (or everything), and only by a file that is built with the
window alone: one named under if(VELMORIN_GUI) in its CMakeLists.txt, in a
folder added only there, or a header included only by such files.
"""

import os
import re
import sys
import tempfile
import unittest

TABLE_SECTION = "## The layers"
TOOLKIT = "velmorin_toolkit"
EVERYTHING = "everything"
SOURCE_ENDINGS = (".h", ".cpp", ".inc")
QUOTED_INCLUDE = re.compile(r'\s*#\s*include\s*"([^"]+)"')
TOOLKIT_INCLUDE = re.compile(r"\s*#\s*include\s*<((?:wx|gtk)/[^>]+)>")
CODE_NAME = re.compile(r"`([^`]+)`")


class Layer:
    def __init__(self, folder):
        self.folder = folder
        self.libraries = []
        self.may_use = []  # names as the table gives them


def read_table(root):
    """The layers by folder, in the table's order, and faults of the table."""
    path = os.path.join(root, "docs", "architecture.md")
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    start = lines.index(TABLE_SECTION)
    header = None
    layers = {}
    for line in lines[start + 1:]:
        if line.startswith("## "):
            break
        if not line.startswith("|"):
            if header:
                break
            continue
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if header is None:
            header = cells
            continue
        if set(line) <= set("|-: "):
            continue
        row = dict(zip(header, cells))
        names = CODE_NAME.findall(row["folder"])
        # Rows of several folders (cmake/, sanitizers/) hold no code.
        if len(names) != 1 or "may use" not in row:
            continue
        folder = names[0].rstrip("/")
        layer = layers.setdefault(folder, Layer(folder))
        layer.libraries += CODE_NAME.findall(row["library"])
        layer.may_use += [name.strip().strip("`") for name in row["may use"].split(",")
                          if name.strip() not in ("", "—")]
    return layers


def allowed_folders(layers):
    """For each folder: the folders it may include from, whether it may use
    the toolkit, and the names its rows give that no row holds."""
    folder_of = {}
    for layer in layers.values():
        folder_of[layer.folder] = folder_of[layer.folder + "/"] = layer.folder
        for library in layer.libraries:
            folder_of[library] = layer.folder
    allowed, toolkit, unknown = {}, {}, {}
    for layer in layers.values():
        uses = {layer.folder}
        toolkit[layer.folder] = False
        unknown[layer.folder] = []
        for name in layer.may_use:
            if name == EVERYTHING:
                uses |= set(layers)
                toolkit[layer.folder] = True
            elif name == TOOLKIT:
                toolkit[layer.folder] = True
            elif name in folder_of:
                uses.add(folder_of[name])
            else:
                unknown[layer.folder].append(name)
        allowed[layer.folder] = uses
    return allowed, toolkit, unknown


def ranks(allowed):
    """How high each folder stands: one above the highest it may use."""
    rank = {}

    def rank_of(folder, seen=()):
        if folder not in rank:
            below = [f for f in allowed[folder] if f != folder and f not in seen]
            rank[folder] = 1 + max((rank_of(f, seen + (folder,)) for f in below), default=-1)
        return rank[folder]

    for folder in allowed:
        rank_of(folder)
    return rank


def cmake_words(path):
    """The words of a CMakeLists.txt, comments left out."""
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        text = re.sub(r"#[^\n]*", "", f.read())
    return re.findall(r'[A-Za-z_][A-Za-z0-9_]*\s*\(|\)|"[^"]*"|[^\s()"]+', text)


def window_names(path):
    """Names a CMakeLists.txt gives inside if(VELMORIN_GUI ...) blocks, and
    those it gives outside them."""
    inside, outside = set(), set()
    blocks = []  # one flag per open if(): is it the window's
    words = cmake_words(path)
    i = 0
    while i < len(words):
        word = words[i]
        command = word[:-1].strip().lower() if word.endswith("(") else None
        if command in ("if", "elseif", "else", "endif"):
            depth, j = 1, i + 1
            while j < len(words) and depth:
                depth += words[j].endswith("(") - (words[j] == ")")
                j += 1
            condition = " ".join(words[i + 1:j - 1])
            if command == "if":
                gui = "VELMORIN_GUI" in condition and "NOT VELMORIN_GUI" not in condition
                blocks.append(gui)
            elif command in ("elseif", "else") and blocks:
                blocks[-1] = False
            elif blocks:
                blocks.pop()
            i = j
            continue
        if not word.endswith("(") and word != ")":
            (inside if any(blocks) else outside).add(word.strip('"'))
        i += 1
    return inside, outside


class Tree:
    def __init__(self, root, folders):
        self.root = root
        self.files = {}  # path -> lines
        self.headers = {}  # header name -> folders holding it
        for folder in folders:
            full = os.path.join(root, folder)
            if not os.path.isdir(full):
                continue
            for name in sorted(os.listdir(full)):
                if name.endswith(SOURCE_ENDINGS) and os.path.isfile(os.path.join(full, name)):
                    with open(os.path.join(full, name), encoding="utf-8", errors="replace") as f:
                        self.files[folder + "/" + name] = f.read().split("\n")
                    self.headers.setdefault(name, []).append(folder)

    def folder_of_header(self, name, includer_folder):
        holders = self.headers.get(name, [])
        if includer_folder in holders:
            return includer_folder
        return holders[0] if holders else None

    def window_only(self):
        """The files built with the window alone."""
        top_inside, top_outside = window_names(os.path.join(self.root, "CMakeLists.txt"))
        by_folder = {}
        for path in self.files:
            folder = path.rsplit("/", 1)[0]
            if folder not in by_folder:
                by_folder[folder] = window_names(os.path.join(self.root, folder, "CMakeLists.txt"))
        result, unnamed = {}, []
        for path in self.files:
            folder, name = path.rsplit("/", 1)
            inside, outside = by_folder[folder]
            folder_gui = folder in top_inside and folder not in top_outside
            result[path] = folder_gui or (name in inside and name not in outside)
            if not result[path] and name not in inside | outside and name.endswith((".h", ".inc")):
                unnamed.append(path)
        # A header named nowhere is the window's while every file including
        # it is: start from yes and take it back until nothing changes.
        includers = {}
        for path, lines in self.files.items():
            for line in lines:
                match = QUOTED_INCLUDE.match(line)
                if match:
                    folder = self.folder_of_header(match.group(1), path.rsplit("/", 1)[0])
                    if folder:
                        includers.setdefault(folder + "/" + match.group(1), []).append(path)
        for path in unnamed:
            result[path] = True
        changed = True
        while changed:
            changed = False
            for path in unnamed:
                if result[path] and not all(result[i] for i in includers.get(path, [])):
                    result[path] = False
                    changed = True
        return result, includers


def check(root):
    """Every fault of the tree against the table, one line each."""
    layers = read_table(root)
    allowed, toolkit, unknown = allowed_folders(layers)
    rank = ranks(allowed)
    faults = []
    for folder, names in unknown.items():
        for name in names:
            faults.append("docs/architecture.md: %s/ may use %s, which no row of the table holds"
                          % (folder, name))
    tree = Tree(root, list(layers))
    window_only, includers = tree.window_only()

    def outside_window(path, seen=()):
        """A file built without the window that includes `path`, through
        headers of the tree."""
        for includer in includers.get(path, []):
            if includer in seen:
                continue
            if not window_only[includer] and not includers.get(includer):
                return includer
            found = outside_window(includer, seen + (path,))
            if found:
                return found
        return None

    for path, lines in sorted(tree.files.items()):
        folder = path.rsplit("/", 1)[0]
        for number, line in enumerate(lines, 1):
            quoted = QUOTED_INCLUDE.match(line)
            if quoted:
                header = quoted.group(1)
                used = tree.folder_of_header(header, folder)
                if used and used not in allowed[folder]:
                    above = " (a layer above it)" if rank[used] > rank[folder] else ""
                    faults.append('%s:%d: includes "%s" of %s/, which %s/ may not use%s'
                                  % (path, number, header, used, folder, above))
            kit = TOOLKIT_INCLUDE.match(line)
            if kit:
                header = kit.group(1)
                if not toolkit[folder]:
                    faults.append("%s:%d: includes <%s>, a header of the toolkit, which %s/ may not use"
                                  % (path, number, header, folder))
                elif not window_only[path]:
                    through = outside_window(path)
                    where = " (through %s)" % through if through and through != path else ""
                    faults.append("%s:%d: includes <%s>, a header of the toolkit, in a file built "
                                  "also without the window%s" % (path, number, header, where))
    return faults


# The self-test: small trees, each with one fault planted.

TABLE = """# Architecture

## The layers

| folder | library | holds | may use |
|---|---|---|---|
| `low/` | `velmorin_low` | the bottom | — |
| `mid/` | `velmorin_mid` | the middle | `velmorin_low` |
| `win/` | `velmorin_win` | the window | `velmorin_mid`, `velmorin_toolkit` |
| `tests/` | | the tests | everything |
| `cmake/`, `tools/` | | scripts | |

## After the table
"""

SOUND_TREE = {
    "docs/architecture.md": TABLE,
    "CMakeLists.txt": "add_subdirectory(low)\nadd_subdirectory(mid)\n"
                      "if(VELMORIN_GUI)\n  add_subdirectory(win)\nendif()\nadd_subdirectory(tests)\n",
    "low/low.h": "#pragma once\n#include <string>\n",
    "low/low.cpp": '#include "low.h"\n',
    "mid/mid.h": '#pragma once\n#include "low.h"\n',
    "mid/mid.cpp": '#include "mid.h"\n#include "low.h"\n',
    "win/win.h": "#pragma once\n#include <wx/string.h>\n",
    "win/win.cpp": '#include "win.h"\n#include "mid.h"\n#include <gtk/gtk.h>\n',
    "tests/CMakeLists.txt": "add_executable(plain_test plain_test.cpp)\n"
                            "if(VELMORIN_GUI AND NOT WIN32)\n"
                            "  add_executable(window_test window_test.cpp) # plain_test.cpp\n"
                            "else()\n  add_executable(other_test other_test.cpp)\nendif()\n",
    "tests/fixture.h": "#pragma once\n#include <wx/app.h>\n",
    "tests/plain_test.cpp": '#include "mid.h"\n#include "low.h"\n',
    "tests/window_test.cpp": '#include "fixture.h"\n#include "win.h"\n#include <wx/app.h>\n',
    "tests/other_test.cpp": '#include "low.h"\n',
}


class PlantedFaults(unittest.TestCase):
    def faults_of(self, changes):
        files = dict(SOUND_TREE)
        files.update(changes)
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                    f.write(text)
            return check(root)

    def test_the_sound_tree_passes(self):
        self.assertEqual(self.faults_of({}), [])

    def test_each_planted_fault_is_named_by_file_line_and_header(self):
        cases = [
            ("an upward include",
             {"low/low.cpp": '#include "low.h"\n#include "mid.h"\n'},
             ['low/low.cpp:2: includes "mid.h" of mid/, which low/ may not use (a layer above it)']),
            ("the window's header in the layer below it",
             {"mid/mid.cpp": '#include "mid.h"\n\n#include "win.h"\n'},
             ['mid/mid.cpp:3: includes "win.h" of win/, which mid/ may not use (a layer above it)']),
            ("a layer two below, through a header",
             {"low/low.h": '#pragma once\n#include "win.h"\n'},
             ['low/low.h:2: includes "win.h" of win/, which low/ may not use (a layer above it)']),
            ("the tests' own code in a layer",
             {"mid/mid.cpp": '#include "mid.h"\n#include "fixture.h"\n'},
             ['mid/mid.cpp:2: includes "fixture.h" of tests/, which mid/ may not use (a layer above it)',
              "tests/fixture.h:2: includes <wx/app.h>, a header of the toolkit, "
              "in a file built also without the window (through mid/mid.cpp)"]),
            ("the toolkit below the window",
             {"mid/mid.h": '#pragma once\n#include "low.h"\n#include <wx/string.h>\n'},
             ["mid/mid.h:3: includes <wx/string.h>, a header of the toolkit, which mid/ may not use"]),
            ("the toolkit in a test built without the window",
             {"tests/plain_test.cpp": '#include "low.h"\n#include <gtk/gtk.h>\n'},
             ["tests/plain_test.cpp:2: includes <gtk/gtk.h>, a header of the toolkit, "
              "in a file built also without the window"]),
            ("the toolkit in a header a plain test includes",
             {"tests/other_test.cpp": '#include "fixture.h"\n'},
             ["tests/fixture.h:2: includes <wx/app.h>, a header of the toolkit, "
              "in a file built also without the window (through tests/other_test.cpp)"]),
            ("the window's folder added also outside if(VELMORIN_GUI)",
             {"CMakeLists.txt": SOUND_TREE["CMakeLists.txt"] + "add_subdirectory(win)\n"},
             ["win/win.cpp:3: includes <gtk/gtk.h>, a header of the toolkit, "
              "in a file built also without the window",
              "win/win.h:2: includes <wx/string.h>, a header of the toolkit, "
              "in a file built also without the window (through win/win.cpp)"]),
            ("a table that names a library no row holds",
             {"docs/architecture.md": TABLE.replace("| `velmorin_low` |\n", "| `velmorin_lwo` |\n")},
             ["docs/architecture.md: mid/ may use velmorin_lwo, which no row of the table holds",
              'mid/mid.cpp:2: includes "low.h" of low/, which mid/ may not use',
              'mid/mid.h:2: includes "low.h" of low/, which mid/ may not use']),
        ]
        for what, changes, expected in cases:
            with self.subTest(what):
                self.assertEqual(self.faults_of(changes), expected)


def main():
    if sys.argv[1:] == ["--self-test"]:
        unittest.main(argv=[sys.argv[0], "-v"])
    if len(sys.argv) != 2:
        print("usage: layering_test.py SOURCE_DIR | --self-test", file=sys.stderr)
        return 2
    faults = check(sys.argv[1])
    for fault in faults:
        print(fault)
    print("%d faults against the layer table of docs/architecture.md" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
