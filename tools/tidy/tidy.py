#!/usr/bin/env python3
"""clang-tidy over the game's sources, skipping those already found clean.

A source counts as clean when clang-tidy passed it before with the same preprocessed text (so the
same headers), the same .clang-tidy and the same clang-tidy: the result is kept in a cache folder
(default $XDG_CACHE_HOME/railplay/tidy), so a repeated run only re-checks what changed.

usage: tidy.py BUILD_DIR SOURCE_DIR FOLDER_REGEX [--jobs N] [--cache DIR]
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys


def preprocessed(entry):
    """The translation unit as the compiler sees it, or None when it cannot be preprocessed."""
    args = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    out = []
    skip = False
    for arg in args:
        if skip:
            skip = False
            continue
        if arg == "-o":
            skip = True
            continue
        out.append(arg)
    out[1:1] = ["-E", "-P"]
    result = subprocess.run(out, cwd=entry["directory"], capture_output=True)
    return result.stdout if result.returncode == 0 else None


def check(entry, build_dir, source_dir, tidy, salt, cache):
    """(file, problem text or "") for one translation unit."""
    source = entry["file"]
    text = preprocessed(entry)
    key = None
    if text is not None:
        # The path relative to the checkout, so another checkout of the same code hits too.
        relative = os.path.relpath(source, source_dir)
        key = hashlib.sha256(salt + relative.encode() + b"\0" + text).hexdigest()
        if os.path.exists(os.path.join(cache, key)):
            return source, ""
    result = subprocess.run([tidy, "-p", build_dir, "-quiet", source], capture_output=True, text=True)
    if result.returncode != 0:
        return source, result.stdout + result.stderr
    if key is not None:
        open(os.path.join(cache, key), "w").close()
    return source, ""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir")
    parser.add_argument("source_dir")
    parser.add_argument("folders")
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    default_cache = os.path.join(os.environ.get("XDG_CACHE_HOME", os.path.expanduser("~/.cache")), "railplay", "tidy")
    parser.add_argument("--cache", default=default_cache)
    parser.add_argument("--clang-tidy", default="clang-tidy")
    options = parser.parse_args()

    os.makedirs(options.cache, exist_ok=True)
    with open(os.path.join(options.build_dir, "compile_commands.json")) as file:
        entries = json.load(file)
    wanted = re.compile("^" + re.escape(os.path.abspath(options.source_dir)) + "/(" + options.folders + ")/")
    entries = [entry for entry in entries if wanted.match(entry["file"])]

    version = subprocess.run([options.clang_tidy, "--version"], capture_output=True).stdout
    with open(os.path.join(options.source_dir, ".clang-tidy"), "rb") as file:
        salt = hashlib.sha256(version + file.read()).digest()

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, options.jobs)) as pool:
        futures = [
            pool.submit(check, e, options.build_dir, options.source_dir, options.clang_tidy, salt, options.cache)
            for e in entries
        ]
        for future in concurrent.futures.as_completed(futures):
            source, problem = future.result()
            if problem:
                failed += 1
                sys.stdout.write(problem)
    print(f"clang-tidy: {len(entries)} sources, {failed} with problems")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
