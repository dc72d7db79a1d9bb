#!/usr/bin/env python3
"""Kills a process that writes preferences, again and again, and checks what the store kept.

Each round starts build/prefs_kill_writer on one data directory, lets it write for a random
time, kills it with SIGKILL, then opens the store the way the game does (the writer's dump
mode) and checks it:

- every acknowledged write is there: each key holds its last acknowledged value, or the value
  of the one write that was in flight when the kill came;
- the store opened cleanly: nothing logged, no file moved aside (no "*.bad-*" file);
- no key holds a value that no write since the previous check made.

Prints the totals and exits 1 when any write was lost, any open failed, any value was wrong or
the writer stopped by itself. Run after ./scripts/build:

    tools/prefs_kill_test.py [--rounds 100] [--build-dir build] [--seed N]
                             [--min-ms 5] [--max-ms 200] [--fresh-every N] [--data-dir DIR]
"""

import argparse
import bisect
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path


class Writes:
    """What the writer announced and acknowledged in one round."""

    def __init__(self):
        self.acked = {}  # key -> sequence numbers acknowledged, in order
        self.values = {}  # key -> {record: sequence number} for every announced write
        self.pending = None  # (seq, key, record) announced and not acknowledged
        self.count = 0
        self.last_seq = None

    def feed(self, line):
        if line.startswith(b"next "):
            head, key, rest = line[5:].split(b"\t", 2)
            seq = int(head)
            self.pending = (seq, key, rest)
            self.values.setdefault(key, {})[rest] = seq
            self.last_seq = seq
        elif line.startswith(b"ack "):
            seq = int(line[4:])
            if self.pending is None or self.pending[0] != seq:
                raise ValueError(f"acknowledgement of {seq} without its announcement")
            self.acked.setdefault(self.pending[1], []).append(seq)
            self.count += 1
            self.pending = None
        else:
            raise ValueError(f"unexpected line from the writer: {line[:80]!r}")


def read_lines(stream, writes, errors):
    data = stream.read()
    # A line cut short by the kill was never complete; its write had not started.
    for line in data.split(b"\n")[:-1]:
        try:
            writes.feed(line)
        except ValueError as e:
            errors.append(str(e))


def dump(writer, data_dir):
    result = subprocess.run([writer, "dump", data_dir], capture_output=True, timeout=60)
    entries = {}
    for line in result.stdout.split(b"\n"):
        if line:
            key, rest = line.split(b"\t", 1)
            entries[key] = rest
    return result.returncode, result.stderr.decode(errors="replace"), entries


def bad_files(data_dir):
    return sorted(name for name in os.listdir(data_dir) if ".bad-" in name)


