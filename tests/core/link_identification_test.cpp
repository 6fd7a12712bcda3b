/*
 * Checks that parseIdentificationAnswer sorts a welder's raw handshake bytes into a unit kind, a
 * memory capacity, an arm-controller flag and an optional type and serial text. Each answer in a
 * table is run through the parser and every field is compared with the row.
 */
#include "core/link/identification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fdx;

TEST(IdentificationAnswer, KindsOfUnit) {
    // One row per answer: the raw text and each field the parser should fill from it; empty type
    // and serial mean no identity was read.
    struct Case {
        std::string answer;
        WelderKind kind;
        int memory;
        bool arm;
        bool identity;
        std::string type;
        std::string serial;
    };
    // In the identity rows the type is the text between T: and S: and the serial the text between
    // S: and O:, with spaces trimmed, so "T: KX-315 S: 12345 O:" gives KX-315 and 12345; without a
    // trailing O: no identity is taken.
    const std::vector<Case> cases = {
        {"ZGRZ01\r\n", WelderKind::OldUnit, 0, false, false, "", ""},
        {"AGREVC", WelderKind::NewUnit, 4000, false, false, "", ""},
        {"AGREVD\r\n", WelderKind::NewUnit, 499, false, false, "", ""},
        {"AGREVA", WelderKind::NewUnit, 499, true, false, "", ""},
        {"AGRE A", WelderKind::NewUnit, 499, true, false, "", ""},
        {"AGREVCT: KX-315 S: 12345 O:Firma\r\n", WelderKind::NewUnit, 4000, false, true, "KX-315", "12345"},
        {"AGREVAT:ARM 400S:A-77O:", WelderKind::NewUnit, 499, true, true, "ARM 400", "A-77"},
        {"AGREVCT:KX-315 S:12345\r\n", WelderKind::NewUnit, 4000, false, false, "", ""},
        // The markers out of order do not make an identity.
        {"AGREVCS:1 T:2 O:3", WelderKind::NewUnit, 4000, false, false, "", ""},
        // Text stops at a zero byte, the memory mark does not.
        {std::string("AGREVC\0T:a S:b O:", 17), WelderKind::NewUnit, 4000, false, false, "", ""},
        {"AGRE", WelderKind::None, 0, false, false, "", ""},
        {"ZGRZ1", WelderKind::None, 0, false, false, "", ""},
        {"agrevc", WelderKind::None, 0, false, false, "", ""},
        {"HELLO WORLD", WelderKind::None, 0, false, false, "", ""},
        {"", WelderKind::None, 0, false, false, "", ""},
    };
    for (const auto& c : cases) {
        // The parser takes bytes, so the answer is copied byte for byte, keeping the zero byte
        // inside the 17-character literal.
        const std::vector<std::uint8_t> bytes(c.answer.begin(), c.answer.end());
        const auto got = parseIdentificationAnswer(bytes);
        // Streaming the answer into each expectation names the row that failed.
        EXPECT_EQ(got.kind, c.kind) << c.answer;
        EXPECT_EQ(got.memoryCapacity, c.memory) << c.answer;
        EXPECT_EQ(got.armController, c.arm) << c.answer;
        EXPECT_EQ(got.hasIdentity, c.identity) << c.answer;
        EXPECT_EQ(got.typeText, c.type) << c.answer;
        EXPECT_EQ(got.serialText, c.serial) << c.answer;
    }
}
