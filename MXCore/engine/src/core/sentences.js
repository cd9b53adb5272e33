export { sentenceRanges } from '../shared/sentences.js';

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
