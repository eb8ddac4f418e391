#!/usr/bin/env python3
"""Checks that the code keeps its layers, as CMake states them.

  check_layering.py BUILD_DIR [--qt-view LIB]... [--allow LIB=HEADER]...

BUILD_DIR is a configured build tree; it is configured once more to learn the targets, their
sources (CMake's file API) and the links between them (cmake --graphviz). Then:

- every #include of a target's sources (and of the headers it owns) that names a header of this
  source tree must name a header of the target itself or of a library the target may use: one it
  links, or one those libraries link PUBLIC or INTERFACE, and so on (a PRIVATE link stops there);
- a Qt header may be included only where Qt is linked, and no library of engine/ below the view
  includes a Qt header or links Qt at all; the Qt view libraries are named by --qt-view.

A header belongs to the target that lists it or the source file of the same name beside it, else to
the targets with sources in its folder (or the nearest folder above that has some). Where a folder
holds several libraries, a header without a source of its own may be used by the users of any.

Each violation is printed as FILE:LINE: message, and the exit status is 1. An --allow entry lets
one library include one header it may not reach; an entry that no include needs is a violation too,
so the list only ever holds what is still true.
"""

from __future__ import annotations

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
from collections import defaultdict
from dataclasses import dataclass, field
from pathlib import Path

# The engine libraries that are the Qt view; every other library of engine/ is Qt-free.
QT_VIEW_LIBRARIES = ["vantre_view", "vantre_frame"]

# Includes a library may make without linking the header's library. Keep this list short: each entry
# is a known debt.
ALLOWED_INCLUDES: list[str] = []

ENGINE_DIR = "engine"
LIBRARY_TYPES = {"STATIC_LIBRARY", "SHARED_LIBRARY", "MODULE_LIBRARY", "OBJECT_LIBRARY",
                 "INTERFACE_LIBRARY"}
SOURCE_SUFFIXES = {".cc", ".cpp", ".cxx", ".c"}
HEADER_SUFFIXES = {".h", ".hh", ".hpp", ".hxx", ".inc"}
# Qt's headers: the class headers (QWidget), the module folders (QtCore/...) and qglobal.h and kin.
QT_HEADER = re.compile(r"^(Qt[A-Za-z0-9]*/|Q[A-Z][A-Za-z0-9]*$|q[a-z0-9_]+\.h$)")
QT_TARGET = re.compile(r"^Qt[0-9]*::")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


@dataclass
class Target:
    name: str
    type: str
    source_dir: Path
    # Where CMake made the target: file and line.
    defined_at: tuple[Path, int]
    sources: list[Path] = field(default_factory=list)

    @property
    def is_library(self) -> bool:
        return self.type in LIBRARY_TYPES


@dataclass
class Model:
    source_root: Path
    build_dir: Path
    targets: dict[str, Target]
    # name -> [(linked name, "public" | "private" | "interface")], external targets included.
    links: dict[str, list[tuple[str, str]]]


