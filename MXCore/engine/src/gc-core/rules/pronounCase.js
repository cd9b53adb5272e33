// Pronoun case in pairs joined by "and": "Him and me left" (subject) and
// "for you and I" (object).
import { capitalized, isCapitalized, matchCase } from './tokens.js';

const subjectOf = { me: 'I', him: 'he', her: 'she', us: 'we', them: 'they' };
const objectOf = { i: 'me', he: 'him', she: 'her', we: 'us', they: 'them' };
const determiners = new Set(['my', 'your', 'his', 'her', 'our', 'their', 'the', 'this', 'that', 'these', 'those']);
const prepositions = new Set([
  'for', 'between', 'with', 'to', 'from', 'about', 'like', 'among', 'without', 'against', 'at', 'of', 'by', 'behind',
  'beside', 'near', 'toward', 'towards', 'except', 'upon', 'around', 'after', 'before', 'than', 'onto', 'into', 'via',
]);
const exclusive = new Set(['nobody', 'everyone', 'everybody', 'anyone', 'anybody', 'all', 'none', 'one']);
// What follows an object pair: the end of a clause, an article or a preposition.
const objectFollowers = new Set(['a', 'an', 'the', 'to', 'at', 'for', 'in', 'on', 'into', 'about', 'with', 'some', 'this', 'that', 'home', 'out', 'back', 'along', 'around']);
// A participle after the pair tells what the object did: "took Mia and I fishing".
const notParticiples = new Set(['thing', 'things', 'nothing', 'something', 'anything', 'everything', 'during', 'morning', 'evening', 'string', 'spring', 'ceiling', 'bring', 'king', 'sing', 'ring', 'wing', 'swing']);
const participle = (token) => token.isWord && /^\p{Ll}{2,}ing$/u.test(token.text) && !notParticiples.has(token.lower);
// Verbs that take an object pair: "invited Tom and I", "gave him and I".
const objectVerb = /^(?:invited|asked|told|gave|give|gives|giving|helped|helping|help|helps|thanked|thank|thanks|called|sent|showed|taught|joined|met|saw|took|left|paid|brought|drove|drive|drives|driving|watched|heard|caught|found|let|made|wanted|expected|warned|visited|followed|hired|chose|picked|pushed|allowed|sued)$/;

const auxiliaries = new Set(['am', 'are', 'is', 'was', 'were', 'will', 'would', 'can', 'could', 'have', 'has', 'had', 'should', 'shall', 'must', 'might', 'may', 'do', 'did', 'does', "don't", "didn't", "won't", "can't"]);
const verbLike = (word) => auxiliaries.has(word) || /(?:ed|ing)$/.test(word);

// A conjunct that is not a pronoun: a name, or a determiner and a word ("my sister").
function nounPhrase(tokens, i) {
  const token = tokens[i];
  if (!token?.isWord) return 0;
  if (determiners.has(token.lower) && tokens[i + 1]?.isWord && !subjectOf[tokens[i + 1].lower] && tokens[i + 1].lower !== 'and') return 2;
  if (isCapitalized(token) && !token.sentenceStart && !subjectOf[token.lower] && !objectOf[token.lower]) return 1;
  return 0;
}

function phraseText(tokens, from, count) {
  return tokens.slice(from, from + count).map((token) => token.text).join(' ');
}

// "Him and me left", "Me and Paul went", "Her and I met": the pair starts a sentence.
function subjectPairs(tokens, found) {
  for (let i = 0; i + 2 < tokens.length; i++) {
    const first = tokens[i];
    if (!first.sentenceStart || !first.isWord || tokens[i + 1].lower !== 'and') continue;
    if (!subjectOf[first.lower] && !objectOf[first.lower]) continue;
    const j = i + 2;
    const second = tokens[j];
    const subjectForm = (token) => (token.lower === 'i' ? 'I' : subjectOf[token.lower] ?? token.lower);
    // "her" before a noun is a determiner: "Her and her mother moved".
    const possessive = determiners.has(second.lower) && tokens[j + 1]?.isWord && !verbLike(tokens[j + 1].lower);
    const secondIsPronoun = !possessive && Boolean(subjectOf[second.lower] || objectOf[second.lower]);
    const length = secondIsPronoun ? 1 : nounPhrase(tokens, j);
    if (!length) continue;
    if (!subjectOf[first.lower] && !(secondIsPronoun && subjectOf[second.lower])) continue;
    // The next word must be the verb ("Her and her mother's house" is no subject pair).
    const next = tokens[j + length];
    if (!next?.isWord) continue;
    let a = subjectForm(first);
    let b = secondIsPronoun ? subjectForm(second) : phraseText(tokens, j, length);
    // "I" goes last: "Me and him" -> "He and I".
    if (a === 'I') [a, b] = [b, 'I'];
    const replacement = `${capitalized(a)} and ${b}`;
    found.push({
      start: first.start,
      end: tokens[j + length - 1].end,
      fixes: [replacement],
      message: 'The subject of a sentence takes the subject forms of pronouns ("he", "she", "I").',
    });
  }
}

// "for you and I", "invited Tom and I to dinner": the second pronoun is an object.
function objectPairs(tokens, found) {
  for (let i = 0; i + 2 < tokens.length; i++) {
    const pronoun = tokens[i + 2];
    if (tokens[i + 1].lower !== 'and' || !objectOf[pronoun.lower] || !pronoun.isWord) continue;
    // The first conjunct: a pronoun, a name or "my sister".
    let from = i;
    if (!(objectOf[tokens[i].lower] || subjectOf[tokens[i].lower] || tokens[i].lower === 'you' || nounPhrase(tokens, i) === 1)) {
      if (i > 0 && nounPhrase(tokens, i - 1) === 2) from = i - 1;
      else continue;
    }
    if (tokens[from].sentenceStart) continue;
    const before = tokens[from - 1];
    if (!before?.isWord) continue;
    const after = tokens[i + 3];
    const clauseEnds = !after || !after.isWord;
    const governed =
      prepositions.has(before.lower) ||
      (before.lower === 'but' && exclusive.has(tokens[from - 2]?.lower)) ||
      (objectVerb.test(before.lower) && (clauseEnds || objectFollowers.has(after.lower) || participle(after)));
    if (!governed) continue;
    found.push({
      start: pronoun.start,
      end: pronoun.end,
      fixes: [matchCase(pronoun.lower === 'i' ? 'me' : pronoun.text, objectOf[pronoun.lower])],
      message: 'After a verb or a preposition a pronoun takes its object form ("me", "him", "her").',
    });
  }
}

export default {
  id: 'PRONOUN_CASE',
  kind: 'grammar',
  title: 'Pronoun case',
  description: 'Pronouns joined by "and" take the subject form as a subject and the object form as an object.',
  find(text, { tokens }) {
    const found = [];
    subjectPairs(tokens, found);
    objectPairs(tokens, found);
    return found;
  },
};
