/*
 * Turns the answer to the sign-in page request into the next request of the chain. The headers
 * give the cookie string, and the page text gives the form that a second socket posts with those
 * cookies, so the headers must be handled first. Success and failure both clear this socket's
 * reference to the download.
 */
#include "ui/watchlist/downloadLoginSocket1.h"
#include "core/app.h"
#include "core/siteIDs.h"
#include "platform/MessageService.h"
#include "platform/networkDefaults.h"
#include "site/collectCookies.h"
#include "site/signInForm.h"
#include "site/siteHosts.h"
#include "site/siteUserAgent.h"
#include "sniping/awayFromFinalBids.h"
#include "ui/watchlist/downloadClass.h"

downloadLoginSocket1::downloadLoginSocket1()
{
    requestTimeout = networkDefaults::stepTimeoutMs;
}

void downloadLoginSocket1::Event_HeadersReceived(const InternetHeaders &headers, int)
{
    cookies2 = collectCookies(headers.Source(), QString());
}

// The sign-in form goes out, and the page is read for it, once no final bid is near.
void downloadLoginSocket1::Event_PageReceived(const QString &, int, const InternetHeaders &,
                                              const QString &content)
{
    // The content is captured by value because the call may run after the referenced string is
    // gone.
    awayFromFinalBids::run(this, [this, content] { postSignInForm(content); });
}

void downloadLoginSocket1::postSignInForm(const QString &content)
{
    // Taking the reference out makes a repeated call return early, while the local keeps the
    // download alive until the end.
    const Ref<downloadClass> download = std::exchange(aliasMyDownloadClass, nullptr);
    if (!download)
        return;
    const app &a = getApp();
    download->myLoginSocket2 = makeRef<downloadLoginSocket2>();
    downloadLoginSocket2 &next = *download->myLoginSocket2;
    next.SetFormData(signInForm(content, signInFormKind::check, a.username, a.password));
    // From here the second socket keeps the download alive.
    next.aliasMyDownloadClass = download;
    next.SetRequestHeader("User-agent", siteUserAgent);
    next.SetRequestHeader("cookie", cookies2);
    next.Secure = true;
    next.ConnectionType = 3;
    if (a.siteID == siteIDs::germany)
        next.Post(QString("https://") + siteHosts::germany.signIn +
                  "/ws/eBayISAPI.dll?co_partnerid=2&amp;siteid=77&amp;UsingSSL=1");
    else
        next.Post(usSignInFormAddress());
    // The second socket reads this when its own headers arrive.
    download->cookies = cookies2;
    Close();
}

void downloadLoginSocket1::Event_Error(int code)
{
    awayFromFinalBids::run(this, [this, code] {
        // The chain ends here; it lets go of itself.
        aliasMyDownloadClass.reset();
        MsgBox(watchListSignInFailure(code));
    });
}
