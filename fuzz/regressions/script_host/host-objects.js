const u = new URL('https://example.org/a?b=1'); u.searchParams.append('c','2');
new Blob(['abc']).arrayBuffer().then(b => new Uint8Array(b)[0]);
crypto.getRandomValues(new Uint8Array(16)); crypto.randomUUID(); new TextEncoder().encode('é');
setTimeout(() => console.log('later'), 1000); clearTimeout(setInterval(() => 0, 10));
fetch('https://fuzz.invalid/x').then(r => r.text());
