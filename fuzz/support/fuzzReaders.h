#pragma once
// Inputs handed to the readers that several targets share the shape of.
#include "fuzzInput.h"
#include "fuzzProgram.h"
#include "platform/InternetHeaders.h"
#include "site/itemPageSettings.h"

// An item page; the first two bytes choose the display format and the clock offset the reader
// is handed.
template <class Reader> void readItemPage(fuzzInput input)
{
    const uint8_t display = input.takeByte();
    const int8_t halfHours = int8_t(input.takeByte());
    Reader reader;
    reader.parseItem(input.text(),
                     itemPageSettings{QString::number(1 + display % 9), qint64(halfHours) * 1800});
}

// An official time page, read by the clock synchronisation of a running program (it stores
// the offset and moves the stored moments by what the page says).
template <class Socket> void readClockPage(const fuzzInput &input, const QString &address)
{
    fuzzProgram();
    Socket socket;
    socket.Event_PageReceived(address, 200, InternetHeaders(), input.text());
}
