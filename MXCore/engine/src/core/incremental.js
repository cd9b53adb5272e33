// Re-checking after an edit: the old and the new text are compared from both
// ends; only the text around the part that changed is linted again, reading
// whole paragraphs (lines) with a margin on each side, and the matches
// elsewhere are kept, those behind the edit moved by its length.

// Characters a lint reads around its own words (sentences, neighbouring words):
// matches this close to the edit are linted again, and the lint reads this much
// further on each side, so that the matches taken from it see what a full check
// sees.
const reach = 150;
// Context phrases reach this far around a match (see matches.js).
const phraseReach = 64;

function lineStartAtOrBefore(text, at) {
  return at <= 0 ? 0 : text.lastIndexOf('\n', at - 1) + 1;
}

function lineEndAtOrAfter(text, at) {
  if (at >= text.length) return text.length;
  const end = text.indexOf('\n', at);
  return end < 0 ? text.length : end;
}

function moved(match, delta) {
  if (!delta) return match;
  const start = match.start + delta;
  return { ...match, id: `${match.rule.id}-${start}-${match.length}`, start, end: match.end + delta };
}

// The matches of `text` from those of `previous` (its text and matches) and a
// `lint(range)` of a part of `text`; null when most of the text changed.
// `refresh(match)` reads a kept match's context phrases again.
export function recheck(previous, text, lint, refresh) {
  const before = previous.text;
  if (before === text) return previous.matches;
  const shorter = Math.min(before.length, text.length);
  let head = 0;
  while (head < shorter && before.charCodeAt(head) === text.charCodeAt(head)) head++;
  let tail = 0;
  while (tail < shorter - head && before.charCodeAt(before.length - 1 - tail) === text.charCodeAt(text.length - 1 - tail)) tail++;
  // The edit replaced [head, before.length - tail) of the old text by [head, changeEnd) of the new.
  const changeEnd = text.length - tail;
  const delta = text.length - before.length;

  // Old matches before `takeFrom` stay: none reaches near the edit.
  let takeFrom = head - reach;
  for (const match of previous.matches) if (match.end > head - reach && match.start < takeFrom) takeFrom = match.start;
  // Old matches from `takeTo` on (in the new text) stay, moved.
  const takeTo = changeEnd + reach;
  const from = lineStartAtOrBefore(text, takeFrom - reach);
  const to = lineEndAtOrAfter(text, takeTo + reach);
  if ((to - from) * 2 > text.length) return null;

  const matches = [];
  for (const match of previous.matches) {
    if (match.start < takeFrom) matches.push(match.end + phraseReach >= head ? refresh(match) : match);
  }
  for (const match of lint([from, to])) if (match.start >= takeFrom && match.start < takeTo) matches.push(match);
  for (const match of previous.matches) {
    if (match.start + delta < takeTo) continue;
    const shifted = moved(match, delta);
    matches.push(shifted.start - phraseReach <= changeEnd ? refresh(shifted) : shifted);
  }
  matches.sort((a, b) => a.start - b.start || a.length - b.length);
  return matches;
}
