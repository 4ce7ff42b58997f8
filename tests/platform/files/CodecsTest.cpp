/*
 * Checks hashes, encodings, encryption, compression and dates against fixed answers, and then that
 * malformed input is refused. The decoders tell of bad input by an empty result, while
 * ParseIsoDate throws.
 */
#include "platform/files/Codecs.h"

#include <gtest/gtest.h>

#include "platform/files/Dates.h"

namespace tallowby::test {
namespace {

TEST(Codecs, AgreeWithThePublishedVectors) {
    EXPECT_EQ(ToHex(Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ToHex(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(ToHex(Pbkdf2Sha1("password", "salt", 2, 20)), "ea600e44311f192490414fa62d3027f05da0c066");
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926);

    const std::string key = *FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const std::string iv = *FromHex("000102030405060708090a0b0c0d0e0f");
    const std::string plain = *FromHex("6bc1bee22e409f96e93d7e117393172a");
    // The 16 bytes of plain text gain a whole block of padding, so the cipher has 32 bytes. Only
    // the first 16 can be compared with the vector; without the rest, decryption must fail.
    const std::string cipher = AesEncrypt(plain, key, iv);
    EXPECT_EQ(ToHex(cipher.substr(0, 16)), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
    EXPECT_EQ(AesDecrypt(cipher, key, iv), plain);
    EXPECT_FALSE(AesDecrypt(cipher.substr(0, 16), key, iv)) << "the padding block is missing";

    // Lengths from 0 to 3 cover each padding: none, two signs, one sign and none again.
    for (const auto& [bytes, text] : {std::pair("", ""), {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}}) {
        EXPECT_EQ(ToBase64(bytes), text);
        EXPECT_EQ(FromBase64(text), bytes);
    }
    // A space becomes "+", so a real plus must become %2B to be told from it. The Cyrillic letter
    // is escaped as its two UTF-8 bytes.
    EXPECT_EQ(EscapeUrl("a b&+я-._~"), "a+b%26%2B%D1%8F-._~");
}

TEST(Codecs, RefuseDamagedInput) {
    // In turn: too little padding, too much, nothing but padding, text after padding, and two
    // characters outside the alphabet.
    for (const char* text : {"Zg=", "Z===", "====", "Zg==Zg==", "Zm9 ", "Zm9!"})
        EXPECT_FALSE(FromBase64(text)) << text;
    for (const char* text : {"a", "0g", "-1"})
        EXPECT_FALSE(FromHex(text)) << text;
    // A lead byte with nothing after it, an overlong null, a surrogate (U+D800) and a value past
    // U+10FFFF.
    for (const char* bytes : {"\xD1", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80"})
        EXPECT_FALSE(IsValidUtf8(bytes)) << ToHex(bytes);
    EXPECT_TRUE(IsValidUtf8("Йо-хо ⚓"));

    // Repeated bytes pack very small, so unpacking must cope with output far larger than its
    // input.
    const std::string large(300'000, 'x');
    const std::string packed = Gzip(large);
    EXPECT_EQ(Gunzip(packed), large);
    // The missing byte belongs to the trailer with the checksum and length: even with the data
    // complete, this must fail.
    EXPECT_FALSE(Gunzip(packed.substr(0, packed.size() - 1)));
    EXPECT_FALSE(Gunzip("plain text"));
    EXPECT_FALSE(Gunzip(""));
}

TEST(Dates, ReadIsoFormsAsUtc) {
    // An offset is subtracted: 01:00 at +03:30 is 21:30 of the day before. Digits past
    // milliseconds are cut, not rounded, so .2509 gives .250. The last case lies before 1970.
    for (const auto& [text, utc] : {std::pair("2024-02-29", "2024-02-29T00:00:00.000Z"),
                                    {"2024-03-09 18:30", "2024-03-09T18:30:00.000Z"},
                                    {"2024-03-09T18:30:05.2509Z", "2024-03-09T18:30:05.250Z"},
                                    {"2024-01-01T01:00:00+03:30", "2023-12-31T21:30:00.000Z"},
                                    {"1969-12-31T20:00:00-0100", "1969-12-31T21:00:00.000Z"}})
        EXPECT_EQ(FormatIsoDate(ParseIsoDate(text)), utc);
    for (const char* text : {"", "2023-02-29", "2024-13-01", "2024-03-09T", "2024-03-09T24:00", "2024-03-09x"})
        EXPECT_THROW(ParseIsoDate(text), std::invalid_argument) << text;
}

} // namespace
} // namespace tallowby::test
