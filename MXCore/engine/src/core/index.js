// The engine core: the text-field constructor and the engine-wide objects.
import { TextField, backend, engineDictionary, engineDictionaryVersion } from './textField.js';

self.TextField = TextField;

self.grammarCheckerCore = {
  version: '2.25.7',
  // The user's dictionary, for every text field of this engine.
  async addAWordToDictionary(word) {
    engineDictionary.add(String(word ?? '').trim().toLowerCase());
    engineDictionaryVersion.value += 1;
    return true;
  },
  async getAICommandSuggestions(request, options) {
    return backend().aiCommand(request, options);
  },
};

self.Checker = {
  // The middle argument is kept for the call's shape and not used.
  async checkForPaidSubscription(user, _unused, token) {
    return backend().checkForPaidSubscription(String(user ?? ''), String(token ?? ''));
  },
};
