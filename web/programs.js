// Running the programs. Each run is a Web Worker of its own (worker.js),
// started from a blob, all a page opened from disk may start one from: the
// program's module and worker.js. A program's code is compiled once, when
// the page opens, and a worker is started ahead of each run, so that a
// click waits for neither.
'use strict';

const byId = (id) => document.getElementById(id);
const numberFormat = new Intl.NumberFormat('en');
const CONSOLE_SHOWN_BYTES = 1000000;

function base64Bytes(text) {
  const binary = atob(text.trim());
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

const programs = {};

function program(name) {
  if (!programs[name]) {
    const code = [byId(`${name}-code`).textContent, '\n', byId('worker-code').textContent];
    programs[name] = {
      url: URL.createObjectURL(new Blob(code, { type: 'text/javascript' })),
      module: WebAssembly.compile(base64Bytes(byId(`${name}-wasm`).textContent)),
      spare: null,
    };
  }
  return programs[name];
}

// The worker for the next run of `name`, started now, and its program loaded.
function startWorker(name) {
  const found = program(name);
  if (!found.spare) {
    const worker = new Worker(found.url);
    found.module.then((module) => worker.postMessage({ type: 'load', program: name, module }));
    found.spare = worker;
  }
  return found;
}

function takeWorker(name) {
  const found = startWorker(name);
  const worker = found.spare;
  found.spare = null;
  return worker;
}

// Runs `name` once on `job`:
//
//   { args, inputs: [{ path, file }], output, environment, keepStdout }
//
// and resolves, as soon as the program has ended, to what the worker tells
// of it: { status, shown, runs, printedSize, outputSize } (worker.js), and
// `saved`, which resolves a moment later to the Blobs to save: { printed,
// stdout, output }. Rejects when the program could not run at all.
function runProgram(name, job, onProgress) {
  const worker = takeWorker(name);
  let savedThem;
  let notSaved;
  const saved = new Promise((resolve, reject) => {
    savedThem = resolve;
    notSaved = reject;
  });
  const ran = program(name).module.then(() => new Promise((resolve, reject) => {
    const failed = (error) => {
      reject(error);
      notSaved(error);
    };
    worker.onmessage = (event) => {
      const message = event.data;
      if (message.type === 'progress') {
        if (onProgress) onProgress(message.done, message.total);
      } else if (message.type === 'done') {
        resolve(Object.assign(message, { saved }));
      } else if (message.type === 'saved') {
        savedThem(message);
      } else {
        failed(new Error(message.message));
      }
    };
    worker.onerror = (event) => failed(new Error(event.message || 'the program could not start'));
    worker.postMessage({
      type: 'job',
      args: job.args,
      inputs: job.inputs || [],
      output: job.output || null,
      environment: job.environment || {},
      shownBytes: CONSOLE_SHOWN_BYTES,
      keepStdout: Boolean(job.keepStdout),
    });
  }));
  ran.catch(notSaved);
  saved.catch(() => {});
  // The next run's worker starts once this one is done with, not alongside it.
  const ended = () => {
    worker.terminate();
    startWorker(name);
  };
  saved.then(ended, ended);
  return ran;
}

// What a run printed on standard output, as text (the programs' answers to
// --version and --image-sum are short, and all in `shown`).
function printedText(run) {
  return new TextDecoder().decode(run.shown);
}

// quidor's help text rule, asked as the operator types (worker.js,
// serve()): one worker for the page's stay, which has quidor loaded and
// never runs its main. helpTextRule(bytes) resolves to { room, text }.
const helpTextWorker = {
  worker: null,
  asked: new Map(),  // id: resolve
  next: 0,
};

function helpTextRule(bytes) {
  if (!helpTextWorker.worker) {
    const found = program('quidor');
    const worker = new Worker(found.url);
    found.module.then((module) => {
      worker.postMessage({ type: 'load', program: 'quidor', module });
      worker.postMessage({ type: 'serve' });
    });
    worker.onmessage = (event) => {
      const answer = event.data;
      const resolve = helpTextWorker.asked.get(answer.id);
      if (answer.type !== 'help-text' || !resolve) return;
      helpTextWorker.asked.delete(answer.id);
      resolve(answer);
    };
    worker.onerror = () => {
      for (const resolve of helpTextWorker.asked.values()) resolve(null);
      helpTextWorker.asked.clear();
    };
    helpTextWorker.worker = worker;
  }
  const id = helpTextWorker.next++;
  return new Promise((resolve) => {
    helpTextWorker.asked.set(id, resolve);
    helpTextWorker.worker.postMessage({ type: 'help-text', id, bytes });
  });
}
