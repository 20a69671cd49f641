// The three panels: what each hands its program (files, command line,
// environment), and what it offers of the run: the file the program wrote,
// only after a status that leaves one (status_sentences.json), the grid
// as standard output alone, and the console. Each panel's example button
// runs it on the examples that ship with the tools, as an example from
// start to end: it takes the place of nothing the operator chose, and its
// sentences and files say "example".
'use strict';

const EXAMPLE_PREFIX = 'example-';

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

// The example that the file input's data-example names.
function exampleFile(input) {
  const name = input.dataset.example;
  return new File([base64Bytes(examples[name])], name);
}

// The names that the chosen files take in a run, each with what it is:
// [[file or null, "the capture chosen above"], ...] to [{ name, what }].
function namesOfChosen(chosen) {
  const given = chosen.filter(([file]) => file);
  const inputs = inputsFor(given.map(([file]) => file));
  return inputs.map((input, index) => (input.path.includes('/')
    ? { name: input.path.split('/')[0], what: 'a folder that this run gives a file of its own' }
    : { name: input.path, what: given[index][1] }));
}

// An output name field, checked as typed and as the files it is made from
// are chosen: its note says what the browser will save, or what is wrong
// with the name. `taken`: the names of the chosen files (namesOfChosen).
function outputField(tool, taken, inputs) {
  const field = byId(`${tool}-output`);
  const note = byId(`${tool}-output-note`);
  const check = () => {
    const found = outputName(field.value, taken());
    note.classList.toggle('problem', Boolean(found.problem));
    note.textContent = found.problem || savingNote(found.name, found.folder);
    return found;
  };
  field.addEventListener('input', check);
  field.addEventListener('change', check);
  for (const input of inputs) input.addEventListener('change', check);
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
    const second = job.inputs.find((input) => /^\d+\//.test(input.path));
    this.result.running(commandLine(this.tool, job.args, job.environment), second &&
        `The second file named ${second.file.name} was given from a folder of its own, ` +
        `${second.path.split('/')[0]}/, as two files of one name cannot share a folder.`);
    try {
      return await runProgram(this.tool, job, (done, total) => this.result.progress(done, total));
    } catch (error) {
      this.result.failedToRun(error);
      this.result.settled();
      return null;
    }
  }

  // Shows the run; an example run says so, in the place of the sentence of
  // a status that leaves a file to use.
  show(run, { example, said, kind, extra, leadingBlanks } = {}) {
    const entry = sentences[this.tool].statuses[String(run.status)];
    const notes = [extra].flat();
    if (example && !said && entry && entry.kind === 'ok') {
      said = example;
      kind = 'example';
    } else if (example) {
      notes.push(example);
    }
    this.result.show(run, { said, kind, extra: notes, leadingBlanks });
    this.result.focus();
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
  // run left it (`leaves`, as leaves() tells), and the console, an
  // example's named as one.
  async offerSaved(run, { blob, name, what, leaves, example }) {
    this.result.preparing();
    let saved;
    try {
      saved = await run.saved;
    } catch (error) {
      this.result.notSaved(error);
      this.result.settled();
      return null;
    }
    if (leaves) {
      this.result.offer(blob(saved), name,
                        leaves === 'part' ? `${what} as written before the stop` : what, 'output');
    }
    const console = `${example ? EXAMPLE_PREFIX : ''}${this.tool}-console.txt`;
    this.result.offer(saved.printed, console === name ? `console-${console}` : console,
                      example ? "the example's console" : 'the console', 'console');
    this.result.settled();
    return saved;
  }
}

// Enter in the text field does what the button does.
function enterClicks(fieldId, buttonId) {
  byId(fieldId).addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || event.isComposing) return;
    event.preventDefault();
    const button = byId(buttonId);
    if (!button.disabled) button.click();
  });
}

// --- ravlin ------------------------------------------------------------------

const ravlin = new Panel('ravlin');
const captureInput = byId('ravlin-capture');
const ravlinOutput = outputField('ravlin', () => namesOfChosen([
  [chosenFile(captureInput), 'the capture chosen above']]), [captureInput]);
acceptDrops(byId('ravlin-drop'), captureInput);
const review = new Review('ravlin');
const reviewOffer = byId('ravlin-review-offer');
// The last run that wrote a reload file: { job, traced, saved }, for its review.
let reviewable = null;

