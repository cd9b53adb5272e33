globalThis.ArrayBuffer = function () { return {}; };
new Blob(['x'.repeat(4096)]).arrayBuffer();
