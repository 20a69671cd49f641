// The review of a reload file, line by line, made from ravlin's own trace
// (debug) of the run that wrote it, so that it cannot disagree with the
// file: each capture line that ravlin read and traced ("Converting: ..."),
// beside the commands that it wrote for that line ("Output Str: ..."),
// numbered as they stand in the reload file, and the lines that gave no
// command, greyed. The trace is read where it is kept, in the Blob of the
// console: once through, into one block, to count its lines and to note
// where every REVIEW_LINES of them begin; then only the lines shown, so that
// a trace of a million lines neither holds up the page nor is held in it
// twice. A trace whose counts are not those of ravlin's summary is not
// shown.
'use strict';

const REVIEW_LINES = 500;
const REVIEW_BLOCK_BYTES = 4 * 1024 * 1024;
const TRACED_LINE = new TextEncoder().encode('Converting: ');
const TRACED_COMMAND = new TextEncoder().encode('Output Str: ');
const SUMMARY = /^(\d+) records read, (\d+) records converted\.$/;

function startsWith(bytes, start, end, word) {
  if (end - start < word.length) return false;
  for (let at = 0; at < word.length; at++) if (bytes[start + at] !== word[at]) return false;
  return true;
}

// The console's lines from `bytes` (a whole number of them), each handed to
// `take(start, end)` without its line end, CR LF or LF; returns where the
// last whole line ends.
function consoleLines(bytes, take) {
  let start = 0;
  for (let newline; (newline = bytes.indexOf(10, start)) >= 0; start = newline + 1) {
    take(start, newline > start && bytes[newline - 1] === 13 ? newline - 1 : newline);
  }
  return start;
}

// What the trace says, line by line, to `seen`: traced(start, end) for a
// capture line, command(start, end) for a command of it, lineEnd() for the
// line end that a command took along (the empty console line after it,
// which is an empty line of the reload file too), other(start, end) for
// the rest (the file names first, the summary last, a message).
function readTrace(bytes, offset, seen, state) {
  return consoleLines(bytes, (start, end) => {
    if (startsWith(bytes, start, end, TRACED_LINE)) {
      state.afterCommand = false;
      seen.traced(offset + start, start + TRACED_LINE.length, end);
    } else if (startsWith(bytes, start, end, TRACED_COMMAND)) {
      state.afterCommand = true;
      seen.command(start + TRACED_COMMAND.length, end);
    } else if (start === end && state.afterCommand) {
      state.afterCommand = false;
      seen.lineEnd();
    } else {
      state.afterCommand = false;
      seen.other(start, end);
    }
  });
}

class Review {
  constructor(tool) {
    this.tool = tool;
    this.section = byId(`${tool}-review`);
    this.statusLine = byId(`${tool}-review-status`);
    this.rows = byId(`${tool}-review-rows`);
    this.shown = byId(`${tool}-review-shown`);
    this.pages = byId(`${tool}-review-pages`);
    this.trace = null;
    this.opened = 0;  // which opening this is, so that an older one stops
    byId(`${tool}-review-earlier`).addEventListener('click', () => this.show(this.first -
                                                                              REVIEW_LINES));
    byId(`${tool}-review-later`).addEventListener('click', () => this.show(this.first +
                                                                            REVIEW_LINES));
    const go = () => {
      const line = Number(byId(`${tool}-review-line`).value.replace(/[\s,.]/g, ''));
      if (Number.isInteger(line) && line > 0) this.show(line);
    };
    byId(`${tool}-review-go`).addEventListener('click', go);
    enterClicks(`${tool}-review-line`, `${tool}-review-go`);
  }

  clear() {
    this.opened++;
    this.trace = null;
    this.section.hidden = true;
    this.pages.hidden = true;
    this.rows.replaceChildren();
    this.shown.textContent = '';
    this.say('', '');
  }

  say(text, kind) {
    this.statusLine.className = `status ${kind}`;
    this.statusLine.textContent = text;
  }

