/*
 * Tests LinkFrame building and LinkKey checks. A frame holds "TZ", a 24-byte body, a CRC stored
 * high byte first, then CR LF. plainFrame lays out the body, sealFrame adds the CRC and enciphers
 * bytes 2 to 27, and a second cipherFrame with the same key undoes the cipher, which the tests use
 * to inspect plain bytes. buildFrame yields the sealed frame and checks the number against the
 * command. LinkKey accepts only 17 printable characters and is read from the settings file,
 * falling back to kDefaultLinkKey.
 */
#include "core/app/settings.h"
#include "core/link/linkframe.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fdx;

namespace {
// Returns positions 2 to 25, the 24 bytes between "TZ" and the CRC.
std::string body(const LinkFrame& frame) {
    return std::string(frame.begin() + 2, frame.begin() + 26);
}
} // namespace

TEST(LinkFrame, TzaBeforeCipheringCarriesCrcHighByteFirst) {
    LinkFrame frame = plainFrame(cmd::TZA);
    EXPECT_EQ(body(frame), "A12345678901234567890123");
    EXPECT_EQ(frameCrc(frame), 0xF1CB);
    // Sealing with the cipher undone shows what went into positions 26 and 27.
    sealFrame(frame, LinkKey());
    cipherFrame(frame, LinkKey());
    EXPECT_EQ(frame[26], 0xF1);
    EXPECT_EQ(frame[27], 0xCB);
    EXPECT_EQ(frame[28], '\r');
    EXPECT_EQ(frame[29], '\n');
}

TEST(LinkFrame, WeldNumbersAreDigitValues) {
    struct Case {
        const LinkCommand& command;
        int number;
        std::string body;
    };
    // Numbers become four bytes of digit values, so 3999 gives 3, 9, 9, 9. The body is padded with
    // blanks to 24 bytes, so one-letter "3" gets 19 blanks and "V1" gets 18.
    const std::vector<Case> cases = {
        {cmd::TZ3, 1, "3" + std::string{0, 0, 0, 1} + std::string(19, ' ')},
        {cmd::TZ3, 3999, "3" + std::string{3, 9, 9, 9} + std::string(19, ' ')},
        {cmd::TZ6, 1234, "6" + std::string{1, 2, 3, 4} + std::string(19, ' ')},
        {cmd::TZV1, 7, "V1" + std::string{0, 0, 0, 7} + std::string(18, ' ')},
    };
    for (const auto& c : cases) {
        LinkFrame frame = buildFrame(c.command, LinkKey(), c.number);
        cipherFrame(frame, LinkKey());
        EXPECT_EQ(body(frame), c.body) << c.command.name << " " << c.number;
        // The stored CRC, read high byte first, must match frameCrc over the deciphered frame.
        EXPECT_EQ(frame[26] << 8 | frame[27], frameCrc(frame)) << c.command.name;
    }
}

TEST(LinkFrame, CipherCoversBodyAndCrcOnly) {
    const LinkFrame plain = [] {
        LinkFrame f = plainFrame(cmd::TZF);
        sealFrame(f, LinkKey());
        cipherFrame(f, LinkKey());
        return f;
    }();
    LinkFrame sent = buildFrame(cmd::TZF, LinkKey());
    // The "TZ" prefix and the CR LF stay plain on the line, and only the body and CRC change.
    EXPECT_EQ(std::string(sent.begin(), sent.begin() + 2), "TZ");
    EXPECT_EQ(std::string(sent.end() - 2, sent.end()), "\r\n");
    EXPECT_NE(body(sent), body(plain));
    // Every frame starts a fresh key schedule, so the same command enciphers the same way.
    EXPECT_EQ(sent, buildFrame(cmd::TZF, LinkKey()));
    cipherFrame(sent, LinkKey());
    EXPECT_EQ(sent, plain);
    // Another key gives other bytes on the line.
    EXPECT_NE(buildFrame(cmd::TZF, LinkKey("abcdefghijklmnopq")), buildFrame(cmd::TZF, LinkKey()));
}

TEST(LinkFrame, NumberMustMatchTheCommand) {
    // A numbered command without a number, or an unnumbered one with a number, throws
    // invalid_argument. Numbers below 0 or above 9999 throw out_of_range, and 9999 still fits four
    // digits.
    EXPECT_THROW(buildFrame(cmd::TZ3, LinkKey()), std::invalid_argument);
    EXPECT_THROW(buildFrame(cmd::TZA, LinkKey(), 5), std::invalid_argument);
    EXPECT_THROW(buildFrame(cmd::TZ3, LinkKey(), 10000), std::out_of_range);
    EXPECT_THROW(buildFrame(cmd::TZ3, LinkKey(), -1), std::out_of_range);
    EXPECT_NO_THROW(buildFrame(cmd::TZ3, LinkKey(), 9999));
}

TEST(LinkKey, OnlySeventeenPrintableCharactersPass) {
    struct Case {
        std::string text;
        bool valid;
    };
    // The rejected texts cover 16 and 18 characters, a blank, a tab, a byte above 127 and the
    // empty string.
    const std::vector<Case> cases = {
        {kDefaultLinkKey, true},
        {"!#$%&'()*+,-./:;~", true},
        {"abcdefghijklmnop", false},   // 16
        {"abcdefghijklmnopqr", false}, // 18
        {"abcdefgh ijklmnop", false},  // a blank
        {std::string("abcdefgh\tijklmnop"), false},
        {std::string("abcdefghijklmno\xB3"), false},
        {"", false},
    };
    for (const auto& c : cases) {
        if (c.valid) {
            EXPECT_EQ(LinkKey(c.text).text(), c.text);
        } else {
            // A rejection must throw runtime_error naming LinkKey without echoing the rejected
            // text.
            try {
                LinkKey key(c.text);
                ADD_FAILURE() << "accepted " << c.text;
            } catch (const std::runtime_error& e) {
                const std::string message = e.what();
                EXPECT_NE(message.find("LinkKey"), std::string::npos);
                if (!c.text.empty()) {
                    EXPECT_EQ(message.find(c.text), std::string::npos) << "the key leaks";
                }
            }
        }
    }
}

TEST(LinkKey, ComesFromTheSettingsFile) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("FusiondeskX.ini");
    // keyFrom writes the ini file, loads it through TSettings with OdczytajKonfiguracje, and
    // returns the key text. A missing or empty LinkKey entry gives kDefaultLinkKey, while an
    // invalid one throws.
    const auto keyFrom = [&](const char* content) {
        QFile file(ini);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        TSettings settings(ini);
        settings.OdczytajKonfiguracje();
        return std::string(LinkKey::fromSettings(settings).text());
    };
    EXPECT_EQ(keyFrom("[Settings]\nLanguage=1\n"), kDefaultLinkKey);
    EXPECT_EQ(keyFrom("[Settings]\nLinkKey=\n"), kDefaultLinkKey);
    EXPECT_EQ(keyFrom("[Settings]\nLinkKey=Another.Key-12345\n"), "Another.Key-12345");
    EXPECT_THROW(keyFrom("[Settings]\nLinkKey=short\n"), std::runtime_error);
    // Polish letters are not printable ASCII, even when the count of characters is right.
    EXPECT_THROW(keyFrom("[Settings]\nLinkKey=Zgrzew@Link-2.4kż\n"), std::runtime_error);
}
