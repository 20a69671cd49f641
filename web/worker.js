// One run of one program, in a Web Worker of its own. The page starts the
// worker from a blob that holds the program's module (its code as emscripten
// linked it, nodetoolsProgram) followed by this text, ahead of the run, and
// gives it the program's code, compiled once by the page,
//
//   { type: 'load', program, module }
//
// then one job when the run starts:
//
//   { type: 'job', args, inputs: [{ path, file }], output,
//     environment, shownBytes, keepStdout }
//
// The chosen files are read where they are, READ_AHEAD bytes at a time
// (WORKERFS over the File objects, readAhead below), never copied whole;
// the program runs in a working directory of its own, where each input
// stands under the path the page gave it, and writes its output there.
// Back to the page go the progress of the reading; then, as soon as the
// program has ended, 'done': its exit status, the first shownBytes of
// what it printed on standard output and standard error (in the order
// written, with which stream each run of bytes went to), and the sizes of
// all it printed and of the file it wrote; then 'saved', as Blobs: all it
// printed, standard output alone when asked for, and the file it wrote. No
// message holds more than shownBytes of bytes: the rest goes in Blobs,
// which the browser keeps out of the worker's memory.
//
// A worker given { type: 'serve' } in place of a job runs no main: it keeps
// its program for the page's stay and answers the page's questions of it
// (serve() below).
'use strict';

const WORK = '/work';
const PROGRESS_INTERVAL_MS = 100;
const READ_AHEAD = 64 * 1024 * 1024;
const PIECE_BYTES = 4 * 1024 * 1024;
const SAVED_TYPE = 'application/octet-stream';
// What a file the program writes may hold in this worker (Spool).
const FILE_HELD_BYTES = 512 * 1024 * 1024;

// Bytes kept in pieces of PIECE_BYTES, for a Blob in the end. The first
// `held` bytes stay in this worker as they are; every piece after them is
// made a Blob as soon as it is full, which the browser keeps out of the
// worker's memory, so that however much is written the worker holds at
// most `held` bytes and one piece. Making a Blob copies the bytes at
// about a millisecond a megabyte, so a Spool that may hold them does so
// and leaves that to the end, after the run.
class Spool {
  constructor(held) {
    this.held = held;
    this.pieces = [];
    this.piece = new Uint8Array(PIECE_BYTES);
    this.filled = 0;
    this.size = 0;
  }

  add(bytes) {
    this.size += bytes.length;
    for (let from = 0; from < bytes.length;) {
      const count = Math.min(bytes.length - from, PIECE_BYTES - this.filled);
      this.piece.set(bytes.subarray(from, from + count), this.filled);
      this.filled += count;
      from += count;
      if (this.filled === PIECE_BYTES) this.flush();
    }
  }

  flush() {
    if (!this.filled) return;
    if (this.size <= this.held) {
      this.pieces.push(this.piece.subarray(0, this.filled));
      this.piece = new Uint8Array(PIECE_BYTES);
    } else {
      this.pieces.push(new Blob([this.piece.subarray(0, this.filled)]));
    }
    this.filled = 0;
  }

  // Typed as bytes of no kind, so that a browser saves them under the name
  // given, adding no extension of its own.
  blob() {
    this.flush();
    return new Blob(this.pieces, { type: SAVED_TYPE });
  }
}

// What the program printed: the first `limit` bytes of both standard
// streams, in the order written, with the streams' runs ([stream, end],
// stream 1 or 2), for the page to show; every byte, for the page to save;
// and standard output alone when the page saves that (tesmark's grid).
class Printed {
  constructor(limit, keepStdout) {
    this.shown = new Uint8Array(limit);
    this.shownLength = 0;
    this.runs = [];
    this.all = new Spool(0);
    this.stdout = keepStdout ? new Spool(0) : null;
  }

  add(stream, bytes) {
    const count = Math.min(bytes.length, this.shown.length - this.shownLength);
    if (count > 0) {
      this.shown.set(bytes.subarray(0, count), this.shownLength);
      this.shownLength += count;
      const last = this.runs[this.runs.length - 1];
      if (last && last[0] === stream) {
        last[1] = this.shownLength;
      } else {
        this.runs.push([stream, this.shownLength]);
      }
    }
    this.all.add(bytes);
    if (stream === 1 && this.stdout) this.stdout.add(bytes);
  }

  addText(stream, text) {
    this.add(stream, new TextEncoder().encode(text + '\n'));
  }
}

