// The names a run gives its files, and the command shown for it. The
// program sees each chosen file in its working directory under the file's
// own name, as it would in the operator's folder, and writes its output
// there under the bare name typed; the examples stand in a folder of their
// own, examples/, as they do beside the programs. So the console and the
// command name the files as the operator knows them. The names follow "--",
// so that a file named like an option is a file.
'use strict';

const EXAMPLES_FOLDER = 'examples';
// The examples that ship with the tools, by name, as base64.
const examples = JSON.parse(byId('examples').textContent);

// The files of a run as the program's inputs: [{ path, file }], `path`
// the name the program is given. Names that are no file name on the
// system the program sees (empty, "." or "..", or holding "/" or NUL)
// become "file"; a second file of a name already taken (letter case
// aside, as Windows takes names) goes into a folder of its own, 2/, and so
// on, since two files of one name cannot share a folder. `example`: the
// files are the examples.
function inputsFor(files, example = false) {
  const taken = new Set();
  return files.map((file) => {
    const own = file.name;
    const name = own && own !== '.' && own !== '..' && !/[/\0]/.test(own) ? own : 'file';
    let folder = example ? `${EXAMPLES_FOLDER}/` : '';
    for (let n = 2; taken.has(`${folder}${name}`.toLowerCase()); n++) {
      if (!taken.has(String(n))) folder = `${n}/`;
    }
    taken.add(`${folder}${name}`.toLowerCase());
    taken.add(folder.slice(0, -1));
    return { path: `${folder}${name}`, file };
  });
}

// What a browser would change in a name it saves under (the characters
// that the systems it saves to do not take, and those that turn the text
// around), and the names of Windows' devices, which it would not keep
// either: the saved file must have the name its link gives.
const NOT_IN_FILE_NAMES = /[<>:"|?*\u0000-\u001f\u007f\u200e\u200f\u202a-\u202e\u2066-\u2069]/;
const DEVICE_NAMES = /^(con|prn|aux|nul|com[0-9]|lpt[0-9])(\.|$)/i;

// The output name as typed: { name } for the bare file name to write and
// save, with `folder` set when a folder was typed before it (the browser
// chooses where it saves, not the page); or { problem } in words. `taken`:
// [{ name, what }], the names of the run's inputs and what each is ("the
// capture chosen above"), which the output may not take.
function outputName(typed, taken = []) {
  const trimmed = typed.trim();
  const name = trimmed.slice(Math.max(trimmed.lastIndexOf('/'), trimmed.lastIndexOf('\\')) + 1)
    .trim();
  const clash = taken.find((input) => input.name.toLowerCase() === name.toLowerCase());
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
  } else if (clash) {
    problem = `${name} is the name of ${clash.what}: give the new file another name, so that ` +
              'it never takes the place or the name of a file it is made from.';
  }
  return problem ? { problem } : { name, folder: name !== trimmed };
}

// Where a saved file goes, as the page can know it.
const SAVED_WHERE = 'where your browser saves downloads (usually the Downloads folder), unless ' +
                    'it asks you where';

// `name` as a browser may save it when its folder already holds one:
// "reload (1).txt".
function renamedCopy(name) {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? `${name.slice(0, dot)} (1)${name.slice(dot)}` : `${name} (1)`;
}

// What the output name's note says of saving under `name`: not a promise
// of the name, which the browser may change.
function savingNote(name, folder) {
  return `Saved as ${name} ${SAVED_WHERE}` +
         (folder ? ': the browser, not the page, chooses the folder' : '') +
         `; should a file of that name be there already, the browser gives the new one a name ` +
         `of its own, such as ${renamedCopy(name)}.`;
}

// Whether the operator's system is Windows, whose Command Prompt takes a
// command otherwise than a Unix shell.
function onWindows() {
  const platform = (navigator.userAgentData && navigator.userAgentData.platform) ||
                   navigator.platform || '';
  return /^win/i.test(platform) || /Windows/.test(navigator.userAgent);
}

// An argument as a Unix shell takes it: in double quotes where it holds a
// blank or a character the shell would act on, with ", \, $ and ` escaped.
function shellWord(arg) {
  if (arg !== '' && !/[\s"'\\$`!*?[\](){}<>|&;#~^]/.test(arg)) return arg;
  return `"${arg.replace(/["\\$`]/g, '\\$&')}"`;
}

// An argument as the Command Prompt and a Windows program take it: in
// double quotes where it holds a blank or a character the prompt would act
// on.
function promptWord(arg) {
  if (arg !== '' && !/[\s"&|<>^%!(),;=]/.test(arg)) return arg;
  return `"${arg.replace(/"/g, '""')}"`;
}

// The command that does what a run did, as the operator would type it on
// this system: a Unix shell takes the environment before the program, the
// Command Prompt as a line of its own ("set NAME=value"), which holds for
// the rest of its window.
function commandLine(programName, args, environment, windows = onWindows()) {
  const settings = Object.entries(environment || {});
  if (windows) {
    return [...settings.map(([name, value]) => `set ${name}=${value}`),
            [programName, ...args.map(promptWord)].join(' ')].join('\n');
  }
  return [...settings.map(([name, value]) => `${name}=${shellWord(value)}`), programName,
          ...args.map(shellWord)].join(' ');
}
