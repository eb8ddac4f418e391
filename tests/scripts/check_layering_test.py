#!/usr/bin/env python3
"""Runs scripts/check_layering.py on layering_fixture/, a small tree whose layer-breaking includes
end in "// violation: <what the report says>", and compares the report with them."""

import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
FIXTURE = HERE / "layering_fixture"
CHECK = HERE.parent.parent / "scripts" / "check_layering.py"
MARK = re.compile(r"//\s*violation:\s*(.+)$")
REPORT = re.compile(r"^(.*):(\d+): (.*)$")


def planted() -> dict[tuple[str, int], str]:
    marks = {}
    for path in sorted(FIXTURE.rglob("*")):
        if path.suffix not in {".cc", ".h"}:
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = MARK.search(line)
            if match:
                marks[(str(path.relative_to(FIXTURE)), number)] = match.group(1).strip()
    return marks


class LayeringCheckTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="layering-fixture-")
        cls.build = Path(cls.tmp.name)
        subprocess.run(["cmake", "-S", str(FIXTURE), "-B", str(cls.build), "-Wno-dev"],
                       check=True, stdout=subprocess.DEVNULL)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def check(self, *options):
        run = subprocess.run([sys.executable, str(CHECK), str(self.build), *options],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        found = {}
        for line in run.stdout.splitlines():
            match = REPORT.match(line)
            self.assertIsNotNone(match, f"not FILE:LINE: message: {line!r}")
            path = Path(match.group(1))
            name = path.name if path.is_absolute() else str(path)
            found[(name, int(match.group(2)))] = match.group(3)
        return run.returncode, found

    def test_reports_every_planted_violation_and_nothing_else(self):
        marks = planted()
        self.assertGreaterEqual(len(marks), 5)
        script_entry = ("check_layering.py", 0)
        # options, the violations they add to the planted ones
        cases = [
            (["--qt-view", "fx_view", "--allow", "fx_store=engine/model/sheet.h"], {}),
            # Without the entry, the include it allows is one more violation.
            (["--qt-view", "fx_view", "--allow", ""],
             {("engine/store/stream.cc", 3): "a header of fx_model, which fx_store does not link"}),
            # An entry nothing needs is reported, so the list does not outlive its debts.
            (["--qt-view", "fx_view", "--allow", "fx_store=engine/model/sheet.h",
              "--allow", "fx_store=engine/model/document.h"],
             {script_entry: "fx_store=engine/model/document.h is no longer needed"}),
            # With no Qt view library the view's own Qt includes break the layers, and a Qt view
            # library that does not exist is reported.
            (["--qt-view", "fx_gone", "--allow", "fx_store=engine/model/sheet.h"],
             {("engine/view/view.h", 2): "<QWidget> is Qt, which fx_view below the view",
              ("CMakeLists.txt", 20): "fx_view is below the view but links Qt6::Widgets",
              script_entry: "Qt view library fx_gone is no target"}),
        ]
        always = {("CMakeLists.txt", 17): "fx_gadget is below the view but links Qt6::Widgets"}
        for options, extra in cases:
            with self.subTest(options=options):
                status, found = self.check(*options)
                expected = {**marks, **always, **extra}
                self.assertEqual(status, 1)
                self.assertEqual(sorted(found), sorted(expected))
                for where, words in expected.items():
                    self.assertIn(words, found[where], where)


if __name__ == "__main__":
    unittest.main()
