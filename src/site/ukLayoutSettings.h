#pragma once
#include <QString>
#include <QStringList>

// The UK and German results pages share one layout; they differ in these three settings.
struct ukLayoutSettings {
    QStringList removedFromTotal; // characters dropped from the announced total
    QString scanStart;            // a listing is read from 4 characters past this marker
    QString itemLink;             // the item-link marker, skipped by its own length
};

// The one reading of that layout, for both readers.
QString readUKLayoutPage(const QString &page, const QString &auctionAction, const QString &searchID,
                         int count, const ukLayoutSettings &settings, int &s, int &i);
