// Re-checking after an edit: the paragraphs (lines) of the old and the new
// text are aligned by their common prefix and suffix; only the changed ones
// and their neighbours are linted again, with more paragraphs on each side as
// context (a rule reads at most across one paragraph break), and the
// matches of the others are kept, moved by the edit's length.

// Paragraphs read around those linted again: harper's lints near a paragraph
// end can depend on whether another paragraph follows.
const context = 2;

function paragraphStarts(text) {
  const starts = [0];
  for (let at = text.indexOf('\n'); at >= 0; at = text.indexOf('\n', at + 1)) starts.push(at + 1);
  return starts;
}

function paragraphAt(text, starts, index) {
  const end = index + 1 < starts.length ? starts[index + 1] - 1 : text.length;
  return text.slice(starts[index], end);
}

function moved(match, delta) {
  if (!delta) return match;
  const start = match.start + delta;
  return { ...match, id: `${match.rule.id}-${start}-${match.length}`, start, end: match.end + delta };
}

// The matches of `text` from those of `previous` (its text and matches) and a
// `lint(range)` of parts of `text`; null when most of the text changed.
// `refresh(match)` reads a kept match's context phrases again.
export function recheck(previous, text, lint, refresh) {
  if (previous.text === text) return previous.matches;
  const before = previous.text;
  const oldStarts = paragraphStarts(before);
  const newStarts = paragraphStarts(text);
  const oldCount = oldStarts.length;
  const newCount = newStarts.length;
  let prefix = 0;
  while (prefix < oldCount && prefix < newCount && paragraphAt(before, oldStarts, prefix) === paragraphAt(text, newStarts, prefix)) prefix++;
  let suffix = 0;
  while (
    suffix < oldCount - prefix &&
    suffix < newCount - prefix &&
    paragraphAt(before, oldStarts, oldCount - 1 - suffix) === paragraphAt(text, newStarts, newCount - 1 - suffix)
  ) {
    suffix++;
  }
  // New paragraphs [firstTaken, lastTaken] get fresh matches; the lint reads one more on each side.
  const firstTaken = Math.max(0, prefix - 1);
  const lastTaken = Math.min(newCount - 1, newCount - suffix);
  const chunkFirst = Math.max(0, firstTaken - context);
  const chunkLast = Math.min(newCount - 1, lastTaken + context);
  if ((chunkLast - chunkFirst + 1) * 2 > newCount) return null;

  const from = newStarts[chunkFirst];
  const to = chunkLast + 1 < newCount ? newStarts[chunkLast + 1] - 1 : text.length;
  const takeFrom = newStarts[firstTaken];
  const takeTo = lastTaken + 1 < newCount ? newStarts[lastTaken + 1] : Infinity;
  // Old matches before `takeFrom` stay; those from the old twin of new paragraph lastTaken + 1 on move.
  const oldTail = lastTaken + 1 < newCount ? oldStarts[lastTaken + 1 - newCount + oldCount] : Infinity;
  const delta = text.length - before.length;

  // Context phrases reach this far around a match.
  const reach = 60;
  const matches = [];
  for (const match of previous.matches) {
    if (match.start < takeFrom) matches.push(match.end + reach >= takeFrom ? refresh(match) : match);
  }
  for (const match of lint([from, to])) if (match.start >= takeFrom && match.start < takeTo) matches.push(match);
  for (const match of previous.matches) {
    if (match.start < oldTail) continue;
    const shifted = moved(match, delta);
    matches.push(shifted.start - reach <= takeTo ? refresh(shifted) : shifted);
  }
  matches.sort((a, b) => a.start - b.start || a.length - b.length);
  return matches;
}
