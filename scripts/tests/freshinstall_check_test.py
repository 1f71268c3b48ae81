#!/usr/bin/env python3
"""freshinstall_test.py's own faults: its rules on small session outputs (a
call whose name begins another's, a missing-data message while the modules
load, standard error, a listing it cannot read), and the whole test on an
installation whose layer standard lacks the layer of the main job's stake
labels, which must fail naming the standard's refusal.

Usage: freshinstall_check_test.py BUILD_DIR.
"""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
BUILD = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(ROOT, "build")
sys.argv[1:] = []
sys.path.insert(0, HERE)
import freshinstall_test as fresh  # noqa: E402

STANDARD = os.path.join(ROOT, "road", "setupdesk", "data", "Sys", "setupdesk.sql")
NOTE = "==7==WARNING: ASan doesn't fully support makecontext/swapcontext functions and may produce false positives\n"


def session(output, errors="", status=0):
    return fresh.Run("session m", status, "\nWelcome\nCommand: " + output, errors)


class RulesTest(unittest.TestCase):
    def test_the_rules_on_small_sessions(self):
        # (what, the output after the first prompt, standard error, the
        # calls, the sweep's module or None, the fault expected or None)
        rows = [
            ("a call answered on its own line", "KVAPP\nstarted\nCommand: KV\ndone\n", "", ["KV", "KVAPP"],
             None, None),
            ("a LISP call whose answer follows on the same line", "(kv_fix)KV_Fix: usage\nnil\n", "",
             ["(kv_fix)"], None, None),
            ("a call taken for the longer name it begins", "KVAPP\nKV\nstill asking\n", "", ["KV", "KVAPP"],
             None, "KV never reached the command prompt"),
            ("a LISP call whose name begins another's", "(kv_app)\nnil\n", "", ["(kv)", "(kv_app)"], None,
             "(kv) never reached the command prompt"),
            ("the layer standard's refusal", "(draw)\n图层标准中没有图层VR-ZH-DIM或不能读取,未绘制!\nnil\n", "",
             ["(draw)"], None, "(draw) answered '图层标准中没有图层VR-ZH-DIM"),
            ("a missing table in a message box", "(check)\n[message box] x\n  no such table: City_MaxVGrade\n",
             "", ["(check)"], None, "no such table: City_MaxVGrade"),
            ("a file search that failed", '(frame)\n"x/vrtq_0.dwg": Can\'t find file in search path.\n', "",
             ["(frame)"], None, "vrtq_0.dwg"),
            ("the sanitizer's own note on standard error", "(draw)\nnil\n", NOTE, ["(draw)"], None, None),
            ("text on standard error", "(draw)\nnil\n", NOTE + "debug: layer missing\n", ["(draw)"], None,
             "standard error:\ndebug: layer missing"),
            ("a job or module session that did not run as written", "(draw)\nnil\n", "", ["(draw)"], None,
             "did not run as written"),
            ("the sweep's reports of its own failed lines",
             "(ask)\n[message box] t\n  first line\n  second line\n  [OK]\n", NOTE +
             "cadhost: failed: (ask): message box not answered by the script: t: first line\n"
             "second line [OK] (taken as OK)\n", ["(ask)"], "m", None),
            ("the sweep: text of the suite's own between the reports", "(ask)\nnil\n",
             "cadhost: failed: <ESC>: x\nstray trace\n", ["(ask)"], "m", "standard error:\nstray trace"),
        ]
        for what, output, errors, calls, module, fault in rows:
            with self.subTest(what):
                status = 1 if "did not run" in (fault or "") else 0
                found = fresh.session_faults(session(output, errors, status), calls, module)
                if fault is None:
                    self.assertEqual(found, [])
                else:
                    self.assertTrue(any(fault in f for f in found), found)

    def test_a_missing_data_message_while_the_modules_load_counts(self):
        run = fresh.Run("session m", 0, "\n软件被破坏!找不到\nWelcome\nCommand: (draw)\nnil\n", "")
        self.assertTrue(any("loading answered '软件被破坏" in f for f in fresh.session_faults(run, ["(draw)"])))

    def test_the_listing(self):
        text = ("Commands of launchpad:\n  KVAPP KVAPPCFG\nLISP functions of launchpad:\n  (kv_a) (kv_b)\n"
                "Commands of the host:\n  LINE\n")
        self.assertEqual(fresh.listing(text), {"launchpad": ["KVAPP", "KVAPPCFG", "(kv_a)", "(kv_b)"]})
        # A listing in another format names no call: the test stops there.
        self.assertFalse(any(fresh.listing("launchpad: KVAPP, KVAPPCFG\n").values()))
        self.assertEqual(fresh.listed_name('(make_tin "ZR")'), "(make_tin)")


@unittest.skipUnless(os.path.exists(os.path.join(BUILD, "bin", "cadhost")), "no host program in " + BUILD)
class MissingLayerTest(unittest.TestCase):
    def test_a_standard_without_the_stake_label_layer_fails(self):
        with open(STANDARD, encoding="utf-8") as f:
            lines = f.readlines()
        kept = [line for line in lines if "'VR-ZH-DIM'" not in line]
        self.assertEqual(len(kept), len(lines) - 1)
        with tempfile.TemporaryDirectory() as folder:
            standard = os.path.join(folder, "setupdesk.sql")
            with open(standard, "w", encoding="utf-8") as f:
                f.writelines(kept)
            env = dict(os.environ, SUITE_FRESHINSTALL_LAYER_STANDARD=standard)
            run = subprocess.run([sys.executable, os.path.join(HERE, "freshinstall_test.py"), BUILD], env=env,
                                 capture_output=True, text=True)
        self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
        self.assertIn("job road.scr: (dl_dimstake 1) answered '图层标准中没有图层VR-ZH-DIM或不能读取,未绘制!'",
                      run.stdout)


if __name__ == "__main__":
    unittest.main()