def check(baseline, writes, entries):
    """Returns (lost, wrong, new baseline). `baseline` maps each key to (seq, record) as the
    previous check found it."""
    lost = 0
    wrong = []
    kept = {}
    keys = set(baseline) | set(writes.acked) | set(entries)
    for key in keys:
        got = entries.get(key)
        seq = None
        if got is None:
            seq = -1
        elif key in baseline and baseline[key][1] == got:
            seq = baseline[key][0]
        elif got in writes.values.get(key, {}):
            seq = writes.values[key][got]
        acked = writes.acked.get(key, [])
        before = baseline.get(key)
        if seq is None:
            wrong.append(key)
            lost += len(acked) + (1 if before else 0)
            seq = -1
        else:
            # Acknowledged writes newer than the one the store holds are lost.
            lost += len(acked) - bisect.bisect_right(acked, seq)
            if before and before[0] > seq:
                lost += 1
        if got is not None:
            kept[key] = (seq, got)
    return lost, wrong, kept


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--rounds", type=int, default=100)
    parser.add_argument("--build-dir", default=str(Path(__file__).resolve().parent.parent / "build"))
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--min-ms", type=float, default=5.0)
    parser.add_argument("--max-ms", type=float, default=200.0)
    parser.add_argument("--data-dir", help="keep the store here instead of a temporary directory")
    parser.add_argument("--fresh-every", type=int, default=0, metavar="N",
                        help="remove the store before every Nth round, so that kills also land "
                             "while it is created (default: never)")
    args = parser.parse_args()
    if args.rounds < 1 or not 0 <= args.min_ms <= args.max_ms or args.fresh_every < 0:
        parser.error("need --rounds >= 1, 0 <= --min-ms <= --max-ms and --fresh-every >= 0")

    writer = os.path.join(args.build_dir, "prefs_kill_writer")
    if not os.access(writer, os.X_OK):
        sys.exit(f"prefs_kill_test: {writer} is missing; build it with ./scripts/build")
    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(2**32)
    rng = random.Random(seed)
    temporary = args.data_dir is None
    data_dir = tempfile.mkdtemp(prefix="offroad-prefs-kill-") if temporary else args.data_dir
    os.makedirs(data_dir, exist_ok=True)
    print(f"seed {seed}, data directory {data_dir}, writer {writer}", flush=True)

    totals = {"acked": 0, "lost": 0, "failed_opens": 0, "wrong": 0, "writer_failures": 0,
              "before_first_write": 0, "in_flight_landed": 0, "wal_left": 0}
    code, stderr, entries = dump(writer, data_dir)
    if code != 0:
        sys.exit(f"prefs_kill_test: the store in {data_dir} does not open cleanly:\n{stderr}")
    baseline = {key: (-1, record) for key, record in entries.items()}
    next_seq = 0
    started = time.monotonic()
    for round_number in range(1, args.rounds + 1):
        if args.fresh_every > 0 and round_number % args.fresh_every == 0:
            for suffix in ("", "-wal", "-shm"):
                path = os.path.join(data_dir, "prefs.sqlite" + suffix)
                if os.path.exists(path):
                    os.remove(path)
            baseline = {}
        writes = Writes()
        errors = []
        process = subprocess.Popen(
            [writer, "write", data_dir, str(next_seq), str(rng.randrange(2**32))],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        reader = threading.Thread(target=read_lines, args=(process.stdout, writes, errors))
        reader.start()
        time.sleep(rng.uniform(args.min_ms, args.max_ms) / 1000)
        process.send_signal(signal.SIGKILL)
        status = process.wait()
        reader.join()
        writer_errors = process.stderr.read().decode(errors="replace")
        process.stdout.close()
        process.stderr.close()
        if status != -signal.SIGKILL or errors:
            totals["writer_failures"] += 1
            print(f"round {round_number}: the writer stopped by itself (status {status}):"
                  f"\n{writer_errors}{chr(10).join(errors)}", flush=True)

        wal = os.path.join(data_dir, "prefs.sqlite-wal")
        if os.path.exists(wal) and os.path.getsize(wal) > 0:
            totals["wal_left"] += 1
        if writes.count == 0:
            totals["before_first_write"] += 1
        code, stderr, entries = dump(writer, data_dir)
        moved = bad_files(data_dir)
        if code != 0 or moved:
            totals["failed_opens"] += 1
            print(f"round {round_number}: the store did not open cleanly (status {code}, "
                  f"moved aside: {moved}):\n{stderr}", flush=True)
        if writes.pending and entries.get(writes.pending[1]) == writes.pending[2]:
            totals["in_flight_landed"] += 1
        lost, wrong, baseline = check(baseline, writes, entries)
        totals["acked"] += writes.count
        totals["lost"] += lost
        totals["wrong"] += len(wrong)
        if lost or wrong:
            print(f"round {round_number}: {lost} acknowledged write(s) lost, "
                  f"wrong values under {sorted(wrong)[:10]}", flush=True)
        if writes.last_seq is not None:
            next_seq = writes.last_seq + 1
    elapsed = time.monotonic() - started

    print(f"rounds: {args.rounds}")
    print(f"kill delay: {args.min_ms:g} to {args.max_ms:g} ms")
    if args.fresh_every:
        print(f"store removed before every round number divisible by {args.fresh_every}")
    print(f"acknowledged writes: {totals['acked']}")
    print(f"keys in the store at the end: {len(baseline)}")
    print(f"kills before the first write was acknowledged: {totals['before_first_write']}")
    print(f"kills that left a write-ahead log to recover: {totals['wal_left']}")
    print(f"kills between a commit and its acknowledgement: "
          f"{totals['in_flight_landed']}")
    print(f"acknowledged writes lost: {totals['lost']}")
    print(f"stores that failed to open: {totals['failed_opens']}")
    print(f"values from no write since the last check: {totals['wrong']}")
    print(f"writers that stopped by themselves: {totals['writer_failures']}")
    print(f"time: {elapsed:.1f} s")
    if temporary:
        shutil.rmtree(data_dir, ignore_errors=True)
    failed = any(totals[name] for name in ("lost", "failed_opens", "wrong", "writer_failures"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
