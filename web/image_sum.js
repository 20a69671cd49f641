// quidor's expected image sum, as the operator meets it: the sum of the
// chosen image beside the sum quidor will expect, and whether they are the
// same; and setting the expected sum, a step of its own, taken on purpose.
// Every sum here is quidor's own word: an image's from `quidor --image-sum`,
// a typed one as `quidor --version` takes it from QUIDOR_IMAGE_SUM (or
// refuses it, status 10), the build's from `quidor --version` without the
// setting. Only a sum quidor took is remembered, and each run is given the
// expected sum as QUIDOR_IMAGE_SUM, so that its command says which it was.
// An image of another sum opens the setting at once, rather than leaving
// the operator to a run that quidor refuses; the confirmation that an image
// is the node's own holds for that image alone; and the stand-in among the
// examples, or an image made from it, is said to be one, and its sum is
// never taken.
'use strict';

const IMAGE_SUM_KEY = 'nodetools.quidor.image-sum';
const SUM_CHECK_DELAY_MS = 150;
const PRINTED_SUM = /^0x[0-9A-F]{4}$/;

const imageSums = {
  built: null,  // the sum quidor was built with
  expected: null,  // the sum the next run expects
  own: false,  // `expected` is one the operator set
  image: null,  // the chosen image: { file, sum, standIn }, sum null if quidor took none
  ready: null,  // resolves once `built` and `expected` are known
  taken: Promise.resolve(null),  // resolves to `image` once its sum is known
};

// The part of the stand-in image that an image made from it keeps: its
// code area.
const STAND_IN_KEPT_BYTES = 26974;

// The sum quidor takes `setting` of QUIDOR_IMAGE_SUM for (the build's own
// when it is undefined), or null when it takes none.
async function sumQuidorTakes(setting) {
  const environment = setting === undefined ? {} : { QUIDOR_IMAGE_SUM: setting };
  const run = await runProgram('quidor', { args: ['--version'], environment });
  const found = /expected image sum (0x[0-9A-F]{4})/.exec(printedText(run));
  return run.status === 0 && found ? found[1] : null;
}

function rememberedSum() {
  try {
    return localStorage.getItem(IMAGE_SUM_KEY);
  } catch (error) {
    return null;  // storage refused for pages opened from disk
  }
}

// Whether the browser remembers `sum` (null: forgets it).
function remember(sum) {
  try {
    if (sum) {
      localStorage.setItem(IMAGE_SUM_KEY, sum);
    } else {
      localStorage.removeItem(IMAGE_SUM_KEY);
    }
    return true;
  } catch (error) {
    return false;
  }
}

const sumConfirm = byId('quidor-sum-confirm');
const sumTake = byId('quidor-sum-take');
const sumTyped = byId('quidor-sum');
const sumUse = byId('quidor-sum-use');
const sumTypedCheck = byId('quidor-sum-check');
const sumSetting = byId('quidor-sum-setting');
let typedSum = null;  // the sum quidor takes the typed text for
let typedChecks = 0;
let confirmedFor = null;  // the image file that the tick was given for

function showSums() {
  byId('quidor-expected').textContent = imageSums.expected || '...';
  byId('quidor-expected-from').textContent = imageSums.own
    ? '(set by you)' : '(the sum quidor was built with)';
  byId('quidor-default-sum').textContent = imageSums.built || '...';
  const image = imageSums.image;
  const said = byId('quidor-image-sum');
  said.className = '';
  if (!image) {
    said.textContent = '';
  } else if (image.sum === undefined) {
    said.textContent = `Taking the sum of ${image.file.name} ...`;
  } else if (image.sum === null) {
    said.className = 'mismatch';
    said.textContent = `${image.file.name} ${sentences.quidor.notes['no image sum']}`;
  } else if (image.standIn) {
    said.className = 'example';
    said.textContent = `${image.file.name} ${sentences.quidor.notes['is the stand-in']} Its image ` +
        `sum is ${image.sum}` + (image.sum === imageSums.expected ? '.'
          : `, not the expected ${imageSums.expected}: try it with "Try the example image", ` +
            'which expects the sum quidor was built with.');
  } else if (image.sum === imageSums.expected) {
    said.className = 'match';
    said.textContent = `${image.file.name} has the image sum ${image.sum}: the expected sum, ` +
                       'so quidor takes it for the release it expects.';
  } else {
    said.className = 'mismatch';
    said.textContent = `${image.file.name} has the image sum ${image.sum}, not the expected ` +
        `${imageSums.expected}: quidor would refuse it as another release. If it is an ` +
        'unmodified image part 2 of the release your node runs, set the expected sum from it ' +
        'just below; if not, choose that image.';
  }
  byId('quidor-sum-confirm-label').textContent = 'The image part 2 chosen above' +
      (image ? `, ${image.file.name},` : '') +
      ' is an unmodified image part 2 of the release my node runs.';
  const takeable = Boolean(image && image.sum && !image.standIn);
  sumTake.textContent = takeable ? `Use its sum, ${image.sum}` : "Use the chosen image's sum";
  sumConfirm.disabled = !takeable;
  sumTake.disabled = !(takeable && sumConfirm.checked && confirmedFor === image.file);
  sumUse.disabled = !typedSum;
}

