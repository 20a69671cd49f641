// The page's front end: it hands each program its files, its command line
// and its environment, runs it in a Web Worker of its own (worker.js), and
// shows what it printed, its exit status with the manual page's words for
// it, and the file it wrote. What a run gives is the program's doing alone.
'use strict';

const CONSOLE_SHOWN_BYTES = 1000000;
const IMAGE_SUM_KEY = 'nodetools.quidor.image-sum';
// quidor's capacity report when the help text does not fit; the run still
// ends in status 0, so the report is what says it.
const TOO_LARGE_REPORT = 'You must remove';

const byId = (id) => document.getElementById(id);
const numberFormat = new Intl.NumberFormat('en');

// --- the programs ---------------------------------------------------------

const statuses = JSON.parse(byId('exit-statuses').textContent);
const workerCode = byId('worker-code').textContent;
const programUrls = {};
const programCode = {};

// The worker's script: the program's module followed by worker.js, as a
// blob, which is all a page opened from disk may start a worker from.
function programUrl(program) {
  if (!programUrls[program]) {
    const code = [byId(`${program}-code`).textContent, '\n', workerCode];
    programUrls[program] = URL.createObjectURL(new Blob(code, { type: 'text/javascript' }));
  }
  return programUrls[program];
}

function programWasm(program) {
  if (!programCode[program]) {
    const text = atob(byId(`${program}-wasm`).textContent.trim());
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
    programCode[program] = bytes;
  }
  return programCode[program];
}

// Runs `program` once: resolves to { status, printed, runs, output }.
function runProgram(program, job, onProgress) {
  return new Promise((resolve, reject) => {
    const worker = new Worker(programUrl(program));
    worker.onmessage = (event) => {
      const message = event.data;
      if (message.type === 'progress') {
        if (onProgress) onProgress(message.done, message.total);
        return;
      }
      worker.terminate();
      if (message.type === 'done') {
        resolve(message);
      } else {
        reject(new Error(message.message));
      }
    };
    worker.onerror = (event) => {
      worker.terminate();
      reject(new Error(event.message || 'the program could not be started'));
    };
    worker.postMessage({
      program,
      args: job.args,
      wasm: programWasm(program),
      inputs: job.inputs || [],
      output: job.output || null,
      environment: job.environment || {},
    });
  });
}

// --- showing a run -----------------------------------------------------------

const utf8 = new TextDecoder('utf-8', { fatal: true });
const latin = new TextDecoder('windows-1252');

// Bytes as text: UTF-8 where they are that, else one character a byte.
function asText(bytes) {
  try {
    return utf8.decode(bytes);
  } catch (error) {
    return latin.decode(bytes);
  }
}

// A command line as one would type it.
function commandLine(program, args) {
  const plain = /^[\w.,:/+=@%-]+$/;
  const quoted = args.map((arg) => (plain.test(arg) ? arg : `'${arg.replace(/'/g, "'\\''")}'`));
  return [program, ...quoted].join(' ');
}

