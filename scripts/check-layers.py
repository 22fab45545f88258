#!/usr/bin/env python3
"""Checks that the program's includes point one way and form no cycle.

The layers, from the top: app (start-up, root) -> presentation -> repositories -> data sources
-> core -> records. A file may include files of its own layer and of the layers below it. A
header and its source file count as one unit, and no two units may include each other, however
long the way round.

Inside core, the player's library (core/media, a static library of its own) stands on the rest
of core and is split the same way: the video item -> the player -> the engine. Nothing else in
core includes it, so the library never needs the program's own library to link.

    scripts/check-layers.py [SOURCE_ROOT]     (default: the repository's src/)

Prints each wrong include and each cycle; the exit code is 1 when there is any.
"""
import pathlib
import re
import sys

# The first matching prefix (relative to src/) gives a file's layer; a higher rank may include
# a lower one.
LAYERS = [
    ("app/", "app", 6),
    ("main.cpp", "app", 6),
    ("presentation/", "presentation", 5),
    ("domain/repository/", "repositories", 4),
    ("data/", "data sources", 3),
    ("core/media/video/", "the video item", 2.3),
    ("core/media/player/", "the player", 2.2),
    ("core/media/engine/", "the engine", 2.1),
    # Each file of the player's library belongs to one of its three parts.
    ("core/media/", None, None),
    ("core/", "core", 2),
    ("domain/models/", "records", 1),
    ("domain/requests/", "records", 1),
]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def layer_of(relative):
    for prefix, name, rank in LAYERS:
        if relative == prefix or relative.startswith(prefix):
            return (name, rank) if name else None
    return None


def resolve(root, including, name):
    """The included file under the root, or None for generated and outside files."""
    for base in (root, including.parent):
        candidate = (base / name).resolve()
        if candidate.is_file() and root in candidate.parents:
            return candidate
    return None


def unit_of(path):
    return path.with_suffix("")


def cycles(graph):
    """Strongly connected groups of more than one unit (Tarjan's algorithm, iterative)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, successors = work[-1]
            advanced = False
            for successor in successors:
                if successor not in index:
                    index[successor] = low[successor] = counter
                    counter += 1
                    stack.append(successor)
                    on_stack.add(successor)
                    work.append((successor, iter(sorted(graph.get(successor, ())))))
                    advanced = True
                    break
                if successor in on_stack:
                    low[node] = min(low[node], index[successor])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == node:
                        break
                if len(group) > 1:
                    found.append(sorted(group))
    return found


def main():
    repository = pathlib.Path(__file__).resolve().parent.parent
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else repository / "src").resolve()
    problems = []
    graph = {}
    files = sorted(p for p in root.rglob("*") if p.suffix in (".h", ".cpp"))
    for path in files:
        relative = path.relative_to(root).as_posix()
        own = layer_of(relative)
        if own is None:
            problems.append(f"{relative}: in no layer (add its folder to {__file__})")
            continue
        unit = unit_of(path)
        graph.setdefault(unit, set())
        for name in INCLUDE.findall(path.read_text(encoding="utf-8")):
            target = resolve(root, path, name)
            if target is None:
                continue
            target_relative = target.relative_to(root).as_posix()
            other = layer_of(target_relative)
            if other is not None and other[1] > own[1]:
                problems.append(f"{relative}: includes {target_relative}, "
                                f"but {own[0]} may not depend on {other[0]}")
            if unit_of(target) != unit:
                graph[unit].add(unit_of(target))
    for group in cycles(graph):
        names = ", ".join(unit.relative_to(root).as_posix() for unit in group)
        problems.append(f"include cycle between: {names}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
