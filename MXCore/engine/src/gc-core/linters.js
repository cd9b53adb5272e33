// One harper linter per English dialect, created on first use and shared by
// every text field. The picky rules are harper's rules that are off by default.
import { lintsOfGroup } from 'harper-glue';
import { dialectValue, discardHarper, ensureHarper, isTrap, timed } from './harper.js';

const linters = new Map();
// BoringWords needs harper's thesaurus, whose data the WebAssembly build
// cannot unpack (the linter panics and is unusable afterwards): never enabled.
const unusableRules = new Set(['BoringWords']);
// Style choices harper checks by default that are no mistakes ("Anna, Ben and
// Carl" without a serial comma): picky, like the rules harper keeps off.
const styleChoices = new Set(['OxfordComma']);
let defaultConfig = null;
let pickyRules = null;
let descriptions = null;

function defaults() {
  if (!defaultConfig) {
    const glue = ensureHarper();
    defaultConfig = glue.get_default_lint_config();
    pickyRules = new Set(
      Object.keys(defaultConfig).filter((rule) => (defaultConfig[rule] !== true || styleChoices.has(rule)) && !unusableRules.has(rule)),
    );
    for (const rule of [...unusableRules, ...styleChoices]) if (rule in defaultConfig) defaultConfig[rule] = false;
  }
  return defaultConfig;
}

export function isPickyRule(rule) {
  defaults();
  return pickyRules.has(rule);
}

function configFor(picky) {
  const config = { ...defaults() };
  if (picky) for (const rule of pickyRules) config[rule] = true;
  return config;
}

export function linterFor(dialect, picky) {
  let entry = linters.get(dialect);
  if (!entry) {
    const glue = ensureHarper();
    entry = { linter: timed('linter', () => glue.Linter.new(dialectValue(dialect))), picky: false };
    linters.set(dialect, entry);
  }
  if (entry.picky !== picky || !entry.configured) {
    entry.linter.set_lint_config_from_object(configFor(picky));
    entry.picky = picky;
    entry.configured = true;
  }
  return entry.linter;
}

export function ruleDescription(rule) {
  if (!descriptions) {
    const any = linters.values().next().value?.linter ?? linterFor('American', false);
    descriptions = any.get_lint_descriptions_as_object() ?? {};
  }
  return String(descriptions[rule] ?? '').replace(/`/g, '');
}

// `work(linter)` with the dialect's linter. A linter that failed inside the
// WebAssembly is not used again; after a trap no object of that instance is,
// and the work runs once more on a fresh instance: a trap can pass (an
// allocation that failed), and the work changes nothing.
function withLinter(dialect, picky, work) {
  for (let attempt = 1; ; attempt += 1) {
    try {
      return work(linterFor(dialect, picky));
    } catch (error) {
      const trapped = isTrap(error);
      if (trapped) {
        linters.clear();
        discardHarper();
      } else {
        linters.delete(dialect);
      }
      if (trapped && attempt < 2) continue;
      const reason = error && error.message ? `${error.name ?? 'Error'}: ${error.message}` : String(error);
      throw { code: 'UTILS_GRAMMAR_CHECKER_ERROR', message: `harper failed: ${reason}` };
    }
  }
}

// Lints of `text`, grouped by rule: [{ rule, lint }].
export function lintText(text, dialect, picky) {
  return withLinter(dialect, picky, (linter) => {
    const glue = ensureHarper();
    const result = [];
    // One group per rule, nearly all of them empty: a group's name is read only
    // when it holds lints.
    for (const group of linter.organized_lints(text, glue.Language.Plain, false, undefined, true, false)) {
      const lints = lintsOfGroup(group);
      if (lints.length) {
        const rule = group.group;
        for (const lint of lints) result.push({ rule, lint });
      }
      group.free();
    }
    return result;
  });
}

export function isLikelyEnglish(text) {
  return withLinter('American', false, (linter) => linter.is_likely_english(text));
}
