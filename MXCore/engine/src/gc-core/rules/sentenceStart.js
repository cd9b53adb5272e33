// A sentence that starts with a small letter, and the pronoun "i", on our own
// sentence boundaries (so "Dr. smith" and "5 p.m. today" are not sentence starts).
import { capitalized } from './tokens.js';

const codeFollows = /^[(._/:=[{<]/;

export default {
  id: 'UPPERCASE_SENTENCE_START',
  kind: 'casing',
  title: 'Capitalization',
  description: 'A sentence starts with a capital letter, and the pronoun "I" is always written as a capital.',
  find(text, { tokens }) {
    const found = [];
    for (let i = 0; i < tokens.length; i++) {
      const token = tokens[i];
      if (!token.isWord) continue;
      if (token.text === 'i' && !codeFollows.test(text.slice(token.end, token.end + 1)) && tokens[i - 1]?.text !== '.') {
        found.push({ start: token.start, end: token.end, fixes: ['I'], message: 'The pronoun "I" is written as a capital.' });
        continue;
      }
      if (!token.sentenceStart || !/^\p{Ll}+$/u.test(token.text)) continue;
      if (codeFollows.test(text.slice(token.end, token.end + 1))) continue;
      // Only after the text's start or a sentence mark; a new line without one is a list or a chat line.
      const before = text.slice(0, token.start).replace(/[\s"'\u201c\u2018(]+$/u, '');
      if (before && !/[.!?\u2026]$/u.test(before)) continue;
      found.push({
        start: token.start,
        end: token.end,
        fixes: [capitalized(token.text)],
        message: 'This sentence does not start with a capital letter.',
      });
    }
    return found;
  },
};
