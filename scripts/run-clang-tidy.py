#!/usr/bin/env python3
"""Runs clang-tidy (the checks in .clang-tidy) over our own C++ in a configured build folder.

    scripts/run-clang-tidy.py BUILD_DIR [--jobs N] [FILE...]

Only the translation units that BUILD_DIR's compile_commands.json lists under src/, zantu/,
backend/ and tools/ are checked (headers through them), several at a time. A unit found clean
is remembered by the hash of its preprocessed text, its command and the checks (with the
checkout's and the build folder's paths left out, so that checkouts and build folders share
it) under ${XDG_CACHE_HOME:-~/.cache}/quorvel-clang-tidy, and is not checked again while that
hash stays.
Exit code 1 when anything is found.
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import pathlib
import shlex
import subprocess
import sys

REPOSITORY = pathlib.Path(__file__).resolve().parent.parent
# A fixed version, so that the findings do not change with the machine; this one leaves the
# system headers out of its walk, which makes a unit some three times quicker than version 14.
CLANG_TIDY = "clang-tidy-22"
CHECKED = ("src/", "backend/", "tools/", "zantu/")
# GCC's spelling; clang has coroutines on in C++20 and would stop at the unknown option.
GCC_ONLY = {"-fcoroutines"}
# The warning GCC cannot give in coroutines (cmake/warnings.cmake): clang checks it here.
EXTRA = ["--extra-arg=-Wzero-as-null-pointer-constant"]


def own_units(build, wanted):
    units = []
    for entry in json.loads((build / "compile_commands.json").read_text()):
        path = pathlib.Path(entry["directory"], entry["file"]).resolve()
        try:
            relative = path.relative_to(REPOSITORY).as_posix()
        except ValueError:
            continue
        if not relative.startswith(CHECKED) or (wanted and relative not in wanted):
            continue
        arguments = entry.get("arguments") or shlex.split(entry["command"])
        arguments = [a for a in arguments if a not in GCC_ONLY]
        units.append((relative, entry["directory"], arguments))
    return units


def cache_key(directory, arguments, checks, build):
    # The unit as the compiler sees it: every header it pulls in, with the command's macros.
    output = arguments.index("-o")
    preprocess = ["clang++", *arguments[1:output], *arguments[output + 2:], "-E", "-P",
                  "-Wno-unused-command-line-argument", "-o", "-"]
    text = subprocess.run(preprocess, cwd=directory, capture_output=True, check=False).stdout
    digest = hashlib.sha256()
    for part in (checks, "\0".join(arguments + EXTRA).encode(), text):
        for place, name in ((str(build).encode(), b"<build>"), (str(REPOSITORY).encode(), b"<src>")):
            part = part.replace(place, name)
        digest.update(part)
        digest.update(b"\0")
    return digest.hexdigest()


def check(unit, build, tidy_build, checks, cache):
    relative, directory, arguments = unit
    key = cache_key(directory, arguments, checks, build)
    if (cache / key).exists():
        return relative, True, ""
    command = [CLANG_TIDY, "--quiet", f"-p={tidy_build}", *EXTRA, str(REPOSITORY / relative)]
    result = subprocess.run(command, cwd=directory, capture_output=True, text=True, check=False)
    if result.returncode < 0:
        # Killed (the kernel's OOM killer on a busy machine) rather than finding anything.
        result = subprocess.run(command, cwd=directory, capture_output=True, text=True,
                                check=False)
    clean = result.returncode == 0 and "warning:" not in result.stdout
    if clean:
        (cache / key).touch()
    said = result.stdout + result.stderr
    if not clean and not said.strip():
        said = f"clang-tidy ended with {result.returncode} and said nothing\n"
    return relative, clean, said


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", type=pathlib.Path)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("files", nargs="*")
    options = parser.parse_intermixed_args()
    build = options.build.resolve()

    # clang-tidy reads the commands from a folder of its own, without GCC-only options.
    tidy_build = build / "clang-tidy"
    tidy_build.mkdir(exist_ok=True)
    cache_home = os.environ.get("XDG_CACHE_HOME") or pathlib.Path.home() / ".cache"
    cache = pathlib.Path(cache_home) / "quorvel-clang-tidy"
    cache.mkdir(parents=True, exist_ok=True)
    units = own_units(build, set(options.files))
    commands = [{"directory": d, "file": str(REPOSITORY / r), "arguments": a} for r, d, a in units]
    (tidy_build / "compile_commands.json").write_text(json.dumps(commands))

    version = subprocess.run([CLANG_TIDY, "--version"], capture_output=True, check=True).stdout
    # Every check file counts: the root one and those of folders that change it for their files.
    configs = [REPOSITORY / ".clang-tidy"]
    for folder in CHECKED:
        configs += sorted((REPOSITORY / folder).rglob(".clang-tidy"))
    checks = version + b"".join(config.read_bytes() for config in configs)
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
        jobs = [pool.submit(check, unit, build, tidy_build, checks, cache) for unit in units]
        for job in concurrent.futures.as_completed(jobs):
            relative, clean, output = job.result()
            if not clean:
                failed += 1
                print(f"--- {relative}\n{output}", flush=True)
    print(f"clang-tidy: {len(units)} units, {failed} with findings")
    return 1 if failed or not units else 0


if __name__ == "__main__":
    sys.exit(main())
