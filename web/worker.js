// One run of one program, in a Web Worker of its own. The page starts the
// worker from a blob that holds the program's module (its code as emscripten
// linked it, nodetoolsProgram) followed by this text, and posts it one job:
//
//   { program, args, wasm, inputs: [{ name, file }], output, environment }
//
// The chosen files are read where they are, a few MiB at a time (WORKERFS
// over the File objects, readAhead below), never copied whole; the program runs
// in a working directory of its own where each input has the name it is
// given on the command line, and where it writes its output. Back to the page
// go the progress of the reading, then what the program printed on standard
// output and standard error (the bytes, in order), its exit status and the
// bytes of the file it wrote, if any.
'use strict';

const WORK = '/work';
const PROGRESS_INTERVAL_MS = 100;
const READ_AHEAD = 4 * 1024 * 1024;

// What the program printed: every byte of both standard streams in the order
// written, and which stream each run of bytes went to.
class Printed {
  constructor() {
    this.bytes = new Uint8Array(64 * 1024);
    this.length = 0;
    this.runs = [];  // [stream, end], stream 1 or 2
  }

  add(stream, byte) {
    if (this.length === this.bytes.length) {
      const larger = new Uint8Array(this.bytes.length * 2);
      larger.set(this.bytes);
      this.bytes = larger;
    }
    this.bytes[this.length++] = byte;
    const last = this.runs[this.runs.length - 1];
    if (last && last[0] === stream) {
      last[1] = this.length;
    } else {
      this.runs.push([stream, this.length]);
    }
  }

  addText(stream, text) {
    for (const byte of new TextEncoder().encode(text + '\n')) this.add(stream, byte);
  }
}

// The chosen files are read for the program in blocks of READ_AHEAD bytes:
// each read of a File in a worker is a trip to the browser's own process,
// which for the program's 64 KiB at a time took most of a large run. The
// bytes the program reads are counted, and the page is told now and then.
function readAhead(WORKERFS, total) {
  const reader = new FileReaderSync();
  const blocks = new Map();  // file node: { start, bytes }
  let done = 0;
  let told = 0;
  WORKERFS.stream_ops.read = (stream, buffer, offset, length, position) => {
    const node = stream.node;
    if (position >= node.size) return 0;
    let block = blocks.get(node);
    const end = block ? block.start + block.bytes.length : 0;
    if (!block || position < block.start || position >= end ||
        (position + length > end && end < node.size)) {
      const slice = node.contents.slice(position, position + Math.max(length, READ_AHEAD));
      block = { start: position, bytes: new Uint8Array(reader.readAsArrayBuffer(slice)) };
      blocks.set(node, block);
    }
    const from = position - block.start;
    const got = Math.min(length, block.bytes.length - from);
    buffer.set(block.bytes.subarray(from, from + got), offset);
    done += got;
    const now = Date.now();
    if (now - told >= PROGRESS_INTERVAL_MS) {
      told = now;
      self.postMessage({ type: 'progress', done, total });
    }
    return got;
  };
}

// Each input in a read-only directory of its own, reached from the working
// directory under the name the command line gives it.
function placeInputs(FS, WORKERFS, inputs) {
  FS.mkdir('/chosen');
  FS.mkdir(WORK);
  inputs.forEach((input, index) => {
    const directory = `/chosen/${index}`;
    FS.mkdir(directory);
    FS.mount(WORKERFS, { blobs: [{ name: 'file', data: input.file }] }, directory);
    FS.symlink(`${directory}/file`, `${WORK}/${input.name}`);
  });
  FS.chdir(WORK);
}

// The bytes of the file the program wrote under `name`, or null when it
// wrote none (a name that leads to an input is no file it wrote).
function writtenFile(FS, name) {
  try {
    const found = FS.lstat(name);
    return FS.isFile(found.mode) ? FS.readFile(name) : null;
  } catch (error) {
    return null;
  }
}

self.onmessage = (event) => {
  const job = event.data;
  const printed = new Printed();
  nodetoolsProgram({
    thisProgram: job.program,
    wasmBinary: job.wasm,
    environment: job.environment,
    stdin: () => null,
    stdout: (byte) => printed.add(1, byte),
    stderr: (byte) => printed.add(2, byte),
    // The runtime's own words, should it fail (out of memory, say).
    print: (text) => printed.addText(1, text),
    printErr: (text) => printed.addText(2, text),
  }).then((program) => {
    placeInputs(program.FS, program.WORKERFS, job.inputs);
    readAhead(program.WORKERFS, job.inputs.reduce((sum, input) => sum + input.file.size, 0));
    const status = program.callMain(job.args);
    const output = job.output ? writtenFile(program.FS, job.output) : null;
    const bytes = printed.bytes.slice(0, printed.length);
    const transfer = [bytes.buffer];
    if (output) transfer.push(output.buffer);
    self.postMessage({ type: 'done', status, printed: bytes, runs: printed.runs, output },
                     transfer);
  }).catch((error) => {
    self.postMessage({ type: 'failed', message: String(error && error.message || error) });
  });
};
