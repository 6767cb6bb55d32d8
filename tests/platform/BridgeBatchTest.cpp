/*
 * Tests for PWKBridgeBatch::decode, which turns a JSON text of four-field commands (callback id,
 * service, action, arguments) into kept commands, errors and notes, and for encode, which writes
 * commands back as text. A whole text that is not a JSON array must give exactly one "batch" error
 * and no commands. A bad command gives one error naming its index while its neighbours are kept in
 * order. Unpaired surrogate escapes inside a command are read as U+FFFD and noted once per
 * command. The last test covers PWKInvokedCommand::argumentAsString.
 */
#include "platform/container/PWKBridgeBatch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using ::testing::HasSubstr;

// Wraps inner in levels pairs of brackets, each pair adding one nesting level; nested(2, "\"x\"")
// gives [["x"]].
std::string nested(std::size_t levels, std::string_view inner = "")
{
    return std::string(levels, '[') + std::string(inner) + std::string(levels, ']');
}

// Builds levels objects nested under key "k" around the number 1, so objects can be checked
// against the same depth limit as arrays; deepObjects(2) gives {"k":{"k":1}}.
std::string deepObjects(std::size_t levels)
{
    std::string text;
    for (std::size_t level = 0; level < levels; ++level)
        text += R"({"k":)";
    return text + "1" + std::string(levels, '}');
}

// Reduces a batch to its actions in order, with "-" for a missing action, so one vector comparison
// checks both which commands survived and their order.
std::vector<std::string> actions(PWKBridgeBatch const& batch)
{
    std::vector<std::string> names;
    for (auto const& command : batch.commands)
        names.push_back(command.action.value_or("-"));
    return names;
}

