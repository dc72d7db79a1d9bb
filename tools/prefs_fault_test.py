#!/usr/bin/env python3
"""Kills the game between the saved writes of one game operation, at every step, and checks that
the operation is in the store wholly or not at all.

For each operation in OPERATIONS a scenario under tests/prefs_kill/ plays the game up to it on a
seeded store. A first run with OFFROAD_PREFS_KILL=KEY@K:0 lists the steps of saving from the
operation's first write on (its writes in memory, the rows of the frame's commit, the commit);
then one run per step N, each on a fresh copy of the seeded store, is killed (SIGKILL) right
after step N. After each kill the store must open cleanly (`prefs list` succeeds, nothing moved
aside) and the operation's keys must all hold the values of the kill at its first write (nothing
of it saved) or all those of the kill after its commit (all of it saved); the coins go with the
rest. Prints one line per operation and the totals; exits 1 on any half operation or failed
open. Run after ./scripts/build:

    tools/prefs_fault_test.py [--build-dir build] [--only NAME]
    tools/prefs_fault_test.py --list    # the operations' names, one a line

CTest runs one test per operation (--only), so that they run side by side.
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SCENARIOS = ROOT / "tests" / "prefs_kill"

# name, scenario, the key whose write starts the operation, which write of it ("last": the last
# one of the run), the keys the operation writes, the store it starts from.
OPERATIONS = [
    ("daily claim", "daily_claim.scenario", "Day0", 1,
     ["Day0", "clicked", "LastClaimed", "lastClaimedDay", "Cash"], {"Policy": 1}),
    ("garage purchase", "garage_purchase.scenario", "Cash", 1,
     ["Cash", "Car1", "SelectedVehicle"], {"Policy": 1, "OnceAdded": 1, "Cash": 5000}),
    ("rewarded payment", "coin_video.scenario", "Cash", 1, ["Cash"],
     {"Policy": 1, "OnceAdded": 1}),
    ("level completion", "level_complete_and_double.scenario", "Levels11", 1,
     ["Levels11", "Cash"], {"LevelSelected": 10, "SelectedVehicle": 0, "Cash": 0}),
    ("double reward", "level_complete_and_double.scenario", "Cash", "last", ["Cash"],
     {"LevelSelected": 10, "SelectedVehicle": 0, "Cash": 0}),
]

STEP_LINE = re.compile(r'^prefs kill: step (\d+): (write|row|commit)( .*)?$')
ENTRY_LINE = re.compile(r'^("(?:[^"\\]|\\.)*") (\S+) (.*)$')


def run_game(binary, data_dir, args, kill=None):
    env = dict(os.environ)
    env.pop("OFFROAD_PREFS_KILL", None)
    if kill:
        env["OFFROAD_PREFS_KILL"] = kill
    return subprocess.run([binary, "--data-dir", data_dir] + args, capture_output=True,
                          text=True, env=env, timeout=120)


def steps_of(stderr):
    return [(int(m.group(1)), m.group(2), (m.group(3) or "").strip())
            for m in map(STEP_LINE.match, stderr.splitlines()) if m]


def store_entries(binary, data_dir):
    """(problem or None, {quoted key: (kind, value)})."""
    listed = run_game(binary, data_dir, ["prefs", "list"])
    moved = [name for name in os.listdir(data_dir) if ".bad-" in name]
    if listed.returncode != 0 or moved or listed.stderr.strip():
        return (f"the store did not open cleanly (status {listed.returncode}, moved aside "
                f"{moved}): {listed.stderr.strip()}"), {}
    entries = {}
    for line in listed.stdout.splitlines():
        m = ENTRY_LINE.match(line)
        if m:
            entries[m.group(1)] = (m.group(2), m.group(3))
    return None, entries


def check_operation(binary, work, operation):
    name, scenario, key, occurrence, keys, seed = operation
    scenario = str(SCENARIOS / scenario)
    seeded = os.path.join(work, "seed")
    shutil.rmtree(seeded, ignore_errors=True)
    os.makedirs(seeded)
    for seed_key, value in seed.items():
        result = run_game(binary, seeded, ["prefs", "set", seed_key, "int", str(value)])
        if result.returncode != 0:
            return [f"cannot seed the store: {result.stderr.strip()}"], 0, {}

    problems = []
    if occurrence == "last":
        traced = run_game(binary, seeded_copy(seeded, work), ["scenario", scenario], f"{key}:0")
        occurrence = max(1, sum(1 for _, kind, what in steps_of(traced.stderr)
                                if kind == "write" and what == f'"{key}"'))
    point = f"{key}@{occurrence}"
    traced = run_game(binary, seeded_copy(seeded, work), ["scenario", scenario], f"{point}:0")
    if traced.returncode != 0:
        return [f"the scenario fails without a kill:\n{traced.stdout}{traced.stderr}"], 0, {}
    steps = steps_of(traced.stderr)
    commit = next((n for n, kind, _ in steps if kind == "commit"), None)
    if commit is None:
        return [f"no commit follows the write of {point}"], 0, {}

    states = {}
    quoted = {f'"{k}"' for k in keys}
    for n in range(1, commit + 1):
        data_dir = seeded_copy(seeded, work)
        result = run_game(binary, data_dir, ["scenario", scenario], f"{point}:{n}")
        killed = steps_of(result.stderr)
        if result.returncode != -signal.SIGKILL or not killed or killed[-1][0] != n:
            problems.append(f"step {n}: not killed there (status {result.returncode})")
            continue
        problem, entries = store_entries(binary, data_dir)
        if problem:
            problems.append(f"step {n} ({killed[-1][1]}): {problem}")
            continue
        states[n] = (killed[-1][1], {k: entries.get(k) for k in sorted(quoted)})

    before = states.get(1, (None, None))[1]
    after = states.get(commit, (None, None))[1]
    half = 0
    for n, (kind, state) in sorted(states.items()):
        expected = after if kind == "commit" else before
        if state != expected:
            half += 1
            problems.append(f"step {n} ({kind}): {state} is neither all nor none of the "
                            f"operation (expected {expected})")
    if before is not None and after is not None:
        changed = [k for k in sorted(quoted) if before[k] != after[k]]
        if not changed:
            problems.append("the operation changed none of its keys")
    return problems, len(states), {"steps": commit, "half": half, "before": before,
                                   "after": after, "point": point}


def seeded_copy(seeded, work):
    target = os.path.join(work, "run")
    shutil.rmtree(target, ignore_errors=True)
    shutil.copytree(seeded, target)
    return target


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build-dir", default=str(ROOT / "build"))
    parser.add_argument("--only", help="run only the operation of this name")
    parser.add_argument("--list", action="store_true", help="print the operations' names")
    args = parser.parse_args()
    if args.list:
        print("\n".join(operation[0] for operation in OPERATIONS))
        return 0
    binary = os.path.join(args.build_dir, "offroad-bus")
    if not os.access(binary, os.X_OK):
        sys.exit(f"prefs_fault_test: {binary} is missing; build it with ./scripts/build")
    operations = [op for op in OPERATIONS if not args.only or op[0] == args.only]
    if not operations:
        parser.error(f"no operation named {args.only!r}")

    failed = False
    total_points = 0
    total_half = 0
    work = tempfile.mkdtemp(prefix="offroad-prefs-fault-")
    try:
        for operation in operations:
            problems, points, figures = check_operation(binary, work, operation)
            total_points += points
            total_half += figures.get("half", 0)
            coins = ""
            if figures.get("before") and figures.get("after"):
                cash = '"Cash"'
                coins = (f"; coins {figures['before'][cash][1] if figures['before'][cash] else 0}"
                         f" -> {figures['after'][cash][1] if figures['after'][cash] else 0}")
            print(f"{operation[0]}: kill from {figures.get('point', '?')}, {points} injection "
                  f"points, {figures.get('half', 0)} half operations{coins}")
            for problem in problems:
                print(f"  {problem}")
            failed = failed or bool(problems)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"operations: {len(operations)}; injection points: {total_points}; "
          f"half operations: {total_half}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
