// "a" before a vowel sound and "an" before a consonant sound: "a apple",
// "an coin". The sound, not the letter, decides: "a university", "an hour".

const consonantSoundVowels = /^(?:uni|us[aeiu]|uti|ur[aeiou]|eu|ewe|one\b|once|onc?e-|ubiq|uga|uk|ura|uvu)/u;
const vowelSoundConsonants = /^(?:hour|honest|honou?r|heir|herb(?!al))/u;

function startsWithVowelSound(word) {
  const lower = word.toLowerCase();
  if (vowelSoundConsonants.test(lower)) return true;
  if (consonantSoundVowels.test(lower)) return false;
  return /^[aeiou]/.test(lower);
}

export default {
  id: 'A_VS_AN',
  kind: 'grammar',
  title: 'Wrong article',
  description: 'Use "a" before a consonant sound and "an" before a vowel sound.',
  find(text, { tokens }) {
    const found = [];
    for (let i = 0; i + 1 < tokens.length; i++) {
      const article = tokens[i];
      const next = tokens[i + 1];
      if (!article.isWord || !next.isWord || (article.lower !== 'a' && article.lower !== 'an')) continue;
      // Letters read one by one ("an MBA", "a UFO") and numbers are not judged.
      if (!/^\p{Ll}/u.test(next.text) || /\p{N}/u.test(next.text)) continue;
      // "a" as a letter or a list mark ("part a", "a) first").
      if (text.slice(article.end, next.start) !== ' ') continue;
      const wantsAn = startsWithVowelSound(next.text);
      if (wantsAn === (article.lower === 'an')) continue;
      const fix = wantsAn ? 'an' : 'a';
      found.push({
        start: article.start,
        end: article.end,
        fixes: [article.text[0] === article.text[0].toUpperCase() ? fix[0].toUpperCase() + fix.slice(1) : fix],
        message: wantsAn ? `Use "an" before a vowel sound.` : `Use "a" before a consonant sound.`,
      });
    }
    return found;
  },
};
