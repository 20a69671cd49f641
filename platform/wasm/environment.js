// Run before each WebAssembly program's main (linked in with --pre-js; see
// wasm_link.cmake). The program's environment is its host's, as a native
// program's is: under node the process's own, in the page the settings the
// page hands over as Module.environment (QUIDOR_IMAGE_SUM). The runtime would
// otherwise make up a few variables of its own (USER, HOME, ...) and pass on
// none of the host's. They are taken as the runtime starts, just before the
// program's own start-up code reads them, not when it is loaded: the page
// loads a program ahead of its run and hands the settings over with the run.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  // A program that never reads its environment is linked without one.
  if (typeof ENV == 'undefined') return;
  addOnInit(function () {
    var host = typeof process == 'object' && process.env ? process.env
                                                        : Module['environment'] || {};
    ['USER', 'LOGNAME', 'PATH', 'PWD', 'HOME', 'LANG', '_'].forEach(function (made_up) {
      ENV[made_up] = undefined;
    });
    for (var name in host) ENV[name] = host[name];
  });
});
