// The adapter's side of the engine: its configuration and text-field factory.
import { createBackend } from './backend.js';

let adapterConfig = null;
const backend = createBackend(() => adapterConfig);

self.setSrConfig = function setSrConfig(config) {
  adapterConfig = config && typeof config === 'object' ? { ...config } : null;
};

self.createTextField = function createTextField(config) {
  const field = new self.TextField(config ?? {});
  field.adapter = adapterConfig;
  return field;
};

self.MerivoxClient = {
  get config() {
    return adapterConfig;
  },
  aiCommand: backend.aiCommand,
  checkForPaidSubscription: backend.checkForPaidSubscription,
};