// The program's standard output and standard error, taken a write at a
// time: the runtime's own devices would hand them over a byte at a time,
// which a traced run of a large capture does a billion times.
function capturePrinted(FS, printed) {
  for (const fd of [1, 2]) {
    const stream = FS.getStream(fd);
    stream.stream_ops = Object.assign({}, stream.stream_ops, {
      write: (stream, buffer, offset, length) => {
        printed.add(fd, heapBytes(buffer, offset, length));
        return length;
      },
    });
  }
}

// `length` bytes of the program's memory from `offset`, as the page's own
// kind of bytes: the runtime hands a read or a write its memory as signed
// ones.
function heapBytes(buffer, offset, length) {
  return new Uint8Array(buffer.buffer, buffer.byteOffset + offset, length);
}

// A file the program writes is kept as a Spool for as long as the program
// only appends to it, as it writes its output: the bytes go to Blobs a
// piece at a time, not into an array that grows with the file and is
// copied at each step. Anything else done to such a file (a read, a write
// elsewhere, a new size) first turns it into the runtime's own array again.
// The runtime's files share one table of operations, which a file made for
// the purpose shows.
function spoolWrites(FS) {
  FS.writeFile('/spooled', '');
  const { stream_ops: fileStream, node_ops: fileNode } = FS.lookupPath('/spooled').node;
  FS.unlink('/spooled');
  const runtime = Object.assign({}, fileStream);
  const runtimeSetattr = fileNode.setattr;
  const reader = new FileReaderSync();
  const settle = (node) => {
    if (!node.spool) return;
    node.contents = new Uint8Array(reader.readAsArrayBuffer(node.spool.blob()));
    node.spool = null;
  };
  fileStream.write = (stream, buffer, offset, length, position) => {
    const node = stream.node;
    const bytes = heapBytes(buffer, offset, length);
    // A write of nothing (the stream layer's writev makes some) is no reason to settle.
    if (!length) return 0;
    if (position === node.usedBytes && (node.spool || node.usedBytes === 0)) {
      if (!node.spool) node.spool = new Spool(FILE_HELD_BYTES);
      node.spool.add(bytes);
      node.usedBytes += length;
      node.timestamp = Date.now();
      return length;
    }
    settle(node);
    return runtime.write(stream, bytes, 0, length, position, false);
  };
  for (const operation of ['read', 'allocate', 'mmap', 'msync']) {
    fileStream[operation] = (stream, ...rest) => {
      settle(stream.node);
      return runtime[operation](stream, ...rest);
    };
  }
  fileNode.setattr = (node, attr) => {
    if (attr.size !== undefined) settle(node);
    return runtimeSetattr(node, attr);
  };
}

// The bytes of a file the runtime holds, as a Blob.
function fileBlob(node) {
  if (node.spool) return node.spool.blob();
  return new Blob(node.contents ? [node.contents.subarray(0, node.usedBytes)] : [],
                  { type: SAVED_TYPE });
}

// The file the program left under `name` in its working directory, or null
// when it left none there (a link is no file it wrote).
function writtenFile(FS, name) {
  try {
    const path = `${WORK}/${name}`;
    return FS.isFile(FS.lstat(path).mode) ? FS.lookupPath(path).node : null;
  } catch (error) {
    return null;
  }
}

// The chosen files are read for the program in blocks of READ_AHEAD bytes:
// each read of a File in a worker is a trip to the browser's own process,
// which for the program's 64 KiB at a time took most of a large run. The
// bytes the program reads are counted, and the page is told now and then,
// and once more at the end if it was told before (what comes back tells it).
// A file the browser can no longer read (moved or deleted since it was
// chosen) is a read error to the program, as a failing disk would be.
function readAhead(FS, WORKERFS, total) {
  const reader = new FileReaderSync();
  const blocks = new Map();  // file node: { start, bytes }
  let done = 0;
  // A run over before the first interval shows no progress.
  const started = Date.now();
  let told = 0;
  WORKERFS.stream_ops.read = (stream, buffer, offset, length, position) => {
    const node = stream.node;
    if (position >= node.size) return 0;
    let block = blocks.get(node);
    const end = block ? block.start + block.bytes.length : 0;
    if (!block || position < block.start || position >= end ||
        (position + length > end && end < node.size)) {
      const slice = node.contents.slice(position, position + Math.max(length, READ_AHEAD));
      try {
        block = { start: position, bytes: new Uint8Array(reader.readAsArrayBuffer(slice)) };
      } catch (error) {
        throw new FS.ErrnoError(29);  // EIO
      }
      blocks.set(node, block);
    }
    const from = position - block.start;
    const got = Math.min(length, block.bytes.length - from);
    heapBytes(buffer, offset, got).set(block.bytes.subarray(from, from + got));
    done += got;
    const now = Date.now();
    if (now - Math.max(told, started) >= PROGRESS_INTERVAL_MS) {
      told = now;
      self.postMessage({ type: 'progress', done, total });
    }
    return got;
  };
  return () => {
    if (told) self.postMessage({ type: 'progress', done, total });
  };
}

