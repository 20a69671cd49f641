// quidor's help text, written in the page. The editor holds the help text
// file to be: typed or pasted, or a chosen file loaded into it, and edited.
// "Write new image" hands it to quidor as it stands, and it can be saved
// with CR LF line ends, from which the command-line quidor makes the same
// image. As the operator types, the panel shows the room that quidor's
// capacity report would give for it, which quidor's own rule works out
// (helpTextRule(): the C++ of helptext/, never a count of the page's), and
// the help text that a run would write of it, as the node will show it:
// its lines, each ended where the rule ends one, and every byte that the
// node shows otherwise than the editor.
'use strict';

const editor = byId('quidor-editor');
const helpTextInput = byId('quidor-text');
const countShown = byId('quidor-count');
const countSaid = byId('quidor-count-said');
const editorNote = byId('quidor-editor-note');
const nodeLines = byId('quidor-node-lines');
const unlikeList = byId('quidor-unlike');
const saveHelpText = byId('quidor-save-text');
// The count is announced once the typing pauses, not at every key.
const COUNT_SAID_AFTER_MS = 1200;
const DEFAULT_HELP_TEXT_NAME = 'helptext.txt';
const SHOWN_UNLIKE = 12;

// A file that is not UTF-8 is shown one character a byte, as a browser
// shows a Windows text (code page 1252), and written back byte for byte.
const ONE_BYTE = new TextDecoder('windows-1252')
  .decode(Uint8Array.from({ length: 256 }, (_, byte) => byte));
const ONE_BYTE_CODES = new Map([...ONE_BYTE].map((character, byte) => [character, byte]));
// A UTF-8 file keeps a byte order mark it begins with.
const UTF8_FILE = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true });

const helpText = {
  name: DEFAULT_HELP_TEXT_NAME,  // the file name the text goes by
  oneByte: false,  // held one byte a character, as the file loaded was
  loaded: null,  // the text as loaded, to tell an edit
  asking: false,
  again: false,  // the text changed while the rule was asked
  sayTimer: null,
  saveUrl: null,
  loading: Promise.resolve(),  // the load of a chosen file, which a run waits for
};

// The editor's text as the help text file: its lines ended in CR LF, each
// character in UTF-8, or in its one byte for a text loaded so. { bytes },
// or { missing } when a one-byte text holds characters that no byte
// stands for.
function helpTextBytes() {
  const text = editor.value.replace(/\n/g, '\r\n');
  if (!helpText.oneByte) return { bytes: new TextEncoder().encode(text) };
  const bytes = new Uint8Array(text.length);
  const missing = new Set();
  for (let at = 0; at < text.length; at++) {
    const byte = ONE_BYTE_CODES.get(text[at]);
    if (byte === undefined) missing.add(text[at]);
    bytes[at] = byte || 0;
  }
  return missing.size ? { missing: [...missing] } : { bytes };
}

// The help text file for a run: { file }, or { problem } in words.
function helpTextFile() {
  const { bytes, missing } = helpTextBytes();
  if (missing) return { problem: missingSentence(missing) };
  if (!bytes.length && helpText.loaded === null) {
    return { problem: 'Type the help text, or choose its file, first.' };
  }
  return { file: new File([bytes], helpText.name), bytes };
}

function missingSentence(missing) {
  return `${helpText.name} holds one byte a character, and no byte stands for ` +
         `${missing.slice(0, 5).join(' ')}: remove ${missing.length === 1 ? 'it' : 'them'}, ` +
         'or type the text into an empty editor, which holds any character in UTF-8.';
}

function countSentence(room) {
  const bytes = (count) => `${numberFormat.format(count)} byte${count === 1 ? '' : 's'}`;
  return room >= 0 ? `${bytes(room)} remaining in the node's help text area.`
    : `${bytes(-room)} too many for the node's help text area: remove ${bytes(-room)} ` +
      'from the text.';
}

// Asks the rule of the text as it stands, and again as long as the text
// changed meanwhile: never more than one question at a time, so that a
// long text or a slow machine lags by one answer, not by every key.
async function countHelpText() {
  if (helpText.asking) {
    helpText.again = true;
    return;
  }
  helpText.asking = true;
  do {
    helpText.again = false;
    const { bytes, missing } = helpTextBytes();
    const answer = missing ? null : await helpTextRule(bytes);
    if (!helpText.again) showCount(answer, missing, bytes);
  } while (helpText.again);
  helpText.asking = false;
}

function showCount(answer, missing, bytes) {
  countShown.classList.toggle('problem', Boolean(missing) || Boolean(answer && answer.room < 0));
  countShown.textContent = missing ? missingSentence(missing)
    : answer ? countSentence(answer.room) : 'The count could not be made in this browser.';
  clearTimeout(helpText.sayTimer);
  helpText.sayTimer = setTimeout(() => {
    countSaid.textContent = countShown.textContent;
  }, COUNT_SAID_AFTER_MS);
  saveHelpText.download = helpText.name;
  saveHelpText.textContent = `Save the help text, ${helpText.name}` + (bytes
    ? ` (${sizeText(bytes.length)}, its lines ended in CR LF)` : '');
  // Nothing to save until there is a text.
  saveHelpText.hidden = !bytes || (!bytes.length && helpText.loaded === null);
  showNodeView(answer);
}

