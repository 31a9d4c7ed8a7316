#!/usr/bin/env python3
"""Builds the benchmarks and runs every case that has a speed goal, then prints one table of
measured figure against goal. Figures are medians over repetitions (worst frames: the worst of
them), in processor time where the machine may be shared. Exit status 1 when a goal is missed.

    python3 tools/bench_goals.py [--repetitions N] [--skip-build]
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
from dataclasses import dataclass
from pathlib import Path
from typing import Callable

ROOT = Path(__file__).resolve().parent.parent
BENCH = ROOT / "build" / "default" / "bench"


@dataclass
class Goal:
    what: str
    program: str
    case_filter: str
    # From the runs of the matching cases (name -> list of runs), the measured figure.
    measure: Callable[[dict], float]
    unit: str
    # None: shown for comparison, with no goal of its own.
    limit: float | None
    # True: the figure must not exceed the limit; False: it must reach it.
    at_most: bool = True
    # Needs a display (run under xvfb-run when there is none).
    window: bool = False


def median_of(runs: dict, name: str, field: str) -> float:
    return statistics.median(run[field] for run in runs[name])


def cpu_us(runs: dict, name: str) -> float:
    """Median processor time of one iteration, in microseconds."""
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
    return statistics.median(run["cpu_time"] * scale[run["time_unit"]] for run in runs[name])


def manual_ms(runs: dict, name: str) -> float:
    """Median of a case timed by hand (its own clock), in milliseconds."""
    return statistics.median(run["real_time"] for run in runs[name + "/manual_time"])


def race_spread(runs: dict) -> float:
    """How far the per-runner cost strays from its median over the crowd sizes, in percent."""
    per_runner = [statistics.median(r["per_runner"] for r in case) for case in runs.values()]
    middle = statistics.median(per_runner)
    return 100.0 * max(abs(p - middle) for p in per_runner) / middle


GOALS = [
    Goal("race frame, 456 runners", "race/race_bench", "RaceFrame/runners:456/",
         lambda r: cpu_us(r, "RaceFrame/runners:456/iterations:600") / 1000.0, "ms", 1.0),
    Goal("race, per-runner spread 20 to 640", "race/race_bench", "RaceFrame/",
         race_spread, "%", 20.0),
    Goal("candy frame, a finger hovering", "candy/candy_bench", "Hovering",
         lambda r: cpu_us(r, "CandyFrameWithAFingerHovering"), "µs", 20.0),
    Goal("candy frame, loose pieces settled", "candy/candy_bench", "Settled",
         lambda r: cpu_us(r, "CandyFrameWithTheLoosePiecesSettled"), "µs", 100.0),
    Goal("save that changes a value, median", "services/services_bench", "SaveThatChanges",
         lambda r: median_of(r, "BM_SaveThatChangesAValue", "median_us"), "µs", 50.0),
    Goal("save that changes a value, p99", "services/services_bench", "SaveThatChanges",
         lambda r: median_of(r, "BM_SaveThatChangesAValue", "p99_us"), "µs", 200.0),
    Goal("worst frame while four pictures load", "promo/promo_bench", "FourPicturesLoad",
         lambda r: max(run["worst_frame_cpu_ms"]
                       for run in r["BM_MainThreadFramesWhileFourPicturesLoad/manual_time"]),
         "ms", 2.0),
    Goal("window start to the first frame", "desktop/startup_bench", "StartToFirst",
         lambda r: manual_ms(r, "BM_StartToFirstPresentedFrame/iterations:10"), "ms", 150.0,
         window=True),
    Goal("an empty window's start, for comparison", "desktop/startup_bench", "EmptyWindow",
         lambda r: manual_ms(r, "BM_EmptyWindowToFirstPresentedFrame/iterations:10"), "ms", None,
         window=True),
]


def run_cases(program: str, case_filter: str, repetitions: int, window: bool) -> dict:
    # The game's own log shares stdout, so the figures go to a file.
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        command = [str(BENCH / program), f"--benchmark_filter={case_filter}",
                   f"--benchmark_repetitions={repetitions}", f"--benchmark_out={out.name}",
                   "--benchmark_out_format=json", "--benchmark_min_time=0.3"]
        if window and not os.environ.get("DISPLAY"):
            command = ["xvfb-run", "-a", "-s", "-screen 0 1280x1440x24", *command]
        result = subprocess.run(command, capture_output=True, text=True, check=False)
        if result.returncode != 0:
            sys.exit(f"{program} failed:\n{result.stderr}")
        report = json.load(out)
    runs: dict = {}
    for run in report["benchmarks"]:
        if run.get("run_type") == "iteration":
            if "error_message" in run:
                sys.exit(f"{run['name']}: {run['error_message']}")
            runs.setdefault(run["run_name"], []).append(run)
    return runs


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--repetitions", type=int, default=5)
    parser.add_argument("--skip-build", action="store_true")
    options = parser.parse_args()
    if not options.skip_build:
        subprocess.run(["cmake", "--preset", "default"], cwd=ROOT, check=True,
                       stdout=subprocess.DEVNULL)
        targets = sorted({Path(goal.program).name for goal in GOALS})
        subprocess.run(["cmake", "--build", "--preset", "default", "--target", *targets],
                       cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    rows = []
    missed = 0
    for goal in GOALS:
        runs = run_cases(goal.program, goal.case_filter, options.repetitions, goal.window)
        figure = goal.measure(runs)
        if goal.limit is None:
            rows.append((goal.what, f"{figure:.3g} {goal.unit}", "—", ""))
            continue
        met = figure <= goal.limit if goal.at_most else figure >= goal.limit
        missed += not met
        bound = "≤" if goal.at_most else "≥"
        rows.append((goal.what, f"{figure:.3g} {goal.unit}", f"{bound} {goal.limit:g} {goal.unit}",
                     "met" if met else "MISSED"))
    widths = [max(len(row[i]) for row in rows) for i in range(4)]
    for row in rows:
        print("  ".join(cell.ljust(width) for cell, width in zip(row, widths)))
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
