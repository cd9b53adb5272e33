// Our own rules, for kinds of mistakes harper does not catch. Each finds
// { start, end, fixes, message } in a text with its tokens and sentences.
import agreement from './agreement.js';
import articles from './articles.js';
import confusedWords from './confusedWords.js';
import missingSpace from './missingSpace.js';
import plurals from './plurals.js';
import pronounCase from './pronounCase.js';
import repeatedWords from './repeatedWords.js';
import sentenceStart from './sentenceStart.js';

export const ownRules = [missingSpace, sentenceStart, articles, repeatedWords, pronounCase, agreement, confusedWords, plurals];

export function ownFindings(text, context, disabled) {
  const findings = [];
  for (const rule of ownRules) {
    if (disabled && disabled.has(rule.id)) continue;
    for (const found of rule.find(text, context)) findings.push({ ...found, ownRule: rule, rule: rule.id, message: found.message });
  }
  return findings;
}
