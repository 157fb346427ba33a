#!/usr/bin/env python3
"""Reads a coverage build's line counts and prints the share of the game's drawing and
sound call sites that the runs reached, then the sites none reached: those named in the
reasons file with their reason, and those without one. Exits 1 when a site is unreached
without a reason, a reason names a site that is reached or no longer there, or the share
is under the target.

A call site is a line of src outside src/kit that calls one of the kit's drawing or
sound operations, or one of the shared helpers of core that the game calls instead of
them (the sound bank's plays, the message windows, the banners, the field backdrop).
A call spread over several lines counts once, reached when any line of it ran.

With --rows, the rows of the tables that choose what is drawn or played (one a line in
the rows file, "TABLE | ROW | HOW"): a row is met when the line of src that HOW names
("line FILE | LINE TEXT", the text's Nth line in the file with " #N" after it) ran, or,
for HOW "seen", when a run noted the row (the files ROWS_MET_DIR/RUN.rows, one "TABLE |
ROW" a line). It prints the rows no run met, with their reasons from the row reasons
file ("TABLE | ROW | REASON"), and fails on an unmet row without a reason, a reason for
a row that is met or not in the table, and a row whose line is not in its file.

usage: trace_reach_sites.py ROOT BUILD_DIR REASONS_FILE [--target PERCENT] [--all]
                            [--rows ROWS_FILE ROW_REASONS_FILE ROWS_MET_DIR]
"""
import argparse
import json
import os
import re
import subprocess
import sys
from collections import defaultdict

KIT_OPERATIONS = [
    "KitDrawImage", "KitDrawImageRotated", "KitDrawImagePart", "KitDrawImageQuad",
    "KitDrawImageStretched", "KitDrawBox", "KitDrawLine", "KitDrawCircle", "KitDrawTriangle",
    "KitDrawEllipse", "KitDrawText", "KitDrawTextFormatted", "KitDrawTextDefault",
    "KitDrawTextFormattedDefault", "KitPlaySound", "KitStopSound", "KitSetSoundVolume",
    "KitSetSoundFrequency",
]
# The helpers of core the game calls to draw or sound rather than the kit itself.
CORE_HELPERS = [
    "PlaySlot", "PlayEffectFile", "StopPlaceMusic", "ApplyVolumes", "ApplyBgmVolume",
    "ApplySeVolume", "SpeechBalloon", "NarrationWindow", "TwoLineBox", "DrawGetBanner",
    "DrawYesNoBox", "DrawFieldBackdrop", "ShowLoadingScreen", "DrawFps",
]
CALL = re.compile(r"\b(" + "|".join(KIT_OPERATIONS + CORE_HELPERS) + r")\s*\(")
# A line that declares or defines one of them rather than calling it.
DECLARATION = re.compile(r"^\s*(inline\s+|static\s+)?(void|int|bool)\s+(" +
                         "|".join(KIT_OPERATIONS + CORE_HELPERS) + r")\s*\(")


def strip_comment(line):
    """The line without its // comment (the game's sources keep no // inside strings
    on these lines)."""
    at = line.find("//")
    return line if at < 0 else line[:at]


def call_sites(root):
    """(file, first line, last line, text) of every call site under src outside src/kit."""
    sites = []
    src = os.path.join(root, "src")
    for folder, _, names in sorted(os.walk(src)):
        relative_folder = os.path.relpath(folder, root)
        if relative_folder == "src/kit" or relative_folder.startswith("src/kit/"):
            continue
        for name in sorted(names):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(relative_folder, name)
            with open(os.path.join(root, path), encoding="utf-8") as f:
                lines = f.read().split("\n")
            for i, line in enumerate(lines):
                code = strip_comment(line)
                if not CALL.search(code) or DECLARATION.search(code):
                    continue
                # The call's statement runs on to the line that ends it.
                last = i
                while last + 1 < len(lines) and not re.search(r"[;{}]\s*$", strip_comment(lines[last]).rstrip()):
                    last += 1
                sites.append((path, i + 1, last + 1, line.strip()))
    return sites


