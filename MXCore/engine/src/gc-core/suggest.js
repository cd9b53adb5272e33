// Fixes for a misspelt word, ranked by how likely the slip is: doubled or
// missing double letters, swapped neighbours, vowel mix-ups, keys next to each
// other, sound-alike letters and spellings of one sound ("definately",
// "recieve") cost less than other edits; among equally likely fixes the more
// frequent word comes first.

const letters = 'abcdefghijklmnopqrstuvwxyz';
const vowels = new Set('aeiouy');
const keyboardRows = ['qwertyuiop', 'asdfghjkl', 'zxcvbnm'];
const neighbours = new Map();
for (let row = 0; row < keyboardRows.length; row++) {
  for (let column = 0; column < keyboardRows[row].length; column++) {
    const near = new Set();
    for (const [r, c] of [[row, column - 1], [row, column + 1], [row - 1, column], [row - 1, column + 1], [row + 1, column], [row + 1, column - 1]]) {
      const key = keyboardRows[r]?.[c];
      if (key) near.add(key);
    }
    neighbours.set(keyboardRows[row][column], near);
  }
}
const soundAlike = new Set(['c|k', 'c|s', 's|z', 'i|y', 'g|j', 'f|v', 'k|q', 'x|z', 'm|n', 'd|t']);
const alike = (a, b) => soundAlike.has(a < b ? `${a}|${b}` : `${b}|${a}`);

// Spellings of the same sound, each way: "definately", "independant", "recieve".
const soundSpellings = [['ite', 'ate'], ['ite', 'at'], ['ent', 'ant'], ['ence', 'ance'], ['ible', 'able'], ['ei', 'ie'], ['er', 'ar'], ['er', 'or'], ['f', 'ph'], ['sion', 'tion'], ['k', 'ck'], ['ea', 'ee'], ['ou', 'ow']];
const soundSwaps = [];
for (const [a, b] of soundSpellings) soundSwaps.push([a, b], [b, a]);
const soundSwapCost = 0.5;

function substitutionCost(from, to) {
  if (vowels.has(from) && vowels.has(to)) return 0.6;
  if (alike(from, to)) return 0.6;
  if (neighbours.get(from)?.has(to)) return 0.7;
  return 1;
}

function insertionCost(word, at, letter) {
  if (word[at - 1] === letter || word[at] === letter) return 0.4; // a double letter
  if (vowels.has(letter)) return 0.7;
  if (letter === 'h' && 'cgstw'.includes(word[at - 1] ?? '')) return 0.6; // "wich", "tought"
  return 1;
}

function deletionCost(word, at) {
  const letter = word[at];
  if (word[at - 1] === letter || word[at + 1] === letter) return 0.4;
  if (vowels.has(letter)) return 0.7;
  return 1;
}

// Every word one edit from `word`, with its cost; `cheapOnly` keeps the edits
// that are slips (used for the second edit).
function edits(word, cheapOnly, visit) {
  const lower = word.toLowerCase();
  for (let i = 0; i < word.length; i++) {
    const cost = deletionCost(lower, i);
    if (!cheapOnly || cost < 1) visit(word.slice(0, i) + word.slice(i + 1), cost);
  }
  for (let i = 0; i + 1 < word.length; i++) {
    if (word[i] !== word[i + 1]) visit(word.slice(0, i) + word[i + 1] + word[i] + word.slice(i + 2), 0.6);
  }
  for (let i = 0; i < word.length; i++) {
    for (const letter of letters) {
      if (letter === lower[i]) continue;
      const cost = substitutionCost(lower[i], letter);
      if (!cheapOnly || cost < 1) visit(word.slice(0, i) + letter + word.slice(i + 1), cost);
    }
  }
  for (let i = 0; i <= word.length; i++) {
    for (const letter of letters) {
      const cost = insertionCost(lower, i, letter);
      if (!cheapOnly || cost < 1) visit(word.slice(0, i) + letter + word.slice(i), cost);
    }
  }
  // A repeated syllable left out: "rember" for "remember".
  for (let i = 2; i <= word.length - 1; i++) visit(word.slice(0, i) + word.slice(i - 2, i) + word.slice(i), 0.5);
  for (const [from, to] of soundSwaps) {
    for (let at = lower.indexOf(from); at >= 0; at = lower.indexOf(from, at + 1)) {
      visit(word.slice(0, at) + to + word.slice(at + from.length), soundSwapCost);
    }
  }
}

