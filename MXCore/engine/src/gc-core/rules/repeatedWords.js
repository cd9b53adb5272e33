// The same word twice in a row: "the the", "won won". Doubles that English
// uses ("had had", "that that") are left alone.

const allowedDoubles = new Set(['had', 'that', 'very', 'so', 'no', 'bye', 'ha', 'really', 'far', 'again', 'ho', 'knock', 'tut', 'yeah', 'well']);

// "had had": a double that English uses.
export function isAllowedDouble(phrase) {
  const words = phrase.toLowerCase().split(/\s+/);
  return words.length === 2 && words[0] === words[1] && allowedDoubles.has(words[0]);
}

export default {
  id: 'REPEATED_WORDS',
  kind: 'grammar',
  title: 'Repeated word',
  description: 'A word written twice in a row.',
  find(text, { tokens }) {
    const found = [];
    for (let i = 0; i + 1 < tokens.length; i++) {
      const first = tokens[i];
      const second = tokens[i + 1];
      if (!first.isWord || !second.isWord || first.lower !== second.lower || !/^\p{L}/u.test(first.text)) continue;
      if (isAllowedDouble(`${first.lower} ${second.lower}`) || !/^ $/.test(text.slice(first.end, second.start))) continue;
      found.push({ start: first.start, end: second.end, fixes: [first.text], message: `"${first.text}" is written twice.` });
    }
    return found;
  },
};