def line_counts(build):
    """{source path relative to the root: {line: count}} from the build's .gcda files."""
    counts = defaultdict(dict)
    gcdas = []
    for folder, _, names in os.walk(build):
        gcdas += [os.path.join(folder, n) for n in names if n.endswith(".gcda")]
    if not gcdas:
        sys.exit(f"no coverage data under {build}: run the runs in a coverage build first")
    chunk = 64
    for start in range(0, len(gcdas), chunk):
        out = subprocess.run(["gcov", "--json-format", "--stdout"] + gcdas[start:start + chunk],
                             cwd=build, capture_output=True, check=True).stdout.decode("utf-8", "replace")
        for text in out.splitlines():
            if not text.startswith("{"):
                continue
            report = json.loads(text)
            for entry in report.get("files", []):
                name = entry["file"]
                for line in entry.get("lines", []):
                    number = line["line_number"]
                    file_counts = counts[name]
                    file_counts[number] = max(file_counts.get(number, 0), line["count"])
    return counts


def normalise(path, root):
    path = os.path.normpath(path)
    if os.path.isabs(path):
        path = os.path.relpath(path, root)
    return path


def read_reasons(path):
    """[(file, line text, reason, line number)] from the reasons file: "FILE | LINE TEXT |
    REASON" lines, # comments and blank lines left out; "as above" repeats the reason
    before."""
    reasons = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            parts = [p.strip() for p in line.split(" | ", 2)]
            if len(parts) != 3 or not all(parts):
                sys.exit(f"{path}:{number}: not \"FILE | LINE TEXT | REASON\": {line}")
            reason = reasons[-1][2] if parts[2] == "as above" and reasons else parts[2]
            reasons.append((parts[0], parts[1], reason, number))
    return reasons


def split_fields(path, number, line, fields):
    parts = [p.strip() for p in line.split(" | ", fields - 1)]
    if len(parts) != fields or not all(parts):
        sys.exit(f"{path}:{number}: not {fields} fields parted by \" | \": {line}")
    return parts


