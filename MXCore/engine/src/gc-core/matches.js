// harper lints as the engine's match documents. Offsets are UTF-16 code units.
import { isPickyRule, ruleDescription } from './linters.js';

export const SPELLING_RULE = 'SPELLING_RULE';

const kinds = {
  Spelling: { category: ['TYPOS', 'Spelling'], issueType: 'misspelling', title: 'Possible spelling mistake' },
  Typo: { category: ['TYPOS', 'Spelling'], issueType: 'misspelling', title: 'Possible typo' },
  Capitalization: { category: ['CASING', 'Capitalization'], issueType: 'typographical', title: 'Capitalization' },
  Punctuation: { category: ['PUNCTUATION', 'Punctuation'], issueType: 'typographical', title: 'Punctuation' },
  Formatting: { category: ['TYPOGRAPHY', 'Typography'], issueType: 'typographical', title: 'Formatting' },
  Repetition: { category: ['REPETITIONS', 'Repetitions'], issueType: 'duplication', title: 'Repeated word' },
  Style: { category: ['STYLE', 'Style'], issueType: 'style', title: 'Style' },
  Readability: { category: ['STYLE', 'Style'], issueType: 'style', title: 'Readability' },
  Enhancement: { category: ['STYLE', 'Style'], issueType: 'style', title: 'Enhancement' },
  WordChoice: { category: ['STYLE', 'Style'], issueType: 'style', title: 'Word choice' },
  Redundancy: { category: ['REDUNDANCY', 'Redundancy'], issueType: 'style', title: 'Redundancy' },
  Regionalism: { category: ['REGIONALISMS', 'Regionalisms'], issueType: 'locale-violation', title: 'Regional word' },
};
const grammar = { category: ['GRAMMAR', 'Grammar'], issueType: 'grammar', title: 'Grammar' };
const articleRules = new Set(['AnA']);

function kindOf(lintKind, rule) {
  if (articleRules.has(rule)) return { ...grammar, title: 'Wrong article' };
  return kinds[lintKind] ?? { ...grammar, title: lintKind && lintKind !== 'Miscellaneous' ? lintKind : 'Grammar' };
}

// The text's offsets of each code point, for spans counted in code points.
function codePointOffsets(text) {
  const offsets = [];
  let unit = 0;
  for (const character of text) {
    offsets.push(unit);
    unit += character.length;
  }
  offsets.push(unit);
  return offsets;
}

// harper reports UTF-16 spans here; should a build count code points, the
// problem text tells, and the span is converted.
function utf16Span(text, span, problem, offsetsCache) {
  if (text.slice(span.start, span.end) === problem) return [span.start, span.end];
  const offsets = offsetsCache.value ?? (offsetsCache.value = codePointOffsets(text));
  const start = offsets[Math.min(span.start, offsets.length - 1)];
  const end = offsets[Math.min(span.end, offsets.length - 1)];
  return [start, end];
}

function wordAround(text, start, end, reach) {
  let from = Math.max(0, start - reach);
  let to = Math.min(text.length, end + reach);
  while (from > 0 && from < start && !/\s/.test(text[from - 1])) from++;
  while (to < text.length && to > end && !/\s/.test(text[to])) to--;
  return text.slice(from, to).trim();
}

function fixValue(kind, replacement, problem) {
  switch (kind) {
    case 1: // remove
      return '';
    case 2: // insert after
      return problem + replacement;
    default:
      return replacement;
  }
}

// harper's lints as plain findings (the WebAssembly objects are freed here):
// { rule, lintKind, start, end, message, fixes: [text] }.
export function harperFindings(text, lints) {
  const offsetsCache = {};
  const findings = [];
  for (const { rule, lint } of lints) {
    const problem = lint.get_problem_text();
    const span = lint.span();
    const [start, end] = utf16Span(text, { start: span.start, end: span.end }, problem, offsetsCache);
    span.free();
    const fixes = lint.suggestions().map((suggestion) => {
      const value = fixValue(suggestion.kind(), suggestion.get_replacement_text(), problem);
      suggestion.free();
      return value;
    });
    findings.push({ rule, lintKind: lint.lint_kind(), start, end, message: lint.message(), fixes });
    lint.free();
  }
  return findings;
}

