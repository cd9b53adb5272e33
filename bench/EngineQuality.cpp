// The checking engine's quality on a corpus of our own: sentences with one
// planted mistake each (by kind) and clean sentences, each checked through a
// text field at the level the checker uses. Prints, per kind, the share found,
// the share whose first fix gives the intended sentence and the share with it
// among the first three fixes, and the share of clean sentences with any match
// in `errors`.
//
//   EngineQuality [corpus.tsv] [--misses]
//
// Corpus lines: "kind<TAB>text<TAB>corrected text" for a planted mistake,
// "clean<TAB>text" for a clean sentence; "#" starts a comment.
#include "MXCore/MXCoreEnvironment.hpp"
#include "MXCore/TextField.hpp"

#include "JavascriptRuntime/JSActor.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/runtime/TestLoop.hpp"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace MXCore;
using platform::foundation::toUtf16;
using platform::foundation::toUtf8;
using platform::runtime::Task;

// Offsets into both texts count UTF-16 units, the unit in which main applies a match's start and
// length. A clean line needs no third column, so corrected is normally empty there and main
// doesn't read it.
struct Entry {
    std::string kind;
    std::u16string text;
    std::u16string corrected;
};

// Throws on an unreadable file or the first malformed line, so figures never come from part of a
// corpus. Only a "#" in the first column makes a comment.
std::vector<Entry> readCorpus(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<Entry> entries;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> columns;
        std::stringstream split(line);
        for (std::string column; std::getline(split, column, '\t');) columns.push_back(column);
        // A planted mistake needs text after its second tab: getline yields no column for an empty
        // tail, so "kind, text, tab" counts as two columns and is refused.
        if (columns.size() < 2 || (columns[0] != "clean" && columns.size() < 3)) {
            throw std::runtime_error("malformed corpus line: " + line);
        }
        entries.push_back({columns[0], toUtf16(columns[1]), columns.size() > 2 ? toUtf16(columns[2]) : u""});
    }
    return entries;
}

// The part of `text` that differs from `corrected`: [start, end) in UTF-16 units.
std::pair<long long, long long> changedSpan(const std::u16string& text, const std::u16string& corrected) {
    // Trims the common start, then the common end. "an test" against "a test" shares 1 unit in
    // front and 5 behind, giving [1, 2), the "n". A pure insertion gives an empty span: "a apple"
    // against "an apple" is [1, 1).
    std::size_t prefix = 0;
    while (prefix < text.size() && prefix < corrected.size() && text[prefix] == corrected[prefix]) ++prefix;
    std::size_t suffix = 0;
    // The suffix may not reach into the prefix already matched in either text. For "the the"
    // against "the" the prefix is 3, no suffix is allowed, and the span is [3, 7).
    while (suffix < text.size() - prefix && suffix < corrected.size() - prefix &&
           text[text.size() - 1 - suffix] == corrected[corrected.size() - 1 - suffix]) {
        ++suffix;
    }
    return {static_cast<long long>(prefix), static_cast<long long>(text.size() - suffix)};
}

// Each sentence adds at most one to a counter, so fixedFirst <= fixedInThree <= found <=
// sentences.
struct Tally {
    int sentences = 0;
    int found = 0;
    int fixedFirst = 0;
    int fixedInThree = 0;
};

// Keeps one engine field for the whole corpus; each check replaces the field's text and runs to
// its end before the next begins.
class Checker {
public:
    Checker() : environment_(makeEnvironment()) {
        const TextFieldConfig config("quality", std::nullopt, std::nullopt, false, {"en"}, false, "", {},
                                     CheckLevel::hiddenPicky, true, std::nullopt, {}, {});
        const AdapterConfig adapter(*platform::foundation::URL::parse("https://api.example.invalid/"), "", false,
                                    "en-US", SRBase::PlatformType::desktop);
        field_ = TextField::create(config, adapter, environment_);
    }

    std::vector<TextError> check(const std::u16string& text) {
        // A local copy lets the lambda capture the shared pointer itself instead of this.
        auto field = field_;
        auto task = JavascriptRuntime::JSActor::shared().run([field, text]() -> Task<AllErrorsInterface> {
            field->setText(text);
            co_return co_await field->check();
        });
        // The check is a coroutine that can suspend at co_await, so the loop has to run until idle
        // before the result is read.
        loop_.runUntilIdle();
        return task.result().errors;
    }

private:
    static std::shared_ptr<MXCoreEnvironment> makeEnvironment() {
        auto loader = scriptLoader(platform::foundation::Bundle::open(std::string(MXCORE_RESOURCES_DIR) + "/" +
                                                                      kEngineBundleName + ".bundle"));
        auto environment = std::make_shared<MXCoreEnvironment>(std::make_shared<JavascriptRuntime::URLSessionClient>(),
                                                               true, std::move(loader));
        // Without this stop, a missing engine could pass for one that finds nothing; main reports
        // the exception and exits with 1.
        if (!environment->isEngineAvailable()) throw std::runtime_error("engine bundle missing");
        return environment;
    }

