// The engine's object for one edited text field. It keeps the text, the
// field's dictionary and ignore rules, and the last check's matches.
import { detectLanguage, languageInfo } from './languages.js';
import { changedParagraphs, sentenceRanges } from './sentences.js';
import { recheck } from './incremental.js';

export const engineDictionary = new Set();
// Bumped when the engine-wide dictionary changes: kept results are then checked anew.
export const engineDictionaryVersion = { value: 0 };

const SPELLING_RULE = 'SPELLING_RULE';
// The host keeps every text field it ever made (their objects stay in the
// context when the host lets go of them): only the fields checked last keep
// their matches and what an edit's re-check needs, more than the host holds.
const keptResults = 16;
const recentlyChecked = new Set();

function checkedNow(field) {
  recentlyChecked.delete(field);
  recentlyChecked.add(field);
  if (recentlyChecked.size <= keptResults) return;
  const oldest = recentlyChecked.values().next().value;
  recentlyChecked.delete(oldest);
  oldest.kept = null;
  oldest.matches = [];
}
const MAX_TEXT_LENGTH = 100000;
const emptyResult = () => ({ errors: [], pickyErrors: [], premiumErrors: [], premiumPickyErrors: [] });
const baseCode = (code) => String(code ?? '').split(/[-_]/)[0].toLowerCase();
const folded = (word) => String(word ?? '').trim().toLowerCase();

function backend() {
  const client = self.MerivoxClient;
  if (!client || !client.config) {
    throw { name: 'Error', code: 'BACKEND_NOT_CONFIGURED', message: 'The engine has no backend configuration' };
  }
  return client;
}

function randomUUID() {
  if (typeof crypto !== 'undefined' && typeof crypto.randomUUID === 'function') return String(crypto.randomUUID());
  return 'xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx'.replace(/[xy]/g, (c) => {
    const r = Math.floor(Math.random() * 16);
    return (c === 'x' ? r : (r & 3) | 8).toString(16).toUpperCase();
  });
}

export class TextField {
  constructor(config = {}) {
    this.config = config;
    this.adapter = null;
    this.text = '';
    this.previousText = '';
    this.preferredLanguages = [...(config.preferredLanguages ?? [])];
    this.forcePreferredLanguages = Boolean(config.forcePreferredLanguages);
    this.forceLangCheck = false;
    this.chosenLanguage = null;
    this.dictionary = new Set((config.dictionary ?? []).map(folded));
    this.ignoredWords = new Set();
    this.ignoredRules = [];
    this.disabledRules = new Set(config.disabledRules ?? []);
    this.matches = [];
    this.detected = null;
    this.detectedFor = null;
    // The last check's text and matches, for re-checking only what an edit changed.
    this.kept = null;
    this.partialChecks = 0;
  }

  // Dictionary, ignore-rule, language and level changes: the next check is full.
  forget() {
    this.kept = null;
  }

  get checkLevel() {
    return this.config.checkLevel ?? 'normal';
  }

  // The English variant harper checks in: the field's variant for "en", else the adapter's dialect.
  get locale() {
    return this.config.languageVariants?.en ?? this.adapter?.SR_DIALECT ?? 'en-US';
  }

  setText(text) {
    this.previousText = this.text;
    this.text = String(text ?? '');
  }

  setCheckLevel(level) {
    this.forget();
    this.config = { ...this.config, checkLevel: String(level) };
  }

  setPreferredLanguages(languages) {
    this.forget();
    this.preferredLanguages = Array.from(languages ?? [], String);
  }

  setForcePreferredLanguages(force) {
    this.forget();
    this.forcePreferredLanguages = Boolean(force);
  }

  setForceLangCheck(force) {
    this.forget();
    this.forceLangCheck = Boolean(force);
  }

  setLanguage(code) {
    this.forget();
    this.chosenLanguage = code ? baseCode(code) : null;
  }

  // The forced language: the chosen one while language checking is forced,
  // else the best of the preferred languages while those are forced.
  forcedLanguage() {
    if (this.forceLangCheck && this.chosenLanguage) return this.chosenLanguage;
    if (this.forcePreferredLanguages && this.preferredLanguages.length) {
      const candidates = this.preferredLanguages.map(baseCode);
      return detectLanguage(this.text, candidates) ?? candidates[0];
    }
    return null;
  }

  isLanguageForced() {
    return this.forcedLanguage() !== null;
  }

  currentLanguage() {
    const forced = this.forcedLanguage();
    if (forced) return forced;
    if (this.detectedFor !== this.text) {
      const found = detectLanguage(this.text);
      // Too little text to tell keeps what was found before.
      if (found) this.detected = found;
      this.detectedFor = this.text;
    }
    return this.detected ?? this.chosenLanguage ?? baseCode(this.preferredLanguages[0]) ?? 'en';
  }

