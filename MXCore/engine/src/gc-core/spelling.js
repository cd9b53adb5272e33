// The spelling layer over harper: Hunspell dictionaries accept words
// harper does not know, and rank the fixes of the words both reject.
import { en, enGB } from 'engine-dictionaries';
import frequencyList from 'engine-word-frequencies';
import { rankedSuggestions } from './suggest.js';
import { createWordList } from './wordList.js';
import { timed } from './harper.js';

const sources = { en, 'en-GB': enGB };
const checkers = new Map();
let ranks = null;

// en-GB's dictionary for the dialects that spell -our and -re; en for the rest.
export function dictionaryFor(dialect) {
  return dialect === 'American' || dialect === 'Canadian' ? 'en' : 'en-GB';
}

function checker(name) {
  let spell = checkers.get(name);
  if (!spell) {
    spell = timed('dictionary', () => createWordList(sources[name]));
    checkers.set(name, spell);
  }
  return spell;
}

// Lower-case words by frequency rank (0 is the most frequent).
export function frequencyRanks() {
  if (!ranks) {
    ranks = timed('frequencies', () => {
      const map = new Map();
      let rank = 0;
      for (const word of frequencyList.split('\n')) if (!map.has(word)) map.set(word, rank++);
      return map;
    });
  }
  return ranks;
}

export function withoutDiacritics(word) {
  return word.normalize('NFD').replace(/\p{M}+/gu, '').normalize('NFC');
}

// Letters English spelling does not use (accents, "ø", "ł"): such a word is a
// name or a loanword our dictionaries cannot judge.
export function hasForeignLetters(word) {
  return /(?=[^\x00-\x7f])[\p{L}\p{M}]/u.test(word);
}

const asciiOnly = /^[\x00-\x7f]*$/;
// Rankings are kept per word: the same slip tends to come back in a text.
const maxKeptRankings = 2000;

export function createSpelling(dialect) {
  const spell = checker(dictionaryFor(dialect));
  const known = (word) => {
    if (spell.correct(word)) return true;
    if (asciiOnly.test(word)) return false;
    const folded = withoutDiacritics(word);
    return folded !== word && spell.correct(folded);
  };
  const rankings = new Map();
  const ranked = (word, candidates) => {
    const key = candidates.length ? `${word}\u0000${candidates.join('\u0000')}` : word;
    let entries = rankings.get(key);
    if (!entries) {
      entries = rankedSuggestions(word, candidates, { known, ranks: frequencyRanks() });
      if (rankings.size >= maxKeptRankings) rankings.clear();
      rankings.set(key, entries);
    }
    return entries;
  };
  return {
    known,
    // A word the layer accepts although harper may not.
    accepts(word) {
      return known(word) || hasForeignLetters(word);
    },
    // Fixes for `word`, best first: harper's candidates and our own edits.
    suggest(word, candidates = []) {
      return ranked(word, candidates).map((entry) => entry.candidate);
    },
    // The same with the cost of each fix's edits.
    rank(word) {
      return ranked(word, []);
    },
  };
}
