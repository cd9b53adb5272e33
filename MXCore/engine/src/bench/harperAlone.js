// harper.js alone, as its own linter lints (the glue as it ships, every rule
// on as at the checker's level): what the engine's benchmarks run the engine
// beside. Not part of the engine's bundle.
import { slimGlue as glue } from 'harper-glue';
import wasmBase64 from 'harper-wasm-base64';

glue.initSync({ module: new WebAssembly.Module(Uint8Array.fromBase64(wasmBase64)) });
const linter = glue.Linter.new(glue.Dialect.American);
const config = glue.get_default_lint_config();
// BoringWords needs a thesaurus this build of harper cannot unpack.
for (const rule of Object.keys(config)) config[rule] = rule !== 'BoringWords';
linter.set_lint_config_from_object(config);

self.HarperAlone = {
  // The lints of `text` read as a caller uses them (span, kind, message and
  // fixes), then freed; gives their number.
  lint(text) {
    const lints = linter.lint(text, glue.Language.Plain, false, undefined, true, false);
    for (const lint of lints) {
      const span = lint.span();
      const read = [span.start, span.end, lint.lint_kind(), lint.message(), lint.get_problem_text()];
      span.free();
      for (const suggestion of lint.suggestions()) {
        read.push(suggestion.kind(), suggestion.get_replacement_text());
        suggestion.free();
      }
      lint.free();
    }
    return lints.length;
  },
};