def query_cmake(build_dir: Path) -> Model:
    """Configures BUILD_DIR again, asking for the code model and the link graph."""
    query = build_dir / ".cmake/api/v1/query/client-vantre-layering"
    query.mkdir(parents=True, exist_ok=True)
    (query / "codemodel-v2").touch()
    with tempfile.TemporaryDirectory(prefix="layering-") as tmp:
        dot = Path(tmp) / "links.dot"
        run = subprocess.run(["cmake", f"--graphviz={dot}", str(build_dir)],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if run.returncode != 0:
            sys.stderr.write(run.stdout)
            raise SystemExit(f"cmake could not configure {build_dir}")
        links = parse_graphviz(dot.read_text(encoding="utf-8"))
    source_root, targets = read_code_model(build_dir)
    return Model(source_root, build_dir.resolve(), targets, links)


def read_code_model(build_dir: Path) -> tuple[Path, dict[str, Target]]:
    reply = build_dir / ".cmake/api/v1/reply"
    indexes = sorted(reply.glob("index-*.json"))
    if not indexes:
        raise SystemExit(f"CMake wrote no file-API reply in {reply}")
    index = json.loads(indexes[-1].read_text(encoding="utf-8"))
    codemodel_ref = index["reply"]["client-vantre-layering"]["codemodel-v2"]
    codemodel = json.loads((reply / codemodel_ref["jsonFile"]).read_text(encoding="utf-8"))
    source_root = Path(codemodel["paths"]["source"]).resolve()
    targets: dict[str, Target] = {}
    for entry in codemodel["configurations"][0]["targets"]:
        data = json.loads((reply / entry["jsonFile"]).read_text(encoding="utf-8"))
        target = Target(data["name"], data["type"], source_root / data["paths"]["source"],
                        definition(source_root, data))
        for source in data.get("sources", []):
            if source.get("isGenerated"):
                continue
            target.sources.append((source_root / source["path"]).resolve())
        targets[target.name] = target
    return source_root, targets


def definition(source_root: Path, target: dict) -> tuple[Path, int]:
    """The add_library or add_executable line that made the target."""
    graph = target.get("backtraceGraph")
    if graph is None or "backtrace" not in target:
        return source_root / target["paths"]["source"] / "CMakeLists.txt", 0
    node = graph["nodes"][target["backtrace"]]
    return source_root / graph["files"][node["file"]], node.get("line", 0)


def parse_graphviz(text: str) -> dict[str, list[tuple[str, str]]]:
    """The direct links of every target. CMake draws a PUBLIC link solid, a PRIVATE one dotted
    and an INTERFACE one dashed."""
    labels = dict(re.findall(r'^\s*"([^"]+)"\s*\[\s*label\s*=\s*"([^"]*)"', text, re.M))
    links: dict[str, list[tuple[str, str]]] = defaultdict(list)
    styles = {None: "public", "solid": "public", "dotted": "private", "dashed": "interface"}
    for source, dest, style in re.findall(
            r'^\s*"([^"]+)"\s*->\s*"([^"]+)"\s*(?:\[\s*style\s*=\s*(\w+)\s*\])?', text, re.M):
        kind = styles.get(style or None)
        if kind is None:
            raise SystemExit(f"unknown link style {style!r} in CMake's graph")
        links[labels[source]].append((labels[dest], kind))
    return links


def usable_libraries(model: Model, name: str) -> set[str]:
    """The target and every library whose headers it may include."""
    exported: dict[str, set[str]] = {}

    def exports(lib: str) -> set[str]:
        if lib not in exported:
            exported[lib] = {lib}
            for dep, kind in model.links.get(lib, []):
                if kind != "private":
                    exported[lib] |= exports(dep)
        return exported[lib]

    usable = {name}
    for dep, kind in model.links.get(name, []):
        if kind != "interface":
            usable |= exports(dep)
    return usable


class Owners:
    """Which targets a file of the source tree belongs to."""

    def __init__(self, model: Model):
        self.by_file: dict[Path, set[str]] = defaultdict(set)
        self.by_dir: dict[Path, set[str]] = defaultdict(set)
        self.by_stem: dict[Path, set[str]] = defaultdict(set)
        self.root = model.source_root
        for target in model.targets.values():
            for source in target.sources:
                self.by_file[source].add(target.name)
                self.by_dir[source.parent].add(target.name)
                if source.suffix in SOURCE_SUFFIXES:
                    self.by_stem[source.with_suffix("")].add(target.name)

    def of(self, path: Path) -> set[str]:
        if path in self.by_file:
            return self.by_file[path]
        if path.with_suffix("") in self.by_stem:
            return self.by_stem[path.with_suffix("")]
        folder = path.parent
        while True:
            if folder in self.by_dir:
                return self.by_dir[folder]
            if folder == self.root or folder == folder.parent:
                return set()
            folder = folder.parent


@dataclass
class Violation:
    path: Path
    line: int
    message: str


def resolve_include(model: Model, including: Path, name: str, quoted: bool) -> Path | None:
    """The file of this source tree an include names, if any (the build tree is not searched)."""
    candidates = [model.source_root / name]
    if quoted:
        candidates.insert(0, including.parent / name)
    for candidate in candidates:
        if candidate.is_file():
            resolved = candidate.resolve()
            if resolved.is_relative_to(model.source_root) and not resolved.is_relative_to(
                    model.build_dir):
                return resolved
    return None


def tree_headers(model: Model):
    """The headers of the source tree, build trees and hidden folders left out."""
    for folder, subfolders, names in os.walk(model.source_root):
        subfolders[:] = sorted(
            name for name in subfolders if not name.startswith(".")
            and not (Path(folder) / name / "CMakeCache.txt").exists())
        for name in sorted(names):
            if Path(name).suffix in HEADER_SUFFIXES:
                yield (Path(folder) / name).resolve()


def read_includes(path: Path):
    with path.open(encoding="utf-8", errors="replace") as lines:
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1) == '"', match.group(2)


