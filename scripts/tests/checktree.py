"""Runs one of the scripts' source checks on a small tree written into a
temporary folder, for the checks' own tests."""
import os
import subprocess
import sys
import tempfile

SCRIPTS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run_check(name, files):
    """Writes FILES (path -> text) under a fresh folder, runs scripts/NAME on
    it and answers its exit code and everything it printed."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        out = subprocess.run([sys.executable, os.path.join(SCRIPTS, name), root], capture_output=True, text=True)
        return out.returncode, out.stdout + out.stderr
