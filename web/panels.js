// The three panels: what each hands its program (files, command line,
// environment), and what it offers of the run: the file the program wrote,
// only after a status that leaves one (status_sentences.json), the grid
// as standard output alone, and the console. Each panel's example button
// fills it with the examples that ship with the tools, and runs it.
'use strict';

const examples = JSON.parse(byId('examples').textContent);

function chosenFile(input) {
  return input.files && input.files.length ? input.files[0] : null;
}

// Chooses `file` in the file input, as the operator would have.
function choose(input, file) {
  const one = new DataTransfer();
  one.items.add(file);
  input.files = one.files;
  input.dispatchEvent(new Event('change', { bubbles: true }));
}

// A file dropped on the area around a file input is chosen in it.
function acceptDrops(area, input) {
  area.addEventListener('dragover', (event) => {
    event.preventDefault();
    area.classList.add('dropping');
  });
  area.addEventListener('dragleave', () => area.classList.remove('dropping'));
  area.addEventListener('drop', (event) => {
    event.preventDefault();
    area.classList.remove('dropping');
    const files = event.dataTransfer && event.dataTransfer.files;
    if (files && files.length) choose(input, files[0]);
  });
}

// The example its data-example names, chosen in the file input.
function chooseExample(input) {
  const name = input.dataset.example;
  choose(input, new File([base64Bytes(examples[name])], name));
}

// An output name field, checked as typed: its note says what the browser
// will save, or what is wrong with the name.
function outputField(tool) {
  const field = byId(`${tool}-output`);
  const note = byId(`${tool}-output-note`);
  const check = () => {
    const found = outputName(field.value);
    note.classList.toggle('problem', Boolean(found.problem));
    note.textContent = found.problem ||
        `Saved as ${found.name} ${SAVED_WHERE}` + (found.folder
          ? ': the browser, not the page, chooses the folder.' : '.');
    return found;
  };
  field.addEventListener('input', check);
  field.addEventListener('change', check);
  check();
  return check;
}

// One panel's runs: one at a time, its buttons off until the run's files
// to save are offered.
class Panel {
  constructor(tool) {
    this.tool = tool;
    this.result = new Result(tool);
    this.busy = false;
  }

  setBusy(busy) {
    this.busy = busy;
    byId(this.tool).setAttribute('aria-busy', String(busy));
    for (const button of byId(this.tool).querySelectorAll('.fields > .buttons button')) {
      button.disabled = busy || button.dataset.off === 'true';
    }
  }

  // `handler` as what a click does: nothing while a run is on.
  onClick(button, handler) {
    byId(button).addEventListener('click', async () => {
      if (this.busy) return;
      this.setBusy(true);
      try {
        await handler();
      } finally {
        this.setBusy(false);
      }
    });
  }

  // Runs the job, the result area cleared first; resolves to the run, or
  // to null when the program could not run.
  async start(job) {
    this.result.running(commandLine(this.tool, job.args, job.environment));
    try {
      return await runProgram(this.tool, job, (done, total) => this.result.progress(done, total));
    } catch (error) {
      this.result.failedToRun(error);
      return null;
    }
  }

  // What the run left of its output, `size` bytes (null: no file), after
  // its status: { leaves } 'whole' or 'part' when it is a file to save,
  // { empty } 'whole' or 'part' when it would be, but holds nothing.
  leaves(run, size) {
    const entry = sentences[this.tool].statuses[String(run.status)];
    const leaves = entry && entry.output && size !== null ? entry.output : null;
    return { leaves: size ? leaves : null, empty: size === 0 ? leaves : null };
  }

  // Once the run's Blobs are there: the output `what` as `name` when the
  // run left it (`leaves`, as leaves() tells), and the console.
  async offerSaved(run, { blob, name, what, leaves }) {
    this.result.preparing();
    let saved;
    try {
      saved = await run.saved;
    } catch (error) {
      this.result.notSaved(error);
      return null;
    }
    if (leaves) {
      this.result.offer(blob(saved), name,
                        leaves === 'part' ? `${what} as written before the stop` : what, 'output');
    }
    const console = `${this.tool}-console.txt`;
    this.result.offer(saved.printed, console === name ? `console-${console}` : console,
                      'the console', 'console');
    return saved;
  }
}

// --- ravlin ------------------------------------------------------------------

const ravlin = new Panel('ravlin');
const ravlinOutput = outputField('ravlin');
acceptDrops(byId('ravlin-drop'), byId('ravlin-capture'));

