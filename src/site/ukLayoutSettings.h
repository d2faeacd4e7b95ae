#pragma once
#include <QString>
#include <QStringList>

class searchPageReader;
struct searchStoreRules;

// The UK and German results pages share one layout; they differ in these three settings.
struct ukLayoutSettings {
    QStringList removedFromTotal; // characters dropped from the announced total
    QString scanStart;            // a listing is read from 4 characters past this marker
    QString itemLink;             // the item-link marker, skipped by its own length
};

// The one reading of that layout, for both readers: the announced total, the reader's counts and
// listings set.
QString readUKLayoutPage(const QString &page, int count, const ukLayoutSettings &settings,
                         const searchStoreRules &rules, searchPageReader &reader);
