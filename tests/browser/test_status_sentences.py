"""The build's check that the page words every exit status that a tool's
manual page lists, and no other: run on small manual pages and tables."""

import sys

import pytest

from page_under_test import ROOT

sys.path.insert(0, str(ROOT / "web"))
import status_sentences  # noqa: E402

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
    worded = table(*statuses, messages=messages)
    if refused:
        with pytest.raises(ValueError, match=refused):
            status_sentences.for_tool(worded, "tool", str(manual), "Done. infile cannot be opened.")
    else:
        found = status_sentences.for_tool(worded, "tool", str(manual), "")
        assert found["statuses"]["1"]["manual"] == "infile cannot be opened."