// Fields are read by position; JSON nulls become empty optionals, and the arguments are kept as a
// JSON value that must equal the parsed original.
TEST(BridgeBatch, DecodesEveryField)
{
    auto const batch = PWKBridgeBatch::decode(
        R"([["cb7","ownVirtualPlugin","checkApp",["weixin://",{"k":[1,2.5,true,null]}]],)"
        R"( [null,null,null,[]]])");
    // The streamed message is only evaluated when the assertion fails, so front() is only reached
    // when errors is non-empty.
    ASSERT_TRUE(batch.errors.empty()) << batch.errors.front();
    ASSERT_EQ(batch.commands.size(), 2u);

    auto const& first = batch.commands[0];
    EXPECT_EQ(first.callbackId, "cb7");
    EXPECT_EQ(first.service, "ownVirtualPlugin");
    EXPECT_EQ(first.action, "checkApp");
    EXPECT_EQ(first.arguments, nlohmann::json::parse(R"(["weixin://",{"k":[1,2.5,true,null]}])"));

    auto const& second = batch.commands[1];
    EXPECT_FALSE(second.callbackId);
    EXPECT_FALSE(second.service);
    EXPECT_FALSE(second.action);
    EXPECT_EQ(second.arguments, nlohmann::json::array());
}

// The third command mixes an empty callback id (kept apart from a missing one), nested arrays and
// objects, a large double and the largest unsigned 64-bit value, so the round trip must keep both
// the types and the values.
TEST(BridgeBatch, EncodeThenDecodeGivesTheSameCommands)
{
    std::vector<PWKInvokedCommand> commands(3);
    // The argument holds quotes that must be escaped and non-ASCII bytes, which encode has to
    // write out so that decode reads them back unchanged.
    commands[0] = { "cb1", "ownVirtualPlugin", "event", nlohmann::json::array({ "level \"2\" \xC3\xA9t\xC3\xA9 \xF0\x9F\x8E\xAE" }) };
    commands[1] = { std::nullopt, "SplashScreen", "hide", nlohmann::json::array() };
    commands[2] = { "", std::nullopt, std::nullopt, nlohmann::json::parse(R"([[[]],{"a":{"b":-1}},1e300,18446744073709551615])") };

    auto const text = PWKBridgeBatch::encode(commands);
    auto const batch = PWKBridgeBatch::decode(text);
    EXPECT_TRUE(batch.errors.empty()) << text;
    EXPECT_EQ(batch.commands, commands) << text;
    // Encoding the decoded commands must give the same bytes again, so encode's output is stable
    // for its own input.
    EXPECT_EQ(PWKBridgeBatch::encode(batch.commands), text);
}

TEST(BridgeBatch, EmptyBatchIsFine)
{
    // Whitespace around an empty array is accepted: zero commands is a valid batch, not an error.
    auto const batch = PWKBridgeBatch::decode(" [ ] ");
    EXPECT_TRUE(batch.commands.empty());
    EXPECT_TRUE(batch.errors.empty());
}

// The whole text is malformed: one error, nothing runs.
TEST(BridgeBatch, MalformedBatchGivesOneErrorAndNoCommands)
{
    // Each case names a text that fails as a whole and a substring its single error must contain.
    struct Case {
        char const* name;
        std::string text;
        char const* says;
    };
    // Offsets count from zero: in the "between commands" case the bad byte follows 19 bytes of
    // "[[null,"s","a",[]],", so it is at byte 19. A bad byte in a text that is also broken is
    // reported as "ill-formed UTF-8" without an offset. Unbalanced deep nesting and an
    // out-of-range number fail the whole batch as "not JSON", not as a depth or command error.
    Case const cases[] = {
        { "empty text", "", "not JSON" },
        { "no JSON", "showAd", "not JSON" },
        { "truncated", R"([[null,"s","a",[]],[null,"s")", "not JSON" },
        { "trailing garbage", R"([[null,"s","a",[]]] x)", "not JSON" },
        { "single quotes", R"([[null,'s','a',[]]])", "not JSON" },
        { "object", R"({"service":"ownVirtualPlugin"})", "an object, not an array" },
        { "number", "42", "a number, not an array" },
        { "string", R"("[]")", "a string, not an array" },
        { "null", "null", "batch: null, not an array" },
        { "bad UTF-8 between commands", "[[null,\"s\",\"a\",[]],\xFF]", "invalid UTF-8 at byte 19" },
        { "bad UTF-8 in a top-level string", "\"\xFF\"", "invalid UTF-8 at byte 1" },
        { "bad UTF-8 in a broken batch", "[[\"a\xFF\"]", "ill-formed UTF-8" },
        { "unbalanced deep nesting", std::string(200000, '['), "not JSON" },
        { "number out of range", R"([[null,"s","a",[1e400]]])", "not JSON" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const batch = PWKBridgeBatch::decode(c.text);
        EXPECT_TRUE(batch.commands.empty());
        ASSERT_EQ(batch.errors.size(), 1u);
        EXPECT_THAT(batch.errors[0], HasSubstr(c.says));
        EXPECT_THAT(batch.errors[0], HasSubstr("batch"));
        // Dumping a string with nlohmann::json throws on invalid UTF-8, so this checks the message
        // never echoes the bad bytes it reports.
        EXPECT_NO_THROW(nlohmann::json(batch.errors[0]).dump()) << "the message itself is valid UTF-8";
    }
}

// One malformed command between two good ones: one error naming its index, and
// the good neighbours are kept, in order.
TEST(BridgeBatch, MalformedCommandGivesOneErrorAndKeepsItsNeighbours)
{
    // The bad case is placed between these two, so its index is always 1 and the kept actions must
    // be "first" then "last".
    std::string const good0 = R"(["cb0","ownVirtualPlugin","first",[]])";
    std::string const good2 = R"([null,"ownVirtualPlugin","last",["x"]])";
    // The batch's array is level 1 and the command level 2, so the arguments may
    // take up to kMaxDepth - 2 levels, themselves included.
    std::size_t const tooDeep = PWKBridgeBatch::kMaxDepth - 1;

    struct Case {
        char const* name;
        std::string command;
        char const* says;
    };
    // When several fields are wrong, as in "every field wrong", only the first one, the callback
    // id, is reported, keeping one error per command. Objects nested 100 deep count toward the
    // same limit as arrays.
    Case const cases[] = {
        { "command is a string", R"("showAd")", "a string, not an array" },
        { "command is an object", R"({"action":"showAd"})", "an object, not an array" },
        { "command is null", "null", "null, not an array" },
        { "3 fields", R"(["cb","ownVirtualPlugin","showAd"])", "3 fields, not 4" },
        { "5 fields", R"(["cb","ownVirtualPlugin","showAd",[],[]])", "5 fields, not 4" },
        { "no fields", "[]", "0 fields, not 4" },
        { "callback id is a boolean", R"([true,"ownVirtualPlugin","showAd",[]])", "callback id is a boolean" },
        { "service is a number", R"(["cb",7,"showAd",[]])", "service is a number" },
        { "action is an array", R"(["cb","ownVirtualPlugin",["showAd"],[]])", "action is an array" },
        { "arguments are an object", R"(["cb","ownVirtualPlugin","event",{"0":"x"}])", "arguments are an object" },
        { "arguments are null", R"(["cb","ownVirtualPlugin","event",null])", "arguments are null, not an array" },
        { "every field wrong", "[1,2,3,4]", "callback id is a number" },
        { "nested one level too deep", R"([null,"s","a",)" + nested(tooDeep) + "]", "nested deeper than 64" },
        { "nested very deep", R"([null,"s","a",)" + nested(100000) + "]", "nested deeper than 64" },
        { "deep objects", R"([null,"s","a",[)" + deepObjects(100) + "]]", "nested deeper than 64" },
        { "bad UTF-8 in the service", "[null,\"own\xFFVirtualPlugin\",\"a\",[]]", "invalid UTF-8" },
        { "bad UTF-8 in an argument", "[null,\"s\",\"a\",[{\"k\":[\"\xC3\"]}]]", "invalid UTF-8" },
        { "bad UTF-8 in a key", "[null,\"s\",\"a\",[{\"\xE0\x80\x80\":1}]]", "invalid UTF-8" },
        { "overlong encoding", "[null,\"s\",\"\xC0\xAF\",[]]", "invalid UTF-8" },
        { "encoded surrogate", "[null,\"s\",\"\xED\xA0\x80\",[]]", "invalid UTF-8" },
        { "beyond U+10FFFF", "[null,\"s\",\"\xF4\x90\x80\x80\",[]]", "invalid UTF-8" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Newlines between commands are plain JSON whitespace and must not shift the index.
        auto const batch = PWKBridgeBatch::decode("[" + good0 + ",\n" + c.command + ",\n" + good2 + "]");
        ASSERT_EQ(batch.errors.size(), 1u);
        EXPECT_THAT(batch.errors[0], HasSubstr("command 1: "));
        EXPECT_THAT(batch.errors[0], HasSubstr(c.says));
        EXPECT_EQ(actions(batch), (std::vector<std::string> { "first", "last" }));
    }
}

// nested(inside + 1) puts the innermost array at level kMaxDepth exactly, the deepest that must
// still be kept.
TEST(BridgeBatch, NestingUpToTheLimitIsKept)
{
    // The batch's array is level 1, the command 2, its arguments 3 to kMaxDepth.
    std::size_t const inside = PWKBridgeBatch::kMaxDepth - 3;
    auto const batch = PWKBridgeBatch::decode(R"([[null,"s","deep",)" + nested(inside + 1, "\"x\"") + "]]");
    ASSERT_TRUE(batch.errors.empty()) << batch.errors.front();
    ASSERT_EQ(batch.commands.size(), 1u);
    // Walking inside levels down through element 0 reaches the innermost array, whose element 0
    // must be the string "x".
    nlohmann::json const* value = &batch.commands[0].arguments;
    for (std::size_t level = 0; level < inside; ++level)
        value = &value->at(0);
    EXPECT_EQ(value->at(0), "x");
}

TEST(BridgeBatch, EachMalformedCommandIsReportedByItsIndex)
{
    // Index 0 is a number, 2 has a bad byte in its callback id, 3 is a string and 4 is nested 500
    // deep; each gives its own error in index order, while 1 and 5 run. Unlike the unbalanced
    // 200000 brackets, this balanced deep array fails only its own command.
    auto const batch = PWKBridgeBatch::decode(
        "[1, [null,\"s\",\"keep\",[]], [\"\xFF\",\"s\",\"a\",[]], \"x\", " + nested(500) + ", [null,\"s\",\"also\",[]]]");
    EXPECT_EQ(actions(batch), (std::vector<std::string> { "keep", "also" }));
    ASSERT_EQ(batch.errors.size(), 4u);
    EXPECT_THAT(batch.errors[0], HasSubstr("command 0: "));
    EXPECT_THAT(batch.errors[1], HasSubstr("command 2: invalid UTF-8"));
    EXPECT_THAT(batch.errors[2], HasSubstr("command 3: "));
    EXPECT_THAT(batch.errors[3], HasSubstr("command 4: nested deeper"));
}

TEST(BridgeBatch, EscapedQuotesAndBracketsInTextsDoNotConfuseTheIndex)
{
    // The first argument holds an escaped quote followed by brackets and a comma, which must be
    // read as text, not structure. The third action is an escaped backslash followed by a bad
    // byte, so the backslash escapes only the backslash and the error lands on command 2.
    auto const batch = PWKBridgeBatch::decode(
        R"([[null,"s","a",["\"],[,{"]], [null,"s","b",[]], )"
        "[null,\"s\",\"\\\\\xFF\",[]]]");
    EXPECT_EQ(actions(batch), (std::vector<std::string> { "a", "b" }));
    ASSERT_EQ(batch.errors.size(), 1u);
    EXPECT_THAT(batch.errors[0], HasSubstr("command 2: invalid UTF-8"));
}

// A surrogate escape without its partner stands for no character: it reads as
// U+FFFD, the command is kept with one note, and the batch runs as a whole.
TEST(BridgeBatch, UnpairedSurrogateEscapeReadsAsReplacementCharacter)
{
    std::string const good0 = R"([null,"ownVirtualPlugin","first",[]])";
    std::string const good2 = R"([null,"ownVirtualPlugin","last",[]])";
    std::string const fffd = "\xEF\xBF\xBD";
    // argument is the first argument as decoded; note is the escape quoted in the one expected
    // note, or empty when the text must decode without one.
    struct Case {
        char const* name;
        std::string command;
        std::string argument;         // the first argument as decoded
        std::optional<char const*> note;  // quoting the escape
    } const cases[] = {
        { "high half at the end of a text", R"([null,"s","a",["title \ud83d"]])", "title " + fffd, "\\ud83d" },
        { "low half alone", R"([null,"s","a",["\uDC00x"]])", fffd + "x", "\\uDC00" },
        { "high half before a plain character", R"([null,"s","a",["\ud800a"]])", fffd + "a", "\\ud800" },
        { "two high halves", R"([null,"s","a",["\ud800\ud800"]])", fffd + fffd, "\\ud800" },
        { "low half before high half", R"([null,"s","a",["\udc00\ud800"]])", fffd + fffd, "\\udc00" },
        { "high half before the escape of no surrogate", R"([null,"s","a",["\ud800\u0041"]])", fffd + "A", "\\ud800" },
        { "in a key", R"([null,"s","a",[{"\ud800":1}]])", "", "\\ud800" },
        { "a pair", R"([null,"s","a",["\ud83d\ude00"]])", "\xF0\x9F\x98\x80", std::nullopt },
        { "a pair in upper case", R"([null,"s","a",["\uD83D\uDE00"]])", "\xF0\x9F\x98\x80", std::nullopt },
        { "an escaped backslash before u", R"([null,"s","a",["\\ud800"]])", "\\ud800", std::nullopt },
        { "the highest escapes", R"([null,"s","a",["\uffff\udbff\udfff"]])", "\xEF\xBF\xBF\xF4\x8F\xBF\xBF", std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const batch = PWKBridgeBatch::decode("[" + good0 + "," + c.command + "," + good2 + "]");
        // Unpaired escapes are not errors: the batch has no errors and all three commands run.
        EXPECT_TRUE(batch.errors.empty()) << batch.errors.front();
        ASSERT_EQ(actions(batch), (std::vector<std::string> { "first", "a", "last" }));
        // The "in a key" case has an object as its first argument, so it has no string to compare;
        // its key is checked after the loop.
        if (!c.argument.empty()) {
            EXPECT_EQ(batch.commands[1].argumentAsString(0), c.argument);
        }
        std::vector<std::string> notes;
        if (c.note)
            notes.push_back("command 1: unpaired surrogate " + std::string(*c.note) + " read as U+FFFD");
        EXPECT_EQ(batch.notes, notes);
    }

    auto const key = PWKBridgeBatch::decode(R"([[null,"s","a",[{"\ud800":1}]]])");
    ASSERT_EQ(key.commands.size(), 1u);
    // The replacement also applies inside object keys, not only in string values.
    EXPECT_EQ(key.commands[0].arguments[0].begin().key(), fffd);
}

TEST(BridgeBatch, UnpairedSurrogateNotesNameEachCommandOnceAndMalformedCommandsStayDropped)
{
    // Command 0 has unpaired escapes in its callback id and its argument but gets one note quoting
    // the first. Commands 1 and 3 are dropped as malformed and get no notes even though they hold
    // the same escape.
    auto const batch = PWKBridgeBatch::decode(R"([["\ud800","s","a",["\udc00"]], ["\ud800","s"], [null,"s","b",[]], "\ud800"])");
    EXPECT_EQ(actions(batch), (std::vector<std::string> { "a", "b" }));
    EXPECT_EQ(batch.notes, (std::vector<std::string> { "command 0: unpaired surrogate \\ud800 read as U+FFFD" }));
    ASSERT_EQ(batch.errors.size(), 2u);
    EXPECT_THAT(batch.errors[0], HasSubstr("command 1: 2 fields"));
    EXPECT_THAT(batch.errors[1], HasSubstr("command 3: a string, not an array"));

    // A text that is only a string holding an unpaired escape fails as "not JSON" rather than "a
    // string, not an array", with no note, since no command exists to name.
    auto const outside = PWKBridgeBatch::decode(R"("\ud800")");
    EXPECT_TRUE(outside.commands.empty());
    EXPECT_TRUE(outside.notes.empty());
    ASSERT_EQ(outside.errors.size(), 1u);
    EXPECT_THAT(outside.errors[0], HasSubstr("batch: not JSON")) << "outside every command the text stays as it came";
}

// A batch that is not JSON is reported against the page's own text: where an
// unpaired surrogate escape was read as U+FFFD, the quote of what the parser
// last read still shows the escape the page sent.
TEST(BridgeBatch, ABatchThatIsNotJsonQuotesThePagesOwnText)
{
    // Each case's quote runs from what the parser last read to the end of the message; the quote
    // must show the escapes as the page sent them, a page's own escape of U+FFFD as written, and a
    // control character as <U+0001>.
    struct Case {
        char const* name;
        std::string text;
        std::string quote;  // what the error quotes, followed by its rest
    } const cases[] = {
        { "a string left open", R"([["i\ud83d\"]]])", R"(last read: '"i\ud83d\"]]]')" },
        { "garbage after the batch", R"([[null,"s","a",["\udc00"]]] x)", R"(last read: '"\udc00"]]] x'; expected end of input)" },
        { "a page's own escape of U+FFFD", R"([[null,"s","a",["\uFFFD"]]] x)", R"(last read: '"\uFFFD"]]] x'; expected end of input)" },
        { "a control character after the escape", "[[null,\"s\",\"a\",[\"\\ud800\x01\"]]]", R"(last read: '"\ud800<U+0001>')" },
        { "an invalid byte in another command", "[[\"\\ud800\\\"]]],[\"i\xFF\",1]]", R"(last read: '"\ud800\"]]],["i'; expected ']')" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const batch = PWKBridgeBatch::decode(c.text);
        EXPECT_TRUE(batch.commands.empty());
        EXPECT_TRUE(batch.notes.empty());
        ASSERT_EQ(batch.errors.size(), 1u);
        EXPECT_THAT(batch.errors[0], HasSubstr("batch: not JSON: "));
        // EndsWith pins the quote and any text after it, such as "; expected end of input".
        EXPECT_THAT(batch.errors[0], ::testing::EndsWith(c.quote));
    }
}

// The quote of what the parser last read can be as long as the batch (a string
// left open runs to its end): the log line keeps a bounded prefix of it, also
// where the parser's message goes on after the quote.
TEST(BridgeBatch, ABatchThatIsNotJsonQuotesABoundedPrefix)
{
    // The quote is cut to 200 bytes (the opening quote and 199 letters), then a marker, then the
    // full quoted length.
    std::string const a199(199, 'a');
    struct Case {
        char const* name;
        std::string text;
        std::string end;  // how the error ends
    } const cases[] = {
        { "a string left open", "[[\"" + std::string(1'000'000, 'a'), "last read: '\"" + a199 + "\xE2\x80\xA6' (1000001 bytes)" },
        { "garbage after a long string", "[[null,\"s\",\"a\",[\"" + std::string(300, 'a') + "\"]]] x",
            "last read: '\"" + a199 + "\xE2\x80\xA6' (307 bytes); expected end of input" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const batch = PWKBridgeBatch::decode(c.text);
        ASSERT_EQ(batch.errors.size(), 1u);
        // Even a million-byte input must give an error under 400 bytes.
        EXPECT_LT(batch.errors[0].size(), 400u);
        EXPECT_THAT(batch.errors[0], ::testing::EndsWith(c.end));
    }
}

// argumentAsString gives a value only for a string element; an empty string still counts, while
// numbers, null, arrays, out-of-range indexes and non-array arguments give nothing.
TEST(InvokedCommand, ArgumentAsStringTakesOnlyStrings)
{
    PWKInvokedCommand command;
    command.arguments = nlohmann::json::parse(R"(["http://a.b/", 7, null, "", ["x"]])");
    EXPECT_EQ(command.argumentAsString(0), "http://a.b/");
    EXPECT_EQ(command.argumentAsString(3), "");
    for (std::size_t index : { 1u, 2u, 4u, 5u, 1000u }) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(command.argumentAsString(index));
    }
    command.arguments = nlohmann::json::object();
    EXPECT_FALSE(command.argumentAsString(0)) << "arguments set by hand to something else";
}

} // namespace
