// Sentence spans of a text in UTF-16 code units: { start, end, length }.
// Lines are boundaries; inside a line ICU's sentence segmentation decides,
// and breaks after the abbreviations below are joined again. Leading marks
// that may not start a sentence (bullets, by the adapter's expression) and
// trailing blanks are left out of the span.

// Abbreviations that never end a sentence: titles, "e.g.", "No. 5".
const neverFinal = new Set(
  ('mr mrs ms mx dr prof st mt ft lt col gen sgt capt cmdr adm rev hon gov sen rep pres supt insp ' +
    'fr sr jr esq messrs mme mlle no nos vs v e.g i.e cf viz approx ca fig figs vol vols ch pp p para sec ' +
    'dept est tel ext op ed eds al jan feb mar apr jun jul aug sep sept oct nov dec mon tue tues wed ' +
    'thu thur thurs fri sat sun ave blvd rd hwy').split(' '),
);
// Abbreviations that end a sentence only when a capital follows ("... in the U.S. Then").
const maybeFinal = new Set('etc inc ltd co corp bros a.m p.m u.s u.k u.n e.u ph.d m.a b.a b.sc m.sc d.c l.a n.y'.split(' '));

let segmenter;
function sentenceSegmenter() {
  if (segmenter === undefined) {
    segmenter = typeof Intl !== 'undefined' && typeof Intl.Segmenter === 'function'
      ? new Intl.Segmenter('en', { granularity: 'sentence' })
      : null;
  }
  return segmenter;
}

const fallbackTerminators = /[.!?\u2026\u3002\uff01\uff1f]+["'\u2019\u201d)\]]*\s+/g;

// Sentence break offsets inside `line` (excluding 0 and its end).
function rawBreaks(line) {
  const breaks = [];
  const icu = sentenceSegmenter();
  if (icu) {
    for (const { index } of icu.segment(line)) if (index > 0) breaks.push(index);
    return breaks;
  }
  fallbackTerminators.lastIndex = 0;
  let found;
  while ((found = fallbackTerminators.exec(line)) !== null) {
    const to = found.index + found[0].length;
    if (to < line.length) breaks.push(to);
  }
  return breaks;
}

// The abbreviation (lower case, without its final dot) that ends `piece`, if any.
function finalAbbreviation(piece) {
  const found = /(?:^|[\s(\["'\u201c\u2018])((?:\p{L}{1,5}\.)*\p{L}{1,6})\.\s*$/u.exec(piece);
  return found ? found[1].toLowerCase() : null;
}

// A quotation ending in "!" or "?" inside a sentence: `He shouted "Stop!" and ran`.
const quotedExclamation = /[!?]+["'\u2019\u201d]+\s*$/u;

function joinsNext(piece, next) {
  if (quotedExclamation.test(piece) && /^\s*\p{Ll}/u.test(next)) return true;
  const abbreviation = finalAbbreviation(piece);
  if (!abbreviation) return false;
  if (neverFinal.has(abbreviation)) return true;
  // A single capital with a dot is an initial ("J. Smith").
  if (/^\p{Lu}$/u.test(abbreviation) && /\p{L}\.\s*$/u.test(piece)) return /^\s*\p{Lu}/u.test(next);
  if (maybeFinal.has(abbreviation)) return !/^\s*\p{Lu}/u.test(next);
  return false;
}

// ICU does not break before a small letter ("early. then we"); a sentence mark
// and a blank before one break there too, unless an abbreviation ends the piece.
const smallLetterStart = /[.!?\u2026]+["'\u2019\u201d)\]]*\s+(?=\p{Ll})/gu;

function withSmallLetterBreaks(line, raw) {
  const extra = [];
  smallLetterStart.lastIndex = 0;
  let found;
  while ((found = smallLetterStart.exec(line)) !== null) {
    const at = found.index + found[0].length;
    if (quotedExclamation.test(found[0])) continue;
    const piece = line.slice(0, found.index + 1);
    const abbreviation = finalAbbreviation(piece);
    if (abbreviation && (neverFinal.has(abbreviation) || maybeFinal.has(abbreviation) || abbreviation.length === 1)) continue;
    if (/\p{L}\.\p{L}/u.test(abbreviation ?? '')) continue;
    extra.push(at);
  }
  if (!extra.length) return raw;
  return [...new Set([...raw, ...extra])].sort((a, b) => a - b);
}

// Sentence break offsets inside one line, with abbreviation breaks joined.
export function lineBreaks(line) {
  const breaks = [];
  let from = 0;
  const raw = withSmallLetterBreaks(line, rawBreaks(line));
  for (let i = 0; i < raw.length; i++) {
    const at = raw[i];
    const nextEnd = i + 1 < raw.length ? raw[i + 1] : line.length;
    if (joinsNext(line.slice(from, at), line.slice(at, nextEnd))) continue;
    breaks.push(at);
    from = at;
  }
  return breaks;
}

// The test for one character, compiled once per expression; an expression
// that does not compile accepts every character.
const charTests = new Map();
function charTest(expression) {
  let test = charTests.get(expression);
  if (!test) {
    try {
      const pattern = new RegExp(expression, 'u');
      test = (character) => pattern.test(character);
    } catch {
      test = () => true;
    }
    charTests.set(expression, test);
  }
  return test;
}

const isBlank = (character) => /\s/.test(character);

export function sentenceRanges(text, { validStart = '^[^\u2022]$', validEnd = '^.$' } = {}) {
  const ranges = [];
  const isValidStart = charTest(validStart);
  const isValidEnd = charTest(validEnd);
  const push = (from, to) => {
    while (from < to && (isBlank(text[from]) || !isValidStart(text[from]))) from++;
    while (to > from && isBlank(text[to - 1])) to--;
    while (to > from && !isValidEnd(text[to - 1])) to--;
    if (to > from) ranges.push({ start: from, end: to, length: to - from });
  };
  let lineStart = 0;
  for (const line of text.split('\n')) {
    let from = lineStart;
    for (const at of lineBreaks(line)) {
      push(from, lineStart + at);
      from = lineStart + at;
    }
    push(from, lineStart + line.length);
    lineStart += line.length + 1;
  }
  return ranges;
}
