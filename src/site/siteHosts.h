#pragma once
// The auction site's host names, one set per regional site and one entry per kind of
// endpoint. Every address the program builds or looks for in a page names its host
// through this table; scheme, port, path and query stay with the code that builds it.
// Nothing changes these at run time.

struct siteHostSet {
    const char *web;          // home page, item pages ("/itm/..."), searches
    const char *itemView;     // the classic item view ("/ws/eBayISAPI.dll?ViewItem")
    const char *memberPage;   // member pages, linked from item pages
    const char *feedback;     // feedback profiles, linked from item pages
    const char *bidding;      // bid forms and bid history
    const char *signIn;       // sign-in page and sign-in form
    const char *myEbay;       // My eBay and the watch list
    const char *officialTime; // the official time page
    const char *shop;         // shop searches
};

struct siteHosts {
    static constexpr siteHostSet us{"www.ebay.com",      "www.ebay.com",   "myworld.ebay.com",
                                    "feedback.ebay.com", "offer.ebay.com", "signin.ebay.com",
                                    "my.ebay.com",       "viv.ebay.com",   "shop.ebay.com"};
    static constexpr siteHostSet germany{"www.ebay.de",      "www.ebay.de",   "myworld.ebay.de",
                                         "feedback.ebay.de", "offer.ebay.de", "signin.ebay.de",
                                         "my.ebay.de",       "viv.ebay.de",   "shop.ebay.de"};
    static constexpr siteHostSet uk{"www.ebay.co.uk",      "cgi.ebay.co.uk",   "myworld.ebay.co.uk",
                                    "feedback.ebay.co.uk", "offer.ebay.co.uk", "signin.ebay.co.uk",
                                    "my.ebay.co.uk",       "viv.ebay.co.uk",   "shop.ebay.co.uk"};
    static constexpr siteHostSet canada{"www.ebay.ca",      "www.ebay.ca",   "myworld.ebay.ca",
                                        "feedback.ebay.ca", "offer.ebay.ca", "signin.ebay.ca",
                                        "my.ebay.ca",       "viv.ebay.ca",   "shop.ebay.ca"};
};
