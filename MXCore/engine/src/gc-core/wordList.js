// A Hunspell dictionary's words, every affixed form expanded when the engine
// was built (by nspell), kept as one sorted text: a few megabytes where the
// parsed dictionary held some thirty. Accepts words as nspell's `correct` does.

// `words`: the forms one a line in code-unit order; `flagged`: the forms that
// carry a flag the check reads; `flags`: those flags' codes; `compoundRules`:
// the sources of the compound expressions ("1st", "22nd"); `compoundMin`;
// `conversions`: [source, flags, replacement] applied to a word first ("’" -> "'").
export function createWordList({ words, flagged, flags, compoundRules, compoundMin, conversions }) {
  const starts = [0];
  for (let at = words.indexOf('\n'); at >= 0; at = words.indexOf('\n', at + 1)) starts.push(at + 1);
  const lineStarts = Uint32Array.from(starts);
  const compounds = compoundRules.map((source) => new RegExp(source, 'i'));
  const converted = conversions.map(([source, patternFlags, replacement]) => [new RegExp(source, patternFlags), replacement]);
  const none = [];
  const flagsOf = new Map(Object.entries(flagged));

  // The form's line compared with `value`, by code units.
  const compareAt = (index, value) => {
    const start = lineStarts[index];
    const end = index + 1 < lineStarts.length ? lineStarts[index + 1] - 1 : words.length;
    const length = Math.min(end - start, value.length);
    for (let i = 0; i < length; i++) {
      const difference = words.charCodeAt(start + i) - value.charCodeAt(i);
      if (difference) return difference;
    }
    return end - start - value.length;
  };
  const has = (value) => {
    let low = 0;
    let high = lineStarts.length - 1;
    while (low <= high) {
      const middle = (low + high) >>> 1;
      const order = compareAt(middle, value);
      if (order === 0) return true;
      if (order < 0) low = middle + 1;
      else high = middle - 1;
    }
    return false;
  };
  // The form's flags, or null when it is not in the dictionary.
  const rulesOf = (value) => (value.includes('\n') || !has(value) ? null : flagsOf.get(value) ?? none);
  const flag = (rules, name) => Boolean(rules) && name in flags && rules.includes(flags[name]);

  const exact = (value) => {
    const rules = rulesOf(value);
    if (rules) return !flag(rules, 'ONLYINCOMPOUND');
    return value.length >= compoundMin && compounds.some((rule) => rule.test(value));
  };
  const ignored = (rules) => flag(rules, 'KEEPCASE') || flag(rules, 'FORBIDDENWORD');

  return {
    correct(value) {
      let normal = String(value).trim();
      if (!normal) return false;
      for (const [pattern, replacement] of converted) normal = normal.replace(pattern, replacement);
      if (exact(normal)) return !flag(rulesOf(normal), 'FORBIDDENWORD');
      if (normal.toUpperCase() === normal) {
        const sentenceCase = normal.charAt(0) + normal.slice(1).toLowerCase();
        if (ignored(rulesOf(sentenceCase))) return false;
        if (exact(sentenceCase)) return true;
      }
      const lower = normal.toLowerCase();
      if (lower !== normal) {
        if (ignored(rulesOf(lower))) return false;
        if (exact(lower)) return true;
      }
      return false;
    },
  };
}