// How the node shows a byte of its help text: as the editor does, or
// otherwise (`unlike`, in words).
function byteKind(byte) {
  if (byte >= 0x20 && byte < 0x7f) return null;
  if (byte === 0x09) return 'a tab, which the terminal takes to its next tab stop';
  if (byte === 0x00) return 'a NUL, which ends a text as the node keeps it';
  if (byte < 0x20 || byte === 0x7f) {
    return 'a control character, which the terminal acts on rather than shows';
  }
  return 'not ASCII: sent as its bytes, which your terminal program shows in its own ' +
         'character set, perhaps otherwise than here';
}

// The character that a run of bytes from `at` stands for in the editor,
// and how many bytes it takes.
function editorCharacter(text, at) {
  const byte = text[at];
  if (byte < 0x80 || helpText.oneByte) return [ONE_BYTE[byte], 1];
  const length = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc0 ? 2 : 1;
  try {
    return [UTF8_FILE.decode(text.subarray(at, at + length)), length];
  } catch (error) {
    return [ONE_BYTE[byte], 1];
  }
}

// A control character as a terminal's user writes it: ^I for a tab, ^@
// for a NUL, ^? for DEL.
const caretNotation = (byte) => `^${String.fromCharCode(byte ^ 0x40)}`;

// The help text a run would write, line by line as the node shows it: each
// CR ends a line there; each byte the node shows unlike the editor is
// marked, and listed; bytes past what the help text area holds are marked
// as too many.
function showNodeView(answer) {
  nodeLines.replaceChildren();
  unlikeList.replaceChildren();
  if (!answer) return;
  const text = answer.text;
  const fitting = answer.room < 0 ? text.length + answer.room : text.length;
  const found = new Map();  // what: { kind, lines }
  let line = 1;
  let into = nodeLines;
  let plain = '';
  const flush = () => {
    if (plain) into.append(plain);
    plain = '';
  };
  for (let at = 0; at < text.length;) {
    if (at === fitting && into === nodeLines) {
      flush();
      into = document.createElement('span');
      into.className = 'excess';
      into.title = 'Too many for the help text area';
      nodeLines.append(into);
    }
    const byte = text[at];
    if (byte === 0x0d) {
      plain += '\n';
      line++;
      at++;
      continue;
    }
    const [character, length] = editorCharacter(text, at);
    const kind = byteKind(byte);
    if (!kind) {
      plain += character;
    } else {
      flush();
      const bytes = [...text.subarray(at, at + length)]
        .map((b) => b.toString(16).toUpperCase().padStart(2, '0')).join(' ');
      const mark = document.createElement('span');
      mark.className = 'unlike';
      mark.textContent = byte < 0x20 || byte === 0x7f ? caretNotation(byte) : character;
      mark.title = `${bytes}: ${kind}`;
      into.append(mark);
      const what = `${mark.textContent} (${bytes})`;
      if (!found.has(what)) found.set(what, { kind, lines: new Set() });
      found.get(what).lines.add(line);
    }
    at += length;
  }
  flush();
  if (!text.length) nodeLines.textContent = "(nothing: the node's help will show nothing)";
  for (const [what, { kind, lines }] of [...found].slice(0, SHOWN_UNLIKE)) {
    const item = document.createElement('li');
    const numbers = [...lines];
    item.textContent = `${what}, line${numbers.length === 1 ? '' : 's'} ` +
                       `${numbers.slice(0, 6).join(', ')}${numbers.length > 6 ? ', ...' : ''}: ` +
                       `${kind}.`;
    unlikeList.append(item);
  }
  if (found.size > SHOWN_UNLIKE) {
    const more = document.createElement('li');
    more.textContent = `and ${found.size - SHOWN_UNLIKE} more, marked in the lines below.`;
    unlikeList.append(more);
  }
  byId('quidor-unlike-head').hidden = found.size === 0;
}

function noteOfEditor() {
  const edited = helpText.loaded !== null && editor.value !== helpText.loaded;
  editorNote.textContent = helpText.loaded === null
    ? `What you type here is the help text; it is saved, and given to quidor, as ${helpText.name}.`
    : `The editor holds ${helpText.name}${edited ? ', edited since it was loaded' : ', as loaded'}` +
      (helpText.oneByte ? ': not UTF-8, so it is shown one character a byte and kept so.' : '.') +
      ' "Write new image" uses the text as it stands here.';
}

async function loadHelpTextFile() {
  const file = chosenFile(helpTextInput);
  if (!file) return;
  let bytes;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch (error) {
    editorNote.textContent = `${file.name} could not be read: choose it again.`;
    return;
  }
  let text;
  try {
    text = UTF8_FILE.decode(bytes);
    helpText.oneByte = false;
  } catch (error) {
    text = [...bytes].map((byte) => ONE_BYTE[byte]).join('');
    helpText.oneByte = true;
  }
  helpText.name = file.name || DEFAULT_HELP_TEXT_NAME;
  editor.value = text;
  helpText.loaded = editor.value;
  noteOfEditor();
  helpTextInput.dispatchEvent(new Event('loaded'));
  countHelpText();
}

editor.addEventListener('input', () => {
  noteOfEditor();
  countHelpText();
});
helpTextInput.addEventListener('change', () => {
  helpText.loading = loadHelpTextFile();
});
// The help text, saved as it stands: made when it is saved.
saveHelpText.addEventListener('click', (event) => {
  const { bytes } = helpTextBytes();
  if (!bytes) {
    event.preventDefault();
    return;
  }
  if (helpText.saveUrl) URL.revokeObjectURL(helpText.saveUrl);
  helpText.saveUrl = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  saveHelpText.href = helpText.saveUrl;
});
noteOfEditor();
countHelpText();
