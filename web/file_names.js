// The names a run gives its files. The page owns them: each chosen file is
// read from a directory of its own beside the program's working directory,
// ../chosen, under its own name, so that it never meets the output, which
// the program writes under the bare name the operator gives in its working
// directory; and the names follow "--", so that a file named like an option
// is a file.
'use strict';

const CHOSEN = '../chosen';

// The chosen files as the program's inputs: [{ directory, name, file }],
// each under its own name in ../chosen; a second file of the same name goes
// to ../chosen-2, and so on. Names that are no file name on the system the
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

// What a browser would change in a name it saves under (the characters
// that the systems it saves to do not take, and those that turn the text
// around), and the names of Windows' devices, which it would not keep
// either: the saved file must have the name its link gives.
const NOT_IN_FILE_NAMES = /[<>:"|?*\u0000-\u001f\u007f\u200e\u200f\u202a-\u202e\u2066-\u2069]/;
const DEVICE_NAMES = /^(con|prn|aux|nul|com[0-9]|lpt[0-9])(\.|$)/i;

// The output name as typed: { name } for the bare file name to write and
// save, with `folder` set when a folder was typed before it (the browser
// chooses where it saves, not the page); or { problem } in words.
function outputName(typed) {
  const trimmed = typed.trim();
  const name = trimmed.slice(Math.max(trimmed.lastIndexOf('/'), trimmed.lastIndexOf('\\')) + 1)
    .trim();
  let problem = null;
  if (!name) {
    problem = 'Give the file a name, such as the one suggested.';
  } else if (NOT_IN_FILE_NAMES.test(name)) {
    problem = 'A file name cannot hold any of < > : " | ? * or control characters.';
  } else if (!/[\p{L}\p{N}]/u.test(name)) {
    problem = 'A file name needs a letter or a digit.';
  } else if (name.startsWith('.') || /[.~]$/.test(name)) {
    problem = 'A file name cannot begin with a dot, nor end in a dot or a ~.';
  } else if (DEVICE_NAMES.test(name)) {
    problem = `${name.split('.')[0]} is the name of a device on Windows: give another name.`;
  }
  return problem ? { problem } : { name, folder: name !== trimmed };
}

// Where a saved file goes, as the page can know it.
const SAVED_WHERE = 'where your browser saves downloads (usually the Downloads folder), unless ' +
                    'it asks you where';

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
