// Showing a run in its panel: first a plain sentence of what happened and
// what to do next (status_sentences.json, held to the manual pages' exit
// statuses when the page is built), then the exit status in the manual's
// words, the command that does the same, the console as the program printed
// it, and the files to save, each named with its size. A new run clears all
// of it first.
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
  }

  part(name) {
    return byId(`${this.tool}-${name}`);
  }

  // Everything an earlier run or a refusal left, saved files' links included.
  clear() {
    for (const link of this.links) URL.revokeObjectURL(link.href);
    this.links = [];
    for (const name of ['exit', 'command', 'console', 'save-list']) {
      this.part(name).replaceChildren();
    }
    for (const name of ['ran', 'progress', 'console', 'saves', 'preparing']) {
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
  }

  running(command) {
    this.clear();
    this.say(`Running ${this.tool} ...`, 'running');
    this.part('command').textContent = command;
    this.part('ran').hidden = false;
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

  // The run's status in words: `extra` adds sentences of the panel's own.
  show(run, { said, kind, extra } = {}) {
    const own = sentences[this.tool];
    const entry = own.statuses[String(run.status)];
    const words = [said || (entry ? entry.said : `${this.tool} ended with an exit status ` +
                   'that its manual does not list.')];
    const lines = new Set(bytesText(run.shown).split('\n'));
    for (const [message, sentence] of Object.entries(own.messages)) {
      if (lines.has(message)) words.push(sentence);
    }
    if (extra) words.push(extra);
    this.say(words.join(' '), kind || (entry ? entry.kind : 'failed'));
    this.part('exit').textContent = `Exit status ${run.status}` +
        (entry ? `: ${entry.manual}` : '.');
    this.showConsole(run);
  }

  // The console as printed, standard error set apart, every CR LF a line
  // break; its first CONSOLE_SHOWN_BYTES only, the whole of it being offered
  // to save.
  showConsole(run) {
    const pre = this.part('console');
    let start = 0;
    for (const [stream, end] of run.runs) {
      const text = bytesText(run.shown.subarray(start, end));
      if (stream === 2) {
        const span = document.createElement('span');
        span.className = 'stderr';
        span.textContent = text;
        pre.append(span);
      } else {
        pre.append(text);
      }
      start = end;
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
