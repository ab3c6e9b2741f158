// The protocol's bytes, checked against the cases the generator and the poll cycle produce.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "link/frames.h"
#include "link/line_trace.h"

namespace {

// The bytes of one read as the reply buffer holds them.
std::vector<unsigned char> Bytes(std::string_view text) {
    // The length comes from the view, so zero bytes inside the text are kept. Each char becomes an
    // unsigned char, so \xd7 is held as 215 and not as a negative number.
    return {text.begin(), text.end()};
}

TEST(Frames, QueryAndActionTextsAreExactBytes) {
    struct Case {
        std::string_view text;
        std::vector<unsigned char> bytes;
    };
    // The bytes are spelled out in hex so that the address digits and the closing CR are pinned
    // too: 25 30 35 75 0D is "%05u" and a CR. Comparing whole vectors also fails on a byte too
    // many, such as a terminating zero.
    const Case cases[] = {
        {query_u, {0x25, 0x30, 0x35, 0x75, 0x0D}},
        {query_version, {0x25, 0x40, 0x30, 0x35, 0x53, 0x52, 0x0D}},
        {query_f, {0x25, 0x30, 0x35, 0x66, 0x0D}},
        {query_s, {0x25, 0x30, 0x35, 0x73, 0x0D}},
        {query_w, {0x25, 0x30, 0x35, 0x77, 0x0D}},
        {query_m, {0x25, 0x30, 0x35, 0x6D, 0x0D}},
        {query_p, {0x25, 0x30, 0x35, 0x70, 0x0D}},
        {query_d, {0x25, 0x30, 0x35, 0x64, 0x0D}},
        {query_r, {0x25, 0x30, 0x35, 0x72, 0x0D}},
        {query_t, {0x25, 0x30, 0x35, 0x74, 0x0D}},
        {query_status, {0x25, 0x30, 0x35, 0x3F, 0x0D}},
        {action_write, {0x40, 0x30, 0x35, 0x77, 0x72, 0x0D}},
        {action_start, {0x40, 0x30, 0x35, 0x73, 0x74, 0x61, 0x72, 0x74, 0x0D}},
        {action_stop, {0x40, 0x30, 0x35, 0x73, 0x74, 0x6F, 0x70, 0x0D}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Bytes(c.text), c.bytes) << c.text;
}

TEST(Frames, SetFrameIsWhatPrintfWrites) {
    struct Case {
        std::int8_t address;
        char letter;
        std::int32_t value;
        std::string frame;
    };
    // The widths are minimums and a sign counts towards them: -5 fills its five places as -0005,
    // while 123456 takes six and makes the frame longer. The address does the same with two
    // places, so 0 gives 00 and -128 gives four characters.
    const Case cases[] = {
        {5, 'p', 7, "#05p00007\r"},
        {5, 'p', -5, "#05p-0005\r"},
        {5, 'f', 21435, "#05f21435\r"},
        {5, 'u', 0, "#05u00000\r"},
        {5, 'd', 51800, "#05d51800\r"},
        {5, 'r', -9999, "#05r-9999\r"},
        {5, 'm', 123456, "#05m123456\r"},  // never cut
        {5, 'w', -12345, "#05w-12345\r"},
        {5, 's', INT32_MAX, "#05s2147483647\r"},
        {5, 's', INT32_MIN, "#05s-2147483648\r"},
        {0, 'f', 1, "#00f00001\r"},
        {99, 'f', 1, "#99f00001\r"},
        {127, 'f', 1, "#127f00001\r"},
        {-5, 'f', 1, "#-5f00001\r"},
        {-128, 'f', 1, "#-128f00001\r"},
    };
    for (const auto& c : cases) {
        // The longest frame of the table, letter s with INT32_MIN, takes 15 bytes, and an address
        // of -128 would add two more, so 32 leaves room for the closing zero.
        char printed[32];
        std::snprintf(printed, sizeof printed, "#%02d%c%05d\r", c.address, c.letter, c.value);
        EXPECT_EQ(set_frame(c.address, c.letter, c.value), c.frame) << c.value;
        // Checks the table itself against printf, so a mistyped expected frame cannot pass for the
        // rule.
        EXPECT_EQ(c.frame, printed);
    }
}

TEST(Frames, ReplyAcceptanceLooksAtTheFirstFourBytesOnly) {
    struct Case {
        std::string_view reply;
        char letter;
        bool accepted;
    };
    // Only '#', '0', '2' and the letter asked for count, in this case and at the very front.
    // "#02fxyz!" therefore passes although it holds no number, and "#02" fails because the letter
    // has not arrived. Whole replies are judged by the stricter checks further down.
    const Case cases[] = {
        {"#02f21435\r", 'f', true}, {"#02f2143567", 'f', true}, {"#02f21", 'f', true},
        {"#02f", 'f', true},        {"#02fxyz!", 'f', true},    {"#02?123045030000750", '?', true},
        {"#02t00512\r", 't', true}, {"#02F21435", 'f', false},  {"#03f21435", 'f', false},
        {"#02s21435", 'f', false},  {" #02f21435", 'f', false}, {"\r#02f21435", 'f', false},
        {"%02f21435", 'f', false},  {"#20f21435", 'f', false},  {"#02", 'f', false},
        {"", 'f', false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(accept_reply(Bytes(c.reply), c.letter), c.accepted) << c.reply;
}

TEST(Frames, AValueReplyIsTakenOnlyWhole) {
    struct Case {
        std::string_view reply;
        bool whole;
    };
    // A whole value reply has its field in bytes 4 to 8 and the CR at byte 9. The field is leading
    // white space, at most one sign, then digits up to its end. "#02f2143\r" fails because the CR
    // stands inside the field, "#02f214356\r" because a 6 stands where the CR belongs, and "#02f1
    // 234\r" because a blank follows a digit. Bytes after the CR do not matter.
    const Case cases[] = {
        {"#02f21435\r", true},   {"#02f 1234\r", true},   {"#02f-0012\r", true},
        {"#02f+0012\r", true},   {"#02f    7\r", true},   {"#02f\t  -5\r", true},
        {"#02f21435\rxy", true}, {"#02f21", false},       {"#02f21435", false},
        {"#02f2143\r", false},   {"#02f0@080\r", false},  {"#02f12a45\r", false},
        {"#02f     \r", false},  {"#02f   -\r", false},   {"#02f1 234\r", false},
        {"#02f--123\r", false},  {"#02f214356\r", false}, {"#02f21435\n", false},
        {"#02p21435\r", false},  {"#02f-+123\r", false},  {"#02f1234-\r", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(accept_value_reply(Bytes(c.reply), 'f'), c.whole) << trace_escape(c.reply);
}

TEST(Frames, AStatusReplyIsTakenOnlyWhole) {
    struct Case {
        std::string_view reply;
        bool whole;
    };
    // Five fields of three bytes start at byte 4, the run state is byte 19 and the CR byte 20, 21
    // bytes in all. "-99999  7+12  03" therefore splits into -99, 999, 7, 12, 0 and run state 3.
    // The entry with a zero byte gives its length because a view made from the bare literal would
    // end at that zero. The \xd7 literals are split because a hex escape would take the digits
    // after it as its own.
    const Case cases[] = {
        {"#02?1230450300007501\r", true},
        {"#02?0000000000007490\r", true},
        {"#02?-99999  7+12  03\r", true},
        {"#02?1230450300007501\rxyz", true},  // what follows the CR is not looked at
        {"#02?1230450300007509\r", true},     // a run state the panel does not know: "what"
        {"#02?1230450300007501", false},      // the CR has not come
        {"#02?123045030000750\r", false},     // short: the CR stands in the run state
        {"#02?400320\r", false},
        {"#02?12", false},
        {"#02?", false},
        {"#02?12304503000075012\r", false},  // long
        {"#02?123045030000750x\r", false},   // the run state not a digit
        {std::string_view("#02?123045030000750\0\r", 21), false},
        {"#02?123\xd7"
         "45030000750\r",
         false},  // a garbled field
        {"#02? 7-abc-05+12300x\r", false},
        {"#02?12304503 0007501\r", false},  // a blank after a digit
        {"#02?   0450300007501\r", false},  // a field of blanks alone
        {"#02?--10450300007501\r", false},
        {"#02?1230450300007501\n", false},
        {"#02t1230450300007501\r", false},
        {"#20?1230450300007501\r", false},
        {"x#02?1230450300007501\r", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(accept_status_reply(Bytes(c.reply)), c.whole) << trace_escape(c.reply);
}

TEST(Frames, APotiReplyIsTakenOnlyWhole) {
    struct Case {
        std::string_view reply;
        bool whole;
    };
    // The same check as for f, with the letter t. It judges form and not range, so -0005 and 00150
    // are both taken, while a field one digit too long is refused.
    const Case cases[] = {
        {"#02t00079\r", true},
        {"#02t-0005\r", true},
        {"#02t 0042\r", true},
        {"#02t00150\r", true},
        {"#02t00079", false},
        {"#02t0\xd7"
         "064\r",
         false},
        {"#02t12a45\r", false},
        {"#02t", false},
        {"#02t000790\r", false},
        {"#02f00079\r", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(accept_value_reply(Bytes(c.reply), 't'), c.whole) << trace_escape(c.reply);
}

TEST(Frames, VersionReplyAndCode) {
    struct Case {
        std::string_view reply;
        bool accepted;
        std::string code;
    };
    // Acceptance needs "#02SR" and digits in bytes 6 and 7; byte 5 may be anything, even a zero.
    // "#02SR01" is refused because byte 7 is missing, "#02SR0 4" because byte 6 is a blank.
    const Case cases[] = {
        {"#02SRx14\r", true, "SRx14"},
        // The code's digits, bytes 6 and 7, must be there: "#02SR\r" is no code.
        {"#02SR", false, "SR"},
        {"#02SR\r", false, "SR\r"},
        {"#02SR 14", true, "SR 14"},
        {"#02SR1", false, "SR1"},
        {"#02SR01", false, "SR01"},
        {"#02SR0 4", false, "SR0 4"},
        {"#02SR0a4", false, "SR0a4"},
        {std::string_view("#02SR\0"
                          "14",
                          8),
         true, "SR"},  // ends at the first zero byte
        {"#02SRabcdefg", false, "SRabc"},
        {"#02SRa12efg", true, "SRa12"},
        {"#02Sr114", false, "Sr114"},
        {"#02RS114", false, "RS114"},
        {"#05SR114", false, "SR114"},
        {"%@05SR\r", false, "5SR\r"},
        {"#02", false, ""},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(accept_version_reply(Bytes(c.reply)), c.accepted) << c.reply;
        // The code is read without judging the reply: up to five bytes from byte 3, ending early
        // at a zero byte. "%@05SR\r" thus yields "5SR\r" although it is refused, so a caller has
        // to check acceptance separately.
        EXPECT_EQ(version_code(Bytes(c.reply)), c.code) << c.reply;
    }
}

TEST(Frames, ValueFieldConversion) {
    struct Case {
        std::string_view reply;
        std::int32_t value;
    };
    // Conversion is looser than acceptance: it skips white space, takes one sign, then reads
    // digits until something else or the end of the field, and gives 0 when it finds none. "12a45"
    // gives 12, and "--12" gives 0 because the second sign is no digit. Skipped blanks use up the
    // width, so after five of them the 9 is out of reach.
    const Case cases[] = {
        {"#02f21435\r", 21435},
        {"#02f 1234", 1234},
        {"#02f-0012", -12},
        {"#02f+0012", 12},
        {"#02f12a45", 12},
        {"#02f", 0},
        {"#02f-", 0},
        {"#02f+", 0},
        {"#02f2143567", 21435},  // bytes after the field are not read
        {"#02f21", 21},
        {"#02f00000", 0},
        {"#02f99999", 99999},
        {"#02f-9999", -9999},
        {"#02f\t\n\v\f\r", 0},
        {"#02f\t\n7", 7},
        {"#02f    8", 8},
        {"#02f     9", 0},  // the nine lies past the field
        {"#02f--12", 0},
        {"#02f-+12", 0},
        {"#02f+-12", 0},
        {"#02f12-34", 12},
        {"#02f1 234", 1},
        {"#02fabcde", 0},
        {"#02f\x85"
         "123",
         0},  // only ASCII white space is skipped
        {std::string_view("#02f1\0"
                          "234",
                          9),
         1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(convert_field(Bytes(c.reply), 4, 5), c.value) << c.reply;
}

TEST(Frames, StatusFieldsConvertEachByItself) {
    const auto reply = Bytes("#02?1230450300007501\r");
    ASSERT_TRUE(accept_reply(reply, '?'));
    const std::int32_t expected[] = {123, 45, 30, 0, 750};
    // The fields lie side by side without separators, so field i starts at 4 + 3 * i: bytes 4, 7,
    // 10, 13 and 16. The last one ends at byte 18, just before the run state.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(convert_field(reply, 4 + 3 * i, 3), expected[i]) << i;
    EXPECT_EQ(reply[19], '1');

    struct Case {
        std::string_view field;
        std::int32_t value;
    };
    // The width of 3 cuts "1234" to 123, and a text shorter than the width, such as "-", is read
    // only as far as it goes.
    const Case fields[] = {
        {" 7-", 7}, {"-99", -99}, {"999", 999}, {"+12", 12}, {"  ", 0}, {"-", 0}, {"1234", 123},
    };
    for (const auto& c : fields)
        EXPECT_EQ(convert_field(Bytes(c.field), 0, 3), c.value) << c.field;
}

TEST(Frames, ShortReadsLeaveZeroFields) {
    // The poll cycle judges at most 20 bytes of a read; a status reply cut short yields zeros
    // for the fields that did not arrive, and nothing past the span is ever looked at.
    const auto reply = Bytes("#02?12304");
    // After the header come the bytes 12304: the first field is 123, the second has only "04" and
    // gives 4, and the other three start at or past the end.
    const std::int32_t expected[] = {123, 4, 0, 0, 0};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(convert_field(reply, 4 + 3 * i, 3), expected[i]) << i;
    // Adding the width of 5 to this offset wraps round to 3, which would look like a position
    // inside the reply. The bounds check has to hold without trusting that sum.
    EXPECT_EQ(convert_field(reply, SIZE_MAX - 1, 5), 0);
}

TEST(Frames, SetFrameValueReadsBack) {
    // A frame the panel sends, answered in kind, converts back to the value sent.
    for (const std::int32_t value : {0, 7, -5, 21435, 51800, 99999, -9999, -1}) {
        std::string reply = set_frame(5, 'f', value);
        // Turns the panel's address 05 into the 02 that replies carry; the rest of the frame
        // already has the form of a reply.
        reply[2] = '2';
        const auto bytes = Bytes(reply);
        ASSERT_TRUE(accept_reply(bytes, 'f'));
        // The values all fit five characters, with 99999 and -9999 as the widest. A longer one
        // such as 123456 would be sent in full but read back as 12345.
        EXPECT_EQ(convert_field(bytes, 4, 5), value);
    }
}

TEST(Frames, AFrameCarriesItsKindLetterAndHead) {
    struct Case {
        Frame frame;
        FrameKind kind;
        char letter;
        std::string bytes;
        std::string head;
    };
    // The head counts the bytes up to and including the letter, or for the version query
    // everything before the CR. It is 4 for "#05p" but 6 for "#-128f", so it follows the length of
    // the address and cannot be taken as fixed.
    const Case cases[] = {
        {query_frame({'f', query_f}), FrameKind::query, 'f', "%05f\r", "%05f"},
        {query_frame({'S', query_version}), FrameKind::query, 'S', "%@05SR\r", "%@05SR"},
        {query_frame({'?', query_status}), FrameKind::query, '?', "%05?\r", "%05?"},
        {setting_frame(5, 'p', 80), FrameKind::setting, 'p', "#05p00080\r", "#05p"},
        {setting_frame(5, 'm', 123456), FrameKind::setting, 'm', "#05m123456\r", "#05m"},
        {setting_frame(-128, 'f', -1), FrameKind::setting, 'f', "#-128f-0001\r", "#-128f"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.frame.kind, c.kind) << c.bytes;
        EXPECT_EQ(c.frame.letter, c.letter) << c.bytes;
        EXPECT_EQ(c.frame.bytes, c.bytes);
        EXPECT_EQ(c.frame.bytes.substr(0, c.frame.head), c.head) << c.bytes;
    }
}

TEST(Frames, AWholeReplyLayoutEndsInItsCrRightAfterItsFields) {
    for (const ReplyLayout& layout : {value_reply_layout('f'), status_reply_layout}) {
        SCOPED_TRACE(reply_header(layout));
        ASSERT_TRUE(layout.whole);
        // Walks the layout from the end of the header and adds up widths, so a gap or an overlap
        // between fields shows at once. A value reply goes from 4 to 9 and has size 10; a status
        // reply goes from 4 to 19, then 20 after its run state, and has size 21.
        std::size_t at = reply_header(layout).size();
        for (const Field& field : layout.numbers) {
            EXPECT_EQ(field.offset, at);
            at += field.width;
        }
        // A layout without a digits part must leave its offset at 0 as well as its width.
        EXPECT_EQ(layout.digits.offset, layout.digits.width ? at : 0);
        at += layout.digits.width;
        EXPECT_EQ(layout.size, at + 1);
    }
    // A version reply is accepted without its CR, as "#02SR 14" is above, so its layout must not
    // claim to be whole.
    EXPECT_FALSE(version_reply_layout.whole);
    // Strictly less: the code has to end before the layout does, with at least one byte to spare.
    EXPECT_LT(version_code_field.offset + version_code_field.width, version_reply_layout.size);
}

}  // namespace