// The cheapest run of the slips above that turns `word` into `candidate`
// (a weighted edit distance): ranks fixes that take more edits than we search.
export function slipCost(word, candidate) {
  const a = word.toLowerCase();
  const b = candidate.toLowerCase();
  const rows = a.length + 1;
  const columns = b.length + 1;
  const cost = new Float64Array(rows * columns);
  const at = (i, j) => cost[i * columns + j];
  for (let i = 0; i < rows; i++) {
    for (let j = 0; j < columns; j++) {
      if (!i && !j) continue;
      let best = Infinity;
      if (i) best = Math.min(best, at(i - 1, j) + deletionCost(a, i - 1));
      if (j) best = Math.min(best, at(i, j - 1) + insertionCost(a, i, b[j - 1]));
      if (i && j) best = Math.min(best, at(i - 1, j - 1) + (a[i - 1] === b[j - 1] ? 0 : substitutionCost(a[i - 1], b[j - 1])));
      if (i > 1 && j > 1 && a[i - 1] === b[j - 2] && a[i - 2] === b[j - 1] && a[i - 1] !== a[i - 2]) best = Math.min(best, at(i - 2, j - 2) + 0.6);
      for (const [from, to] of soundSwaps) {
        if (i >= from.length && j >= to.length && a.endsWith(from, i) && b.endsWith(to, j)) {
          best = Math.min(best, at(i - from.length, j - to.length) + soundSwapCost);
        }
      }
      cost[i * columns + j] = best;
    }
  }
  return at(a.length, b.length);
}

function restoreCase(original, candidate) {
  if (original.length > 1 && original === original.toUpperCase()) return candidate.toUpperCase();
  if (original[0] !== original[0].toLowerCase()) return candidate[0].toUpperCase() + candidate.slice(1);
  return candidate;
}

const unknownRank = 200000;

// `candidates`: other suggestions (harper's), kept after ours when no edit
// path reaches them. `known(word)` tells a dictionary word; `ranks` maps lower-case
// words to their frequency rank.
export function rankedSuggestions(word, candidates, { known, ranks }, limit = 5) {
  const costs = new Map();
  const consider = (candidate, cost) => {
    if (!candidate) return;
    const previous = costs.get(candidate);
    if (previous === undefined || cost < previous) costs.set(candidate, cost);
  };
  const first = new Map();
  edits(word, false, (candidate, cost) => {
    const previous = first.get(candidate);
    if (previous === undefined || cost < previous) first.set(candidate, cost);
  });
  let best = Infinity;
  for (const [candidate, cost] of first) {
    if (candidate !== word && known(candidate)) {
      consider(candidate, cost);
      best = Math.min(best, cost);
    }
  }
  // A second edit only from frequent words, and only when one edit found no slip.
  if (best > 0.5 && word.length >= 4) {
    for (const [middle, cost] of first) {
      if (cost >= 1) continue;
      edits(middle, true, (candidate, second) => {
        // Frequent is not correct: subtitles hold misspellings too ("accomodate").
        if (candidate !== word && ranks.has(candidate.toLowerCase()) && known(candidate)) consider(candidate, cost + second);
      });
    }
  }
  candidates.forEach((candidate, index) => {
    if (candidate === word || !candidate) return;
    // No fix that the dictionary would flag in its turn.
    if (!candidate.split(/[\s-]+/).every((part) => !part || known(part))) return;
    const own = costs.get(candidate);
    const flat = (/\s/.test(candidate) ? 2.5 : 2) + index * 0.05;
    consider(candidate, own ?? (/\s/.test(candidate) ? flat : Math.min(flat, slipCost(word, candidate))));
  });
  const score = (candidate, cost) => {
    const rank = ranks.get(candidate.toLowerCase()) ?? unknownRank;
    return cost + 0.04 * Math.log2(rank + 2);
  };
  return [...costs]
    .map(([candidate, cost]) => ({ candidate: restoreCase(word, candidate), cost, score: score(candidate, cost) }))
    .sort((a, b) => a.score - b.score)
    .filter((entry, index, all) => all.findIndex((other) => other.candidate === entry.candidate) === index)
    .slice(0, limit);
}
