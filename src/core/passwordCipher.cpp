/*
 * Turns text into hexadecimal cipher text and back with a 16-round block cipher whose P and S
 * tables are shared by all callers. setupPArray() must run before setKey(), which derives P from
 * initialP, and setKey() before encipher() or decipher(). Setting another key rebuilds the tables,
 * after which text enciphered under the former key no longer reads correctly.
 */
#include "passwordCipher.h"

#include <QCryptographicHash>
#include <array>

namespace
{

std::array<uint32_t, 18> initialP{};
std::array<uint32_t, 18> P{};
std::array<std::array<uint32_t, 256>, 4> S{};
QString fingerprint;

uint32_t wordAt(const char *bytes)
{
    // Read through a signed char, a byte of 0x80 or more would be sign-extended and would set the
    // upper bits of the word.
    const auto *b = reinterpret_cast<const unsigned char *>(bytes);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

void putWord(char *bytes, uint32_t word)
{
    for (int i = 0; i < 4; ++i) {
        bytes[i] = char((word >> (8 * i)) & 0xFF);
    }
}

template <class BlockFunction> void eachBlock(QByteArray &bytes, BlockFunction block)
{
    // A tail shorter than 8 bytes stays as it is. encipher() pads beforehand and so has none;
    // decipher() can meet one in damaged text.
    for (qsizetype offset = 0; offset + 8 <= bytes.size(); offset += 8) {
        char *data = bytes.data() + offset;
        uint32_t left = wordAt(data);
        uint32_t right = wordAt(data + 4);
        block(left, right);
        putWord(data, left);
        putWord(data + 4, right);
    }
}

// A character that is not a hexadecimal digit reads as 0.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return 0;
}

} // namespace

namespace passwordCipher
{

void setupPArray()
{
    // The first 18 words of the fractional hexadecimal digits of pi.
    initialP = {0x243F6A88, 0x85A308D3, 0x13198A2E, 0x03707344, 0xA4093822, 0x299F31D0,
                0x082EFA98, 0xEC4E6C89, 0x452821E6, 0x38D01377, 0xBE5466CF, 0x34E90C6C,
                0xC0AC29B7, 0xC97C50DD, 0x3F84D5B5, 0xB5470917, 0x9216D5D9, 0x8979FB1B};
}

void setKey(const QString &keyText)
{
    for (auto &box : S) {
        box.fill(0);
    }
    P.fill(0);
    fingerprint = QString::fromLatin1(
        QCryptographicHash::hash(keyText.toUtf8(), QCryptographicHash::Sha256).toHex().left(16).toUpper());

    // The key schedule takes the character codes of the key text, repeated from its start.
    const QByteArray key = keyText.toLatin1();
    // j runs on from word to word: the key "ABCDE" gives A, B, C, D to the first word, A in its
    // lowest byte, and E, A, B, C to the second. An empty key leaves P equal to initialP.
    qsizetype j = 0;
    for (int i = 0; i < 18; ++i) {
        uint32_t word = 0;
        for (int b = 0; b < 4 && !key.isEmpty(); ++b) {
            word |= uint32_t(static_cast<unsigned char>(key[j])) << (8 * b);
            j = (j + 1) % key.size();
        }
        P[i] = initialP[i] ^ word;
    }

    // Each call enciphers the result of the one before, using the tables as filled so far. Storing
    // every pair at once, and filling P before the boxes, is therefore part of the result.
    uint32_t left = 0;
    uint32_t right = 0;
    for (int i = 0; i < 18; i += 2) {
        encipherBlock(left, right);
        P[i] = left;
        P[i + 1] = right;
    }
    for (auto &box : S) {
        for (int k = 0; k < 256; k += 2) {
            encipherBlock(left, right);
            box[k] = left;
            box[k + 1] = right;
        }
    }
}

QString keyFingerprint()
{
    return fingerprint;
}

uint32_t roundFunction(uint32_t x)
{
    // The sums wrap at 32 bits, which the cipher relies on; mixing additions with the xor makes
    // their order matter.
    return ((S[0][x & 0xFF] + S[1][(x >> 8) & 0xFF]) ^ S[2][(x >> 16) & 0xFF]) + S[3][x >> 24];
}

void encipherBlock(uint32_t &left, uint32_t &right)
{
    uint32_t l = left;
    uint32_t r = right;
    for (int i = 0; i < 16; ++i) {
        l ^= P[i];
        r ^= roundFunction(l);
        std::swap(l, r);
    }
    // Takes back the swap of the last round before the two remaining P words go in.
    std::swap(l, r);
    r ^= P[16];
    l ^= P[17];
    left = l;
    right = r;
}

// Runs the same rounds with P from 17 down to 0. The round function needs no inverse, because
// applying the same xor twice cancels it.
void decipherBlock(uint32_t &left, uint32_t &right)
{
    uint32_t l = left;
    uint32_t r = right;
    for (int i = 17; i > 1; --i) {
        l ^= P[i];
        r ^= roundFunction(l);
        std::swap(l, r);
    }
    std::swap(l, r);
    r ^= P[1];
    l ^= P[0];
    left = l;
    right = r;
}

QString toHex(const QByteArray &data)
{
    return QString::fromLatin1(data.toHex().toUpper());
}

QByteArray fromHex(const QString &text)
{
    QByteArray digits;
    for (QChar c : text) {
        // Line ends, tabs and other codes up to 13 are skipped, so text broken into lines still
        // reads. A blank is not skipped and counts as a digit 0.
        if (c.unicode() > 13) {
            digits.append(c.unicode() < 128 ? char(c.unicode()) : '?');
        }
    }
    // An odd last digit is not read; a zero byte stands in its place.
    QByteArray bytes((digits.size() + 1) / 2, '\0');
    for (qsizetype i = 0; i + 1 < digits.size(); i += 2) {
        bytes[i / 2] = char(hexDigit(digits[i]) << 4 | hexDigit(digits[i + 1]));
    }
    return bytes;
}

QString encipher(const QString &plain)
{
    QByteArray bytes = plain.toUtf8();
    // The outer remainder keeps full blocks from growing: 5 bytes gain 3, 8 bytes gain none, and
    // empty text stays empty.
    bytes.append((8 - bytes.size() % 8) % 8, '\0');
    eachBlock(bytes, encipherBlock);
    return toHex(bytes);
}

QString decipher(const QString &stored)
{
    QByteArray bytes = fromHex(stored);
    eachBlock(bytes, decipherBlock);
    // The length of the padding is not stored, so every zero byte at the end is taken for padding.
    while (!bytes.isEmpty() && bytes.back() == '\0') {
        bytes.chop(1);
    }
    return QString::fromUtf8(bytes);
}

} // namespace passwordCipher
