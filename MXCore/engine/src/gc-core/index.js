// The grammar-checking core: English checked offline by harper, with our
// spelling layer, sentence boundaries and rules.
import { dialectFor, ensureHarper, setupTimes } from './harper.js';
import { checkEnglish } from './check.js';
import { isLikelyEnglish } from './linters.js';
import { toMatches, withContext } from './matches.js';

const MerivoxGC = {
  version: '2.25.7',
  // Compiles the WebAssembly now rather than on the first check.
  warmUp() {
    ensureHarper();
  },
  dialectFor,
  isLikelyEnglish,
  setupTimes,
  // The linting work alone (harper, the spelling layer, our rules, sentences),
  // as plain findings: what the engine benchmark measures the engine against.
  lint(text, { locale, picky }) {
    return text ? checkEnglish(text, { dialect: dialectFor(locale), picky: Boolean(picky) }) : [];
  },
  // `match` with its context phrases read again from `text`.
  withContext,
  // Matches of `text` checked as English in `locale` ("en-GB"); with `range`
  // ([from, to)) only that part is linted, its matches placed in the whole text.
  check(text, { locale, picky, language, range }) {
    if (!text) return [];
    const options = { dialect: dialectFor(locale), picky: Boolean(picky) };
    if (!range) return toMatches(text, checkEnglish(text, options), language);
    const [from, to] = range;
    const findings = checkEnglish(text.slice(from, to), options);
    for (const finding of findings) {
      finding.start += from;
      finding.end += from;
    }
    return toMatches(text, findings, language);
  },
};

ensureHarper();
self.MerivoxGC = MerivoxGC;
