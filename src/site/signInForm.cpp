/*
 * Builds the whole sign-in form from the hidden values of the page just loaded, the user's name
 * and password, and fixed fields. The kind decides four fields: "lse", "kgstate", "bhid" and "ru".
 * Nothing is sent from here.
 */
#include "site/signInForm.h"
#include "site/readHiddenValue.h"
#include "site/siteHosts.h"

Dictionary signInForm(const QString &signInPage, signInFormKind kind, const QString &userid,
                      const QString &password)
{
    // With both windows at 125 the page window is the tighter one, as it must also hold the text
    // before the value. A value too long for it comes back empty, and the form is built all the
    // same.
    const QString mid = readHiddenValue(signInPage, "mid", 125, 125);
    const QString srt = readHiddenValue(signInPage, "srt", 200, 200);
    const QString usid = readHiddenValue(signInPage, "usid", 200, 125);
    const QString rqid = readHiddenValue(signInPage, "rqid", 125, 125);
    const bool bidding = kind == signInFormKind::bidding;

    Dictionary form;
    form.Value("MfcISAPICommand", "SignInWelcome");
    form.Value("UsingSSL", "1");
    form.Value("inputversion", "2");
    form.Value("mid", mid);
    form.Value("usid", usid);
    form.Value("rgid", rqid); // the site's own field name, with a "g"
    form.Value("srt", srt);
    form.Value("lse", bidding ? "false" : "true");
    form.Value("lsv", "");
    form.Value("kgver", "1");
    form.Value("kgupg", "1");
    form.Value("kgstate", bidding ? "" : "r");
    form.Value("omid", "");
    // The check form lacks this field altogether, while "ru" is present but empty there.
    if (bidding)
        form.Value("bhid", "DEF_CI");
    form.Value("hmid", "");
    form.Value("rhr", "f");
    form.Value("siteid", "0");
    form.Value("co_partnerId", "2");
    form.Value("ru", bidding ? QString("http://") + siteHosts::us.myEbay +
                                   "/ws/eBayISAPI.dll?MyEbayBeta&amp;MyEbay=&amp;gbh=1&amp;guest="
                             : QString());
    form.Value("pp", "");
    form.Value("pa1", "");
    form.Value("pa2", "");
    form.Value("pa3", "");
    form.Value("kgct", "");
    form.Value("rtmData", "");
    form.Value("i1", "-1");
    form.Value("pageType", "-1");
    form.Value("afbpmName", "afbpmId");
    form.Value("kdata", "%251E%251F");
    // Name and password go in as given; no encoding is done here.
    form.Value("userid", userid);
    form.Value("pass", password);
    return form;
}

QString usSignInFormAddress()
{
    return QString("https://") + siteHosts::us.signIn +
           "/ws/eBayISAPI.dll?co_partnerId=2&amp;siteid=0&amp;UsingSSL=1";
}
