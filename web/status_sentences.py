"""What the page says of each tool's exit statuses, held to its manual page.

    for_tool(table, tool, manual_page, manual_text) -> the tool's part of the table,
        each status with the manual's words for it too

    status_sentences.py TABLE TOOL MANUAL_PAGE [MANUAL_TEXT]

checks TOOL's part of the table TABLE against MANUAL_PAGE (and the manual
as rendered, MANUAL_TEXT) as the page's build does: nothing is printed
where they agree, the refusal where they do not, with status 1.

status_sentences.json says what a status means to an operator; the manual
page's EXIT STATUS list says which statuses there are and what each is.
The two must cover the same statuses, and every message the table words
must stand in the manual, or the page is not built: a status the page
could only show as a number, or a sentence for a status or a message that
no longer exists, fails here.
"""

import json
import sys

import man_statuses

KINDS = {"ok", "warning", "failed"}
OUTPUTS = {None, "whole", "part"}


def load(path: str) -> dict:
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def for_tool(table: dict, tool: str, manual_page: str, manual_text: str) -> dict:
    if tool not in table:
        raise ValueError(f"status_sentences.json: no sentences for {tool}")
    own = table[tool]
    listed = man_statuses.statuses(manual_page)
    worded = own["statuses"]
    unsaid = sorted(set(listed) - set(worded), key=int)
    if unsaid:
        raise ValueError(f"status_sentences.json: {tool} has no sentence for exit status "
                         f"{', '.join(unsaid)}, which {manual_page} lists")
    unlisted = sorted(set(worded) - set(listed), key=int)
    if unlisted:
        raise ValueError(f"status_sentences.json: {tool}'s exit status {', '.join(unlisted)} "
                         f"is not in the EXIT STATUS list of {manual_page}")
    for status, entry in worded.items():
        if entry.get("kind") not in KINDS or entry.get("output") not in OUTPUTS \
                or not entry.get("said"):
            raise ValueError(f"status_sentences.json: {tool} status {status}: needs said, "
                             f"kind ({', '.join(sorted(KINDS))}) and output if any "
                             f"(whole, part)")
    for message in own.get("messages", {}):
        if message not in manual_text:
            raise ValueError(f"status_sentences.json: {tool}'s message '{message}' is not in "
                             f"its manual page")
    statuses = {status: dict(entry, manual=listed[status]) for status, entry in worded.items()}
    return {"statuses": statuses, "notes": own.get("notes", {}),
            "messages": own.get("messages", {})}


def main(args: list) -> int:
    if len(args) not in (3, 4):
        print("usage: status_sentences.py TABLE TOOL MANUAL_PAGE [MANUAL_TEXT]", file=sys.stderr)
        return 2
    table, tool, manual_page = args[:3]
    manual_text = ""
    if len(args) == 4:
        with open(args[3], encoding="utf-8") as f:
            manual_text = f.read()
    try:
        for_tool(load(table), tool, manual_page, manual_text)
    except ValueError as refusal:
        print(refusal)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
