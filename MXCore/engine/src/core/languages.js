// Which language a text is in: by script for non-Latin writing, by frequent
// words for Latin-script languages.

export const languageNames = {
  en: 'English', de: 'German', fr: 'French', es: 'Spanish', it: 'Italian', pt: 'Portuguese', nl: 'Dutch',
  sv: 'Swedish', da: 'Danish', no: 'Norwegian', fi: 'Finnish', pl: 'Polish', cs: 'Czech', ro: 'Romanian',
  tr: 'Turkish', ca: 'Catalan', ru: 'Russian', uk: 'Ukrainian', el: 'Greek', ar: 'Arabic', he: 'Hebrew',
  hi: 'Hindi', zh: 'Chinese', ja: 'Japanese', ko: 'Korean', th: 'Thai',
};

export function languageInfo(code) {
  const base = String(code ?? '').split(/[-_]/)[0].toLowerCase();
  return { code: base, name: languageNames[base] ?? base };
}

const frequentWords = {
  en: 'the and is are was of to in that it for with as on this be have not you but at by from they we or an will would there their what about which he she his her him my me your our us them been has had were do does did can could should so if when who all one no up out just get than then its over also after into only some these may very',
  de: 'der die das und ist nicht ein eine zu den von mit sich des auf für im dem auch es an werden aus er hat dass sie nach wird bei ich',
  fr: 'le la les et est un une des du en que qui dans pour pas sur au avec ce il elle sont nous vous mais ou je',
  es: 'el la los las y es un una que de en por con para no se del al lo como más pero sus le ya o este sí',
  it: 'il lo la gli le e è un una che di in per con non si del della sono ma come anche questo al',
  pt: 'o a os as e é um uma que de em para com não se do da dos das mas como mais por ao',
  nl: 'de het een en is van in dat op te zijn met voor niet aan er maar ook als bij ik je',
  sv: 'och att det som en är av för på med inte den till har de jag om ett men',
  da: 'og at det som en er af for på med ikke den til har de jeg om et men der',
  no: 'og at det som en er av for på med ikke den til har de jeg om et men',
  pl: 'i w nie na się to jest że z do jak ale co po tak za od',
  fi: 'ja on ei se että oli hän mutta kun niin joka myös ovat',
  ro: 'și în este nu un o cu de la pe care să din pentru sunt',
  tr: 've bir bu da de için ile ne çok daha olarak gibi',
};
const wordSets = Object.fromEntries(Object.entries(frequentWords).map(([code, words]) => [code, new Set(words.split(' '))]));

const scripts = [
  [/[\u0400-\u04ff]/gu, (text) => (/[іїєґ]/iu.test(text) ? 'uk' : 'ru')],
  [/[\u0370-\u03ff]/gu, () => 'el'],
  [/[\u0600-\u06ff]/gu, () => 'ar'],
  [/[\u0590-\u05ff]/gu, () => 'he'],
  [/[\u0900-\u097f]/gu, () => 'hi'],
  [/[\u3040-\u30ff]/gu, () => 'ja'],
  [/[\uac00-\ud7af]/gu, () => 'ko'],
  [/[\u4e00-\u9fff]/gu, () => 'zh'],
  [/[\u0e00-\u0e7f]/gu, () => 'th'],
];

// The language code of `text`, or null when it cannot tell.
// The beginning of a long text tells its language; reading all of it on every
// check would cost more than the check of an edit.
const sampleLength = 4000;

// Letters (code points) in `text`, without an array of them: every letter of a
// pair of surrogates is one code point.
function letterCount(text) {
  const letters = text.replace(/\P{L}+/gu, '');
  return letters.length - (letters.match(/[\udc00-\udfff]/g)?.length ?? 0);
}

export function detectLanguage(whole, candidates) {
  const text = whole.length > sampleLength ? whole.slice(0, sampleLength) : whole;
  const letters = letterCount(text);
  if (letters === 0) return null;
  for (const [pattern, pick] of scripts) {
    const count = (text.match(pattern) ?? []).length;
    if (count / letters > 0.3) return pick(text);
  }
  const words = text.toLowerCase().match(/\p{L}+/gu) ?? [];
  if (words.length < 3) return null;
  let best = null;
  let bestScore = 0;
  for (const [code, set] of Object.entries(wordSets)) {
    if (candidates && !candidates.includes(code)) continue;
    let score = 0;
    // One-letter words ("a", "o", "e", "y") belong to too many languages to tell.
    for (const word of words) if (word.length > 1 && set.has(word)) score++;
    if (score > bestScore) {
      best = code;
      bestScore = score;
    }
  }
  // A stray word or two does not make a language.
  return bestScore > 0 && bestScore >= words.length * 0.1 ? best : null;
}