// The console as the program printed it, standard error set apart, every
// CR LF a line break; the first CONSOLE_SHOWN_BYTES of it only, the whole of
// it being offered to save.
function showConsole(pre, run) {
  pre.replaceChildren();
  let start = 0;
  const limit = Math.min(run.printed.length, CONSOLE_SHOWN_BYTES);
  for (const [stream, end] of run.runs) {
    if (start >= limit) break;
    const text = asText(run.printed.subarray(start, Math.min(end, limit))).replace(/\r\n/g, '\n');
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
  if (run.printed.length > limit) {
    const note = document.createElement('span');
    note.className = 'note';
    const [part, all] = [limit, run.printed.length].map((n) => numberFormat.format(n));
    note.textContent = `\n[the first ${part} of ${all} bytes; save the console text for all of it]`;
    pre.append(note);
  }
}

function offer(link, bytes, name, what) {
  if (link.href) URL.revokeObjectURL(link.href);
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  const update = () => {
    link.download = name();
    link.textContent = `Save ${what} as ${name()} (${numberFormat.format(bytes.length)} bytes)`;
  };
  update();
  link.hidden = false;
  return update;
}

function setStatus(program, text, kind) {
  const status = byId(`${program}-status`);
  status.className = `status ${kind || ''}`;
  status.textContent = text;
}

function meaning(program, status) {
  const words = statuses[program][String(status)];
  return words ? `: ${words}` : '.';
}

// One panel's run: what the program is given, and what is shown of it.
class Panel {
  constructor(program) {
    this.program = program;
    this.busy = false;
    this.renameOutput = null;
  }

  controls() {
    return document.querySelectorAll(`#${this.program} button, #${this.program} input`);
  }

  setBusy(busy) {
    this.busy = busy;
    byId(this.program).setAttribute('aria-busy', String(busy));
    for (const control of this.controls()) {
      if (control.type === 'button') control.disabled = busy || control.dataset.off === 'true';
    }
  }

  // Runs the job and shows it; resolves to the run, or null if it failed
  // to run at all.
  async run(job, describe) {
    if (this.busy) return null;
    this.setBusy(true);
    const result = byId(`${this.program}-result`);
    const progress = byId(`${this.program}-progress`);
    byId(`${this.program}-command`).textContent = commandLine(this.program, job.args);
    byId(`${this.program}-console`).replaceChildren();
    for (const link of result.querySelectorAll('a')) link.hidden = true;
    result.hidden = false;
    setStatus(this.program, `Running ${this.program} ...`, 'running');
    const total = (job.inputs || []).reduce((sum, input) => sum + input.file.size, 0);
    const onProgress = progress && ((done) => {
      progress.hidden = false;
      byId(`${this.program}-progress-bar`).value = total ? done / total : 1;
      byId(`${this.program}-progress-text`).textContent =
          `${numberFormat.format(done)} of ${numberFormat.format(total)} bytes read`;
    });
    try {
      const run = await runProgram(this.program, job, onProgress);
      if (onProgress) onProgress(total);
      this.show(run, job, describe);
      return run;
    } catch (error) {
      setStatus(this.program, `${this.program} could not run in this browser: ${error.message}`,
                'failed');
      return null;
    } finally {
      this.setBusy(false);
    }
  }

  show(run, job, describe) {
    showConsole(byId(`${this.program}-console`), run);
    offer(byId(`${this.program}-console-download`), run.printed,
          () => `${this.program}-console.txt`, 'the console text');
    const download = byId(`${this.program}-download`);
    if (download && run.output && job.outputField) {
      this.renameOutput = offer(download, run.output, () => job.outputField.value || job.output,
                                job.outputWhat);
    } else {
      this.renameOutput = null;
    }
    const said =
        `${this.program} ended with exit status ${run.status}${meaning(this.program, run.status)}`;
    const extra = describe ? describe(run) : null;
    if (extra) {
      setStatus(this.program, `${extra.text} ${said}`, extra.kind);
    } else {
      setStatus(this.program, said, run.status === 0 ? 'ok' : 'failed');
    }
  }
}

// --- choosing files ---------------------------------------------------------

function chosen(input) {
  return input.files && input.files.length ? input.files[0] : null;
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
    if (!files || !files.length) return;
    const one = new DataTransfer();
    one.items.add(files[0]);
    input.files = one.files;
    input.dispatchEvent(new Event('change', { bubbles: true }));
  });
}

// The names the inputs have in the program's working directory: each its
// own file name, made distinct should two chosen files share one.
function inputsNamed(files) {
  const taken = new Set();
  return files.map((file) => {
    let name = file.name;
    for (let n = 2; taken.has(name); n++) name = `${n}-${file.name}`;
    taken.add(name);
    return { name, file };
  });
}

// --- ravlin ------------------------------------------------------------------

const ravlin = new Panel('ravlin');
acceptDrops(byId('ravlin-drop'), byId('ravlin-capture'));
byId('ravlin-output').addEventListener('input', () => ravlin.renameOutput && ravlin.renameOutput());
byId('ravlin-run').addEventListener('click', () => {
  const capture = chosen(byId('ravlin-capture'));
  const output = byId('ravlin-output').value;
  if (!capture) return setStatus('ravlin', 'Choose the capture file first.', 'failed');
  if (!output) return setStatus('ravlin', 'Give the reload file a name first.', 'failed');
  const inputs = inputsNamed([capture]);
  const args = [inputs[0].name, output];
  if (byId('ravlin-debug').checked) args.push('debug');
  return ravlin.run({ args, inputs, output, outputField: byId('ravlin-output'),
                      outputWhat: 'the reload file' });
});

