// Words often written for another that sounds the same, where the words
// around them tell which one is meant: "Your late", "Breath deeply", "faster then".
import { matchCase } from './tokens.js';

const modals = new Set(['will', 'would', 'can', 'could', 'may', 'might', 'must', 'should', 'shall', "won't", "wouldn't", "can't", "couldn't", "mustn't", "shouldn't", 'to', "don't", "didn't", "doesn't", 'not', 'and', 'please', "let's"]);
const articles = new Set(['a', 'an', 'the', 'no', 'any', 'my', 'your', 'his', 'her', 'our', 'their', 'its', 'this', 'that', 'some', 'deep', 'big', 'positive', 'negative', 'side', 'little', 'great', 'strong', 'huge', 'real', 'good', 'bad']);
// What follows "you're" but never "your": a verb form, an adjective of state, an article.
const afterYoure = /^(?:\p{L}+ing|a|an|the|not|so|very|too|really|always|never|late|early|welcome|right|wrong|sure|kidding|joking|fine|done|here|there|back|ready|able|unable|lucky|crazy|awesome|amazing|beautiful|correct|invited|allowed|supposed|going|being|doing|such|just|probably|still|also|already|now|gonna)$/u;
const afterItIs = /^(?:a|an|the|not|been|so|very|too|really|time|going|raining|snowing|getting|always|never|true|important|hard|easy|late|early|nice|cold|hot|fine|okay|ok|possible|impossible|over|done|my|your|our|their|about|just|only|still|also|all)$/u;
const comparative = /^(?:\p{L}{2,}er|more|less|rather|other|better|worse|fewer|else|different)$/u;
const afterThen = new Set(['i', 'you', 'he', 'she', 'it', 'we', 'they', 'me', 'him', 'her', 'us', 'them', 'mine', 'yours', 'his', 'hers', 'ours', 'theirs', 'ever', 'before', 'usual', 'expected', 'a', 'an', 'the', 'that', 'this', 'my', 'your', 'our', 'their', 'its', 'any', 'anyone', 'anything', 'everyone', 'before', 'most', 'last']);
const beforeThan = new Set(['and', 'since', 'just', 'back', 'until', 'till', 'now', 'by', 'even', 'only']);
const tooWords = /^(?:much|many|late|early|soon|big|small|hard|long|often|bad|loud|fast|slow|far|few|little|expensive|cheap|difficult|easy|tired|busy|sweet|hot|cold|old|young|high|low|short|tall|heavy|light|good|close|quiet|noisy|dark|bright|full|weak|strong|large|tight|loose|thin|thick|wet|dry|sad|happy|shy|lazy)$/u;
const tooBefore = new Set(['is', 'was', 'are', 'were', 'be', 'been', "it's", "that's", 'far', 'way', 'much', 'had', 'have', 'has', 'got', 'get', 'seems', 'seemed', 'feel', 'felt', 'looks', 'looked', 'sounds', 'became', 'become', 'ate', 'drank', 'spent', 'paid', 'talks', 'talked', 'works', 'worked']);

// The verb or the end that follows a noun the possessive owns: "their car is", "your bag was".
const verbAfterNoun = /^(?:is|was|are|were|has|had|have|will|looks|looked|broke|needs|seems)$/;
const ownedNoun = (w, i) => Boolean(w(i + 1)) && !/ing$|ly$/.test(w(i + 1).lower) && !afterYoure.test(w(i + 1).lower) && verbAfterNoun.test(w(i + 2)?.lower ?? '');
// "there" after a verb before what it owns: "sold there old car", "forgot there coats at".
// Not "first", "last" or "only": "moved there last summer", "went there only once".
const ownedModifier = /^(?:own|best|worst|new|old|favou?rite|whole|entire|big|little|small)$/;
const notOwned = /^(?:is|was|has|his|as|us|yes|this|thus|always|sometimes|perhaps|afterwards|besides|towards|nowadays|indoors|outdoors|upstairs|downstairs|overseas|across|plus|less|unless|years|days|weeks|months|hours|minutes|times|nights|mornings|evenings|weekends)$/;
const pastOrTransitive = /^(?:\p{L}{2,}ed|lost|sold|forgot|took|made|brought|left|found|got|kept|bought|did|lose|sell|forget|take|make|bring|leave|find|get|keep|buy|do|sent|wore|ate|drove|fed|lent|spent|told|gave|showed)$/u;
const possessiveThere = (w, i, t) => {
  const next = w(i + 1);
  if (!next || !pastOrTransitive.test(w(i - 1)?.lower ?? '')) return false;
  const noun = w(i + 2);
  if (ownedModifier.test(next.lower)) return Boolean(noun) && !afterThen.has(noun.lower) && !/ly$/.test(noun.lower);
  // A plural noun that ends its phrase.
  return /^\p{Ll}{3,}s$/u.test(next.text) && !/ss$/.test(next.lower) && !notOwned.test(next.lower) && (!t[i + 2]?.isWord || /^(?:at|in|on|to|for|with|and|behind|again)$/.test(t[i + 2].lower));
};
const auxiliaryAfterWhere = /^(?:is|are|was|were|do|does|did|can|could|will|would|should|has|have|had|am)$/;
// Verbs whose object can be a "where" clause: "I wonder were they went".
const askVerbs = /^(?:wonder|wondered|know|knew|ask|asked|remember|forget|forgot|see|show|tell|sure)$/;
const subjectStart = /^(?:i|you|he|she|it|we|they|the|my|your|his|her|our|their|this|that)$/;
// Verbs that follow "let's": "Lets go".
const afterLets = /^(?:go|see|try|meet|eat|start|talk|get|make|do|have|take|be|not|hope|just|all|play|find|call|wait|look|move|stay|keep|walk|leave|begin|check|think|sit|watch|celebrate|grab|head|order|focus|finish)$/;
const beforeLets = new Set(['so', 'ok', 'okay', 'now', 'then', 'and', 'come', 'please', 'well', 'oh']);
// Nouns English does not count: "some advices" -> "some advice".
const uncountable = new Map(
  ['advice', 'furniture', 'information', 'equipment', 'luggage', 'baggage', 'knowledge', 'homework', 'feedback', 'software', 'music'].map((noun) => [`${noun}s`, noun]),
);

