#!/usr/bin/env python3
"""Writes cmake/start-up-order.txt: the functions of the app that a start to the home tab runs.

The release build links them first, side by side, so that start-up maps the pages of code it runs and
few others. The list is read off a real start: the sandbox on a free loopback port, a profile that
tavro-drive has logged in, and the release app under callgrind until it has painted the home tab (the
start-up ad is shown first, as on a real second start). Run it on a release build after changes to what
start-up runs:

    tools/scripts/start-up-order.py build/release/bin
"""

import os
import re
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
OUTPUT = ROOT / "cmake" / "start-up-order.txt"
PATIENCE = 300  # seconds; the app runs some fifty times slower under callgrind


def wait_for_line(path: Path, pattern: str, process: subprocess.Popen) -> str:
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        if path.exists():
            for line in path.read_text(errors="replace").splitlines():
                if re.search(pattern, line):
                    return line
        if process.poll() is not None:
            sys.exit(f"start-up-order: {process.args[0]} ended before it wrote {pattern!r}")
        time.sleep(0.2)
    sys.exit(f"start-up-order: no {pattern!r} within {PATIENCE} s")


def stop(process: subprocess.Popen) -> None:
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(60)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def functions_run(profile_file: Path, program: str) -> list[str]:
    """The mangled names of the functions of `program` that ran, from a callgrind profile written
    with --demangle=no and name compression."""
    names: dict[str, str] = {}
    current_object = ""
    found: set[str] = set()
    spaces = {"ob": "ob", "cob": "ob", "fn": "fn", "cfn": "fn"}
    entry = re.compile(r"^(ob|cob|fn|cfn)=\((\d+)\)(?: (.*))?$")
    for line in profile_file.read_text(errors="replace").splitlines():
        match = entry.match(line)
        if not match:
            continue
        kind, number, name = match.groups()
        key = spaces[kind] + number
        if name:
            names[key] = name
        if kind == "ob":
            current_object = names.get(key, "")
        elif kind == "fn" and current_object.endswith("/" + program):
            symbol = names.get(key, "")
            if symbol and not symbol.startswith("0x") and not symbol.startswith("("):
                found.add(symbol)
    return sorted(found)


def main() -> None:
    bin_folder = Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build" / "release" / "bin").resolve()
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", DBUS_SESSION_BUS_ADDRESS="disabled:")
    with tempfile.TemporaryDirectory() as scratch_name:
        scratch = Path(scratch_name)
        environment["XDG_RUNTIME_DIR"] = str(scratch / "runtime")
        (scratch / "runtime").mkdir(mode=0o700)
        sandbox_log = scratch / "sandbox.log"
        with open(sandbox_log, "w") as log:
            sandbox = subprocess.Popen(
                [str(bin_folder / "tavro-sandbox"), "--port", "0", "--data", str(scratch / "sandbox")],
                stdout=log, stderr=subprocess.STDOUT, env=environment)
        try:
            wait_for_line(sandbox_log, r"^http://127\.0\.0\.1:\d+", sandbox)
            deployment = scratch / "sandbox" / "deployment.json"
            profile = scratch / "profile"
            subprocess.run(
                [str(bin_folder / "tavro-drive"), "--deployment", str(deployment), "--profile", str(profile)],
                input="login\nwait 我的计划\nsleep 2\n", text=True, env=environment, check=True,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=PATIENCE)

            app_log = scratch / "app.log"
            callgrind_file = scratch / "callgrind.out"
            with open(app_log, "w") as log:
                app = subprocess.Popen(
                    ["valgrind", "--tool=callgrind", "--demangle=no",
                     f"--callgrind-out-file={callgrind_file}",
                     str(bin_folder / "tavro"), "--deployment", str(deployment), "--profile", str(profile)],
                    stdout=log, stderr=subprocess.STDOUT, env=dict(environment, TAVRO_PAINT_TRACE="1"))
            try:
                wait_for_line(app_log, r"^painted ReadController$", app)
            finally:
                stop(app)
        finally:
            stop(sandbox)
        functions = functions_run(callgrind_file, "tavro")
    if len(functions) < 100:
        sys.exit(f"start-up-order: only {len(functions)} functions of the app ran; the list is kept as it was")
    OUTPUT.write_text("\n".join(functions) + "\n")
    print(f"start-up-order: {len(functions)} functions written to {OUTPUT.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
