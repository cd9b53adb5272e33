// Web APIs the WebAssembly glue expects but this host does not offer (or
// offers in another shape). Injected into the gc core only; globals stay untouched.

export class TextEncoder {
  get encoding() {
    return 'utf-8';
  }
  encode(text = '') {
    const bytes = new Uint8Array(text.length * 3);
    const { written } = this.encodeInto(text, bytes);
    return bytes.slice(0, written);
  }
  encodeInto(text, bytes) {
    let read = 0;
    let written = 0;
    const length = text.length;
    while (read < length) {
      let code = text.charCodeAt(read);
      let units = 1;
      if (code >= 0xd800 && code <= 0xdbff && read + 1 < length) {
        const low = text.charCodeAt(read + 1);
        if (low >= 0xdc00 && low <= 0xdfff) {
          code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
          units = 2;
        }
      }
      if (code >= 0xd800 && code <= 0xdfff) code = 0xfffd;
      const size = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
      if (written + size > bytes.length) break;
      if (size === 1) {
        bytes[written++] = code;
      } else if (size === 2) {
        bytes[written++] = 0xc0 | (code >> 6);
        bytes[written++] = 0x80 | (code & 0x3f);
      } else if (size === 3) {
        bytes[written++] = 0xe0 | (code >> 12);
        bytes[written++] = 0x80 | ((code >> 6) & 0x3f);
        bytes[written++] = 0x80 | (code & 0x3f);
      } else {
        bytes[written++] = 0xf0 | (code >> 18);
        bytes[written++] = 0x80 | ((code >> 12) & 0x3f);
        bytes[written++] = 0x80 | ((code >> 6) & 0x3f);
        bytes[written++] = 0x80 | (code & 0x3f);
      }
      read += units;
    }
    return { read, written };
  }
}

export class TextDecoder {
  constructor(label = 'utf-8', options = {}) {
    if (String(label).toLowerCase().replace('-', '') !== 'utf8') throw new RangeError(`unsupported encoding ${label}`);
    this.fatal = Boolean(options.fatal);
    this.ignoreBOM = Boolean(options.ignoreBOM);
  }
  get encoding() {
    return 'utf-8';
  }
  decode(input) {
    if (input === undefined) return '';
    const bytes = input instanceof Uint8Array ? input : new Uint8Array(input.buffer ?? input);
    const units = [];
    let text = '';
    let index = 0;
    if (!this.ignoreBOM && bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf) index = 3;
    const fail = () => {
      if (this.fatal) throw new TypeError('The encoded data was not valid.');
      units.push(0xfffd);
    };
    while (index < bytes.length) {
      const first = bytes[index];
      let code;
      let size;
      if (first < 0x80) {
        code = first;
        size = 1;
      } else if (first >= 0xc2 && first < 0xe0) {
        code = first & 0x1f;
        size = 2;
      } else if (first >= 0xe0 && first < 0xf0) {
        code = first & 0x0f;
        size = 3;
      } else if (first >= 0xf0 && first < 0xf5) {
        code = first & 0x07;
        size = 4;
      } else {
        fail();
        index += 1;
        continue;
      }
      let valid = index + size <= bytes.length;
      for (let k = 1; valid && k < size; k++) {
        const next = bytes[index + k];
        if ((next & 0xc0) !== 0x80) valid = false;
        else code = (code << 6) | (next & 0x3f);
      }
      if (valid && ((size === 3 && (code < 0x800 || (code >= 0xd800 && code <= 0xdfff))) || (size === 4 && (code < 0x10000 || code > 0x10ffff)))) {
        valid = false;
      }
      if (!valid) {
        fail();
        index += 1;
        continue;
      }
      if (code >= 0x10000) {
        code -= 0x10000;
        units.push(0xd800 + (code >> 10), 0xdc00 + (code & 0x3ff));
      } else {
        units.push(code);
      }
      index += size;
      if (units.length >= 8192) {
        text += String.fromCharCode.apply(null, units);
        units.length = 0;
      }
    }
    return text + String.fromCharCode.apply(null, units);
  }
}

// The glue only marks and measures for its own statistics.
export const performance = {
  now: () => Date.now(),
  mark() {},
  measure() {},
};

// The host's getRandomValues returns a new array instead of filling the one
// given; the glue needs it filled in place (hash seeds, nothing secret).
export const hostCrypto = {
  getRandomValues(array) {
    let values = null;
    try {
      values = typeof crypto !== 'undefined' && crypto.getRandomValues ? crypto.getRandomValues(new Array(array.length)) : null;
    } catch {
      values = null;
    }
    for (let i = 0; i < array.length; i++) {
      const fromHost = values && values.length === array.length ? Math.floor(Number(values[i]) / 2 ** 45) : 0;
      array[i] = (fromHost ^ Math.floor(Math.random() * 256)) & 0xff;
    }
    return array;
  },
};