    // Declared first, so the loop exists before the environment and field are made and outlives
    // them on destruction.
    platform::runtime::TestLoop loop_;
    std::shared_ptr<MXCoreEnvironment> environment_;
    std::shared_ptr<TextField> field_;
};

// Gives for example " [AnA 'an' -> a]", with at most three fixes; a fix without a value leaves
// nothing after its arrow.
std::string describe(const std::vector<TextError>& errors) {
    std::string text;
    for (const auto& error : errors) {
        text += " [" + error.rule.id + " '" + error.originalPhrase + "'";
        for (std::size_t i = 0; i < error.fixes.size() && i < 3; ++i) text += " -> " + error.fixes[i].value.value_or("");
        text += "]";
    }
    return text;
}

// An empty group gives 0 instead of a division by zero, as in a corpus with no clean sentences.
double percent(int part, int whole) { return whole ? 100.0 * part / whole : 0.0; }

}  // namespace

int main(int argc, char** argv) {
    std::string path = std::string(SCRIBORA_SOURCE_DIR) + "/bench/engine-quality-corpus.tsv";
    bool misses = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Any other argument is taken as the corpus path, and the last one wins.
        if (argument == "--misses") misses = true;
        else path = argument;
    }
    try {
        const auto corpus = readCorpus(path);
        Checker checker;
        std::map<std::string, Tally> kinds;
        Tally all;
        int clean = 0;
        int flaggedClean = 0;
        for (const auto& entry : corpus) {
            const auto errors = checker.check(entry.text);
            if (entry.kind == "clean") {
                ++clean;
                if (!errors.empty()) {
                    ++flaggedClean;
                    if (misses) std::cout << "clean flagged: " << toUtf8(entry.text) << describe(errors) << "\n";
                }
                continue;
            }
            const auto [from, to] = changedSpan(entry.text, entry.corrected);
            bool found = false;
            bool fixedFirst = false;
            bool fixedInThree = false;
            for (const auto& error : errors) {
                const long long end = error.start + error.length;
                // Touching counts as overlapping, which insertions need: for the empty span [1, 1)
                // a match on "a" at [0, 1) ends at 1 and is still found.
                if (error.start > to || end < from) continue;
                found = true;
                for (std::size_t i = 0; i < error.fixes.size() && i < 3; ++i) {
                    // A fix without a value is skipped but still uses up one of the three places.
                    if (!error.fixes[i].value) continue;
                    // Each fix is applied alone to the original sentence, and the whole result
                    // must equal the corrected text, so a right fix with a second change elsewhere
                    // doesn't count.
                    std::u16string fixed = entry.text;
                    fixed.replace(static_cast<std::size_t>(error.start), static_cast<std::size_t>(error.length),
                                  toUtf16(*error.fixes[i].value));
                    if (fixed != entry.corrected) continue;
                    fixedInThree = true;
                    if (i == 0) fixedFirst = true;
                }
            }
            auto& tally = kinds[entry.kind];
            for (Tally* t : {&tally, &all}) {
                ++t->sentences;
                t->found += found;
                t->fixedFirst += fixedFirst;
                t->fixedInThree += fixedInThree;
            }
            // A sentence whose right fix comes second or third is listed too, as "wrong fix",
            // although it counts under "in three".
            if (misses && !fixedFirst) {
                std::cout << (found ? "wrong fix: " : "missed:    ") << entry.kind << ": " << toUtf8(entry.text)
                          << describe(errors) << "\n";
            }
        }
        std::printf("%-16s %9s %8s %12s %12s\n", "kind", "sentences", "found", "fix first", "in three");
        const auto row = [](const std::string& name, const Tally& tally) {
            std::printf("%-16s %9d %7.1f%% %11.1f%% %11.1f%%\n", name.c_str(), tally.sentences,
                        percent(tally.found, tally.sentences), percent(tally.fixedFirst, tally.sentences),
                        percent(tally.fixedInThree, tally.sentences));
        };
        // The map is ordered by key, so rows come out sorted by kind, not in corpus order.
        for (const auto& [kind, tally] : kinds) row(kind, tally);
        row("all planted", all);
        std::printf("%-16s %9d %7.1f%% with a match in errors (hidden-picky)\n", "clean", clean,
                    percent(flaggedClean, clean));
    } catch (const std::exception& error) {
        std::cerr << "EngineQuality: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
