// harper's WebAssembly, compiled and instantiated synchronously: asynchronous
// compilation never completes in this host.
import { discardInstance, slimGlue as glue } from 'harper-glue';
import wasmBase64 from 'harper-wasm-base64';

let compiled = null;
let ready = false;
// Milliseconds of each set-up step, for the start-up benchmark.
export const setupTimes = {};

export function timed(step, work) {
  const start = Date.now();
  const result = work();
  setupTimes[step] = (setupTimes[step] ?? 0) + Date.now() - start;
  return result;
}

export function ensureHarper() {
  if (ready) return glue;
  if (!compiled) {
    const bytes = timed('decode', () => Uint8Array.fromBase64(wasmBase64));
    compiled = timed('compile', () => new WebAssembly.Module(bytes));
  }
  timed('instantiate', () => glue.initSync({ module: compiled }));
  ready = true;
  return glue;
}

// A trap (a panic inside harper, an allocation that failed) leaves the
// instance's memory in whatever state the trap found it.
export function isTrap(error) {
  return typeof WebAssembly !== 'undefined' && error instanceof WebAssembly.RuntimeError;
}

// Drops the instance: the next use makes a fresh one. Objects of the old one
// must not be used again.
export function discardHarper() {
  discardInstance();
  ready = false;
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
