#pragma once
// Fuzz inputs turned into what a reader is handed.
#include <QString>
#include <cstddef>
#include <cstdint>

class InternetHeaders;

struct fuzzInput {
    const uint8_t *data;
    size_t size;

    // The bytes as a socket hands a page on (a reply without a charset is read as UTF-8).
    QString text() const;
    // The first byte, taken off the input: a choice a reader gets besides the text.
    uint8_t takeByte();
    // Header lines "Name: value", one a line, in the order the input gives them.
    InternetHeaders headers() const;
};
