// The grammar-checking core: English checked offline by harper, with our
// spelling layer, sentence boundaries and rules.
import { dialectFor, ensureHarper } from './harper.js';
import { checkEnglish } from './check.js';
import { isLikelyEnglish } from './linters.js';
import { toMatches } from './matches.js';

const MerivoxGC = {
  version: '2.25.7',
  // Compiles the WebAssembly now rather than on the first check.
  warmUp() {
    ensureHarper();
  },
  dialectFor,
  isLikelyEnglish,
  // Matches of `text` checked as English in `locale` ("en-GB").
  check(text, { locale, picky, language }) {
    if (!text) return [];
    return toMatches(text, checkEnglish(text, { dialect: dialectFor(locale), picky: Boolean(picky) }), language);
  },
};

ensureHarper();
self.MerivoxGC = MerivoxGC;