// Our own rules' kinds: { category, issueType, flags }.
const ownKinds = {
  punctuation: { category: ['PUNCTUATION', 'Punctuation'], issueType: 'typographical', isPunctuationError: true },
  casing: { category: ['CASING', 'Capitalization'], issueType: 'typographical' },
  grammar: { category: ['GRAMMAR', 'Grammar'], issueType: 'grammar' },
};

export function withContext(text, match) {
  return {
    ...match,
    contextPhrase: wordAround(text, match.start, match.end, 20),
    longContextPhrase: wordAround(text, match.start, match.end, 60),
  };
}

// What every match of one rule shares: its rule document without the diff,
// its flags and title. Made once per rule (and harper kind): a long text's
// check gives hundreds of matches of a few rules.
const ruleParts = new Map();

function partsOf(finding) {
  const own = finding.ownRule;
  const key = own ? own : `${finding.rule}|${finding.lintKind}`;
  let parts = ruleParts.get(key);
  if (parts) return parts;
  if (own) {
    const kind = ownKinds[own.kind];
    parts = {
      rule: { id: own.id, description: own.description, issueType: kind.issueType, category: { id: kind.category[0], name: kind.category[1] } },
      tags: [],
      flags: { isSpellingError: false, isStyleError: false, isPunctuationError: Boolean(kind.isPunctuationError), isPicky: false },
      title: own.title,
      describedByMessage: false,
    };
  } else {
    const kind = kindOf(finding.lintKind, finding.rule);
    const isSpelling = finding.lintKind === 'Spelling';
    const picky = isPickyRule(finding.rule);
    const description = ruleDescription(finding.rule);
    parts = {
      rule: {
        id: isSpelling ? SPELLING_RULE : finding.rule,
        description,
        issueType: kind.issueType,
        category: { id: kind.category[0], name: kind.category[1] },
      },
      tags: isSpelling ? ['addToDictionary'] : picky ? ['picky'] : [],
      flags: {
        isSpellingError: isSpelling || finding.lintKind === 'Typo',
        isStyleError: kind.issueType === 'style',
        isPunctuationError: finding.lintKind === 'Punctuation',
        isPicky: picky,
      },
      title: kind.title,
      // A rule harper does not describe is described by each lint's message.
      describedByMessage: !description,
    };
  }
  ruleParts.set(key, parts);
  return parts;
}

// One match document per finding, in text order.
export function toMatches(text, findings, language) {
  const matches = [];
  for (const finding of findings) {
    const { start, end } = finding;
    const original = text.slice(start, end);
    const fixes = finding.fixes.map((value) => ({ value }));
    const parts = partsOf(finding);
    const shared = parts.rule;
    const rule = {
      id: shared.id,
      description: parts.describedByMessage ? finding.message : shared.description,
      issueType: shared.issueType,
      category: shared.category,
      isPremium: false,
      tags: parts.tags,
      textDiffs: fixes.length ? diffParts(original, fixes[0].value) : [],
    };
    const flags = parts.flags;
    matches.push({
      id: `${rule.id}-${start}-${end - start}`,
      isParagraphLevelCheck: false,
      rule,
      isCustomError: false,
      isSpellingError: flags.isSpellingError,
      isStyleError: flags.isStyleError,
      isPunctuationError: flags.isPunctuationError,
      isPicky: flags.isPicky,
      contextForSureMatch: 0,
      language,
      description: finding.message.replace(/`/g, '"'),
      shortDescription: parts.title,
      start,
      end,
      length: end - start,
      originalPhrase: original,
      contextPhrase: wordAround(text, start, end, 20),
      longContextPhrase: wordAround(text, start, end, 60),
      fixes,
    });
  }
  matches.sort((a, b) => a.start - b.start || a.length - b.length);
  return matches;
}

// The diff of a phrase and its first fix, as kept, removed and added parts.
function diffParts(original, replacement) {
  let prefix = 0;
  while (prefix < original.length && prefix < replacement.length && original[prefix] === replacement[prefix]) prefix++;
  let suffix = 0;
  while (
    suffix < original.length - prefix &&
    suffix < replacement.length - prefix &&
    original[original.length - 1 - suffix] === replacement[replacement.length - 1 - suffix]
  ) {
    suffix++;
  }
  const parts = [];
  const push = (value, flags) => value && parts.push({ ...flags, count: value.length, value });
  push(original.slice(0, prefix), {});
  push(original.slice(prefix, original.length - suffix), { removed: true });
  push(replacement.slice(prefix, replacement.length - suffix), { added: true });
  push(original.slice(original.length - suffix), {});
  return parts;
}
