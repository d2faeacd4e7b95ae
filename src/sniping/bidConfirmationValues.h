#pragma once
#include <QString>

// The hidden values of the bid-confirmation page that the final bid form sends back.
// Each is cut from fixed windows around its marker; a missing marker is not an error,
// the cuts then run on whatever the windows hold.
struct bidConfirmationValues {
    QString keystring;
    QString uiid;
    QString stok;
    QString srt;

    static bidConfirmationValues read(const QString &page);
};
