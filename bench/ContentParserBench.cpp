// Content parsers on generated documents: a 50-page word-processor document,
// a 50-page Pages document and a chat composer with 50 emoji, each beside the
// bare work it wraps (reading the text of every text element once, straight
// from the accessibility API), and the emoji table's first build on its own.
// Counters: "ratio" (parse time over bare time), "requests" (accessibility
// requests per parse) and "bareRequests" (those of the bare reads).

#include "ContentParser/AXContentParserMSWord.hpp"
#include "ContentParser/AXContentParserPages.hpp"
#include "ContentParser/AXContentParserSlack.hpp"
#include "ContentParser/ParserChoice.hpp"
#include "ContentParser/SlackEmojiTable.hpp"
#include "platform/accessibility/AXUIElementAPI.hpp"
#include "platform/desktop/Desktop.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace ContentParser;
namespace desktop = platform::desktop;
using platform::accessibility::AXUIElement;

constexpr int kPages = 50;
constexpr int kEmoji = 50;

std::u16string prose(std::size_t length, int seed) {
    const std::u16string sentence = u"The survey of page " + platform::foundation::toUtf16(std::to_string(seed)) +
                                    u" found steady growth in every region we visited this year. ";
    std::u16string text;
    while (text.size() < length) text += sentence;
    text.resize(length);
    return text;
}

// A document on a desktop of its own, and the text elements the bare reads take.
struct Document {
    desktop::Desktop simulated;
    desktop::ProcessId pid = 0;
    desktop::NodeId window = 0;
    desktop::NodeId focused = 0;
    // The elements the bare reads take, with the attribute that holds their text.
    std::vector<std::pair<desktop::NodeId, std::string>> texts;

    Document() {
        pid = simulated.addApplication({"com.example.Bench", "Bench", std::nullopt, {}});
        window = simulated.addWindow(pid, {});
    }
    desktop::NodeId add(desktop::NodeId parent, std::u16string role,
                        std::map<std::string, desktop::AttributeValue, std::less<>> attributes = {}) {
        desktop::ElementSpec spec;
        spec.attributes = std::move(attributes);
        spec.attributes["AXRole"] = std::move(role);
        return simulated.addElement(parent, std::move(spec));
    }
    desktop::NodeId addText(desktop::NodeId parent, std::u16string role, std::u16string value,
                            std::map<std::string, desktop::AttributeValue, std::less<>> attributes = {}) {
        attributes["AXValue"] = std::move(value);
        const desktop::NodeId node = add(parent, std::move(role), std::move(attributes));
        texts.emplace_back(node, "AXValue");
        return node;
    }
    // The bare work: one read of each element's text.
    std::size_t readTexts() const {
        std::size_t units = 0;
        for (const auto& [node, attribute] : texts) {
            platform::accessibility::Value value;
            platform::accessibility::AXUIElementCopyAttributeValue(AXUIElement::forNode(node), attribute, value);
            if (const auto* text = value.get<std::u16string>()) units += text->size();
        }
        return units;
    }
};

// Header, body (2,000 characters placed by a shared range), a 2 by 2 table,
// a footnote and a footer on every page.
void buildWordDocument(Document& document) {
    const desktop::NodeId layout = document.add(document.window, u"AXLayoutArea");
    std::int64_t location = 0;
    for (int page = 0; page < kPages; ++page) {
        const desktop::NodeId group = document.add(layout, u"AXGroup");
        document.addText(document.add(group, u"AXGroup"), u"AXTextArea", u"Page 1");
        const desktop::NodeId main = document.add(group, u"AXGroup");
        const std::u16string body = prose(2000, page) + u" 1 end.";
        const desktop::NodeId area =
            document.addText(main, u"AXTextArea", body,
                             {{"AXSharedCharacterRange", desktop::TextRange{location, static_cast<std::int64_t>(body.size())}}});
        if (page == 0) document.focused = area;
        location += static_cast<std::int64_t>(body.size());
        const desktop::NodeId table = document.add(main, u"AXTable", {{"AXDescription", u"Figures"}});
        for (int row = 0; row < 2; ++row) {
            const desktop::NodeId rowNode = document.add(table, u"AXRow");
            for (int cell = 0; cell < 2; ++cell) {
                document.addText(document.add(document.add(rowNode, u"AXCell"), u"AXGroup"), u"AXTextArea", u"42");
            }
        }
        const desktop::NodeId footnote = document.add(main, u"AXGroup");
        document.addText(footnote, u"AXTextArea", u" 1");
        document.addText(document.add(footnote, u"AXGroup"), u"AXTextArea", u"Source: the survey.");
        document.addText(document.add(group, u"AXGroup"), u"AXTextArea", u"Confidential");
    }
}

