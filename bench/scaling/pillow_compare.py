#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

"""The program's resampler against Pillow's bicubic resize on the cases of the scaling benchmark, in one run.

Runs the scaling benchmark's "fast" cases (the best of ten single calls, as many cores as the resampler takes),
then times Pillow's Image.resize with BICUBIC on RGB pictures of the same sizes (the best of ten single calls,
Pillow works on one core), and prints both with their ratio. Both sides time single calls, so that a busy
machine's pauses weigh on them alike. Pillow is a benchmark-only dependency (Debian's python3-pil).

Usage: pillow_compare.py BENCH_EXECUTABLE
"""

import json
import os
import subprocess
import sys
import time

from PIL import Image

CASES = [
    ("interface_640x480_to_1920x1440", (640, 480), (1920, 1440)),
    ("face_2048x1024_to_1920x960", (2048, 1024), (1920, 960)),
    ("font_512x448_to_1536x1344", (512, 448), (1536, 1344)),
    ("shrink5x_1920x1440_to_384x288", (1920, 1440), (384, 288)),
]
REPETITIONS = 10


def program_times(bench):
    """Best real time in milliseconds of each case's "fast" run; a minimum time of 0 makes each run one call."""
    result = subprocess.run(
        [bench, "--benchmark_filter=/fast$", f"--benchmark_repetitions={REPETITIONS}", "--benchmark_format=json",
         "--benchmark_min_time=0"],
        check=True, capture_output=True, text=True)
    best = {}
    for run in json.loads(result.stdout)["benchmarks"]:
        if run.get("run_type") != "iteration":
            continue
        name = run["name"].split("/")[0]
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run["time_unit"]]
        best[name] = min(best.get(name, float("inf")), run["real_time"] * scale)
    return best


def picture(size):
    """Gradients with noise, like the benchmark's own pictures (the content does not change Pillow's work)."""
    width, height = size
    noise = Image.effect_noise(size, 32).convert("L")
    red = Image.linear_gradient("L").rotate(90).resize(size)
    green = Image.linear_gradient("L").resize(size)
    return Image.merge("RGB", (Image.blend(red, noise, 0.1), Image.blend(green, noise, 0.1), noise))


def pillow_time(source, target):
    image = picture(source)
    image.resize(target, Image.BICUBIC)  # warm-up
    best = float("inf")
    for _ in range(REPETITIONS):
        start = time.perf_counter()
        image.resize(target, Image.BICUBIC)
        best = min(best, time.perf_counter() - start)
    return best * 1e3


def main():
    if len(sys.argv) != 2 or not os.access(sys.argv[1], os.X_OK):
        sys.exit(__doc__)
    ours = program_times(sys.argv[1])
    print(f"{'case':34} {'program ms':>11} {'Pillow ms':>10} {'ratio':>7}")
    for name, source, target in CASES:
        theirs = pillow_time(source, target)
        mine = ours.get(name)
        if mine is None:
            print(f"{name:34} {'missing':>11} {theirs:10.2f}")
            continue
        print(f"{name:34} {mine:11.2f} {theirs:10.2f} {mine / theirs:7.3f}")
    print(f"(best of {REPETITIONS}; Pillow {Image.__version__} on one core, the program's resampler on "
          f"{os.cpu_count()} cores; load average {os.getloadavg()[0]:.1f})")


if __name__ == "__main__":
    main()
