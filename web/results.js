// Showing a run in its panel: first a plain sentence of what this run did
// and what to do next (status_sentences.json, held to the manual pages'
// exit statuses when the page is built), then the exit status, whose
// meaning in the manual's words is a click away, the command that does the
// same, the console as the program printed it, and the files to save, each
// named with its size. A new run clears all of it first.
'use strict';

const sentences = JSON.parse(byId('status-sentences').textContent);

const utf8 = new TextDecoder('utf-8', { fatal: true });
const latin = new TextDecoder('windows-1252');

// A line of bytes as text: UTF-8 where it is that, else one character a byte,
// so that words typed in UTF-8 show as typed beside a password that is not.
function lineText(bytes) {
  try {
    return utf8.decode(bytes);
  } catch (error) {
    return latin.decode(bytes);
  }
}

function bytesText(bytes) {
  let text = '';
  for (let start = 0; start < bytes.length;) {
    const newline = bytes.indexOf(10, start);
    const end = newline < 0 ? bytes.length : newline + 1;
    text += lineText(bytes.subarray(start, end));
    start = end;
  }
  return text.replace(/\r\n/g, '\n');
}

// The Blobs of a result are the browser's to free once nothing holds them,
// which it finds out when it next collects the page's objects; but a Blob's
// object is small, and the browser saw no reason to collect in five runs of
// a 400 MB capture, the page growing by 368 MB a run. A large allocation,
// never touched (so it costs no memory), has it collect soon. It is made
// once the next run is done with and all it offers is shown, as the
// collection takes a few milliseconds of the page's that the run would wait
// for.
const COLLECTED_BYTES = 256 * 1024 * 1024;

function giveBackMemory() {
  try {
    return new ArrayBuffer(COLLECTED_BYTES).byteLength;
  } catch (error) {
    return 0;  // a browser that cannot reserve that much frees what it can as it goes
  }
}

function leadingBlankCount(line) {
  return line.length - line.replace(/^ +/, '').length;
}

// The blanks that begin every line of `lines` that holds more than blanks.
function commonLead(lines) {
  const leads = lines.filter((line) => line.trim()).map(leadingBlankCount);
  return leads.length ? Math.min(...leads) : 0;
}

// What the run printed on standard output, of what is shown.
function outputText(run) {
  let text = '';
  let start = 0;
  for (const [stream, end] of run.runs) {
    if (stream === 1) text += bytesText(run.shown.subarray(start, end));
    start = end;
  }
  return text;
}

function sizeText(bytes) {
  return `${numberFormat.format(bytes)} byte${bytes === 1 ? '' : 's'}`;
}

// One panel's result area: its elements are TOOL-result, TOOL-status, ...
class Result {
  constructor(tool) {
    this.tool = tool;
    this.area = byId(`${tool}-result`);
    this.status = byId(`${tool}-status`);
    this.links = [];
    this.memoryOwed = false;  // the Blobs of a replaced result, not yet collected
  }

  part(name) {
    return byId(`${this.tool}-${name}`);
  }

  // Everything an earlier run or a refusal left, saved files' links and
  // their memory included.
  clear() {
    for (const link of this.links) URL.revokeObjectURL(link.href);
    this.memoryOwed = this.memoryOwed || this.links.length > 0;
    this.links = [];
    for (const name of ['exit', 'exit-meaning', 'command', 'ran-note', 'console', 'save-list']) {
      this.part(name).replaceChildren();
    }
    this.part('exit-details').open = false;
    for (const name of ['ran', 'exit-details', 'ran-note', 'progress', 'console', 'saves',
                        'preparing']) {
      this.part(name).hidden = true;
    }
    this.say('', '');
    this.area.hidden = true;
  }

  say(text, kind) {
    this.status.className = `status ${kind}`;
    this.status.textContent = text;
    this.area.hidden = false;
  }

  // A refusal before any run: said, and the focus taken there.
  refuse(text) {
    this.clear();
    this.say(text, 'failed');
    this.focus();
    this.settled();
  }

  // The run is done with: the memory of the result it replaced is given
  // back now.
  settled() {
    if (this.memoryOwed) setTimeout(giveBackMemory, 0);
    this.memoryOwed = false;
  }

  // `note`: a sentence on the command, if it needs one.
  running(command, note) {
    this.clear();
    this.say(`Running ${this.tool} ...`, 'running');
    this.part('command').textContent = command;
    this.part('ran').hidden = false;
    if (note) {
      this.part('ran-note').textContent = note;
      this.part('ran-note').hidden = false;
    }
  }