const entries = [
  { word: "they're", fix: 'their', when: ownedNoun },
  { word: "you're", fix: 'your', when: ownedNoun },
  { word: 'lets', fix: "let's", when: (w, i, t) => afterLets.test(w(i + 1)?.lower ?? '') && (t[i].sentenceStart || beforeLets.has(w(i - 1)?.lower ?? '')) },
  { word: 'there', fix: 'their', when: possessiveThere },
  { word: 'were', fix: 'where', when: (w, i) => auxiliaryAfterWhere.test(w(i + 1)?.lower ?? '') || askVerbs.test(w(i - 1)?.lower ?? '') && subjectStart.test(w(i + 1)?.lower ?? '') },
  { word: 'except', fix: 'accept', when: (w, i, t) => /^(?:will|would|can|could|cannot|can't|won't|must|should|might|may|shall)$/.test(w(i - 1)?.lower ?? '') && t[i + 1]?.isWord && t[i + 1].lower !== 'for' },
  { word: 'except', fix: 'accept', when: (w, i) => /^(?:i|we|you|they|will|would|can|could|to|please|not|don't|didn't|never|gladly|cannot|can't|won't|must|should)$/.test(w(i - 1)?.lower ?? '') && /^(?:your|the|this|my|our|their|his|her|it|them|that|an|a|these|those|all|every)$/.test(w(i + 1)?.lower ?? '') },
  { word: 'accept', fix: 'except', when: (w, i, t) => /^(?:everyone|everybody|everything|all|anyone|anybody|nobody|nothing|none)$/.test(t[i - 1]?.lower ?? '') && Boolean(w(i + 1)) },
  { word: 'lose', fix: 'loose', when: (w, i, t) => /^(?:is|are|was|were|too|so|very|came|come|got|get|gets|broke|hang|hangs|hanging|cut|set|break|fairly|quite|bit|rather)$/.test(w(i - 1)?.lower ?? '') && (!t[i + 1]?.isWord || /^(?:and|again|now|here|there|in|on)$/.test(w(i + 1)?.lower ?? '')) },
  { word: 'your', fix: "you're", when: (w, i) => afterYoure.test(w(i + 1)?.lower ?? '') && !['being', 'doing'].includes(w(i + 1)?.lower) || ['going', 'being'].includes(w(i + 1)?.lower) && w(i + 2)?.lower === 'to' },
  { word: 'its', fix: "it's", when: (w, i) => afterItIs.test(w(i + 1)?.lower ?? '') && !['time', 'own'].includes(w(i + 1)?.lower) },
  { word: "it's", fix: 'its', when: (w, i) => w(i + 1)?.lower === 'own' || /^(?:tail|head|name|way|color|colour|owner|value|size|shape|place|own)$/.test(w(i + 1)?.lower ?? '') && w(i - 1) && !['and', 'so', 'but'].includes(w(i - 1).lower) && /^(?:\p{L}+ed|lost|wagged|has|had|raised|shook|made|found|changed|kept)$/u.test(w(i - 1)?.lower ?? '') },
  { word: 'their', fix: 'there', when: (w, i) => /^(?:is|are|was|were|will|must|might|should|could|has|have)$/.test(w(i + 1)?.lower ?? '') },
  { word: 'their', fix: "they're", when: (w, i) => /^(?:going|coming|not|always|never|very|so|too|really)$/.test(w(i + 1)?.lower ?? '') || /^\p{L}+ing$/u.test(w(i + 1)?.lower ?? '') && w(i + 2)?.lower === 'to' },
  { word: 'there', fix: "they're", when: (w, i) => /^(?:going|coming|not|always|never|really)$/.test(w(i + 1)?.lower ?? '') && w(i - 1)?.lower !== 'over' && w(i + 2)?.lower !== 'and' },
  { word: 'then', fix: 'than', when: (w, i) => comparative.test(w(i - 1)?.lower ?? '') && afterThen.has(w(i + 1)?.lower ?? '') },
  { word: 'than', fix: 'then', when: (w, i) => beforeThan.has(w(i - 1)?.lower ?? '') },
  { word: 'loose', fix: 'lose', when: (w, i) => modals.has(w(i - 1)?.lower ?? '') && w(i - 1)?.lower !== 'and' },
  { word: 'of', fix: 'have', when: (w, i) => /^(?:could|should|would|must|might|may|couldn't|shouldn't|wouldn't)$/.test(w(i - 1)?.lower ?? '') },
  { word: 'to', fix: 'too', when: (w, i, t) => tooWords.test(w(i + 1)?.lower ?? '') && tooBefore.has(w(i - 1)?.lower ?? '') && (!t[i + 2]?.isWord || ['to', 'for'].includes(t[i + 2].lower)) || tooWords.test(w(i + 1)?.lower ?? '') && /^(?:much|many)$/.test(w(i + 1)?.lower ?? '') && tooBefore.has(w(i - 1)?.lower ?? '') },
  { word: 'effect', fix: 'affect', when: (w, i) => /^(?:will|would|can|could|may|might|must|should|does|did|doesn't|didn't|won't|not)$/.test(w(i - 1)?.lower ?? '') },
  { word: 'effects', fix: 'affects', when: (w, i) => /^(?:it|this|that|which|he|she)$/.test(w(i - 1)?.lower ?? '') && w(i + 1) && !['of', 'on'].includes(w(i + 1).lower) },
  { word: 'affect', fix: 'effect', when: (w, i) => articles.has(w(i - 1)?.lower ?? '') },
  { word: 'breath', fix: 'breathe', when: (w, i, t) => modals.has(w(i - 1)?.lower ?? '') || (t[i].sentenceStart && /^(?:deeply|slowly|in|out|normally|again|through)$/.test(w(i + 1)?.lower ?? '')) },
  { word: 'breathe', fix: 'breath', when: (w, i) => articles.has(w(i - 1)?.lower ?? '') },
  { word: 'weather', fix: 'whether', when: (w, i) => w(i + 1)?.lower === 'or' && w(i + 2)?.lower === 'not' || /^(?:sure|know|wonder|wondered|decide|ask|asked|unsure|check|see|doubt)$/.test(w(i - 1)?.lower ?? '') && w(i + 1) && ['to', 'it', 'he', 'she', 'they', 'we', 'i', 'you', 'the', 'this', 'or'].includes(w(i + 1).lower) },
  { word: 'quite', fix: 'quiet', when: (w, i, t) => /^(?:be|keep|stay|very|so|too|is|was|were|are|and|a|the)$/.test(w(i - 1)?.lower ?? '') && (!t[i + 1]?.isWord || /^(?:in|at|during|please|now|place|room|night|street|life|and)$/.test(w(i + 1)?.lower ?? '')) && !(w(i - 1)?.lower === 'was' || w(i - 1)?.lower === 'is') || /^(?:be|keep|stay)$/.test(w(i - 1)?.lower ?? '') },
  { word: 'quiet', fix: 'quite', when: (w, i) => /^(?:a|nice|good|sure|right|well|often|bad|big|small|long|hard|easy|different|possible|simple|likely|clear|true|interesting|happy|tired|late)$/.test(w(i + 1)?.lower ?? '') && !['a', 'the', 'very', 'so'].includes(w(i - 1)?.lower ?? '') },
  { word: 'discus', fix: 'discuss', when: (w, i) => modals.has(w(i - 1)?.lower ?? '') },
  { word: 'alot', fix: 'a lot', when: () => true },
];
for (const [plural, noun] of uncountable) entries.push({ word: plural, fix: noun, when: () => true });
const byWord = new Map();
for (const entry of entries) {
  if (!byWord.has(entry.word)) byWord.set(entry.word, []);
  byWord.get(entry.word).push(entry);
}

export default {
  id: 'CONFUSED_WORDS',
  kind: 'grammar',
  title: 'Confused words',
  description: 'A word that sounds like the word the sentence needs.',
  find(text, { tokens }) {
    const found = [];
    const w = (i) => (tokens[i]?.isWord ? tokens[i] : null);
    for (let i = 0; i < tokens.length; i++) {
      const token = tokens[i];
      const candidates = token.isWord && byWord.get(token.lower);
      if (!candidates) continue;
      const entry = candidates.find((candidate) => candidate.when(w, i, tokens));
      if (!entry) continue;
      found.push({
        start: token.start,
        end: token.end,
        fixes: [matchCase(token.text, entry.fix)],
        message: `"${entry.fix}" may be meant here.`,
      });
    }
    return found;
  },
};