async function runRavlin() {
  const capture = chosenFile(byId('ravlin-capture'));
  const name = ravlinOutput();
  if (!capture) return ravlin.result.refuse('Choose the capture file first.');
  if (name.problem) {
    return ravlin.result.refuse(`The reload file name will not do: ${name.problem}`);
  }
  const inputs = inputsFor([capture]);
  const args = ['--', inputPath(inputs[0]), name.name];
  if (byId('ravlin-debug').checked) args.push('debug');
  const run = await ravlin.start({ args, inputs, output: name.name });
  if (!run) return;
  const { leaves, empty } = ravlin.leaves(run, run.outputSize);
  const notes = sentences.ravlin.notes;
  if (empty === 'whole') {
    ravlin.result.show(run, { said: notes['nothing converted'], kind: 'warning' });
  } else {
    ravlin.result.show(run, { extra: empty === 'part' ? notes['nothing before the stop'] : null });
  }
  ravlin.result.focus();
  await ravlin.offerSaved(run, { blob: (saved) => saved.output, name: name.name,
                                 what: 'the reload file', leaves });
}

ravlin.onClick('ravlin-run', runRavlin);
ravlin.onClick('ravlin-example', () => {
  chooseExample(byId('ravlin-capture'));
  return runRavlin();
});

// --- quidor ------------------------------------------------------------------

const quidor = new Panel('quidor');
const quidorOutput = outputField('quidor');
acceptDrops(byId('quidor-image-drop'), byId('quidor-image'));
acceptDrops(byId('quidor-text-drop'), byId('quidor-text'));
byId('quidor-image').addEventListener('change', takeImageSum);

// `sum`: the image sum to expect, when not the one set in the panel.
async function runQuidor(sum) {
  const image = chosenFile(byId('quidor-image'));
  const text = chosenFile(byId('quidor-text'));
  const name = quidorOutput();
  if (!image || !text) {
    return quidor.result.refuse('Choose the image part 2 and the help text file first.');
  }
  if (name.problem) return quidor.result.refuse(`The new image name will not do: ${name.problem}`);
  await imageSums.ready;
  const inputs = inputsFor([image, text]);
  const run = await quidor.start({
    args: ['--', inputPath(inputs[0]), name.name, inputPath(inputs[1])], inputs,
    output: name.name, environment: { QUIDOR_IMAGE_SUM: sum || imageSums.expected },
  });
  if (!run) return;
  const other = sum && sum !== imageSums.expected;
  quidor.result.show(run, {
    extra: other ? `The example image carries the sum quidor was built with, ${sum}, which ` +
                   `this run expected; the expected sum stays ${imageSums.expected}.` : null,
  });
  quidor.result.focus();
  await quidor.offerSaved(run, { blob: (saved) => saved.output, name: name.name,
                                 what: 'the new image',
                                 leaves: quidor.leaves(run, run.outputSize).leaves });
}

quidor.onClick('quidor-run', () => runQuidor());
quidor.onClick('quidor-example', async () => {
  chooseExample(byId('quidor-image'));
  chooseExample(byId('quidor-text'));
  await imageSums.ready;
  return runQuidor(imageSums.built);
});

// --- tesmark -----------------------------------------------------------------

const tesmark = new Panel('tesmark');
const printButton = byId('tesmark-print');
acceptDrops(byId('tesmark-drop'), byId('tesmark-file'));
const GRID_NAME = 'grid.txt';

async function runTesmark() {
  const file = chosenFile(byId('tesmark-file'));
  printButton.dataset.off = 'true';
  if (!file) return tesmark.result.refuse('Choose the parameter save file first.');
  const inputs = inputsFor([file]);
  const words = byId('tesmark-header').value.split(/\s+/).filter(Boolean);
  const run = await tesmark.start({ args: ['--', inputPath(inputs[0]), ...words], inputs,
                                    keepStdout: true });
  if (!run) return;
  tesmark.result.show(run);
  tesmark.result.focus();
  // The grid is standard output, whose size comes with the Blobs.
  const saved = await run.saved.catch(() => null);
  const { leaves } = tesmark.leaves(run, saved && saved.stdout ? saved.stdout.size : null);
  await tesmark.offerSaved(run, { blob: (given) => given.stdout, name: GRID_NAME,
                                  what: 'the grid', leaves });
  const printable = Boolean(leaves) && run.status === 0;
  printButton.dataset.off = String(!printable);
}

tesmark.onClick('tesmark-run', runTesmark);
tesmark.onClick('tesmark-example', () => {
  chooseExample(byId('tesmark-file'));
  const header = byId('tesmark-header');
  header.value = header.dataset.exampleWords;
  return runTesmark();
});
printButton.dataset.off = 'true';
printButton.addEventListener('click', () => window.print());

// --- the page ----------------------------------------------------------------

for (const note of document.querySelectorAll('.saved-where')) {
  note.textContent = `Your browser saves each file ${SAVED_WHERE}.`;
}

// A reference to another tool's manual opens it.
document.addEventListener('click', (event) => {
  const link = event.target.closest('a[href$="-manual"]');
  const manual = link && byId(link.getAttribute('href').slice(1));
  if (!manual) return;
  event.preventDefault();
  manual.open = true;
  manual.scrollIntoView();
  manual.querySelector('summary').focus();
});

for (const tool of ['ravlin', 'quidor', 'tesmark']) startWorker(tool);