// The run the panel's fields ask for, or the example's: { capture, name,
// example, debug }, or { problem } in words.
function ravlinJob(example) {
  const capture = example ? exampleFile(captureInput) : chosenFile(captureInput);
  if (!capture) return { problem: 'Choose the capture file first.' };
  const name = example ? { name: `${EXAMPLE_PREFIX}reload.txt` } : ravlinOutput();
  if (name.problem) return { problem: `The reload file name will not do: ${name.problem}` };
  return { capture, name: name.name, example, debug: byId('ravlin-debug').checked };
}

async function runRavlin(job) {
  review.clear();
  reviewOffer.hidden = true;
  reviewable = null;
  if (job.problem) return ravlin.result.refuse(job.problem);
  const { capture, name, example, debug } = job;
  const inputs = inputsFor([capture], example);
  const args = ['--', inputs[0].path, name];
  if (debug) args.push('debug');
  const run = await ravlin.start({ args, inputs, output: name });
  if (!run) return;
  const { leaves, empty } = ravlin.leaves(run, run.outputSize);
  const notes = sentences.ravlin.notes;
  ravlin.show(run, {
    example: example && notes.example,
    said: empty === 'whole' ? notes['nothing converted'] : null,
    kind: empty === 'whole' ? 'warning' : null,
    extra: empty === 'part' ? notes['nothing before the stop'] : null,
  });
  const saved = await ravlin.offerSaved(run, {
    blob: (given) => given.output, name, example, leaves,
    what: example ? "the example's reload file" : 'the reload file' });
  if (!leaves || !saved) return;
  reviewable = { job, traced: debug, saved };
  byId('ravlin-review-how').textContent = debug ? "From this run's trace." : 'ravlin runs ' +
      'again on the same capture with its trace (debug), and the review is of that run.';
  reviewOffer.hidden = false;
}

// The review, from the trace of the run that wrote the reload file: this
// one's, or, when it was not traced, a run of the same files traced.
async function reviewReloadFile() {
  if (!reviewable) return;
  if (!reviewable.traced) {
    await runRavlin(Object.assign({}, reviewable.job, { debug: true }));
    if (!reviewable) return;
  }
  reviewOffer.hidden = true;
  await review.open(reviewable.saved.printed);
}

ravlin.onClick('ravlin-run', () => runRavlin(ravlinJob(false)));
ravlin.onClick('ravlin-example', () => runRavlin(ravlinJob(true)));
ravlin.onClick('ravlin-review-open', reviewReloadFile);
enterClicks('ravlin-output', 'ravlin-run');

// --- quidor ------------------------------------------------------------------

const quidor = new Panel('quidor');
const imageInput = byId('quidor-image');
const textInput = byId('quidor-text');
// The help text goes by the name of the file loaded into the editor, or
// by the one it is saved as.
const quidorOutput = outputField('quidor', () => namesOfChosen([
  [chosenFile(imageInput), 'the image part 2 chosen above'],
  [{ name: helpText.name }, 'the help text in the editor']]), [imageInput, textInput]);
textInput.addEventListener('loaded', quidorOutput);
acceptDrops(byId('quidor-image-drop'), imageInput);
acceptDrops(byId('quidor-text-drop'), textInput);
imageInput.addEventListener('change', takeImageSum);

async function runQuidor(example = false) {
  const image = example ? exampleFile(imageInput) : chosenFile(imageInput);
  // The example's text is the example's; the operator's is the editor's,
  // once a file chosen for it is in.
  if (!example) await helpText.loading;
  const edited = example ? { file: exampleFile(textInput) } : helpTextFile();
  const text = edited.file;
  const name = example ? { name: `${EXAMPLE_PREFIX}NEW2.Q7R` } : quidorOutput();
  if (!image) return quidor.result.refuse('Choose the image part 2 first.');
  if (edited.problem) return quidor.result.refuse(edited.problem);
  if (name.problem) return quidor.result.refuse(`The new image name will not do: ${name.problem}`);
  await imageSums.ready;
  const chosen = example ? null : await imageSums.taken;
  if (chosen && chosen.sum && chosen.sum !== imageSums.expected) {
    return quidor.result.refuse(wrongImageRefusal(chosen));
  }
  const sum = example ? imageSums.built : imageSums.expected;
  const inputs = inputsFor([image, text], example);
  const run = await quidor.start({
    args: ['--', inputs[0].path, name.name, inputs[1].path], inputs, output: name.name,
    environment: { QUIDOR_IMAGE_SUM: sum },
  });
  if (!run) return;
  const notes = sentences.quidor.notes;
  const standIn = example || Boolean(chosen && chosen.standIn);
  const extra = [];
  if (example && sum !== imageSums.expected) {
    extra.push(`The example image carries the sum quidor was built with, ${sum}, which this ` +
               `run expected; the expected sum stays ${imageSums.expected}.`);
  }
  // Empty as quidor's rule makes the help text of it.
  const answer = run.status === 0 && !example ? await helpTextRule(edited.bytes) : null;
  const empty = Boolean(answer && answer.text.length === 0);
  if (empty) extra.push(notes['empty help text']);
  quidor.show(run, {
    example: standIn && notes[example ? 'example' : 'stand-in'], extra,
    kind: empty && !standIn ? 'warning' : null,
  });
  await quidor.offerSaved(run, { blob: (saved) => saved.output, name: name.name, example,
                                 what: standIn ? 'the new image made from the stand-in'
                                   : 'the new image',
                                 leaves: quidor.leaves(run, run.outputSize).leaves });
}