  // Reads the trace, the console of a traced run, and shows its first lines.
  async open(console) {
    this.clear();
    const opening = this.opened;
    this.section.hidden = false;
    this.say("Reading ravlin's trace ...", 'running');
    this.section.scrollIntoView({ block: 'nearest' });
    const trace = { blob: console, starts: [], lines: 0, commands: 0, reloadLines: 0,
                    uncommanded: 0, summary: null, end: console.size };
    let lineHasCommand = true;
    const seen = {
      traced: (at) => {
        if (!lineHasCommand) trace.uncommanded++;
        lineHasCommand = false;
        if (trace.lines % REVIEW_LINES === 0) {
          trace.starts.push({ at, line: trace.lines + 1, reloadLine: trace.reloadLines + 1 });
        }
        trace.lines++;
      },
      command: () => {
        lineHasCommand = true;
        trace.commands++;
        trace.reloadLines++;
      },
      lineEnd: () => {
        trace.reloadLines++;
      },
      other: null,
    };
    const state = { afterCommand: false };
    // Read into one block, again and again, so that reading the trace
    // leaves nothing behind for the browser to collect; a line not ended
    // in the block is carried to its start.
    let block = new Uint8Array(REVIEW_BLOCK_BYTES);
    let kept = 0;
    let offset = 0;
    const reader = console.stream().getReader({ mode: 'byob' });
    for (;;) {
      if (kept === block.length) {
        // A line longer than the block is none of the trace's.
        offset += kept;
        kept = 0;
      }
      const { value, done } = await reader.read(block.subarray(kept));
      if (opening !== this.opened) {
        reader.cancel();
        return false;
      }
      if (done) break;
      block = new Uint8Array(value.buffer);
      const bytes = block.subarray(0, kept + value.length);
      seen.other = (start, end) => {
        const found = SUMMARY.exec(latin.decode(bytes.subarray(start, end)));
        if (found) trace.summary = { lines: Number(found[1]), commands: Number(found[2]) };
      };
      const used = readTrace(bytes, offset, seen, state);
      block.copyWithin(0, used, bytes.length);
      kept = bytes.length - used;
      offset += used;
      this.say(`Reading ravlin's trace ... ${Math.floor(100 * (offset + kept) / console.size)}%`,
               'running');
    }
    if (!lineHasCommand) trace.uncommanded++;
    const counted = trace.summary || { lines: trace.lines, commands: trace.commands };
    if (!trace.lines || counted.lines !== trace.lines || counted.commands !== trace.commands) {
      this.say("ravlin's trace of this run does not hold the reload file line by line, so no " +
               'review is shown.', 'failed');
      return false;
    }
    this.trace = trace;
    this.say(`${numberFormat.format(trace.commands)} command${trace.commands === 1 ? '' : 's'} ` +
             `from ${numberFormat.format(trace.lines)} line${trace.lines === 1 ? '' : 's'} ` +
             `read; ${numberFormat.format(trace.uncommanded)} of them gave no command ` +
             '(greyed).', 'ok');
    this.pages.hidden = trace.lines <= REVIEW_LINES;
    await this.show(1);
    this.statusLine.focus({ preventScroll: true });
    return true;
  }

  // Shows the REVIEW_LINES lines of the piece that holds line `line`.
  async show(line) {
    const trace = this.trace;
    if (!trace) return;
    const opening = this.opened;
    const piece = Math.max(0, Math.min(trace.starts.length - 1,
                                       Math.floor((line - 1) / REVIEW_LINES)));
    const start = trace.starts[piece];
    const end = piece + 1 < trace.starts.length ? trace.starts[piece + 1].at : trace.end;
    const bytes = new Uint8Array(await trace.blob.slice(start.at, end).arrayBuffer());
    if (opening !== this.opened) return;
    const rows = [];
    let row = null;
    let lineNumber = start.line;
    let reloadLine = start.reloadLine;
    readTrace(bytes, 0, {
      traced: (at, from, to) => {
        row = { line: lineNumber++, text: lineText(bytes.subarray(from, to)), numbers: [],
                commands: [] };
        rows.push(row);
      },
      command: (from, to) => {
        if (!row) return;
        row.numbers.push(numberFormat.format(reloadLine++));
        row.commands.push(lineText(bytes.subarray(from, to)));
      },
      lineEnd: () => {
        if (!row) return;
        row.numbers.push(numberFormat.format(reloadLine++));
        row.commands.push('(an empty line: the command took its line end along)');
      },
      other: () => {},
    }, { afterCommand: false });
    this.first = start.line;
    this.rows.replaceChildren(...rows.map((each) => {
      const tr = document.createElement('tr');
      if (!each.commands.length) tr.className = 'none';
      const cells = [numberFormat.format(each.line), each.text, each.numbers.join('\n'),
                     each.commands.length ? each.commands.join('\n') : 'no command'];
      for (const text of cells) {
        const td = document.createElement('td');
        td.textContent = text;
        tr.append(td);
      }
      return tr;
    }));
    const last = start.line + rows.length - 1;
    this.shown.textContent = `Lines ${numberFormat.format(start.line)} to ` +
                             `${numberFormat.format(last)} of ${numberFormat.format(trace.lines)}`;
    byId(`${this.tool}-review-earlier`).disabled = piece === 0;
    byId(`${this.tool}-review-later`).disabled = piece + 1 >= trace.starts.length;
    byId(`${this.tool}-review-lines`).scrollTop = 0;
  }
}
