// A singular noun after a number above one: "three apple", "two more chair".
// The noun must end its phrase (a mark or a function word follows) and its
// plural must be a dictionary word.

const numberWords = new Set('two three four five six seven eight nine ten eleven twelve fifteen twenty thirty forty fifty hundred several many few'.split(' '));
const skipped = new Set(['more', 'other', 'extra', 'new', 'different', 'small', 'big', 'old', 'young', 'good', 'great', 'long']);
// Words that end a noun phrase.
const functionWords = new Set(
  ('at in on of for to from with by and or but so because if when while than that which who the a an my your his her our ' +
    'their its this these those is are was were will would can could should have has had do does did i you he she we they it me him us them ' +
    'out up down off over per each ago away back plus minus').split(' '),
);
// Words of time and place that end the noun phrase too: "two kitten last week".
const phraseEnders = new Set('last next every yesterday today tonight tomorrow now here there together already later'.split(' '));
// Nouns a number leaves as they are, and words after a number that are no count of things.
const invariant = new Set('percent hundred thousand million billion dozen score fish sheep deer aircraft series species people times pm am'.split(' '));
// Labels before a number: "page 2 of", "room 12 is".
const labels = new Set('page room chapter number version step level part line item section figure table grade class year windows'.split(' '));

function pluralOf(noun, known) {
  const forms = /(?:s|sh|ch|x|z)$/.test(noun) ? [`${noun}es`] : /[^aeiou]y$/.test(noun) ? [`${noun.slice(0, -1)}ies`] : [`${noun}s`];
  return forms.find(known) ?? null;
}

export default {
  id: 'NOUN_AFTER_NUMBER',
  kind: 'grammar',
  title: 'Plural',
  description: 'A number above one takes the plural of its noun.',
  find(text, { tokens, known }) {
    const found = [];
    if (!known) return found;
    for (let i = 0; i < tokens.length; i++) {
      const number = tokens[i];
      if (!number.isWord) continue;
      const isDigits = /^\d+$/.test(number.text);
      if (isDigits) {
        const before = tokens[i - 1];
        if (Number(number.text) < 2 || /[.,:$£€#]$/.test(text.slice(0, number.start))) continue;
        if (before?.isWord && (labels.has(before.lower) || /^\p{Lu}/u.test(before.text))) continue;
      } else if (!numberWords.has(number.lower)) {
        continue;
      }
      let at = i + 1;
      if (skipped.has(tokens[at]?.lower) && tokens[at]?.isWord) at += 1;
      const noun = tokens[at];
      const after = tokens[at + 1];
      if (!noun?.isWord || !/^[a-z]{3,}$/.test(noun.text) || /s$/.test(noun.text) || functionWords.has(noun.lower) || invariant.has(noun.lower)) continue;
      if (after && (after.isWord ? !functionWords.has(after.lower) && !phraseEnders.has(after.lower) : /^[-'\u2019/]$/.test(after.text))) continue;
      if (text.slice(tokens[at - 1].end, noun.start) !== ' ' || !known(noun.text)) continue;
      const plural = pluralOf(noun.text, known);
      if (!plural) continue;
      found.push({ start: noun.start, end: noun.end, fixes: [plural], message: `After "${number.text}" the noun takes its plural.` });
    }
    return found;
  },
};
