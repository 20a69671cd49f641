"""The build's check that the page words every exit status that a tool's
manual page lists, and no other: run on small manual pages and tables."""

import json
import subprocess
import sys

import pytest

from page_under_test import ROOT

# Run by its own command, which makes the check that the page's build makes
# through assemble.py (for_tool).
CHECK = ROOT / "web" / "status_sentences.py"

MANUAL = """.Sh EXIT STATUS
.Bl -tag -width Ds
.It 0
Done.
.It 1
.Ar infile
cannot be opened.
.El
"""


def table(*statuses, messages=None):
    return {"tool": {"statuses": {status: {"kind": "failed", "said": f"Said of {status}."}
                                  for status in statuses},
                     "messages": messages or {}}}


@pytest.mark.parametrize("statuses, messages, refused", [
    (["0", "1"], {}, None),
    (["0"], {}, "no sentence for exit status 1"),
    (["0", "1", "2"], {}, "exit status 2 is not in the EXIT STATUS list"),
    (["0", "1"], {"Cannot open.": "Not opened."}, "message 'Cannot open.' is not in"),
], ids=["each status worded", "a status without a sentence", "a sentence without a status",
        "a message the manual does not have"])
def test_the_table_must_word_the_statuses_of_the_manual(tmp_path, statuses, messages, refused):
    manual = tmp_path / "tool.1"
    manual.write_text(MANUAL)
    (tmp_path / "table.json").write_text(json.dumps(table(*statuses, messages=messages)))
    (tmp_path / "manual.txt").write_text("Done. infile cannot be opened.")
    done = subprocess.run([sys.executable, str(CHECK), str(tmp_path / "table.json"), "tool",
                           str(manual), str(tmp_path / "manual.txt")],
                          capture_output=True, text=True)
    if refused:
        assert done.returncode == 1 and refused in done.stdout, done.stdout
    else:
        assert done.returncode == 0 and done.stdout == "", done.stdout