// The refusal of a run that quidor would refuse with status 9.
function wrongImageRefusal(image) {
  return `quidor would refuse ${image.file.name}: its image sum, ${image.sum}, is not the ` +
         `expected ${imageSums.expected}, so it would end with exit status 9 and write nothing. ` +
         (image.standIn ? `${image.file.name} ${sentences.quidor.notes['is the stand-in']} Try ` +
                          'it with "Try the example image", which expects the sum quidor was ' +
                          'built with.'
           : 'If it is an unmodified image part 2 of the release your node runs, set the ' +
             'expected sum from it under "Set the expected image sum" above; if not, choose ' +
             'that image.');
}

function sayOfSum(text, kind) {
  const status = byId('quidor-sum-status');
  status.className = `status ${kind}`;
  status.textContent = text;
  status.focus({ preventScroll: true });
}

function setExpected(sum, own, how) {
  imageSums.expected = sum;
  imageSums.own = own;
  const remembered = remember(own ? sum : null);
  showSums();
  if (!how) return;
  sayOfSum(`The expected image sum is now ${sum}, ${how}. ` + (remembered
    ? (own ? 'This browser remembers it.' : '')
    : 'This browser could not remember it: it holds until the page is closed.'), 'ok');
}

// Whether `file` begins as the stand-in image does: the stand-in, or an
// image made from it.
async function madeFromStandIn(file) {
  const standIn = base64Bytes(examples[byId('quidor-image').dataset.example]);
  if (file.size < STAND_IN_KEPT_BYTES) return false;
  const begins = new Uint8Array(await file.slice(0, STAND_IN_KEPT_BYTES).arrayBuffer()
    .catch(() => new ArrayBuffer(0)));
  return begins.length === STAND_IN_KEPT_BYTES &&
         begins.every((byte, at) => byte === standIn[at]);
}

function takeImageSum() {
  const file = chosenFile(byId('quidor-image'));
  imageSums.image = file ? { file, sum: undefined, standIn: false } : null;
  // Confirmed of one image, not of the next.
  sumConfirm.checked = false;
  confirmedFor = null;
  showSums();
  imageSums.taken = file ? sumOf(imageSums.image) : Promise.resolve(null);
}

async function sumOf(image) {
  const inputs = inputsFor([image.file]);
  const run = await runProgram('quidor', { args: ['--image-sum', inputs[0].path], inputs })
    .catch(() => ({ status: null, shown: new Uint8Array() }));
  const sum = printedText(run).trim();
  image.sum = run.status === 0 && PRINTED_SUM.test(sum) ? sum : null;
  image.standIn = await madeFromStandIn(image.file);
  await imageSums.ready;
  if (imageSums.image !== image) return image;  // another image since
  showSums();
  // The way on for an image of another release is right here.
  if (image.sum && !image.standIn && image.sum !== imageSums.expected) sumSetting.open = true;
  return image;
}

async function checkTypedSum() {
  const check = ++typedChecks;
  typedSum = null;
  showSums();
  const text = sumTyped.value;
  if (!text.trim()) {
    sumTypedCheck.textContent = '';
    return;
  }
  sumTypedCheck.textContent = 'Checking ...';
  await new Promise((resolve) => setTimeout(resolve, SUM_CHECK_DELAY_MS));
  if (check !== typedChecks) return;
  const taken = await sumQuidorTakes(text).catch(() => null);
  if (check !== typedChecks) return;
  typedSum = taken;
  sumTypedCheck.textContent = taken
    ? `quidor takes it as ${taken}.` : sentences.quidor.notes['no such sum'];
  showSums();
}

sumConfirm.addEventListener('change', () => {
  confirmedFor = sumConfirm.checked && imageSums.image ? imageSums.image.file : null;
  showSums();
});
sumTyped.addEventListener('input', checkTypedSum);
sumTake.addEventListener('click', () => {
  const image = imageSums.image;
  if (!image || !image.sum || image.standIn || confirmedFor !== image.file) return;
  setExpected(image.sum, true, `the sum of ${image.file.name}`);
  sumConfirm.checked = false;
  confirmedFor = null;
  showSums();
});
sumUse.addEventListener('click', () => {
  if (typedSum) setExpected(typedSum, true, 'as you typed it');
});
byId('quidor-sum-reset').addEventListener('click', () => {
  if (imageSums.built) setExpected(imageSums.built, false, 'the sum quidor was built with');
});

imageSums.ready = (async () => {
  imageSums.built = await sumQuidorTakes(undefined);
  const saved = rememberedSum();
  const taken = saved ? await sumQuidorTakes(saved) : null;
  setExpected(taken || imageSums.built, Boolean(taken), null);
  byId('quidor').dataset.ready = 'true';
})();
