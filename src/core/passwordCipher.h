#pragma once
// The cipher of the stored eBay password: a Blowfish variant (published P-array and round
// structure, S-boxes keyed from zeros, little-endian words). Existing databases hold passwords
// enciphered with exactly this variant, so every detail here is fixed byte for byte.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace passwordCipher
{

void setupPArray();
void setKey(const QString &keyText);
// A short fingerprint of the key set last: tells keys apart without revealing them.
QString keyFingerprint();

uint32_t roundFunction(uint32_t x);
void encipherBlock(uint32_t &left, uint32_t &right);
void decipherBlock(uint32_t &left, uint32_t &right);

QString toHex(const QByteArray &data);
QByteArray fromHex(const QString &text);

// Plain text to stored hexadecimal text and back; zero-padded 8-byte blocks, no chaining.
QString encipher(const QString &plain);
QString decipher(const QString &stored);

} // namespace passwordCipher