  getLanguage() {
    return languageInfo(this.currentLanguage() || 'en');
  }

  async check() {
    if (this.text.length > MAX_TEXT_LENGTH) throw { reason: 'TextTooLong', message: 'The text is too long to check' };
    const code = this.currentLanguage() || 'en';
    const checker = self.MerivoxGC;
    // Offline checking covers English; other languages have no matches.
    this.matches = code === 'en' && checker ? this.englishMatches(checker, code) : [];
    if (code !== 'en') this.kept = null;
    checkedNow(this);
    return this.getErrors();
  }

  englishMatches(checker, code) {
    const options = { locale: this.locale, picky: this.checkLevel !== 'normal', language: languageInfo(code) };
    const key = `${options.locale}|${options.picky}|${code}|${engineDictionaryVersion.value}`;
    const text = this.text;
    let matches = null;
    if (this.kept && this.kept.key === key) {
      matches = recheck(
        this.kept,
        text,
        (range) => checker.check(text, { ...options, range }),
        (match) => checker.withContext(text, match),
      );
    }
    if (matches) this.partialChecks += 1;
    else matches = checker.check(text, options);
    this.kept = { key, text, matches };
    return matches;
  }

  isIgnored(match) {
    if (this.disabledRules.has(match.rule.id)) return true;
    const phrase = folded(match.originalPhrase);
    if (match.rule.id === SPELLING_RULE && (this.dictionary.has(phrase) || engineDictionary.has(phrase))) return true;
    if (this.ignoredWords.has(phrase)) return true;
    return this.ignoredRules.some(
      (rule) =>
        rule.id === match.rule.id &&
        (!rule.language || rule.language === '*' || baseCode(rule.language) === match.language.code) &&
        (!rule.phrase || rule.phrase === '*' || folded(rule.phrase) === phrase),
    );
  }

  getErrors() {
    const result = emptyResult();
    for (const match of this.matches) {
      if (this.isIgnored(match)) continue;
      if (!match.isPicky) result.errors.push(match);
      else {
        result.pickyErrors.push(match);
        if (this.checkLevel === 'picky') result.errors.push(match);
      }
    }
    return result;
  }

  resetErrors() {
    this.forget();
    this.matches = [];
  }

  getSentenceRanges() {
    return sentenceRanges(this.text, {
      validStart: this.adapter?.VALID_START_SENTENCE_REGEX,
      validEnd: this.adapter?.VALID_END_SENTENCE_REGEX,
    });
  }

  getChangedParagraphs(oldText, newText) {
    return arguments.length >= 2 ? changedParagraphs(oldText, newText) : changedParagraphs(this.previousText, this.text);
  }

  ignoreWord(word) {
    this.forget();
    this.ignoredWords.add(folded(word));
  }

  ignoreRule(rule) {
    this.forget();
    if (rule && rule.id) this.ignoredRules.push({ id: String(rule.id), language: rule.language, phrase: rule.phrase });
  }

  addToDictionary(word) {
    this.forget();
    this.dictionary.add(folded(word));
  }

  // Paraphrases of one sentence through the backend's AI command.
  async getRephrasings(sentence, inhouseOnly) {
    const answer = await backend().aiCommand(
      { command: 'PPHR_STANDARD', customCommandInput: '', variantsCount: 3, texts: [{ pre: '', text: String(sentence), post: '' }] },
      { headers: { 'sr-dialect': 'en' } },
    );
    const rephrases = (answer.suggestions ?? []).flatMap((suggestion) =>
      (suggestion.texts ?? []).map((entry) => ({
        text: String(entry.text),
        score: {},
        label: 'standard',
        origin: inhouseOnly ? 'inhouse' : 'backend',
        uuid: randomUUID(),
      })),
    );
    const index = this.text.indexOf(String(sentence));
    const before = index > 0 ? this.getSentenceRanges().filter((range) => range.end <= index).pop() : undefined;
    return before ? { rephrases, previousSentence: this.text.slice(before.start, before.end) } : { rephrases };
  }

  async getSplitSentenceSuggestion(sentence, inhouseOnly) {
    const answer = await backend().aiCommand(
      { command: 'SPLIT_SENTENCE', customCommandInput: '', variantsCount: 1, texts: [{ pre: '', text: String(sentence), post: '' }] },
      { headers: { 'sr-dialect': 'en' } },
    );
    const text = answer.suggestions?.[0]?.texts?.[0]?.text;
    if (typeof text !== 'string') return null;
    return { text, score: {}, label: 'split', origin: inhouseOnly ? 'inhouse' : 'backend', uuid: randomUUID() };
  }

  destroy() {
    recentlyChecked.delete(this);
    this.kept = null;
    this.matches = [];
    this.text = '';
  }
}

export { backend };
