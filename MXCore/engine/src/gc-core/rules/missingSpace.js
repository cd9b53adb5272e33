// A sentence mark or comma glued to the next word: "done.Next", "Yes,we".
// Addresses, file names, numbers and code ("example.com", "3.5", "a.b()") are left alone.

const glued = /([\p{L}\p{M}'\u2019)"\u201d]+)([.!?,;])([\p{L}\p{M}]+)/gu;
const codeLike = /[/@\\_=<>`#~|{}[\]]|:\/\/|\.\p{L}+\(/u;

function runAround(text, start, end) {
  let from = start;
  let to = end;
  while (from > 0 && !/\s/.test(text[from - 1])) from--;
  while (to < text.length && !/\s/.test(text[to])) to++;
  return text.slice(from, to);
}

export default {
  id: 'MISSING_SPACE_AFTER_PUNCTUATION',
  kind: 'punctuation',
  title: 'Missing space',
  description: 'A space belongs after a sentence mark or a comma.',
  find(text) {
    const found = [];
    glued.lastIndex = 0;
    let match;
    while ((match = glued.exec(text)) !== null) {
      const [, before, mark, after] = match;
      const at = match.index + before.length;
      glued.lastIndex = at + 1;
      const letters = before.replace(/[^\p{L}]/gu, '');
      if (letters.length < 2 || (after.length < 2 && after !== 'I' && after !== 'A')) continue;
      const run = runAround(text, match.index, at + 1 + after.length);
      if (codeLike.test(run) || /\p{N}/u.test(run)) continue;
      // "e.g.", "U.S.A.": abbreviations with inner dots.
      if (mark === '.' && /(?:^|[^\p{L}])\p{L}\.\p{L}/u.test(run)) continue;
      const sentenceMark = mark !== ',' && mark !== ';';
      // After a full stop only a capital starts the next sentence ("node.js", "example.com").
      if (sentenceMark && !/^\p{Lu}\p{Ll}*$/u.test(after)) continue;
      // "ASP.NET", "iOS.Next": not prose.
      if (sentenceMark && !/\p{Ll}$/u.test(before.replace(/['\u2019)"\u201d]+$/u, ''))) continue;
      if (!sentenceMark && !/^\p{Ll}/u.test(after) && !/^\p{Lu}\p{Ll}/u.test(after)) continue;
      found.push({ start: at, end: at + 1, fixes: [`${mark} `], message: `Add a space after "${mark}".` });
    }
    return found;
  },
};
