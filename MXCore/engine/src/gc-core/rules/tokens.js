// Words and marks of a text with their UTF-16 offsets, for our own rules.
// A word keeps inner apostrophes ("don't", "it’s"); `sentenceStart` marks the
// first word of each sentence span.

const tokenPattern = /[\p{L}\p{M}\p{N}]+(?:['\u2019][\p{L}\p{M}]+)*|[^\s\p{L}\p{M}\p{N}]/gu;

export function tokenize(text, sentences) {
  const tokens = [];
  const starts = new Set(sentences.map((sentence) => sentence.start));
  const ends = new Set(sentences.map((sentence) => sentence.end));
  tokenPattern.lastIndex = 0;
  let found;
  while ((found = tokenPattern.exec(text)) !== null) {
    const value = found[0];
    tokens.push({
      text: value,
      lower: value.toLowerCase().replace(/\u2019/g, "'"),
      start: found.index,
      end: found.index + value.length,
      isWord: /^[\p{L}\p{M}\p{N}]/u.test(value),
      sentenceStart: false,
      sentenceEnd: false,
    });
  }
  // A sentence may begin with marks (a quote): its first word starts it.
  let pending = false;
  for (const token of tokens) {
    if (starts.has(token.start)) pending = true;
    if (pending && token.isWord) {
      token.sentenceStart = true;
      pending = false;
    }
    if (ends.has(token.end)) token.sentenceEnd = true;
  }
  return tokens;
}

export const capitalized = (word) => word[0].toUpperCase() + word.slice(1);
export const isCapitalized = (token) => token.isWord && /^\p{Lu}\p{Ll}/u.test(token.text);

// Keeps the case of the first letter of `original` on `replacement`.
export function matchCase(original, replacement) {
  if (original.length > 1 && original === original.toUpperCase() && /\p{L}{2}/u.test(original)) return replacement.toUpperCase();
  if (/^\p{Lu}/u.test(original)) return capitalized(replacement);
  return replacement;
}