def check(model: Model, qt_view: list[str], allowed: list[str]) -> list[Violation]:
    violations: list[Violation] = []

    def rel(path: Path) -> Path:
        return path.relative_to(model.source_root) if path.is_relative_to(model.source_root) else path

    # Mistakes in the lists of this script are reported against it, at the entry when it is one of
    # the defaults.
    this_script = Path(__file__).resolve()
    script_lines = this_script.read_text(encoding="utf-8").splitlines()

    def entry_violation(entry: str, message: str) -> Violation:
        line = next((number for number, text in enumerate(script_lines, 1)
                     if f'"{entry}"' in text), 0)
        return Violation(rel(this_script), line, message)

    for name in qt_view:
        if name not in model.targets:
            violations.append(entry_violation(name, f"Qt view library {name} is no target"))
    owners = Owners(model)
    usable = {name: usable_libraries(model, name) for name in model.targets}

    engine = model.source_root / ENGINE_DIR
    below_view = {
        name for name, target in model.targets.items()
        if target.is_library and target.sources
        and all(source.is_relative_to(engine) for source in target.sources)
        and name not in qt_view and not any(view in usable[name] for view in qt_view)
    }
    for name in sorted(below_view):
        qt = sorted(lib for lib in usable[name] if QT_TARGET.match(lib))
        if qt:
            file, line = model.targets[name].defined_at
            violations.append(Violation(rel(file), line,
                                        f"{name} is below the view but links {', '.join(qt)}"))

    allowances: dict[tuple[str, Path], bool] = {}
    allowance_entries: dict[tuple[str, Path], str] = {}
    for entry in filter(None, allowed):
        lib, _, header = entry.partition("=")
        key = (lib, (model.source_root / header).resolve())
        allowances[key] = False
        allowance_entries[key] = entry

    # Every source file of a target, and every header of the tree owned by one, with its owners.
    files: dict[Path, set[str]] = defaultdict(set)
    for target in model.targets.values():
        for source in target.sources:
            files[source].add(target.name)
    for header in tree_headers(model):
        files[header] |= owners.of(header)

    for path in sorted(files):
        users = files[path]
        if not users or not path.is_relative_to(model.source_root):
            continue
        for line, quoted, name in read_includes(path):
            if not quoted and QT_HEADER.match(name):
                where = sorted(users & below_view)
                if where:
                    message = f"<{name}> is Qt, which {where[0]} below the view may not use"
                elif not any(QT_TARGET.match(lib) for user in users for lib in usable[user]):
                    message = f"<{name}> is Qt, which {min(users)} does not link"
                else:
                    continue
                violations.append(Violation(rel(path), line, message))
                continue
            header = resolve_include(model, path, name, quoted)
            if header is None:
                continue
            header_owners = owners.of(header)
            if not header_owners:
                violations.append(Violation(rel(path), line,
                                            f'"{name}" belongs to no target of the build'))
                continue
            if any(header_owners & usable[user] for user in users):
                continue
            # Programs share header-only helpers (test fixtures) as they like; only libraries are
            # layers.
            if not any(model.targets[owner].is_library for owner in header_owners) and not any(
                    model.targets[user].is_library for user in users):
                continue
            allowance = [(user, header) for user in users if (user, header) in allowances]
            if allowance:
                for key in allowance:
                    allowances[key] = True
                continue
            user = min(users)
            violations.append(Violation(
                rel(path), line,
                f'"{name}" is a header of {" or ".join(sorted(header_owners))}, '
                f"which {user} does not link"))
    for key, used in sorted(allowances.items()):
        if not used:
            entry = allowance_entries[key]
            violations.append(entry_violation(entry, f"allowed include {entry} is no longer needed"))
    return violations


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build_dir", type=Path)
    parser.add_argument("--qt-view", action="append", metavar="LIB",
                        help="a library of engine/ that may use Qt (default: the view's)")
    parser.add_argument("--allow", action="append", metavar="LIB=HEADER",
                        help="a header LIB may include without linking it (default: the known ones)")
    args = parser.parse_args()
    model = query_cmake(args.build_dir)
    qt_view = args.qt_view if args.qt_view is not None else QT_VIEW_LIBRARIES
    allowed = args.allow if args.allow is not None else ALLOWED_INCLUDES
    violations = check(model, qt_view, allowed)
    for violation in violations:
        print(f"{violation.path}:{violation.line}: {violation.message}")
    if violations:
        print(f"layering: {len(violations)} violation(s)", file=sys.stderr)
        return 1
    print(f"layering: {len(model.targets)} targets keep their layers", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
