// The preferences window on a fresh database: each stored code shown and written back, the
// password enciphered whole, what a save puts into effect, Reset, and the one window.
#include "organiseRun.h"
#include "refusedWrites.h"

#include "core/editFieldClass.h"
#include "core/endDateFormat.h"
#include "core/updatingTimer.h"
#include "platform/CheckBox.h"
#include "platform/ListBox.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/TabPanel.h"
#include "platform/Timer.h"
#include "ui/main/mainWindowColumns.h"
#include "ui/organise/preferencesWindow.h"

#include <QLineEdit>

namespace
{
// The stored codes the window reads and writes, in this order.
const QStringList codeFields = {"siteID",          "autoUpdate",    "updateHour",
                                "updateMinute",    "performSearch", "needCheckDialUp",
                                "dialUpTimeCheck", "dateFormat",    "displayColumn"};

// What the window shows: site row, update element, daily hour and minute rows, hourly row,
// searches checked, dial-up element, dial-up minutes row, date format row, column element.
QList<int> shown(preferencesWindow *w)
{
    // Gives the index of the one element that is on, -1 when none is, and 99 when more than one
    // is. With elements 0 and 2 on, found goes from -1 to 0 and then to 99, which matches no
    // expected index, so a group that lets two choices stand together fails the comparison.
    const auto on = [](const auto &elements) {
        int found = -1;
        for (int i = 0; i < int(elements.size()); ++i) {
            if (elements[i]->Value())
                found = found < 0 ? i : 99; // two on at once
        }
        return found;
    };
    // The order is relied on elsewhere: the tests compare the whole list with their controls
    // column, or pick positions 1, 6 and 9 for the update, dial-up and column groups.
    return {w->siteField->ListIndex(),
            on(w->updateButton),
            w->updateDailyMenuHours->ListIndex(),
            w->updateDailyMenuMinutes->ListIndex(),
            w->updateHourlyMenu->ListIndex(),
            int(w->searchesBox->Value()),
            on(w->dialUpButton),
            w->dialUpMinutesField->ListIndex(),
            w->dateFormatMenu->ListIndex(),
            on(w->columnButton)};
}

// Typing as the keyboard does, letters beyond ASCII included.
void typeAny(EditField *field, const QString &text)
{
    // Focus comes first, then the events go straight to the focus proxy, the inner widget that
    // takes the typing. The character travels as the event's text because Key_unknown says nothing
    // about it. The loop sends one UTF-16 unit at a time, which suits letters such as ä and €.
    field->SetFocus();
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field->widget()->focusProxy(), Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
}

// Reaches the Qt line edit inside the field, because the echo mode is checked on the Qt widget
// itself. findChild gives null if there is none.
QLineEdit *line(EditField *field)
{
    return field->widget()->findChild<QLineEdit *>();
}
} // namespace

