globalThis.Uint8Array = function () { return new Int8Array(1); };
new Blob(['x'.repeat(4096)]).arrayBuffer();
