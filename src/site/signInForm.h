#pragma once
#include "platform/Dictionary.h"
#include <QString>

// The sign-in form that every sign-in chain posts, with the four hidden values read from the
// sign-in page. The snipe's chain and the item-download pair post the bidding form; the
// account check and the watch-list import post the check form (no "bhid", no return address,
// "lse" true and "kgstate" "r").
enum class signInFormKind { bidding, check };

Dictionary signInForm(const QString &signInPage, signInFormKind kind, const QString &userid,
                      const QString &password);

// Where the sign-in form goes on the United States site, for every site of a snipe.
QString usSignInFormAddress();