// One body of 50 shares of 2,000 characters, shown by every page's text
// area, each page with a text box and a 2 by 2 table.
void buildPagesDocument(Document& document) {
    std::u16string body;
    for (int page = 0; page < kPages; ++page) body += prose(2000, page);
    const desktop::NodeId layout = document.add(document.window, u"AXLayoutArea");
    for (int page = 0; page < kPages; ++page) {
        const desktop::NodeId pageNode = document.add(layout, u"AXPage");
        // Every page's text area shows the whole body: the bare work reads it once.
        std::map<std::string, desktop::AttributeValue, std::less<>> share{
            {"AXSharedCharacterRange", desktop::TextRange{page * 2000, 2000}}};
        const desktop::NodeId area = page == 0 ? document.addText(pageNode, u"AXTextArea", body, std::move(share))
                                               : document.add(pageNode, u"AXTextArea", std::move(share));
        if (page != 0) document.simulated.setAttribute(area, "AXValue", desktop::AttributeValue(body));
        if (page == 0) document.focused = area;
        document.addText(document.add(pageNode, u"AXLayoutItem"), u"AXTextArea", u"Call-out");
        const desktop::NodeId table = document.add(pageNode, u"AXTable");
        for (int row = 0; row < 2; ++row) {
            const desktop::NodeId rowNode = document.add(table, u"AXRow");
            for (int cell = 0; cell < 2; ++cell) document.addText(document.add(rowNode, u"AXCell"), u"AXTextArea", u"42");
        }
    }
}

// Ten paragraphs, each of five words and five emoji images.
void buildComposer(Document& document) {
    const desktop::NodeId composer = document.add(document.window, u"AXTextArea");
    document.focused = composer;
    const char16_t* descriptions[] = {u"Thumbs up emoji", u"Rocket emoji", u"Red heart emoji",
                                      u"Thumbs up emoji, medium-light skin tone", u"Blobby dance emoji"};
    for (int paragraph = 0; paragraph < kEmoji / 5; ++paragraph) {
        const desktop::NodeId group = document.add(composer, u"AXGroup");
        for (int index = 0; index < 5; ++index) {
            document.addText(group, u"AXStaticText", u"word ");
            const desktop::NodeId image =
                document.add(group, u"AXImage",
                             {{"AXDOMClassList", desktop::AttributeValue(desktop::AttributeValue::List{u"emoji"})},
                              {"AXDescription", descriptions[index]}});
            document.texts.emplace_back(image, "AXDescription");
        }
    }
}

// Times the parse per iteration, and the bare reads the same number of times
// beside it in this process, for the ratio.
void measure(benchmark::State& state, Document& document, AXContentParser& parser, std::string_view application) {
    const AXUIElement focused = AXUIElement::forNode(document.focused);
    document.simulated.resetRequestCount();
    benchmark::DoNotOptimize(document.readTexts());
    const auto bareRequests = document.simulated.requestCount();
    document.simulated.resetRequestCount();
    benchmark::DoNotOptimize(parser.parseTree(focused, application, {}));
    const auto requests = document.simulated.requestCount();

    using Clock = std::chrono::steady_clock;
    Clock::duration parsing{};
    Clock::duration bare{};
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(parser.parseTree(focused, application, {}));
        const auto parsed = Clock::now();
        state.PauseTiming();
        benchmark::DoNotOptimize(document.readTexts());
        bare += Clock::now() - parsed;
        parsing += parsed - start;
        state.ResumeTiming();
    }
    state.counters["ratio"] = static_cast<double>(parsing.count()) / static_cast<double>(bare.count());
    state.counters["requests"] = static_cast<double>(requests);
    state.counters["bareRequests"] = static_cast<double>(bareRequests);
}

void WordDocumentOf50Pages(benchmark::State& state) {
    Document document;
    buildWordDocument(document);
    AXContentParserMSWord parser(defaultSeparators());
    measure(state, document, parser, "com.microsoft.Word");
}
BENCHMARK(WordDocumentOf50Pages)->Unit(benchmark::kMillisecond);

void PagesDocumentOf50Pages(benchmark::State& state) {
    Document document;
    buildPagesDocument(document);
    AXContentParserPages parser(defaultSeparators());
    measure(state, document, parser, "com.apple.iWork.Pages");
}
BENCHMARK(PagesDocumentOf50Pages)->Unit(benchmark::kMillisecond);

void SlackComposerWith50Emoji(benchmark::State& state) {
    Document document;
    buildComposer(document);
    AXContentParserSlack parser(defaultSeparators());
    benchmark::DoNotOptimize(emojiShortcodeTable());  // built once per process, timed on its own below
    measure(state, document, parser, "com.tinyspeck.slackmacgap");
}
BENCHMARK(SlackComposerWith50Emoji)->Unit(benchmark::kMicrosecond);

// What the first emoji met costs once: reading and merging the shipped rows.
void EmojiTableFirstBuild(benchmark::State& state) {
    std::size_t entries = 0;
    for (auto _ : state) entries = buildEmojiShortcodeTable().size();
    state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(EmojiTableFirstBuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
