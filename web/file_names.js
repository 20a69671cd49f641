// The names a run gives its files. The page owns them: each chosen file is
// read from a directory of its own, /chosen, under its own name, so that it
// never meets the output, which the program writes under the bare name the
// operator gives in its working directory; and the names follow "--", so
// that a file named like an option is a file.
'use strict';

const CHOSEN = '/chosen';

// The chosen files as the program's inputs: [{ directory, name, file }],
// each under its own name in /chosen; a second file of the same name goes
// to /chosen-2, and so on. Names that are no file name on the system the
// program sees (empty, "." or "..", or holding "/" or NUL) become "file".
function inputsFor(files) {
  const taken = new Set();
  return files.map((file) => {
    const own = file.name;
    const name = own && own !== '.' && own !== '..' && !/[/\0]/.test(own) ? own : 'file';
    let directory = CHOSEN;
    for (let n = 2; taken.has(`${directory}/${name}`); n++) directory = `${CHOSEN}-${n}`;
    taken.add(`${directory}/${name}`);
    return { directory, name, file };
  });
}

function inputPath(input) {
  return `${input.directory}/${input.name}`;
}

// Characters that the systems a browser saves to do not take in a file name,
// and that a browser would therefore change in the name it saves under.
const NOT_IN_FILE_NAMES = /[<>:"|?*\u0000-\u001f\u007f]/;

// The output name as typed: { name } for the bare file name to write and
// save, with `folder` set when a folder was typed before it (the browser
// chooses where it saves, not the page); or { problem } in words.
function outputName(typed) {
  const trimmed = typed.trim();
  const name = trimmed.slice(Math.max(trimmed.lastIndexOf('/'), trimmed.lastIndexOf('\\')) + 1)
    .trim();
  if (!name) return { problem: 'Give the file a name, such as the one suggested.' };
  if (/^\.+$/.test(name)) return { problem: `"${name}" is no file name: give one such as the one suggested.` };
  if (NOT_IN_FILE_NAMES.test(name)) {
    return { problem: 'A file name cannot hold any of < > : " | ? * or control characters.' };
  }
  if (name.endsWith('.')) return { problem: 'A file name cannot end in a dot.' };
  return { name, folder: name !== trimmed };
}

// Where a saved file goes, as the page can know it.
const SAVED_WHERE = 'where your browser saves downloads (usually the Downloads folder, ' +
                    'unless it asks you each time)';

// An argument as a shell takes it: in double quotes where it holds a blank
// or a character the shell would act on, with ", \, $ and ` escaped.
function shellWord(arg) {
  if (arg !== '' && !/[\s"'\\$`!*?[\](){}<>|&;#~^]/.test(arg)) return arg;
  return `"${arg.replace(/["\\$`]/g, '\\$&')}"`;
}

// The command that does what a run did, its environment first.
function commandLine(programName, args, environment) {
  const settings = Object.entries(environment || {}).map(([name, value]) =>
    `${name}=${shellWord(value)}`);
  return [...settings, programName, ...args.map(shellWord)].join(' ');
}