// Each input in the working directory under the path the page gave it,
// as a link to the file, which lies alone in a read-only directory outside
// the working directory: the program reads it by the name the operator
// knows, and writes beside it.
function placeInputs(FS, WORKERFS, inputs) {
  FS.mkdir(WORK);
  inputs.forEach((input, index) => {
    const directory = `/files/${index}`;
    const name = input.path.split('/').pop();
    FS.mkdirTree(directory);
    FS.mount(WORKERFS, { blobs: [{ name, data: input.file }] }, directory);
    const path = `${WORK}/${input.path}`;
    FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
    FS.symlink(`${directory}/${name}`, path);
  });
  FS.chdir(WORK);
}

// The run: the program is loaded as soon as the page gives its code, ahead
// of the job; its runtime starts when the job comes, with the job's
// environment (environment.js takes it then), and main runs at once.
let jobGiven;
const job = new Promise((resolve) => {
  jobGiven = resolve;
});
let printed = null;
const questions = [];  // asked before the program was loaded to serve

function load(name, module) {
  nodetoolsProgram({
    thisProgram: name,
    instantiateWasm: (imports, receive) => {
      WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module))
        .catch(failed);
      return {};
    },
    preRun: [(runtime) => {
      runtime.addRunDependency('job');
      job.then((given) => {
        runtime.environment = given.environment;
        runtime.removeRunDependency('job');
      });
    }],
    stdin: () => null,
    // Replaced by capturePrinted() before main runs.
    stdout: () => {},
    stderr: () => {},
    // The runtime's own words, should it fail (out of memory, say).
    print: (text) => printed.addText(1, text),
    printErr: (text) => printed.addText(2, text),
  }).then(async (program) => run(program, await job)).catch(failed);
}

// Told to the page once it has given the job, and listens.
function failed(error) {
  job.then(() => self.postMessage({ type: 'failed',
                                    message: String(error && error.message || error) }));
}

// quidor's help text rule (helptext/help_text_page.cc), asked for each
// text of the page's help text editor:
//
//   { type: 'help-text', id, bytes } -> { type: 'help-text', id, room, text }
//
// `bytes` the help text file to be, `room` what the capacity report would
// say of it (below 0, the bytes to remove), `text` the help text a run
// would write of it, without its NUL.
function serve(program) {
  const answer = ({ id, bytes }) => {
    const at = program._help_text_file_bytes();
    const count = Math.min(bytes.length, program._help_text_file_size());
    program.HEAPU8.set(bytes.subarray(0, count), at);
    const room = program._help_text_room(count);
    const text = program.HEAPU8.slice(at, at + program._help_text_length() - 1);
    self.postMessage({ type: 'help-text', id, room, text }, [text.buffer]);
  };
  self.onmessage = (event) => answer(event.data);
  for (const question of questions.splice(0)) answer(question);
}

function run(program, given) {
  if (given.type === 'serve') return serve(program);
  capturePrinted(program.FS, printed);
  spoolWrites(program.FS);
  placeInputs(program.FS, program.WORKERFS, given.inputs);
  const tellRead = readAhead(program.FS, program.WORKERFS,
                             given.inputs.reduce((sum, input) => sum + input.file.size, 0));
  const status = program.callMain(given.args);
  tellRead();
  const output = given.output ? writtenFile(program.FS, given.output) : null;
  const shown = printed.shown.slice(0, printed.shownLength);
  self.postMessage({
    type: 'done', status, shown, runs: printed.runs, printedSize: printed.all.size,
    outputSize: output ? output.usedBytes : null,
  }, [shown.buffer]);
  self.postMessage({
    type: 'saved', printed: printed.all.blob(), stdout: printed.stdout && printed.stdout.blob(),
    output: output && fileBlob(output),
  });
}

self.onmessage = (event) => {
  const message = event.data;
  if (message.type === 'load') {
    load(message.program, message.module);
  } else if (message.type === 'help-text') {
    questions.push(message);
  } else {
    printed = new Printed(message.shownBytes || 0, Boolean(message.keepStdout));
    jobGiven(message);
  }
};
