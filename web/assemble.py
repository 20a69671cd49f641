#!/usr/bin/env python3
"""Assembles the page: one HTML file that holds everything it uses.

    assemble.py --template page.html --style page.css --script A.js [--script B.js ...]
                --worker worker.js --sentences status_sentences.json --version V
                [--mandoc MANDOC]
                --program NAME=MODULE.js=PAGE.1 ... --example NAME=FILE ...
                --out nodetools.html

Into the template go the style and the scripts (one after the other, as
one script), inline; each program's module and its code (the .wasm beside
MODULE.js, in base64) and worker.js as data blocks that the script hands to
a worker; what the page says of each exit status, held to the EXIT STATUS
list of the program's manual page PAGE.1 (status_sentences.py); the end
of each program's panel at @PANEL-END:NAME@, made of the template's part

    @PART panel-end
    ... markup, @TOOL@ for the program's name, @MANUAL@ for its manual ...
    @END

with the manual page rendered as HTML (man_html.py), and at @RESULT-MORE@
in it the template's part "@PART result-more:NAME" for that program, if
any (what its result area shows beyond every program's); a passage of a
manual at @PASSAGE|NAME|first words|last words@; the example files, each
named by a file input's data-example; the release; and a content security
policy that allows exactly these inline blocks, a worker started from a
blob, WebAssembly, and nothing else: no connection, no file, no frame.
"""

import argparse
import base64
import hashlib
import html
import json
import os
import re
import sys

import man_html
import status_sentences


def read(path: str) -> str:
    with open(path, encoding="utf-8") as f:
        return f.read()


def source_hash(text: str) -> str:
    digest = hashlib.sha256(text.encode("utf-8")).digest()
    return "'sha256-" + base64.b64encode(digest).decode("ascii") + "'"


def data_block(block_id: str, kind: str, text: str) -> str:
    """A script element the browser keeps as text and never runs (its type
    is no script's), so that the policy needs no hash for it."""
    # A block ends at the first "</script" in it, whatever its type.
    if re.search(r"</script|<!--", text, re.IGNORECASE):
        raise ValueError(f"{block_id}: holds '</script' or '<!--', which would end the block")
    return f'<script type="{kind}" id="{block_id}">{text}</script>\n'


def replace_once(page: str, marker: str, value: str, where: str) -> str:
    before, found, after = page.partition(marker)
    if not found:
        raise ValueError(f"{where}: no {marker}")
    if marker in after:
        raise ValueError(f"{where}: {marker} more than once")
    return before + value + after


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--template", required=True)
    parser.add_argument("--style", required=True)
    parser.add_argument("--script", action="append", required=True)
    parser.add_argument("--worker", required=True)
    parser.add_argument("--sentences", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--mandoc", default="mandoc")
    parser.add_argument("--program", action="append", required=True, metavar="NAME=MODULE=PAGE")
    parser.add_argument("--example", action="append", default=[], metavar="NAME=FILE")
    parser.add_argument("--out", required=True)
    options = parser.parse_args()

    page = read(options.template)
    sentences = status_sentences.load(options.sentences)
    blocks = []
    said = {}
    manuals = {}
    programs = [program.split("=") for program in options.program]
    tools = [name for name, _, _ in programs]
    for name, module, manual_page in programs:
        wasm = os.path.splitext(module)[0] + ".wasm"
        with open(wasm, "rb") as f:
            code = base64.b64encode(f.read()).decode("ascii")
        blocks.append(data_block(f"{name}-code", "text/plain", read(module)))
        blocks.append(data_block(f"{name}-wasm", "application/octet-stream", code))
        manuals[name] = man_html.fragment(manual_page, name, tools, options.mandoc)
        said[name] = status_sentences.for_tool(sentences, name, manual_page,
                                               man_html.text(manuals[name]))
    blocks.append(data_block("worker-code", "text/plain", read(options.worker)))
    blocks.append(data_block("status-sentences", "application/json",
                             json.dumps(said, ensure_ascii=False, indent=1)))

    examples = {}
    for example in options.example:
        name, path = example.split("=", 1)
        with open(path, "rb") as f:
            examples[name] = base64.b64encode(f.read()).decode("ascii")
    for wanted in re.findall(r'data-example="([^"]+)"', page):
        if wanted not in examples:
            raise ValueError(f"{options.template}: data-example=\"{wanted}\", which is no example")
    blocks.append(data_block("examples", "application/json", json.dumps(examples)))

    style = read(options.style)
    script = "\n".join(read(path) for path in options.script)
    policy = "; ".join([
        "default-src 'none'",
        f"script-src {source_hash(script)} 'wasm-unsafe-eval'",
        f"style-src {source_hash(style)}",
        "worker-src blob:",
        "base-uri 'none'",
        "form-action 'none'",
    ])

    def passage(found):
        tool, first_words, last_words = found.group(1), found.group(2), found.group(3)
        return html.escape(man_html.sentences_from(manuals[tool], first_words, last_words))

    part = re.search(r"^@PART panel-end\n(.*?)^@END\n", page, re.MULTILINE | re.DOTALL)
    if not part:
        raise ValueError(f"{options.template}: no @PART panel-end ... @END")
    page = page[:part.start()] + page[part.end():]
    # A tool's own part of its result area, at @RESULT-MORE@ of the panel's end.
    more = {}
    for found in list(re.finditer(r"^@PART result-more:(\w+)\n(.*?)^@END\n", page,
                                  re.MULTILINE | re.DOTALL))[::-1]:
        more[found.group(1)] = found.group(2)
        page = page[:found.start()] + page[found.end():]
    page = page.replace("@VERSION@", options.version)
    page = re.sub(r"@PASSAGE\|(\w+)\|([^|@]+)\|([^|@]+)@", passage, page)
    for name, manual in manuals.items():
        panel_end = part.group(1).replace("@RESULT-MORE@\n", more.pop(name, ""))
        panel_end = panel_end.replace("@TOOL@", name).replace("@MANUAL@", manual)
        page = replace_once(page, f"@PANEL-END:{name}@\n", panel_end, options.template)
    if more:
        raise ValueError(f"{options.template}: a result-more part of no tool: {', '.join(more)}")
    page = replace_once(page, "@CSP@", html.escape(policy), options.template)
    page = replace_once(page, "@STYLE@", style, options.template)
    page = replace_once(page, "@SCRIPT@", script, options.template)
    # The blocks go in last, so that nothing in them is taken for a marker.
    page = replace_once(page, "@PROGRAMS@", "".join(blocks).rstrip("\n"), options.template)
    with open(options.out, "w", encoding="utf-8", newline="\n") as f:
        f.write(page)
    print(f"{options.out}: {len(page.encode('utf-8')):,} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
