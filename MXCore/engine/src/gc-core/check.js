// One check of English text: harper's lints, filtered and re-ranked by the
// spelling layer, joined by our own rules on ICU sentence boundaries, with
// their fixes cleaned. Gives plain findings; matches.js makes documents of them.
import { isPickyRule, lintText } from './linters.js';
import { harperFindings } from './matches.js';
import { cleanFixes, functionWordClass } from './hygiene.js';
import { ownFindings } from './rules/index.js';
import { isAllowedDouble } from './rules/repeatedWords.js';
import { tokenize } from './rules/tokens.js';
import { createSpelling, hasForeignLetters } from './spelling.js';
import { sentenceRanges } from '../shared/sentences.js';

const spellings = new Map();
export function spellingFor(dialect) {
  let spelling = spellings.get(dialect);
  if (!spelling) {
    spelling = createSpelling(dialect);
    spellings.set(dialect, spelling);
  }
  return spelling;
}

// Code and identifiers are no prose: "userId", "user_id", "v2".
const codeWord = (word) => /\p{Ll}\p{Lu}|[_\d]/u.test(word) || /^\p{Lu}{2,}\p{Ll}/u.test(word);
const codeNeighbour = /[()._/@=<>[\]{}`#\\:+]/;
const singleWord = /^[\p{L}\p{M}'\u2019]+$/u;

// Runs of text without blanks that are file names, addresses, key chords or
// abbreviations with inner dots: "report.pdf", "a@b.org", "Ctrl+C", "Ph.D.".
function codeRuns(text) {
  const runs = [];
  const run = /\S+/g;
  let found;
  while ((found = run.exec(text)) !== null) {
    const value = found[0].replace(/^["'\u201c\u2018(]+|[.,;:!?"'\u201d\u2019)]+$/gu, '');
    if (/[\p{L}\p{N}][./@\\_+=#][\p{L}\p{N}]|:\/\/|\(\)/u.test(value)) runs.push([found.index, found.index + found[0].length]);
  }
  return runs;
}

// harper's findings that misread text our rules understand.
function misread(text, finding, sentenceStarts, runs) {
  const phrase = text.slice(finding.start, finding.end);
  // Touching a file name or an address.
  if (runs.some(([from, to]) => finding.start <= to && finding.end >= from)) return true;
  if ((finding.rule === 'RepeatedWords' || finding.rule === 'RedundantThat') && isAllowedDouble(phrase)) return true;
  // A telephone number is no range: ranges run from low to high.
  if (finding.rule === 'NumericRangeEnDash') {
    const numbers = /(\d+)\s*$/.exec(text.slice(Math.max(0, finding.start - 12), finding.start));
    const next = /^\s*(\d+)/.exec(text.slice(finding.end, finding.end + 12));
    if (numbers && next && (next[1].startsWith('0') || Number(next[1]) <= Number(numbers[1]))) return true;
  }
  // Capitalised words inside a sentence are names ("Hôtel de Ville in",
  // "Casa Blanca"): they do not merge with the word after them.
  if (finding.rule === 'MergeWords' && (/\s\p{Lu}/u.test(phrase) || (!sentenceStarts.has(finding.start) && /^\p{Lu}/u.test(phrase)))) {
    return true;
  }
  // One letter glued to a number is a label or a count ("Room 4B", "4B dollars"),
  // not a size in bytes; "512MB" still is.
  if (finding.rule === 'ExpandMemoryShorthands' && /^\p{L}$/u.test(phrase) && /\d$/.test(text.slice(0, finding.start))) return true;
  // Letters read one by one take the article of their sound: "an FAQ", "a UFO".
  if (finding.rule === 'AnA' && /^\s+\p{Lu}{2,}\b/u.test(text.slice(finding.end, finding.end + 12))) return true;
  // A fix that only lower-cases the first word of a sentence.
  if (sentenceStarts.has(finding.start) && finding.fixes.length && finding.fixes.every((fix) => fix !== phrase && fix === phrase.toLowerCase())) {
    return true;
  }
  return false;
}

function nextToForeignWord(tokens, index, spelling) {
  for (const neighbour of [tokens[index - 1], tokens[index + 1]]) {
    if (neighbour?.isWord && hasForeignLetters(neighbour.text) && !spelling.known(neighbour.text)) return true;
  }
  return false;
}

const titles = new Set(['mr', 'mrs', 'ms', 'mx', 'dr', 'prof', 'gen', 'col', 'capt', 'lt', 'sgt', 'rev', 'st', 'sir', 'dame', 'aunt', 'uncle']);

// "Ms. Kowalski", "Dr Ortiz": a capitalised word after a title is a name.
function afterTitle(tokens, index) {
  const word = tokens[index];
  if (!/^\p{Lu}/u.test(word.text)) return false;
  const before = tokens[index - 1]?.text === '.' ? tokens[index - 2] : tokens[index - 1];
  return Boolean(before?.isWord && titles.has(before.lower));
}

// After "the", "my", "a" comes a noun phrase: a fix that is a conjunction, a
// preposition, a pronoun or an auxiliary ("whether", "with") goes after the
// others. A determiner stays: "the teh" is "the" typed twice.
const outOfPhrase = (fix) => {
  const kind = functionWordClass(fix);
  return Boolean(kind) && kind !== 'determiner';
};
function inContext(fixes, tokens, index) {
  const before = index > 0 && tokens[index - 1].isWord ? tokens[index - 1] : null;
  if (!before || functionWordClass(before.lower) !== 'determiner' || fixes.length < 2) return fixes;
  const fitting = fixes.filter((fix) => !outOfPhrase(fix));
  return fitting.length === fixes.length ? fixes : [...fitting, ...fixes.filter(outOfPhrase)];
}

function spellingLayer(text, findings, tokens, spelling) {
  const tokenAt = new Map(tokens.map((token, index) => [token.start, index]));
  const kept = [];
  for (const finding of findings) {
    const word = text.slice(finding.start, finding.end);
    const index = tokenAt.get(finding.start);
    const wholeWord = index !== undefined && tokens[index].end === finding.end && singleWord.test(word);
    if (finding.lintKind === 'Spelling') {
      if (codeWord(word) || spelling.accepts(word)) continue;
      if (wholeWord && /^[\p{ASCII}]+$/u.test(word) && nextToForeignWord(tokens, index, spelling)) continue;
      if (wholeWord && afterTitle(tokens, index)) continue;
      const fixes = spelling.suggest(word, finding.fixes);
      kept.push({ ...finding, fixes: wholeWord ? inContext(fixes, tokens, index) : fixes });
      continue;
    }
    // Another of harper's rules on one unknown word ("adress" -> "a dress") is a misspelling.
    if (wholeWord && !codeWord(word) && !hasForeignLetters(word) && !spelling.known(word)) {
      kept.push({ ...finding, lintKind: 'Spelling', fixes: inContext(spelling.suggest(word, finding.fixes), tokens, index) });
      continue;
    }
    if (codeWord(word) && finding.rule === 'SplitWords') continue;
    kept.push(finding);
  }
  return kept;
}

// Lower-case words harper lets pass that the dictionary does not hold, with a likely fix.
function missedMisspellings(text, tokens, covered, spelling) {
  const found = [];
  for (const [index, token] of tokens.entries()) {
    const word = token.text;
    if (!token.isWord || word.length < 5 || !/^[a-z]+$/.test(word) || covered(token.start, token.end)) continue;
    if (codeNeighbour.test(text[token.start - 1] ?? '') || codeNeighbour.test(text[token.end] ?? '')) continue;
    if (spelling.known(word)) continue;
    const ranked = spelling.rank(word);
    if (!ranked.length || ranked[0].cost > 1) continue;
    const fixes = inContext(ranked.map((entry) => entry.candidate), tokens, index);
    found.push({
      rule: 'SpellCheck',
      lintKind: 'Spelling',
      start: token.start,
      end: token.end,
      message: `Did you mean "${fixes[0]}"?`,
      fixes,
    });
  }
  return found;
}

export function checkEnglish(text, { dialect, picky, disabledRules }) {
  const sentences = sentenceRanges(text);
  const tokens = tokenize(text, sentences);
  const spelling = spellingFor(dialect);
  const sentenceStarts = new Set(tokens.filter((token) => token.sentenceStart).map((token) => token.start));

  const runs = codeRuns(text);
  let findings = harperFindings(text, lintText(text, dialect, picky)).filter((finding) => !misread(text, finding, sentenceStarts, runs));
  findings = spellingLayer(text, findings, tokens, spelling);
  // Capitalisation at sentence starts is ours, on our sentence boundaries.
  findings = findings.filter((finding) => finding.rule !== 'SentenceCapitalization' || sentenceStarts.has(finding.start));

  // Where harper flags the same span, its match stays (its rule is the one users
  // know and ignore) with our fix first.
  const bySpan = new Map(findings.map((finding) => [`${finding.start}:${finding.end}`, finding]));
  // A picky one gives way to ours, which is not picky.
  const own = [];
  const replaced = new Set();
  for (const finding of ownFindings(text, { tokens, sentences, known: spelling.known }, disabledRules)) {
    const harper = bySpan.get(`${finding.start}:${finding.end}`);
    if (harper && !isPickyRule(harper.rule)) {
      harper.fixes = [...finding.fixes, ...harper.fixes];
      harper.ownFixes = new Set(finding.fixes);
      continue;
    }
    if (harper) replaced.add(harper);
    own.push(finding);
  }
  if (replaced.size) findings = findings.filter((finding) => !replaced.has(finding));
  const covered = (start, end) => findings.some((finding) => finding.start < end && finding.end > start);
  findings.push(...missedMisspellings(text, tokens, covered, spelling), ...own);
  return cleanFixes(text, findings);
}