def read_table_rows(path):
    """[(table | row, how, line number)] from the rows file."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            table, row, how = split_fields(path, number, line, 3)
            rows.append((f"{table} | {row}", how, number))
    return rows


def read_row_reasons(path):
    reasons = {}
    if not os.path.exists(path):
        return reasons
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            table, row, reason = split_fields(path, number, line, 3)
            reasons[f"{table} | {row}"] = (reason, number)
    return reasons


def rows_seen(folder):
    seen = set()
    if os.path.isdir(folder):
        for name in os.listdir(folder):
            if name.endswith(".rows"):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    seen.update(line.strip() for line in f if line.strip())
    return seen


def line_ran(root, counts, how):
    """Whether the line a row's HOW names ran: True, False, or an error's text."""
    if not how.startswith("line "):
        return f"not \"seen\" nor \"line FILE | LINE TEXT\": {how}"
    path, _, text = how[len("line "):].partition(" | ")
    nth = 1
    marked = re.search(r" #(\d+)$", text)
    if marked:
        nth, text = int(marked.group(1)), text[:marked.start()]
    try:
        with open(os.path.join(root, path), encoding="utf-8") as f:
            lines = f.read().split("\n")
    except OSError:
        return f"no file {path}"
    found = [i + 1 for i, line in enumerate(lines) if line.strip() == text.strip()]
    if len(found) < nth:
        return f"{path} has no line \"{text}\"" + (f" #{nth}" if nth > 1 else "")
    file_counts = counts.get(path, {})
    return file_counts.get(found[nth - 1], 0) > 0


def report_rows(root, counts, rows_file, reasons_file, met_dir):
    """Prints the table rows' report; True when it fails."""
    rows = read_table_rows(rows_file)
    reasons = read_row_reasons(reasons_file)
    seen = rows_seen(met_dir)
    unmet, broken = [], []
    for row, how, number in rows:
        met = row in seen if how == "seen" else line_ran(root, counts, how)
        if isinstance(met, str):
            broken.append((row, met, number))
        elif not met:
            unmet.append(row)
    names = {row for row, _, _ in rows}
    explained = [(row, reasons[row][0]) for row in unmet if row in reasons]
    unexplained = [row for row in unmet if row not in reasons]
    stale = [(row, number) for row, (_, number) in reasons.items() if row not in unmet]
    print(f"\nTable rows: {len(rows) - len(unmet) - len(broken)} of {len(rows)} met by a run")
    if explained:
        print(f"\nRows no run meets, with their reasons ({len(explained)}):")
        for row, reason in explained:
            print(f"  {row}\n      {reason}")
    if unexplained:
        print(f"\nRows no run meets, without a reason in {os.path.relpath(reasons_file, root)} ({len(unexplained)}):")
        for row in unexplained:
            print(f"  {row}")
    if broken:
        print(f"\nRows whose line is not there ({len(broken)}):")
        for row, error, number in broken:
            print(f"  {os.path.relpath(rows_file, root)}:{number}  {row}: {error}")
    if stale:
        print(f"\nReasons for rows that are met or not in the table ({len(stale)}):")
        for row, number in stale:
            print(f"  {os.path.relpath(reasons_file, root)}:{number}  {row}"
                  + ("" if row in names else " (not in the table)"))
    return bool(unexplained or broken or stale)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("build")
    parser.add_argument("reasons")
    parser.add_argument("--target", type=float, default=95.0)
    parser.add_argument("--all", action="store_true", help="list the reached sites too")
    parser.add_argument("--rows", nargs=3, metavar=("ROWS_FILE", "ROW_REASONS_FILE", "ROWS_MET_DIR"))
    args = parser.parse_args()
    root = os.path.abspath(args.root)

    raw = line_counts(os.path.abspath(args.build))
    counts = defaultdict(dict)
    for name, lines in raw.items():
        counts[normalise(os.path.join(args.build, name) if not os.path.isabs(name) else name, root)].update(lines)

    sites = call_sites(root)
    reached, unreached = [], []
    for path, first, last, text in sites:
        file_counts = counts.get(path)
        hits = [file_counts[n] for n in range(first, last + 1) if file_counts and n in file_counts]
        (reached if hits and max(hits) > 0 else unreached).append((path, first, text))

    reasons = read_reasons(args.reasons) if os.path.exists(args.reasons) else []
    explained, unexplained, used = [], [], set()
    for path, line, text in unreached:
        # Lines of one file with the same text take their reasons in order.
        match = next((r for r in reasons if r[0] == path and r[1] == text and r[3] not in used), None)
        if match:
            used.add(match[3])
            explained.append((path, line, text, match[2]))
        else:
            unexplained.append((path, line, text))
    stale = [r for r in reasons if r[3] not in used]

    share = 100.0 * len(reached) / len(sites) if sites else 100.0
    print(f"Reach: {len(reached)} of {len(sites)} drawing and sound call sites ({share:.1f}%), "
          f"target {args.target:g}%")
    if args.all:
        print(f"\nReached ({len(reached)}):")
        for path, line, text in reached:
            print(f"  {path}:{line}  {text}")
    if explained:
        print(f"\nUnreached, with their reasons ({len(explained)}):")
        for path, line, text, reason in explained:
            print(f"  {path}:{line}  {text}\n      {reason}")
    if unexplained:
        print(f"\nUnreached without a reason in {os.path.relpath(args.reasons, root)} ({len(unexplained)}):")
        for path, line, text in unexplained:
            print(f"  {path}:{line}  {text}")
    if stale:
        print(f"\nReasons for sites that are reached or no longer there ({len(stale)}):")
        for path, text, reason, number in stale:
            print(f"  {os.path.relpath(args.reasons, root)}:{number}  {path} | {text}")
    failed = bool(unexplained or stale or share < args.target)
    if share < args.target:
        print(f"\nThe share is under the target of {args.target:g}%.")
    if args.rows:
        failed = report_rows(root, counts, *[os.path.abspath(p) for p in args.rows]) or failed
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
