// Bundles the three engine scripts into the resource bundle folder:
//   node build.mjs --outdir <merivox-core-apple_MXCore.bundle>
// Each script is a plain script (IIFE) evaluated in order in one global context.
import * as esbuild from 'esbuild';
import { copyFileSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const outIndex = process.argv.indexOf('--outdir');
if (outIndex < 0 || !process.argv[outIndex + 1]) {
  console.error('usage: node build.mjs --outdir <folder>');
  process.exit(2);
}
const outdir = process.argv[outIndex + 1];
const harperDist = join(here, 'node_modules', 'harper.js', 'dist');

// harper.js loads its WebAssembly asynchronously from a URL, which never
// completes in this host. Its glue also offers initSync; this plugin exposes
// the glue module and the slim binary as base64 so the gc core can compile
// and instantiate it synchronously.
const harperPlugin = {
  name: 'harper-sync',
  setup(build) {
    build.onResolve({ filter: /^harper-(glue|wasm-base64)$/ }, (args) => ({ path: args.path, namespace: 'harper' }));
    build.onLoad({ filter: /.*/, namespace: 'harper' }, (args) => {
      if (args.path === 'harper-wasm-base64') {
        const wasm = readFileSync(join(harperDist, 'harper_wasm_slim_bg.wasm'));
        return { contents: `export default ${JSON.stringify(wasm.toString('base64'))};`, loader: 'js' };
      }
      const glueFile = readdirSync(harperDist).find((name) => /^BinaryModule-.*\.js$/.test(name));
      if (!glueFile) throw new Error('harper.js glue module not found');
      const source = readFileSync(join(harperDist, glueFile), 'utf8');
      if (!source.includes('const defaultGlue =')) throw new Error('harper.js glue layout changed');
      return { contents: `${source}\nexport { defaultGlue as slimGlue };\n`, loader: 'js', resolveDir: harperDist };
    });
  },
};

const common = {
  bundle: true,
  format: 'iife',
  platform: 'neutral',
  target: 'es2022',
  charset: 'utf8',
  legalComments: 'none',
  logLevel: 'warning',
  minifySyntax: true,
};

const scripts = [
  {
    entryPoints: [join(here, 'src/gc-core/index.js')],
    outfile: join(outdir, 'umd-gc-core-2.25.7_ios.js'),
    plugins: [harperPlugin],
    // Only harper's Node.js file loader imports it, which is never used here.
    external: ['fs'],
    inject: [join(here, 'src/gc-core/hostShims.js')],
    define: { 'globalThis.crypto': 'hostCrypto' },
  },
  { entryPoints: [join(here, 'src/client/index.js')], outfile: join(outdir, 'client.js') },
  { entryPoints: [join(here, 'src/core/index.js')], outfile: join(outdir, 'merivox.core_f34ec9fb_MR-4427.js') },
];

mkdirSync(outdir, { recursive: true });
for (const script of scripts) await esbuild.build({ ...common, ...script });

// harper.js is Apache-2.0: its licence travels with the bundle.
copyFileSync(join(here, 'node_modules', 'harper.js', 'LICENSE'), join(outdir, 'harper.js-LICENSE.txt'));
const harperVersion = JSON.parse(readFileSync(join(here, 'node_modules', 'harper.js', 'package.json'), 'utf8')).version;
writeFileSync(
  join(outdir, 'THIRD-PARTY-NOTICES.txt'),
  `umd-gc-core-2.25.7_ios.js contains harper.js ${harperVersion} and its WebAssembly binary,\n` +
    'Copyright Elijah Potter and the Harper contributors,\n' +
    'licensed under the Apache License, Version 2.0 (see harper.js-LICENSE.txt).\n',
);
