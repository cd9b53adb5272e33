// Subject-verb agreement where the subject tells the number without doubt:
// indefinite pronouns ("Nobody have"), "each/neither of the ...", personal
// pronouns ("They was", "She don't"), "There is many", and a singular head
// noun before an "of" phrase ("The box of books are").
import { matchCase } from './tokens.js';

const indefinite = new Set([
  'nobody', 'everybody', 'everyone', 'someone', 'somebody', 'anyone', 'anybody', 'everything', 'nothing',
  'something', 'anything', 'each', 'neither', 'either',
]);
const toSingular = { have: 'has', are: 'is', were: 'was', do: 'does', "don't": "doesn't", "aren't": "isn't", "weren't": "wasn't", "haven't": "hasn't" };
const toPlural = { is: 'are', was: 'were', has: 'have', does: 'do', "doesn't": "don't", "isn't": "aren't", "wasn't": "weren't", "hasn't": "haven't" };
// Common verbs whose plain form after a singular subject wants an -s.
const plainVerbs = new Set(
  ('know want need like love think see say go come make take get give find tell ask work seem feel try leave call ' +
    'keep let begin help talk turn start show hear play run move live believe hold bring happen write sit stand lose ' +
    'pay meet include continue learn change lead understand watch follow stop create speak read spend grow open walk ' +
    'win offer remember consider appear buy wait serve die send expect build stay fall cut reach kill remain suggest ' +
    'raise pass sell require report decide pull agree matter mean care hope wish own look use').split(' '),
);
const quantities = new Set(['many', 'several', 'few', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine', 'ten', 'numerous', 'dozens', 'hundreds', 'thousands', 'lots', 'both', 'various']);
const headDeterminers = new Set(['the', 'this', 'that', 'my', 'your', 'his', 'her', 'our', 'their', 'its']);
// Nouns whose "of" phrase decides the number, or that are plural without an -s.
const notSingularHeads = new Set(['number', 'lot', 'lots', 'couple', 'majority', 'rest', 'bunch', 'variety', 'range', 'group', 'half', 'most', 'all', 'none', 'some', 'any', 'plenty', 'kind', 'sort', 'type', 'people', 'children', 'men', 'women', 'police', 'staff', 'cattle', 'feet', 'teeth', 'mice', 'geese', 'data', 'media', 'family', 'team', 'crew', 'committee', 'percent', 'percentage', 'series', 'species']);
const pluralSubjects = new Set(['they', 'we', 'you']);
const singularPronouns = new Set(['he', 'she', 'it']);
const pluralNounEnding = /^[\p{Ll}]{3,}[^su']s$/u;
const notPluralNouns = new Set(['news', 'means', 'lens', 'gas', 'bus', 'bias', 'chaos', 'canvas', 'atlas', 'always', 'perhaps', 'this', 'his', 'its', 'yes', 'thus', 'towards', 'afterwards', 'sometimes', 'politics', 'physics', 'economics', 'mathematics', 'athletics', 'ethics', 'measles', 'whereas', 'its']);

const compoundPronouns = new Set(['i', 'he', 'she', 'we', 'they', 'you']);

// The first of two subjects ends before the "and" at `i`: a pronoun or a name
// opening the clause, or a determiner and its noun ("my brother").
function compoundSubjectBefore(word, i) {
  const first = word(i - 1);
  if (!first) return false;
  const opens = (token, before) => token.sentenceStart || !before;
  if ((compoundPronouns.has(first.lower) || /^\p{Lu}\p{Ll}/u.test(first.text)) && opens(first, word(i - 2))) return true;
  const determiner = word(i - 2);
  return Boolean(determiner) && headDeterminers.has(determiner.lower) && opens(determiner, word(i - 3));
}

function singularVerb(word) {
  if (toSingular[word]) return toSingular[word];
  if (!plainVerbs.has(word)) return null;
  if (word === 'go' || word === 'do') return `${word}es`;
  if (/(?:s|sh|ch|x|z)$/.test(word)) return `${word}es`;
  if (/[^aeiou]y$/.test(word)) return `${word.slice(0, -1)}ies`;
  return `${word}s`;
}

function push(found, token, replacement, message) {
  found.push({ start: token.start, end: token.end, fixes: [matchCase(token.text, replacement)], message });
}

const singularMessage = 'The subject is singular: the verb takes its singular form.';
const pluralMessage = 'The subject is plural: the verb takes its plural form.';

export default {
  id: 'SUBJECT_VERB_AGREEMENT',
  kind: 'grammar',
  title: 'Agreement',
  description: 'The verb agrees with its subject in number.',
  find(text, { tokens }) {
    const found = [];
    const word = (i) => (tokens[i]?.isWord ? tokens[i] : null);
    for (let i = 0; i < tokens.length; i++) {
      const token = word(i);
      if (!token) continue;
      const lower = token.lower;
      const previous = word(i - 1);
      const atClauseStart = token.sentenceStart || !previous || ['and', 'but', 'because', 'if', 'when', 'that', 'so', 'while', 'since'].includes(previous.lower);

      // "Nobody have", "No one have", "Anyone who want".
      let subjectEnd = indefinite.has(lower) ? i : lower === 'no' && word(i + 1)?.lower === 'one' ? i + 1 : -1;
      if (subjectEnd >= 0 && (atClauseStart || previous?.lower === 'no')) {
        let at = subjectEnd + 1;
        // "Each of the students have", "Neither of them want".
        if (['each', 'neither', 'either'].includes(lower) && word(at)?.lower === 'of') {
          at += 1;
          if (headDeterminers.has(word(at)?.lower) || word(at)?.lower === 'these' || word(at)?.lower === 'those') at += 1;
          at += 1;
        } else if (['each', 'neither', 'either'].includes(lower)) {
          continue; // "each day", "either way"
        }
        if (word(at)?.lower === 'who') at += 1;
        const verb = word(at);
        const replacement = verb && singularVerb(verb.lower);
        if (replacement) push(found, verb, replacement, singularMessage);
        continue;
      }

      // "They was", "We was", "You was"; "They has".
      if (pluralSubjects.has(lower) && atClauseStart) {
        const verb = word(i + 1);
        if (verb && ['was', 'has', 'does', "doesn't", "wasn't", "hasn't", 'is', "isn't"].includes(verb.lower)) {
          push(found, verb, toPlural[verb.lower], pluralMessage);
        }
        continue;
      }
      // "She don't", "It don't", "He have".
      if (singularPronouns.has(lower) && atClauseStart) {
        const verb = word(i + 1);
        if (verb && ['have', "don't", 'are', 'were', "aren't", "haven't"].includes(verb.lower)) {
          // "If he were", "I wish she were": the subjunctive.
          if (verb.lower === 'were') continue;
          push(found, verb, toSingular[verb.lower], singularMessage);
        }
        continue;
      }
      // "There is many reasons", "There was several problems".
      if (lower === 'there' && (word(i + 1)?.lower === 'is' || word(i + 1)?.lower === 'was')) {
        const next = word(i + 2);
        if (next && quantities.has(next.lower)) push(found, word(i + 1), toPlural[word(i + 1).lower], pluralMessage);
        continue;
      }
      // "My brother and I is", "Tom and she was": two subjects joined by "and".
      if (lower === 'and' && compoundSubjectBefore(word, i) && !token.sentenceStart) {
        let at = i + 1;
        if (headDeterminers.has(word(at)?.lower)) at += 1;
        const second = word(at);
        const verb = word(at + 1);
        const secondIsSubject = second && (compoundPronouns.has(second.lower) || at > i + 1 || /^\p{Lu}\p{Ll}/u.test(second.text));
        if (secondIsSubject && verb && ['is', 'was', 'has', 'does', "doesn't", "isn't", "wasn't", "hasn't"].includes(verb.lower)) {
          push(found, verb, toPlural[verb.lower], pluralMessage);
        }
        continue;
      }
      // "The box of books are": a singular head before "of".
      if (headDeterminers.has(lower) && atClauseStart && word(i + 2)?.lower === 'of') {
        const head = word(i + 1);
        if (!head || notSingularHeads.has(head.lower) || /s$/.test(head.lower)) continue;
        // The "of" phrase: up to three words, then the verb.
        for (let at = i + 3; at <= i + 6; at++) {
          const candidate = word(at);
          if (!candidate) break;
          if (['are', 'were', 'have', "aren't", "weren't", "haven't"].includes(candidate.lower)) {
            push(found, candidate, toSingular[candidate.lower], singularMessage);
            break;
          }
          if (['is', 'was', 'has', 'who', 'that', 'which'].includes(candidate.lower)) break;
        }
        continue;
      }
      // "My parents was": a plural noun after a determiner at the start.
      if ((headDeterminers.has(lower) || ['these', 'those'].includes(lower)) && atClauseStart) {
        const noun = word(i + 1);
        const verb = word(i + 2);
        if (noun && verb && pluralNounEnding.test(noun.lower) && !notPluralNouns.has(noun.lower) && ['was', "wasn't"].includes(verb.lower)) {
          push(found, verb, toPlural[verb.lower], pluralMessage);
        }
      }
    }
    return found;
  },
};
