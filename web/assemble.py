#!/usr/bin/env python3
"""Assembles the page: one HTML file that holds everything it uses.

    assemble.py --template page.html --style page.css --script page.js
                --worker worker.js --version V --out nodetools.html
                --program NAME=MODULE.js=PAGE.1 ...

Into the template go the style and the script, inline; each program's
module and its code (the .wasm beside MODULE.js, in base64) and worker.js as
data blocks that the script hands to a worker; the exit statuses of each
program in its manual page's words; the release; and a content security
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

import man_statuses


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


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--template", required=True)
    parser.add_argument("--style", required=True)
    parser.add_argument("--script", required=True)
    parser.add_argument("--worker", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--program", action="append", required=True, metavar="NAME=MODULE=PAGE")
    parser.add_argument("--out", required=True)
    options = parser.parse_args()

    blocks = []
    meanings = {}
    for program in options.program:
        name, module, page = program.split("=")
        wasm = os.path.splitext(module)[0] + ".wasm"
        with open(wasm, "rb") as f:
            code = base64.b64encode(f.read()).decode("ascii")
        blocks.append(data_block(f"{name}-code", "text/plain", read(module)))
        blocks.append(data_block(f"{name}-wasm", "application/octet-stream", code))
        meanings[name] = man_statuses.statuses(page)
    blocks.append(data_block("worker-code", "text/plain", read(options.worker)))
    blocks.append(data_block("exit-statuses", "application/json",
                             json.dumps(meanings, ensure_ascii=False, indent=1)))

    style = read(options.style)
    script = read(options.script)
    policy = "; ".join([
        "default-src 'none'",
        f"script-src {source_hash(script)} 'wasm-unsafe-eval'",
        f"style-src {source_hash(style)}",
        "worker-src blob:",
        "base-uri 'none'",
        "form-action 'none'",
    ])
    page = read(options.template)
    # The blocks go in last, so that nothing in them is taken for a marker.
    for marker, value in [("@CSP@", html.escape(policy)), ("@VERSION@", options.version),
                          ("@STYLE@", style), ("@SCRIPT@", script),
                          ("@PROGRAMS@", "".join(blocks).rstrip("\n"))]:
        before, found, after = page.partition(marker)
        if not found and marker != "@VERSION@":
            raise ValueError(f"{options.template}: no {marker}")
        page = page.replace(marker, value) if marker == "@VERSION@" else before + value + after
    with open(options.out, "w", encoding="utf-8", newline="\n") as f:
        f.write(page)
    print(f"{options.out}: {len(page.encode('utf-8')):,} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
