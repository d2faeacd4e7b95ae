#pragma once
// Inputs handed to the readers that several targets share the shape of.
#include "core/app.h"
#include "fuzzInput.h"
#include "fuzzProgram.h"
#include "platform/InternetHeaders.h"
#include "site/itemPageSettings.h"
#include "store/auctionDatabase.h"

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

// A search results page, read into a running program's stored results; each input starts from
// none, so the table stays small. The first byte chooses the running count it is read with.
template <class Reader> void readSearchPage(fuzzInput input)
{
    fuzzProgram().auctionDB->SqlExecute("delete from searchItems");
    const int count = input.takeByte() % 4 * 50;
    Reader reader;
    reader.parseSearch(input.text(), QString(), "Y", "1", count);
}