// --- quidor ------------------------------------------------------------------

const quidor = new Panel('quidor');
const sumField = byId('quidor-sum');
acceptDrops(byId('quidor-image-drop'), byId('quidor-image'));
acceptDrops(byId('quidor-text-drop'), byId('quidor-text'));

function remembered() {
  try {
    return localStorage.getItem(IMAGE_SUM_KEY);
  } catch (error) {
    return null;  // storage refused for pages opened from disk
  }
}

function remember(sum) {
  try {
    if (sum) {
      localStorage.setItem(IMAGE_SUM_KEY, sum);
    } else {
      localStorage.removeItem(IMAGE_SUM_KEY);
    }
  } catch (error) {
    // Not remembered: the field still holds it for this visit.
  }
}

function sumEnvironment() {
  return sumField.value ? { QUIDOR_IMAGE_SUM: sumField.value } : {};
}

sumField.addEventListener('change', () => remember(sumField.value));
byId('quidor-output').addEventListener('input', () => quidor.renameOutput && quidor.renameOutput());

byId('quidor-sum-read').addEventListener('click', async () => {
  const image = chosen(byId('quidor-image'));
  if (!image) return setStatus('quidor', 'Choose the image part 2 first.', 'failed');
  const inputs = inputsNamed([image]);
  return quidor.run({ args: ['--image-sum', inputs[0].name], inputs }, (run) => {
    if (run.status !== 0) return null;
    sumField.value = asText(run.printed).trim();
    remember(sumField.value);
    return {
      text: `Image sum ${sumField.value} read from ${image.name}; this browser remembers it.`,
      kind: 'ok',
    };
  });
});

byId('quidor-run').addEventListener('click', () => {
  const image = chosen(byId('quidor-image'));
  const text = chosen(byId('quidor-text'));
  const output = byId('quidor-output').value;
  if (!image || !text) {
    return setStatus('quidor', 'Choose the image part 2 and the help text file first.', 'failed');
  }
  if (!output) return setStatus('quidor', 'Give the new image a name first.', 'failed');
  const inputs = inputsNamed([image, text]);
  return quidor.run({
    args: [inputs[0].name, output, inputs[1].name], inputs, output,
    environment: sumEnvironment(), outputField: byId('quidor-output'), outputWhat: 'the new image',
  }, (run) => {
    if (run.status !== 0 || !asText(run.printed).includes(TOO_LARGE_REPORT)) return null;
    return { text: 'Warning: the help text is too large for the help text area (see the report ' +
                   'above); the new image was written all the same.', kind: 'warning' };
  });
});

// The build's default sum, as quidor itself tells it.
async function showDefaultSum() {
  const saved = remembered();
  if (saved) sumField.value = saved;
  try {
    const run = await runProgram('quidor', { args: ['--version'] });
    const found = /expected image sum (0x[0-9A-F]{4})/.exec(asText(run.printed));
    if (!found) return;
    byId('quidor-sum-default').textContent = `The build's default is ${found[1]}.`;
    if (!saved && !sumField.value) sumField.value = found[1];
  } catch (error) {
    // Without it the field stays empty, and an empty field means the default.
  }
}
showDefaultSum();

// --- tesmark -----------------------------------------------------------------

const tesmark = new Panel('tesmark');
const printButton = byId('tesmark-print');
acceptDrops(byId('tesmark-drop'), byId('tesmark-file'));

byId('tesmark-run').addEventListener('click', async () => {
  const file = chosen(byId('tesmark-file'));
  if (!file) return setStatus('tesmark', 'Choose the parameter save file first.', 'failed');
  const inputs = inputsNamed([file]);
  const words = byId('tesmark-header').value.split(/\s+/).filter(Boolean);
  printButton.dataset.off = 'true';
  printButton.disabled = true;
  const run = await tesmark.run({ args: [inputs[0].name, ...words], inputs });
  const printable = Boolean(run && run.status === 0);
  printButton.dataset.off = String(!printable);
  printButton.disabled = !printable;
  return run;
});
printButton.dataset.off = 'true';
printButton.addEventListener('click', () => window.print());