  progress(done, total) {
    this.part('progress').hidden = false;
    this.part('progress-bar').value = total ? done / total : 1;
    this.part('progress-text').textContent =
        `${numberFormat.format(done)} of ${numberFormat.format(total)} bytes read`;
  }

  failedToRun(error) {
    this.say(`${this.tool} could not run in this browser (${error.message}). Nothing was ` +
             'written. Reload the page and try again; a browser that is short of memory may ' +
             'need other tabs closed first.', 'failed');
    this.focus();
  }

  // The run's status in words: `said` in place of the status's sentence,
  // `extra` sentences of the panel's own after it. The exit status shows
  // alone, its meaning in the manual's words a click away: the manual's
  // entry covers every run of that status, not this one.
  show(run, { said, kind, extra, leadingBlanks } = {}) {
    const own = sentences[this.tool];
    const entry = own.statuses[String(run.status)];
    const words = [said || (entry ? entry.said : `${this.tool} ended with an exit status ` +
                   'that its manual does not list.')];
    const lines = new Set(bytesText(run.shown).split('\n'));
    for (const [message, sentence] of Object.entries(own.messages)) {
      if (lines.has(message)) words.push(sentence);
    }
    for (const sentence of [extra].flat()) if (sentence) words.push(sentence);
    this.say(words.join(' '), kind || (entry ? entry.kind : 'failed'));
    this.part('exit').textContent = `Exit status ${run.status}`;
    this.part('exit-details').hidden = false;
    const meaning = this.part('exit-meaning');
    const list = document.createElement('a');
    list.href = `#${this.tool}-manual-EXIT_STATUS`;
    list.textContent = `every exit status of ${this.tool}`;
    meaning.append(entry ? `In the manual's words: ${entry.manual} (See ` : 'The manual does not ' +
                   'list it (see ', list, ').');
    this.showConsole(run, leadingBlanks);
  }

  // The console as printed, standard error set apart, every CR LF a line
  // break; its first CONSOLE_SHOWN_BYTES only, the whole of it being offered
  // to save. `leadingBlanks`: the blank columns that begin every line of
  // standard output but its first are marked (class "lead"), so that a
  // narrow screen can leave them out of sight; the text stays as printed.
  showConsole(run, leadingBlanks = false) {
    const pre = this.part('console');
    const pieces = [];
    let start = 0;
    for (const [stream, end] of run.runs) {
      pieces.push([stream, bytesText(run.shown.subarray(start, end))]);
      start = end;
    }
    const output = pieces.filter(([stream]) => stream === 1).map(([, text]) => text).join('');
    const lead = leadingBlanks ? commonLead(output.split('\n').slice(1)) : 0;
    let lineStart = true;
    for (const [stream, text] of pieces) {
      if (stream === 2) {
        const span = document.createElement('span');
        span.className = 'stderr';
        span.textContent = text;
        pre.append(span);
      } else if (lead) {
        for (const line of text.split(/(?<=\n)/)) {
          const blanks = lineStart ? Math.min(lead, leadingBlankCount(line)) : 0;
          if (blanks) {
            const span = document.createElement('span');
            span.className = 'lead';
            span.textContent = line.slice(0, blanks);
            pre.append(span);
          }
          pre.append(line.slice(blanks));
          lineStart = line.endsWith('\n');
        }
      } else {
        pre.append(text);
      }
    }
    if (run.printedSize > run.shown.length) {
      const note = document.createElement('span');
      note.className = 'note';
      note.textContent = `\n[the first ${numberFormat.format(run.shown.length)} of ` +
          `${sizeText(run.printedSize)}: save the console for all of it]`;
      pre.append(note);
    }
    pre.hidden = false;
  }

  preparing() {
    this.part('saves').hidden = false;
    this.part('preparing').hidden = false;
  }

  notSaved(error) {
    this.part('preparing').hidden = true;
    this.say(`${this.status.textContent} The files to save could not be made in this browser ` +
             `(${error.message}).`, 'failed');
  }

  // A link that saves `blob` as `name`: "Save WHAT, NAME (N bytes)"; its
  // id is TOOL-save-ROLE.
  offer(blob, name, what, role) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.id = `${this.tool}-save-${role}`;
    link.textContent = `Save ${what}, ${name} (${sizeText(blob.size)})`;
    const item = document.createElement('li');
    item.append(link);
    this.part('save-list').append(item);
    this.part('preparing').hidden = true;
    this.part('saves').hidden = false;
    this.links.push(link);
    return link;
  }

  focus() {
    this.status.focus({ preventScroll: true });
    this.area.scrollIntoView({ block: 'nearest' });
  }
}
