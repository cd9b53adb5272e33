// Every parser ends on any tree the other application shows: one that loops
// back on itself, and one thousands of levels deep (below the element parsed,
// or with the element parsed at its bottom). The trees are built in code.

#include "ContentParser/ParserChoice.hpp"
#include "ContentParser/tests/ParserTestSupport.hpp"

namespace ContentParser {
namespace {

using namespace ContentParser::test;

constexpr int kDeepLevels = 4000;

class ParserBoundsTest : public ParserTest {
protected:
    // Where a parser's walk goes deepest: the element to parse and the container to grow.
    struct Document {
        NodeId parsed;
        NodeId container;
    };

    NodeId text(NodeId parent, std::u16string value) {
        return add(parent, u"AXStaticText", {{"AXValue", AttributeValue(std::move(value))}});
    }

    Document document(ParserKind kind) {
        switch (kind) {
        case ParserKind::general: {
            const NodeId editor = add(window, u"AXGroup");
            text(editor, u"top");
            return {editor, editor};
        }
        case ParserKind::mail: {
            const NodeId body = add(window, u"AXWebArea");
            text(body, u"top");
            return {body, add(body, u"AXGroup")};
        }
        case ParserKind::slack: {
            const NodeId composer = add(window, u"AXTextArea");
            const NodeId paragraph = add(composer, u"AXGroup");
            text(paragraph, u"top");
            return {composer, paragraph};
        }
        case ParserKind::word: {
            const NodeId main = add(add(add(window, u"AXLayoutArea"), u"AXGroup"), u"AXGroup");
            const NodeId body = add(main, u"AXTextArea", {{"AXValue", AttributeValue(u"top")}});
            return {body, add(main, u"AXTable")};
        }
        case ParserKind::pages: {
            const NodeId page = add(add(window, u"AXLayoutArea"), u"AXPage");
            const NodeId body = add(page, u"AXTextArea",
                                    {{"AXValue", AttributeValue(u"top")}, {"AXSharedCharacterRange", NSRange{0, 3}}});
            return {body, add(page, u"AXGroup")};
        }
        case ParserKind::notion: {
            const NodeId root = add(add(window, u"AXWebArea"), u"AXTextArea");
            text(root, u"top");
            return {root, root};
        }
        case ParserKind::obsidian: {
            const NodeId note = add(window, u"AXTextArea");
            const NodeId line = add(note, u"AXGroup");
            text(line, u"top");
            return {note, line};
        }
        case ParserKind::outlook: {
            const NodeId reply = add(window, u"AXTextArea", {{"AXValue", AttributeValue(u"top")}});
            return {reply, reply};
        }
        case ParserKind::powerPoint: {
            const NodeId box = add(add(window, u"AXLayoutArea"), u"AXGroup");
            add(box, u"AXTextArea", {{"AXValue", AttributeValue(u"top")}});
            return {box, box};
        }
        }
        return {window, window};
    }

    // Thousands of levels below `container`; the word processor nests tables
    // in cells, the others groups. The deepest element is returned.
    NodeId deepen(ParserKind kind, NodeId container) {
        NodeId current = container;
        for (int level = 0; level < kDeepLevels; ++level) {
            if (kind == ParserKind::word) {
                current = add(add(add(add(current, u"AXRow"), u"AXCell"), u"AXGroup"), u"AXTable");
            } else {
                current = add(current, u"AXGroup");
            }
        }
        text(current, u"bottom");
        return current;
    }

    // A child of `container` (a cell's group, for tables) that lists `container` among its children.
    void loopBack(ParserKind kind, NodeId container) {
        const NodeId inner = kind == ParserKind::word ? add(add(add(container, u"AXRow"), u"AXCell"), u"AXGroup")
                                                      : add(container, u"AXGroup");
        simulated.injectFault(inner, "AXChildren",
                              {desktop::FaultKind::wrongType,
                               AttributeValue(AttributeValue::List{AttributeValue(desktop::ElementLink{pid, container})})});
    }

    const std::vector<ParserKind> kinds = {ParserKind::general, ParserKind::mail,     ParserKind::slack,
                                           ParserKind::word,    ParserKind::pages,    ParserKind::notion,
                                           ParserKind::obsidian, ParserKind::outlook, ParserKind::powerPoint};
};

TEST_F(ParserBoundsTest, EveryParserEndsOnATreeThatLoopsBack) {
    for (const ParserKind kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        const Document doc = document(kind);
        loopBack(kind, doc.container);
        const ParsedTree tree = makeParser(kind, kSeparators)->parseTree(ax(doc.parsed), "com.example.Tests", {});
        EXPECT_NE(tree.parsedText().find(u"top"), std::u16string::npos);
    }
    // Each recursive walk noticed it: general, mail, slack and word tables.
    for (const char* walk : {"parseTree", "parseTree(of:appBundleID:existingTextParts:)",
                             "parseChildren(of:children:into:)", "parseTable(_:)"}) {
        EXPECT_EQ(logLines(std::string(walk) + " > tree loops back on itself"), 1u) << walk;
    }
}

TEST_F(ParserBoundsTest, EveryParserEndsOnATreeThousandsOfLevelsDeep) {
    for (const ParserKind kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        const Document doc = document(kind);
        const NodeId deepest = deepen(kind, doc.container);
        const auto parser = makeParser(kind, kSeparators);
        const ParsedTree tree = parser->parseTree(ax(doc.parsed), "com.example.Tests", {});
        EXPECT_NE(tree.parsedText().find(u"top"), std::u16string::npos);
        EXPECT_EQ(tree.parsedText().find(u"bottom"), std::u16string::npos);
        // Parsed from the bottom, the walks up end as well.
        parser->parseTree(ax(deepest), "com.example.Tests", {});
    }
    for (const char* walk : {"parseTree", "parseTree(of:appBundleID:existingTextParts:)",
                             "parseChildren(of:children:into:)", "parseTable(_:)"}) {
        EXPECT_EQ(logLines(std::string(walk) + " > tree deeper than 256 levels"), 1u) << walk;
    }
}

}  // namespace
}  // namespace ContentParser