quidor.onClick('quidor-run', () => runQuidor());
quidor.onClick('quidor-example', () => runQuidor(true));
enterClicks('quidor-output', 'quidor-run');
enterClicks('quidor-sum', 'quidor-sum-use');

// --- tesmark -----------------------------------------------------------------

const tesmark = new Panel('tesmark');
const saveFileInput = byId('tesmark-file');
const headerField = byId('tesmark-header');
const printButton = byId('tesmark-print');
acceptDrops(byId('tesmark-drop'), saveFileInput);
const GRID_NAME = 'grid.txt';

// Whether the grid that tesmark printed holds a character in its last
// cell, where a longer password is cut: the cell under the label x9 in the
// last row.
function gridIsFull(run) {
  const lines = outputText(run).split('\n').filter((line) => line.trim());
  const labels = lines.find((line) => line.trim().startsWith('x0'));
  const lastRow = lines[lines.length - 1];
  const column = labels ? labels.indexOf('x9') + 1 : -1;
  return column > 0 && lines.length > 2 && Boolean(lastRow[column] && lastRow[column].trim());
}

async function runTesmark(example = false) {
  const file = example ? exampleFile(saveFileInput) : chosenFile(saveFileInput);
  printButton.dataset.off = 'true';
  if (!file) return tesmark.result.refuse('Choose the parameter save file first.');
  const inputs = inputsFor([file], example);
  const header = example ? headerField.dataset.exampleWords : headerField.value;
  const words = header.split(/\s+/).filter(Boolean);
  const run = await tesmark.start({ args: ['--', inputs[0].path, ...words], inputs,
                                    keepStdout: true });
  if (!run) return;
  const notes = sentences.tesmark.notes;
  tesmark.show(run, { example: example && notes.example, leadingBlanks: true,
                      extra: run.status === 0 && gridIsFull(run) ? notes['grid full'] : null });
  // The grid is standard output, whose size comes with the Blobs.
  const saved = await run.saved.catch(() => null);
  const { leaves } = tesmark.leaves(run, saved && saved.stdout ? saved.stdout.size : null);
  await tesmark.offerSaved(run, { blob: (given) => given.stdout, example,
                                  name: `${example ? EXAMPLE_PREFIX : ''}${GRID_NAME}`,
                                  what: example ? "the example's grid" : 'the grid', leaves });
  const printable = Boolean(leaves) && run.status === 0;
  printButton.dataset.off = String(!printable);
}

tesmark.onClick('tesmark-run', () => runTesmark());
tesmark.onClick('tesmark-example', () => runTesmark(true));
enterClicks('tesmark-header', 'tesmark-run');
printButton.dataset.off = 'true';
// Printing the grid prints it alone, as long as the print lasts; printing
// the page otherwise prints it as shown.
printButton.addEventListener('click', () => {
  document.body.classList.add('printing-grid');
  window.print();
});
window.addEventListener('afterprint', () => document.body.classList.remove('printing-grid'));

// --- the page ----------------------------------------------------------------

for (const note of document.querySelectorAll('.saved-where')) {
  note.textContent = `Each file goes ${SAVED_WHERE}.`;
}

// A reference to a tool's manual, or to a section of it, opens the manual
// there.
document.addEventListener('click', (event) => {
  const link = event.target.closest('a[href*="-manual"]');
  const target = link && byId(link.getAttribute('href').slice(1));
  const manual = target && target.closest('details.manual');
  if (!manual) return;
  event.preventDefault();
  manual.open = true;
  target.scrollIntoView();
  (target === manual ? manual.querySelector('summary') : target.querySelector('a') || target)
    .focus();
});

for (const tool of ['ravlin', 'quidor', 'tesmark']) startWorker(tool);
