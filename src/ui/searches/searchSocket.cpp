/*
 * Carries one search of a run from request to stored results. An answer passes through
 * Event_HeadersReceived, which may hand the search to a follower socket, then Event_PageReceived,
 * which has the page read off the event loop, and storePage, which asks for the next page or ends
 * the search through returnMessage. The run window owns the shared state: sock1 and sock2 take
 * turns, currentSocket names the one in use, and redirectSocket holds a follower.
 */
#include "ui/searches/searchSocket.h"
#include "core/app.h"
#include "core/siteIDs.h"
#include "platform/Numbers.h"
#include "platform/ProgressBar.h"
#include "platform/StaticText.h"
#include "platform/Text.h"
#include "platform/backgroundTaskHook.h"
#include "site/parseCanadaSearchClass.h"
#include "site/parseGermanySearchClass.h"
#include "site/parseUKSearchClass.h"
#include "site/parseUSSearchClass.h"
#include "sniping/awayFromFinalBids.h"
#include "ui/searches/performSearchWindow.h"
#include "ui/searches/searchRedirect.h"

namespace
{

// The run window while its run is open.
performSearchWindow *openRun()
{
    app &a = getApp();
    // Null comes back both when the flag is not "T" and when the window itself is gone, so callers
    // test the result.
    return a.performSearchWindowOpen == "T" ? a.aliasPerformSearchWindow.data() : nullptr;
}

} // namespace

searchSocket::searchSocket()
{
    // Search pages are plain HTTP addresses; a redirect to HTTPS keeps its scheme.
    Secure = false;
}

void searchSocket::setParams(const QString &base, const QString &tracker, const QString &id, int count)
{
    // The base address carries no page number; storePage appends one for each further page. The
    // count is the number of listings the search has got through so far, 0 for a new search.
    sqlString = base;
    addTracker = tracker;
    searchID = id;
    i = count;
    pagesRead = 0;
    items.clear();
}

std::shared_ptr<searchPageReader> searchSocket::readerFor(const QString &siteID)
{
    if (siteID == siteIDs::canada)
        return std::make_shared<parseCanadaSearchClass>();
    if (siteID == siteIDs::germany)
        return std::make_shared<parseGermanySearchClass>();
    if (siteID == siteIDs::uk)
        return std::make_shared<parseUKSearchClass>();
    // A site ID not matched above gets the US reader. Each call makes a new reader, so pages share
    // no reading state.
    return std::make_shared<parseUSSearchClass>();
}

void searchSocket::Event_Connected()
{
    // The window's count holds the searches already ended, so the first of three shows as "1 of
    // 3".
    if (performSearchWindow *w = openRun())
        w->LblStatus->setText("Performing search " + Str(w->count + 1) + " of " + Str(w->totalSearches));
    HTTPSecureSocket::Event_Connected();
}

void searchSocket::Event_HeadersReceived(const InternetHeaders &headers, int httpStatus)
{
    // Cleared for each answer, because a run uses its sockets again for later searches.
    dontGoNext = false;
    redirectRefused = false;
    for (int h = 0; h < headers.Count(); ++h) {
        if (!SameText(headers.Name(h), "location")) {
            backgroundTaskHook();
            continue;
        }
        performSearchWindow *w = getApp().aliasPerformSearchWindow;
        const QString target = searchRedirect::target(sqlString, headers.Value(h));
        dontGoNext = true;
        // The first request has redirects at 0 and its fifth follower has 5, so a sixth redirect
        // in a row is refused. Event_PageReceived then ends the search as failed.
        if (!w || target.isEmpty() || redirects >= searchRedirect::limit) {
            redirectRefused = true;
            break;
        }
        const Ref<searchSocket> follower = makeRef<searchSocket>();
        follower->redirects = redirects + 1;
        // When a follower is itself redirected, the slot holds this very socket, which must not be
        // closed as if it were an older one.
        if (w->redirectSocket && w->redirectSocket.get() != this)
            w->redirectSocket->Close();
        w->redirectSocket = follower;
        sqlString = target;
        follower->setParams(target, addTracker, searchID, 0);
        // Set after setParams, which puts the count back to 0; otherwise a redirect would give the
        // search a fresh page limit.
        follower->pagesRead = pagesRead;
        follower->Get(target);
        (w->currentSocket == 1 ? w->sock1 : w->sock2)->Close();
        break;
    }
    HTTPSecureSocket::Event_HeadersReceived(headers, httpStatus);
}

void searchSocket::Event_PageReceived(const QString &url, int httpStatus, const InternetHeaders &headers,
                                      const QString &content)
{
    HTTPSecureSocket::Event_PageReceived(url, httpStatus, headers, content);
    // Tested before dontGoNext, which a refused redirect sets too. A redirect that is followed
    // ends here without a message, as its follower now carries the search.
    if (redirectRefused) {
        returnMessage(searchEnd::failure);
        return;
    }
    if (dontGoNext)
        return;
    // An error answer (a proxy's "bad gateway" while the network is down) is no results page:
    // read as one, it would say that the search found nothing.
    if (httpStatus < 200 || httpStatus > 299) {
        returnMessage(searchEnd::failure);
        return;
    }
    // Read off the event loop; stored, and the search taken on, while no final bid is near.
    const QString siteID = getApp().siteID;
    // Site and count are copied first, so that the reading step works on its own values and not on
    // this socket's members.
    const int count = i;
    awayFromFinalBids::readThenStore<readPage>(
        this,
        [siteID, content, count] {
            readPage page{readerFor(siteID), {}};
            page.announced = page.reader->readSearch(content, count);
            return page;
        },
        [this](const readPage &page) { storePage(page); });
}

void searchSocket::storePage(const readPage &page)
{
    // A run closed meanwhile reads no further.
    if (!openRun())
        return;
    if (!page.reader->storeListings(addTracker, searchID) || getApp().Quitting())
        return;
    items = page.announced;
    i = page.reader->i;
    const double total = Val(items);
    // With 120 results announced, i at 50 asks for page 2 and i at 100 for page 3; at 120 nothing
    // is left and the address stays empty.
    nextUrl = i < total ? sqlString + "&_pgn=" + Str(i / 50 + 1) : QString();
    const int read = pagesRead + 1;
    performSearchWindow *w = getApp().aliasPerformSearchWindow;
    const bool morePages = i < total && InStr(nextUrl, ":/") > 0;
    // With 99 pages read before it, this page is the hundredth: it is already stored, and the
    // search stops as pageLimit only if more pages remain. A hundredth page that is also the last
    // ends normally.
    if (morePages && read >= pageLimit) {
        returnMessage(searchEnd::pageLimit);
        return;
    }
    if (morePages && w) {
        const Ref<searchSocket> next = makeRef<searchSocket>();
        // The next page goes into the slot not in use, so this socket stays in its own slot while
        // the new request starts.
        Ref<searchSocket> &slot = w->currentSocket == 1 ? w->sock2 : w->sock1;
        if (slot && slot.get() != this)
            slot->Close();
        slot = next;
        next->setParams(sqlString, addTracker, searchID, i);
        // As with a redirect, this has to follow setParams, which clears the count.
        next->pagesRead = read;
        next->Get(nextUrl);
        w->currentSocket = w->currentSocket == 1 ? 2 : 1;
        Close();
        return;
    }
    returnMessage();
}

void searchSocket::Event_Error(int code)
{
    HTTPSecureSocket::Event_Error(code);
    returnMessage(searchEnd::failure);
}
