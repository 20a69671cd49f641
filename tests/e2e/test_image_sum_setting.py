"""One rule for an image sum setting, wherever it is read: quidor reads the
operator's QUIDOR_IMAGE_SUM, the build reads -DQUIDOR_IMAGE_SUM, and the
image model reads the sums the tests and scripts are given. Each is held to
every line of tests/support/image_sum_settings.txt, so that none takes a
value the others refuse.
"""

import ast
import os
import subprocess

import pytest

from tests.support.answers import version_text
from tests.support.case import Case
from tests.e2e.quidor_cases import SETTING_REFUSED_TEXT
from scripts.image_part2 import parse_sum

PROGRAM = "quidor"

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TABLE = os.path.join(ROOT, "tests", "support", "image_sum_settings.txt")
BUILD_CHECK = os.path.join(ROOT, "cmake", "ImageSum.cmake")



def settings() -> list:
    """The lines of the table: (the sum, or None when refused; the text;
    the name of its test, the text in quotes, which pytest shows with its
    control characters escaped)."""
    rows = []
    with open(TABLE, encoding="utf-8") as f:
        for line in f:
            if not line.strip() or line.startswith("#"):
                continue
            verdict, written = line.rstrip("\n").split(None, 1)
            text = ast.literal_eval(written)
            rows.append((None if verdict == "refused" else int(verdict, 16), text, f'"{text}"'))
    return rows


SETTINGS = [pytest.param(value, text, id=name) for value, text, name in settings()]


@pytest.mark.parametrize("value, text", SETTINGS)
def test_the_image_model_reads_it_as_quidor_does(value, text):
    if value is None:
        with pytest.raises(ValueError):
            parse_sum(text)
    else:
        assert parse_sum(text) == value


@pytest.mark.parametrize("value, text", SETTINGS)
def test_the_build_reads_it_as_quidor_does(value, text, cmake):
    run = subprocess.run([cmake, f"-DQUIDOR_IMAGE_SUM={text}", "-P", BUILD_CHECK],
                         capture_output=True, text=True)
    if value is None:
        assert run.returncode != 0, f"taken as {run.stdout!r}"
        assert "is not an image sum" in run.stderr
    else:
        assert (run.returncode, run.stdout) == (0, f"{value}\n"), run.stderr


def carried_as_it_is(text):
    """A condition: the setting reaches quidor as the table writes it.
    Windows hands a program its environment in the ANSI code page and puts
    a character the page lacks by one it has (a fullwidth 1 becomes 1), so
    a Windows build is asked only about texts the page spells."""
    def condition(build):
        if build.host != "windows":
            return None
        try:
            text.encode("cp1252")
        except UnicodeEncodeError:
            return "Windows hands it over in the ANSI code page, which lacks a character of it"
        return None
    return condition


def cases(build):
    """quidor --version under each setting: the sum it holds images to, or
    the refusal that stops every run."""
    version = version_text(build, "quidor")
    result = []
    for value, text, name in settings():
        if text == "":
            # An empty setting is no setting: the build's default holds.
            told, status = f"expected image sum 0x{build.image_sum:04X} (the build's default)\n", 0
        elif value is None:
            told, status = None, 10
        else:
            told, status = f"expected image sum 0x{value:04X} (from QUIDOR_IMAGE_SUM)\n", 0
        # After the version, so an answer of quidor's own.
        result.append(Case(name, ["--version"], env={"QUIDOR_IMAGE_SUM": text},
                           stdout=version + build.answer(told or SETTING_REFUSED_TEXT),
                           status=status,
                           needs=(carried_as_it_is(text),)))
    return result


def test_quidor_reads_it(case, check):
    check(case)
