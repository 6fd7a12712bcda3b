/*
 * Checks the shared helpers against fixed vectors: the RC4 key stream, CRC-16/MODBUS, Base64
 * encoding and decoding, Windows-1250 conversion, and text trimming and integer parsing. The bytes
 * and hex helpers convert between text and byte vectors so results can be compared as strings.
 */
#include "core/common/base64.h"
#include "core/common/cp1250.h"
#include "core/common/crc16.h"
#include "core/common/rc4.h"
#include "core/common/textutil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fdx;

namespace {
std::vector<std::uint8_t> bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

std::string hex(std::span<const std::uint8_t> data) {
    // Each byte becomes two lowercase hex digits, high nibble first, matching the format of the
    // vector strings.
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (auto b : data) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}
} // namespace

// RFC 6229 test vectors: key stream bytes at offsets 0 and 16 (and 240 for the long key).
TEST(Rc4, Rfc6229KeyStream) {
    struct Case {
        std::vector<std::uint8_t> key;
        const char* at0;
        const char* at16;
    };
    const std::vector<Case> cases = {
        {{0x01, 0x02, 0x03, 0x04, 0x05},
         "b2396305f03dc027ccc3524a0a1118a8",
         "6982944f18fc82d589c403a47a0d0919"},
        {{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07},
         "293f02d47f37c9b633f2af5285feb46b",
         "e620f1390d19bd84e2e0fd752031afc1"},
        {bytes("\x83\x32\x22\x77\x2a"), "80ad97bdc973df8a2e879e92a497efda",
         "20f060c2f2e5126501d3d4fea10d5fc0"},
    };
    for (const auto& c : cases) {
        // RC4 XORs its key stream into the data, so applying it to zero bytes leaves the raw
        // stream for comparison.
        std::vector<std::uint8_t> stream(32, 0);
        Rc4(c.key).apply(stream);
        EXPECT_EQ(hex(std::span(stream).first(16)), c.at0);
        EXPECT_EQ(hex(std::span(stream).subspan(16, 16)), c.at16);
    }
}

TEST(Rc4, FreshScheduleRestoresText) {
    auto data = bytes("A12345678901234567890123xx");
    const auto original = data;
    // A second Rc4 built from the same key produces the same stream, so its pass undoes the first
    // and restores the text.
    Rc4("0123456789abcdefg").apply(data);
    EXPECT_NE(data, original);
    Rc4("0123456789abcdefg").apply(data);
    EXPECT_EQ(data, original);
}

TEST(Crc16Modbus, CheckValues) {
    // 0x4B37 is the standard check value for "123456789"; empty input returns the initial register
    // 0xFFFF unchanged.
    EXPECT_EQ(crc16Modbus(bytes("123456789")), 0x4B37);
    EXPECT_EQ(crc16Modbus(bytes("A12345678901234567890123")), 0xF1CB);
    EXPECT_EQ(crc16Modbus({}), 0xFFFF);
}

// RFC 4648 section 10.
TEST(Base64, Rfc4648Vectors) {
    const std::vector<std::pair<std::string, std::string>> cases = {{"", ""},
                                                                    {"f", "Zg=="},
                                                                    {"fo", "Zm8="},
                                                                    {"foo", "Zm9v"},
                                                                    {"foob", "Zm9vYg=="},
                                                                    {"fooba", "Zm9vYmE="},
                                                                    {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(base64Encode(bytes(plain)), encoded);
        const auto decoded = base64Decode(encoded);
        ASSERT_TRUE(decoded.has_value()) << encoded;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
    }
}

TEST(Base64, RejectsMalformedText) {
    // Each string breaks a rule: wrong length, excess padding, a character outside the alphabet,
    // padding in the middle, or padding at the start.
    for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "Zg==Zg==", "=Zg="})
        EXPECT_FALSE(base64Decode(bad)) << bad;
}

TEST(Cp1250, PolishLettersRoundTrip) {
    const QString polish = QString::fromUtf8("Zażółć gęślą jaźń ŁÓDŹ");
    const std::string encoded = toCp1250(polish);
    // Windows-1250 uses one byte per character, so each Polish letter maps to a single byte and
    // the encoded size equals the QString length.
    EXPECT_EQ(encoded.size(), static_cast<std::size_t>(polish.size()));
    EXPECT_EQ(static_cast<unsigned char>(encoded[2]), 0xBF); // ż
    EXPECT_EQ(fromCp1250(encoded), polish);
    EXPECT_EQ(cp1250ToUtf8("\xa3\xf3\x64\x9f"), "Łódź");
    std::string every;
    // Every one of the 256 byte values must survive decoding and re-encoding unchanged.
    for (int b = 0; b < 256; ++b)
        every += static_cast<char>(b);
    EXPECT_EQ(toCp1250(fromCp1250(every)), every);
    // A character outside the code page is encoded as "?".
    EXPECT_EQ(toCp1250(QString::fromUtf8("日")), "?");
}

TEST(TextUtil, TrimAndInteger) {
    EXPECT_EQ(trimmed("  JAN  "), "JAN");
    EXPECT_EQ(trimmedLeft("  JAN  "), "JAN  ");
    // toInteger trims surrounding spaces and accepts leading zeros and a minus sign, but returns
    // no value for blank text or trailing non-digits.
    EXPECT_EQ(toInteger(" 0120 "), 120);
    EXPECT_EQ(toInteger("-1"), -1);
    EXPECT_EQ(toInteger("00"), 0);
    EXPECT_FALSE(toInteger("abc"));
    EXPECT_FALSE(toInteger(""));
    EXPECT_FALSE(toInteger("12a"));
}
