"""A tool's manual page as HTML inside the page, rendered by mandoc.

    fragment(page, tool, tools, mandoc) -> the manual as an HTML fragment for the page
    text(fragment) -> what it says, as plain text with single blanks

The page shows each manual in its tool's panel, so the fragment must fit
in among the page's own markup: its anchors are prefixed with the tool's
name ("quidor-manual-EXIT_STATUS"), its headings are those of a section in
a panel (h3 and h4, not h1 and h2), and a reference to another of the
page's tools (`tools`, their names) leads to that tool's manual. The
page's content security policy allows no inline style or script, and
neither may the fragment hold one.
"""

import html
import re
import subprocess


def fragment(page: str, tool: str, tools: list, mandoc: str = "mandoc") -> str:
    rendered = subprocess.run([mandoc, "-Thtml", "-Ofragment", page], check=True,
                              capture_output=True, text=True, encoding="utf-8").stdout
    if re.search(r"<script|<style|\sstyle=|\son[a-z]+=", rendered, re.IGNORECASE):
        raise ValueError(f"{page}: mandoc's HTML holds a style or a script")
    prefix = f"{tool}-manual-"
    rendered = re.sub(r'\bid="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', rendered)
    rendered = re.sub(r'\bhref="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', rendered)
    rendered = re.sub(r"<(/?)h([12])\b", lambda m: f"<{m.group(1)}h{int(m.group(2)) + 2}",
                      rendered)
    # A reference to one of the tools leads to its manual in this page.
    rendered = re.sub(r'<a class="Xr">(\w+)\(1\)</a>',
                      lambda m: (f'<a class="Xr" href="#{m.group(1)}-manual">{m.group(1)}(1)</a>'
                                 if m.group(1) in tools else m.group(0)),
                      rendered)
    return rendered


def text(rendered: str) -> str:
    return re.sub(r"\s+", " ", html.unescape(re.sub(r"<[^>]+>", " ", rendered))).strip()


def sentences_from(rendered: str, first_words: str, last_words: str) -> str:
    """The sentences of the manual from the one that begins with
    `first_words` to the one that ends with `last_words`, as plain text."""
    plain = re.sub(r"\s+([,.;:)])", r"\1", text(rendered))
    found = re.search(re.escape(first_words) + ".*?" + re.escape(last_words), plain)
    if not found:
        raise ValueError(f"the manual has no passage '{first_words} ... {last_words}'")
    return found.group(0)
