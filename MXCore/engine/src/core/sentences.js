// Sentence spans of a text in UTF-16 code units: { start, end, length }.
// Lines are boundaries too; leading marks that may not start a sentence
// (bullets, by the adapter's expression) are left out of the span.

const terminators = /[.!?\u2026\u3002\uff01\uff1f]+["'\u2019\u201d)\]]*(?=\s|$)/g;

// The test for one character, compiled once per walk; an expression that does
// not compile accepts every character.
function charTest(expression) {
  try {
    const pattern = new RegExp(expression, 'u');
    return (character) => pattern.test(character);
  } catch {
    return () => true;
  }
}

export function sentenceRanges(text, { validStart = '^[^\u2022]$', validEnd = '^.$' } = {}) {
  const ranges = [];
  const isValidStart = charTest(validStart);
  const isValidEnd = charTest(validEnd);
  const push = (from, to) => {
    while (from < to && (/\s/.test(text[from]) || !isValidStart(text[from]))) from++;
    while (to > from && /\s/.test(text[to - 1])) to--;
    while (to > from && !isValidEnd(text[to - 1])) to--;
    if (to > from) ranges.push({ start: from, end: to, length: to - from });
  };
  let lineStart = 0;
  for (const line of text.split('\n')) {
    const lineEnd = lineStart + line.length;
    let from = lineStart;
    terminators.lastIndex = 0;
    let found;
    while ((found = terminators.exec(line)) !== null) {
      const to = lineStart + found.index + found[0].length;
      push(from, to);
      from = to;
    }
    push(from, lineEnd);
    lineStart = lineEnd + 1;
  }
  return ranges;
}

// Paragraphs of `newText` that are not paragraphs of `oldText`.
export function changedParagraphs(oldText, newText) {
  const before = new Set(String(oldText ?? '').split('\n'));
  const paragraphs = [];
  let offset = 0;
  for (const text of String(newText ?? '').split('\n')) {
    if (text.trim() && !before.has(text)) paragraphs.push({ text, offset });
    offset += text.length + 1;
  }
  return paragraphs;
}