// Every test function, and every data row of one, runs between its own init() and cleanup(), so
// stored codes and open windows do not carry over from one case to the next.
class test_preferencesWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<organiseRun> run;

    // Pairs fields[i] with values[i], so values must be at least as long as fields. It changes the
    // first record and leaves unnamed fields alone. A failing QVERIFY here marks the test as
    // failed but returns from this helper, not from its caller.
    void store(const QStringList &fields, const QStringList &values)
    {
        tblPreferences &row = *run->db().mPreferences;
        QVERIFY(row.FirstRecord());
        for (int i = 0; i < fields.size(); ++i)
            row.Field(fields[i])->SetString(values[i]);
        QVERIFY(row.UpdateRecord());
    }

    // Returns the values in the order the fields were asked for, so a result can be compared
    // directly with a list written in that order.
    QStringList stored(const QStringList &fields)
    {
        QStringList values;
        tblPreferences &row = *run->db().mPreferences;
        row.FirstRecord();
        for (const QString &field : fields)
            values << row.Field(field)->GetString();
        return values;
    }

    // Goes through the application's own menu action and then picks up the window from the alias
    // the action leaves behind. The result is null when no window came up, hence the check before
    // activating.
    preferencesWindow *open()
    {
        run->a()._FilePreferences_Action();
        preferencesWindow *w = run->a().aliasPreferencesWindow;
        if (w)
            WindowDriver::activate(w);
        return w;
    }

    // For saves that must succeed, since it demands that the window has closed. A test where the
    // save is refused clicks the button itself. To look at the settings afterwards, call open()
    // again.
    void save(preferencesWindow *w)
    {
        QVERIFY(WindowDriver::click(w->saveButton));
        QVERIFY(w->Closed());
    }

  private slots:
    void init() { run = std::make_unique<organiseRun>(); }
    // Destroys the old run before init() builds the next. Assigning in init() alone would
    // construct the new run while the old one still existed.
    void cleanup() { run.reset(); }

    void startingLayout()
    {
        preferencesWindow *w = open();
        QVERIFY(w);
        const auto rows = [](PopupMenu *menu) {
            QStringList texts;
            for (int i = 0; i < menu->ListCount(); ++i)
                texts << menu->List(i);
            return texts;
        };
        // Builds the expected two-digit texts: 7 becomes "07" and 15 stays "15".
        const auto numbered = [](int first, int last) {
            QStringList texts;
            for (int n = first; n <= last; ++n)
                texts << QString::number(n).rightJustified(2, '0');
            return texts;
        };
        // The daily menus start at 0, so row and value agree: row 7 is "07". The hourly and
        // dial-up menus start at 1, so their row is one less than the value: row 4 is "05".
        QCOMPARE(rows(w->updateDailyMenuHours), numbered(0, 23));
        QCOMPARE(rows(w->updateDailyMenuMinutes), numbered(0, 59));
        QCOMPARE(rows(w->updateHourlyMenu), numbered(1, 24));
        QCOMPARE(rows(w->dialUpMinutesField), numbered(1, 15));
        QCOMPARE(rows(w->siteField), QStringList({"United States", "Germany", "United Kingdom"}));
        QCOMPARE(w->dateFormatMenu->ListCount(), 9);
        QCOMPARE(w->dateFormatMenu->List(8), QString("eBay Time (Pacific Time)"));
        QCOMPARE(w->TabPanel1->Value(), 0);

        // The e-mail is masked like the password; the user name is not.
        QCOMPARE(line(w->usernameField)->echoMode(), QLineEdit::Normal);
        QCOMPARE(line(w->passwordField)->echoMode(), QLineEdit::Password);
        QCOMPARE(line(w->emailField)->echoMode(), QLineEdit::Password);

        // Edit > Select All selects the whole text of the field in front.
        WindowDriver::type(w->emailField, "me@example.org");
        // Puts the caret inside the text first, so that the full selection found afterwards has to
        // come from the menu command.
        w->emailField->setSelStart(3);
        QVERIFY(WindowDriver::chooseMenu("EditSelectAll"));
        QCOMPARE(w->emailField->SelText(), QString("me@example.org"));

        // Return and Escape press no button: nothing is stored and the window stays.
        WindowDriver::pressKeys(w, QKeySequence(Qt::Key_Return));
        WindowDriver::pressKeys(w, QKeySequence(Qt::Key_Escape));
        QVERIFY(!w->Closed());
        // The e-mail typed above was never saved. Had either key pressed the save button, it would
        // be in the row now.
        QCOMPARE(stored({"email"}), QStringList({""}));
    }

    void radioChoicesStayInTheirBox()
    {
        preferencesWindow *w = open();
        QVERIFY(WindowDriver::click(w->updateButton[2]));
        QVERIFY(WindowDriver::click(w->dialUpButton[1]));
        // A second click in the update group, made after the dial-up click, checks two things:
        // button 2 must go off again, or shown() gives 99, and the dial-up choice must survive a
        // click in another group.
        QVERIFY(WindowDriver::click(w->updateButton[1]));
        // The column buttons are on the second panel, so it is brought forward before one is
        // clicked.
        w->TabPanel1->setValue(1);
        QVERIFY(WindowDriver::click(w->columnButton[3]));
        QCOMPARE(shown(w)[1], 1);
        QCOMPARE(shown(w)[6], 1);
        QCOMPARE(shown(w)[9], 3);
    }

    // Each row: the stored codes, what the window shows, and what Save writes back untouched.
    void storedCodesBothWays_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QList<int>>("controls");
        QTest::addColumn<QStringList>("saved");
        QTest::newRow("new database")
            << QStringList{"", "", "", "", "", "", "", "", ""} << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}
            << QStringList{"1", "0", "0", "0", "N", "N", "1", "1", "1"};
        // Codes map to rows by value, not by position alone: site "3" is row 1, dial-up "15" is
        // row 14, date format "9" is row 8 and column "10" is element 9.
        QTest::newRow("Germany, daily 07:45, searches, dial-up 15 min, last formats")
            << QStringList{"3", "1", "07", "45", "Y", "Y", "15", "9", "10"}
            << QList<int>{1, 1, 7, 45, 0, 1, 1, 14, 8, 9}
            << QStringList{"3", "1", "07", "45", "Y", "Y", "15", "9", "10"};
        // In hourly mode the hour code selects in the hourly menu, "06" being row 5, while the
        // daily menus stay at 0 and the minute is saved as "0". The stored "05" minutes still show
        // as row 4, but with the dial-up check off they are saved as "1".
        QTest::newRow("UK, every 6 hours, no dial-up check")
            << QStringList{"4", "2", "06", "0", "N", "N", "05", "3", "4"}
            << QList<int>{2, 2, 0, 0, 5, 0, 0, 4, 2, 3}
            << QStringList{"4", "2", "06", "0", "N", "N", "1", "3", "4"};
        // "01" is not "1" and "y" is not "Y", so both count as unknown. With no automatic update
        // chosen, the stored hour and minute of 5 are not shown and are saved as "0".
        QTest::newRow("unknown codes fall back; whole-text compare")
            << QStringList{"2", "01", "5", "5", "y", "X", "05", "01", "11"}
            << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}
            << QStringList{"1", "0", "0", "0", "N", "N", "1", "1", "1"};
        // With the dial-up check on, the minutes are saved as the menu text, so "1" comes back as
        // "01". Date format "10" lies past the nine rows and falls back to the first.
        QTest::newRow("every 0 hours shows 24") << QStringList{"1", "2", "0", "", "", "Y", "1", "10", "0"}
                                                << QList<int>{0, 2, 0, 0, 23, 0, 1, 0, 0, 0}
                                                << QStringList{"1", "2", "24", "0", "N", "Y", "01", "1", "1"};
        QTest::newRow("every 30 hours shows 24") << QStringList{"1", "2", "30", "", "", "", "", "", ""}
                                                 << QList<int>{0, 2, 0, 0, 23, 0, 0, 0, 0, 0}
                                                 << QStringList{"1", "2", "24", "0", "N", "N", "1", "1", "1"};
        // Hour 30 and minute 75 have no row, so both menus stay on row 0. Daily mode saves the
        // menu texts, giving "00" and "00" where the other modes save the minute as "0".
        QTest::newRow("daily time beyond the menus keeps them")
            << QStringList{"1", "1", "30", "75", "", "Y", "40", "", ""}
            << QList<int>{0, 1, 0, 0, 0, 0, 1, 0, 0, 0}
            << QStringList{"1", "1", "00", "00", "N", "Y", "01", "1", "1"};
    }

    void storedCodesBothWays()
    {
        QFETCH(QStringList, codes);
        QFETCH(QList<int>, controls);
        QFETCH(QStringList, saved);
        // The codes must be in the row before the window opens, because opening is what loads them
        // into the controls.
        store(codeFields, codes);
        store({"timeDifference", "lastSkippedVersion"}, {"3", "3.38"});
        preferencesWindow *w = open();
        QCOMPARE(shown(w), controls);
        save(w);
        QCOMPARE(stored(codeFields), saved);
        // Fields the window does not own keep their values.
        QCOMPARE(stored({"timeDifference", "lastSkippedVersion", "encryptionVersion"}),
                 QStringList({"3", "3.38", "1"}));
        // Saved codes show again as the same choices.
        preferencesWindow *again = open();
        // Checked before the second save, to show that opening the window writes nothing by
        // itself.
        QCOMPARE(stored(codeFields), saved);
        // Compared with a third opening and not with the controls column, because the first save
        // may normalise a code: the UK row shows dial-up row 4 at first, but its saved "1" no
        // longer selects that row.
        const QList<int> reshown = shown(again);
        save(again);
        QCOMPARE(stored(codeFields), saved);
        QCOMPARE(shown(open()), reshown);
    }

    void choicesMadeByTheUser()
    {
        preferencesWindow *w = open();
        WindowDriver::type(w->usernameField, "buyer");
        WindowDriver::type(w->emailField, "buyer@example.org");
        w->siteField->setListIndex(2);
        QVERIFY(WindowDriver::click(w->updateButton[2]));
        w->updateHourlyMenu->setListIndex(11);
        QVERIFY(WindowDriver::click(w->searchesBox));
        QVERIFY(WindowDriver::click(w->dialUpButton[1]));
        w->dialUpMinutesField->setListIndex(4);
        w->TabPanel1->setValue(1);
        w->dateFormatMenu->setListIndex(4);
        QVERIFY(WindowDriver::click(w->columnButton[6]));
        save(w);
        // Rows and elements turn into codes here: site row 2 is "4", hourly row 11 is "12",
        // dial-up row 4 is "05", date format row 4 is "5" and column element 6 is "7".
        QCOMPARE(stored(codeFields), QStringList({"4", "2", "12", "0", "Y", "Y", "05", "5", "7"}));
        QCOMPARE(stored({"username", "email"}), QStringList({"buyer", "buyer@example.org"}));
        app &a = run->a();
        // The running application must hold the new settings as well as the row. The column choice
        // is kept there as a number, the site and date format as text.
        QCOMPARE(a.username, QString("buyer"));
        QCOMPARE(a.siteID, QString("4"));
        QCOMPARE(a.columnFormat, 7);
        QCOMPARE(a.displayFormat, QString("5"));
    }

    void passwordStoredWhole_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("empty") << "";
        QTest::newRow("one block") << "password";
        // Six full blocks of 8 bytes, so this length is a block boundary as well.
        QTest::newRow("48 bytes: the field's size") << QString("x").repeated(48);
        QTest::newRow("longer than the field holds") << QString("Long-pass 0123456789").repeated(4);
        QTest::newRow("non-ASCII, blanks") << QString::fromUtf8("pä ss wörd €");
    }

    void passwordStoredWhole()
    {
        QFETCH(QString, password);
        preferencesWindow *w = open();
        typeAny(w->passwordField, password);
        save(w);
        const QString row = stored({"password"}).value(0);
        QCOMPARE(row, app::encipher(password));
        // The enciphered text has 16 characters for each block of 8 UTF-8 bytes, the last block
        // being filled up. Integer division rounds up: 8 bytes give 15 / 8 = 1 block and 16
        // characters, 80 bytes give 10 blocks and 160, and an empty password gives 0.
        QCOMPARE(row.size(), (password.toUtf8().size() + 7) / 8 * 16);
        QCOMPARE(app::decipher(row), password);
        QCOMPARE(run->a().password, password);
        // A newly opened window must show the password in full, so the field may not cut it to its
        // nominal size on the way back either.
        QCOMPARE(open()->passwordField->Text(), password);
    }

    void saveTakesEffect()
    {
        app &a = run->a();
        a.updateTimer = makeRef<updatingTimer>();
        // Starts from mode 0, so that mode 2 after the save can only come from the save.
        a.updateTimer->setMode(0);
        // The auction has to exist before the main window opens so that its list has a row to
        // redraw. The display date 'old' is a marker that the save must replace.
        run->db().SqlExecute("insert into auctions (ID, title, endingTime, endDate, displayEndDate) "
                             "values ('123456789012', 'Camera', '3819175200.0', '03/05/25 10:00:00', 'old')");
        mainWindow *main = run->openMain();
        QVERIFY(main);
        const QString before = main->auctionsBox->Cell(0, 2);

        preferencesWindow *w = open();
        QVERIFY(WindowDriver::click(w->updateButton[2]));
        w->updateHourlyMenu->setListIndex(2);
        w->TabPanel1->setValue(1);
        w->dateFormatMenu->setListIndex(3);
        QVERIFY(WindowDriver::click(w->columnButton[3]));
        save(w);

        // The automatic update runs every 3 hours from now on.
        QCOMPARE(a.updateTimer->Mode(), 2);
        // Hourly row 2 is "03", so the period is 3 * 3600000 = 10800000 milliseconds. The cast
        // gives QCOMPARE two operands of the same type.
        QCOMPARE(a.updateTimer->Period(), qint64(3 * 3600000));
        // End dates are shown in the chosen format, in the table and in the list.
        const QString shownEnd = endDateFormat::displayText("4", "3819175200.0", "03/05/25 10:00:00");
        QCOMPARE(run->values("select displayEndDate as v from auctions"), QStringList({shownEnd}));
        // Makes sure the chosen format differs from what the list showed before. Otherwise the
        // next comparison would pass even if the list had not been redrawn.
        QVERIFY(shownEnd != before.trimmed());
        QCOMPARE(main->auctionsBox->Cell(0, 2).trimmed(), shownEnd);
        QCOMPARE(main->auctionsBox->ColumnWidths(), mainWindowColumns::auctionLayoutText(4));
        QCOMPARE(a.preferencesWindowOpen, QString("F"));
        QVERIFY(run->messages().isEmpty());
    }

    void resetReadsTheStoredRowAgain()
    {
        preferencesWindow *w = open();
        WindowDriver::type(w->passwordField, "typed");
        WindowDriver::type(w->usernameField, "typed");
        QVERIFY(WindowDriver::click(w->updateButton[1]));
        QVERIFY(WindowDriver::click(w->resetButton));
        // No stored password: the typed one stays; the rest comes back from the row.
        QCOMPARE(w->passwordField->Text(), QString("typed"));
        QCOMPARE(w->usernameField->Text(), QString());
        QCOMPARE(shown(w)[1], 0);

        // Written behind the open window's back, so the text can reach the field only if Reset
        // reads the row again. A stored password, unlike an empty one, replaces what was typed.
        store({"password"}, {app::encipher("stored secret")});
        WindowDriver::type(w->passwordField, "more");
        QVERIFY(WindowDriver::click(w->resetButton));
        QCOMPARE(w->passwordField->Text(), QString("stored secret"));
    }

    void oneWindowAndItsWaysOut_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("Close button") << 0;
        QTest::newRow("File > Close") << 1;
        QTest::newRow("close box") << 2;
    }

    void oneWindowAndItsWaysOut()
    {
        QFETCH(int, way);
        app &a = run->a();
        // A QPointer turns null when the window is destroyed, so the checks after closing can
        // accept either a deleted window or one that still exists but is closed.
        QPointer<preferencesWindow> w = open();
        WindowDriver::type(w->usernameField, "typed");
        QVERIFY(WindowDriver::click(w->updateButton[2]));
        // The command brings the open window to the front as it is.
        QVERIFY(WindowDriver::chooseMenu("FilePreferences"));
        QCOMPARE(WindowDriver::openWindowsOf<preferencesWindow>(), QList<preferencesWindow *>({w.data()}));
        QCOMPARE(w->usernameField->Text(), QString("typed"));
        QCOMPARE(shown(w)[1], 2);
        QCOMPARE(a.preferencesWindowOpen, QString("T"));

        QVERIFY(WindowDriver::activate(w));
        if (way == 0)
            QVERIFY(WindowDriver::click(w->closeWindowButton));
        else if (way == 1)
            QVERIFY(WindowDriver::chooseMenu("FileClose"));
        else
            WindowDriver::closeBox(w);
        QVERIFY(!w || w->Closed());
        QCOMPARE(a.preferencesWindowOpen, QString("F"));
        // The name and the update choice were changed in the window but not saved, so whichever
        // way it was closed, the row must still be empty.
        QCOMPARE(stored({"username", "autoUpdate"}), QStringList({"", ""}));

        preferencesWindow *next = open();
        QVERIFY(next != w);
        QCOMPARE(next->usernameField->Text(), QString());
    }

    // Settings that could not be stored are never put into effect or taken as saved: said, and
    // the window stays with what was typed.
    void failedSaveIsSaid_data()
    {
        QTest::addColumn<bool>("rowStored");
        QTest::newRow("the row rewritten") << true;
        QTest::newRow("no row yet: the row added") << false;
    }

    void failedSaveIsSaid()
    {
        QFETCH(bool, rowStored);
        app &a = run->a();
        if (!rowStored)
            run->db().SqlExecute("delete from preferences");
        // The refused statement must match the path the save takes: an update when the row exists,
        // an insert when it was deleted above. Refusing the other one would let the save succeed.
        QVERIFY(refuseWrites(run->db(), rowStored ? "update on preferences" : "insert on preferences"));
        a.username = "before";
        preferencesWindow *w = open();
        QVERIFY(w);
        WindowDriver::type(w->usernameField, "typed");
        WindowDriver::type(w->passwordField, "secret");
        QVERIFY(WindowDriver::click(w->saveButton));

        QCOMPARE(run->messages(), QStringList({"(109) Error: Unable to open database."}));
        QVERIFY(!a.Quitting());
        QVERIFY(!w->Closed());
        QCOMPARE(a.preferencesWindowOpen, QString("T"));
        QCOMPARE(w->usernameField->Text() + "|" + w->passwordField->Text(), QString("typed|secret"));
        // Two empty columns joined give "|", so the existing row is untouched. Without a row the
        // query returns no values, so none was added.
        QCOMPARE(run->values("select username || '|' || password as v from preferences"),
                 rowStored ? QStringList({"|"}) : QStringList());
        QCOMPARE(a.username, QString("before"));
    }

    void noDatabase()
    {
        // Taken away before the action runs. The message is the same as for a refused save, but
        // here the application goes on to quit, whereas after a refused save it keeps running.
        run->a().auctionDB = nullptr;
        run->a()._FilePreferences_Action();
        QCOMPARE(run->messages(), QStringList({"(109) Error: Unable to open database."}));
        QVERIFY(run->a().Quitting());
    }
};

QTEST_MAIN(test_preferencesWindow)
#include "test_preferencesWindow.moc"
