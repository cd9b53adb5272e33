// Fixes worth offering: each once, in order; none that swaps a word for a
// function word of another kind ("to" -> "the"); no match whose fixes
// would leave the text as it is.

const functionWords = {
  determiner: 'a an the this that these those my your his her its our their some any no every each',
  preposition: 'to of in on at for with by from into onto about over under after before between through during without within against among',
  pronoun: 'i me you he him she her it we us they them',
  conjunction: 'and or but nor so yet because although though if whether unless when while than then',
  auxiliary: 'is are was were be been being am have has had do does did will would can could shall should may might must',
};
const classOf = new Map();
for (const [kind, words] of Object.entries(functionWords)) {
  for (const word of words.split(' ')) if (!classOf.has(word)) classOf.set(word, kind);
}

// "determiner", "preposition", ... for a function word, else undefined.
export const functionWordClass = (word) => classOf.get(word.toLowerCase());

const isSingleWord = (text) => /^[\p{L}'\u2019]+$/u.test(text);

function swapsWordClass(original, fix) {
  if (!isSingleWord(original) || !isSingleWord(fix)) return false;
  const target = classOf.get(fix.toLowerCase());
  if (!target) return false;
  return classOf.get(original.toLowerCase()) !== target;
}

// `findings` with their fixes cleaned; spelling findings keep every fix (the
// original is no word of any kind).
export function cleanFixes(text, findings) {
  const kept = [];
  for (const finding of findings) {
    const original = text.slice(finding.start, finding.end);
    const spelling = finding.lintKind === 'Spelling';
    const seen = new Set();
    const fixes = [];
    for (const fix of finding.fixes) {
      if (seen.has(fix)) continue;
      seen.add(fix);
      if (!spelling && !finding.ownRule && !finding.ownFixes?.has(fix) && swapsWordClass(original, fix)) continue;
      fixes.push(fix);
    }
    if (finding.fixes.length && !fixes.length) continue;
    if (fixes.length && fixes.every((fix) => fix === original)) continue;
    kept.push({ ...finding, fixes: fixes.filter((fix) => fix !== original) });
  }
  return kept;
}
