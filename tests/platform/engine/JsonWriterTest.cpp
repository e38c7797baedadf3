/*
 * Checks the JSON writer's layouts, escaping and number texts, and the UTF-8 repair that goes with
 * them. The writer is driven by calls in document order, with a key before each value in an object
 * and an End for each Begin, and its output is compared byte for byte.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

#include "platform/engine/DataNode.h"
#include "platform/engine/JsonWriter.h"
#include "platform/engine/Utf8.h"

using namespace Platform;

TEST(JsonWriterTest, IndentedAndCompactLayouts) {
    // The same calls serve both layouts, so these differ in white space alone. The indented
    // document ends in a newline, the compact one does not.
    const auto write = [](JsonLayout layout) {
        std::ostringstream out;
        JsonWriter json(out, layout);
        json.BeginObject();
        json.Key("name");
        json.String("a \"b\"\\\n");
        json.Key("list");
        json.BeginArray();
        json.Integer(-3);
        // A float keeps its own shortest text; widened to a double it would need
        // 0.10000000149011612.
        json.Float(0.1F);
        // JSON has no infinity, so null is written in its place.
        json.Number(std::numeric_limits<double>::infinity());
        json.Bool(true);
        json.Null();
        json.EndArray();
        json.Key("empty");
        json.BeginObject();
        json.EndObject();
        json.EndObject();
        return out.str();
    };
    EXPECT_EQ(write(JsonLayout::Compact),
              R"({"name":"a \"b\"\\\n","list":[-3,0.1,null,true,null],"empty":{}})");
    EXPECT_EQ(write(JsonLayout::Indented),
              "{\n"
              "  \"name\": \"a \\\"b\\\"\\\\\\n\",\n"
              "  \"list\": [\n"
              "    -3,\n"
              "    0.1,\n"
              "    null,\n"
              "    true,\n"
              "    null\n"
              "  ],\n"
              "  \"empty\": {}\n"
              "}\n");
}

TEST(JsonWriterTest, ControlCharactersAreEscaped) {
    EXPECT_EQ(JsonWriter::Escape(std::string("a\x01\x1f\tb\r", 6)), "a\\u0001\\u001f\\tb\\r");
    // The explicit length keeps the NUL, at which a plain literal would end.
    EXPECT_EQ(JsonWriter::Escape(std::string("\0z", 2)), "\\u0000z");
}

// Whatever bytes a stored text holds, the writer's output is valid UTF-8 that any JSON reader accepts:
// each malformed byte becomes U+FFFD, and well-formed text is left alone.
TEST(JsonWriterTest, MalformedUtf8IsWrittenAsReplacementCharacters) {
    struct Case {
        std::string Bytes;
        std::string Written;
    };
    // Replacement goes byte by byte, not sequence by sequence: the three bytes of a surrogate give
    // three U+FFFD. One literal is split before its b because b is a hex digit and would be read
    // into the \xFF escape.
    const Case cases[] = {
        {"plain", "plain"},
        {"关卡 3 \xF0\x9F\x8F\x80", "关卡 3 \xF0\x9F\x8F\x80"},
        {"\xFF", "\xEF\xBF\xBD"},
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"\xE5\x85", "\xEF\xBF\xBD\xEF\xBF\xBD"},                                  // cut short
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                                  // overlong '/'
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                  // a surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // above U+10FFFF
        {"\x80z", "\xEF\xBF\xBDz"},  // a stray continuation byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValidUtf8(c.Bytes), c.Written) << c.Bytes;
        EXPECT_EQ(JsonWriter::Escape(c.Bytes), c.Written) << c.Bytes;
        // The same replacement as the text renderer's decoding.
        EXPECT_EQ(DecodeUtf8(c.Written), DecodeUtf8(c.Bytes)) << c.Bytes;

        std::ostringstream out;
        JsonWriter json(out);
        json.BeginObject();
        json.Key(c.Bytes);
        json.String(c.Bytes);
        json.EndObject();
        // The data reader refuses malformed UTF-8, so parsing proves the document valid.
        const DataNode root = ParseData(out.str(), "written.json");
        // Asserted, because the next line needs a first key to exist.
        ASSERT_EQ(root.Keys().size(), 1U) << out.str();
        EXPECT_EQ(root.Keys().front(), c.Written);
        EXPECT_EQ(root.String(c.Written), c.Written) << out.str();
    }
}

TEST(JsonWriterTest, ShortestNumbersReadBackTheSame) {
    EXPECT_EQ(ShortestText(0.1F), "0.1");
    EXPECT_EQ(ShortestText(1.0), "1");
    EXPECT_EQ(ShortestText(2.5), "2.5");
    // One third has no finite decimal form, so the text must carry enough digits for stof to
    // return the same float.
    EXPECT_EQ(std::stof(ShortestText(1.0F / 3.0F)), 1.0F / 3.0F);
}
