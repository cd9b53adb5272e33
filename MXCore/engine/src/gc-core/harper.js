// harper's WebAssembly, compiled and instantiated synchronously: asynchronous
// compilation never completes in this host.
import { slimGlue as glue } from 'harper-glue';
import wasmBase64 from 'harper-wasm-base64';

let ready = false;

export function ensureHarper() {
  if (ready) return glue;
  const bytes = Uint8Array.fromBase64(wasmBase64);
  glue.initSync({ module: new WebAssembly.Module(bytes) });
  ready = true;
  return glue;
}

const dialects = {
  US: 'American',
  GB: 'British',
  UK: 'British',
  AU: 'Australian',
  NZ: 'Australian',
  CA: 'Canadian',
  IN: 'Indian',
};

// "en-GB" -> harper's British dialect; anything else American.
export function dialectFor(locale) {
  const region = String(locale ?? '').split(/[-_]/)[1]?.toUpperCase();
  return dialects[region] ?? 'American';
}

export function dialectValue(name) {
  return ensureHarper().Dialect[name];
}
