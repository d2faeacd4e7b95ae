// Every field the user edits that a window fills with a stored text, given a long one: the user
// changes one character and saves. What is stored is the text with that change, or, where the
// field took no typing and said why, the text whole.
#include "listCells.h"
#include "organiseRun.h"

#include "core/editFieldClass.h"
#include "platform/BevelButton.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"
#include "platform/TabPanel.h"
#include "ui/organise/editBidGroupWindow.h"
#include "ui/organise/preferencesWindow.h"
#include "ui/searches/modifySearchWindow.h"
#include "ui/snipes/editSnipeWindow.h"
#include "ui/snipes/itemWindow.h"

namespace
{
// The one auction that init() adds has this ID. The snipe branch of open() stores its row under
// the same ID, and rows in the lists are found by it.
const QString item = QStringLiteral("123456789012");

// What a field says when the user tries to change a text it shows only in part.
QString tooLong(const char *shown, const char *whole)
{
    // The counts come in as text because the message shows them with thousands separators, "2,048"
    // rather than 2048. Both go into one arg() call, so each fills its own place.
    return QStringLiteral("Too long to edit here: this field shows the first %1 of its %2 characters. "
                          "The whole text is kept, and saving leaves it unchanged.")
        .arg(QLatin1String(shown), QLatin1String(whole));
}

// Works on a copy, so the caller's text stays as the input while the result serves as the expected
// value. `at` must lie inside the text, and the length never changes.
QString replaced(QString text, int at)
{
    text[at] = QLatin1Char('X');
    return text;
}

// A window open on the stored text, the field that shows it, how the window saves, and where
// the text is stored.
struct opened {
    // Null means that open() gave up on the way; the test checks this before it uses anything else
    // here. The pointer also turns null if the window is destroyed, while `field` is a plain
    // pointer and is good only as long as its window lives.
    QPointer<Window> window;
    EditField *field = nullptr;
    std::function<void()> save;
    // Queries the database when called, not when open() builds it, so it must be called after
    // save() to see what was saved.
    std::function<QString()> stored;
};
} // namespace

// One data-driven test: each row names a field, open() brings up the window that holds it, and the
// same typing and saving steps then run for all of them. QtTest calls init() and cleanup() around
// every row, so no row sees the records of another.
class test_storedTextEdits : public QObject
{
    Q_OBJECT

    std::unique_ptr<organiseRun> run;
    QPointer<mainWindow> main;

    // A negative result counts as failure. QVERIFY2 returns only from this helper, so after a
    // failed statement the caller still runs on, with the failure already recorded.
    void sql(const QString &statement, const QStringList &values)
    {
        QVERIFY2(run->db().SqlExecute(statement, values) >= 0, qPrintable(statement));
    }

    // Takes the first value alone, and gives an empty string when there is none. The queries
    // without a where clause rely on their table holding a single row.
    QString value(const QString &statement) { return run->values(statement).value(0); }

    // Returns null if the click fails or no window of type W is open afterwards. It takes the
    // first open window of that type, so none may be open before the click.
    template <class W> W *clickOpens(Control *button)
    {
        if (!WindowDriver::click(button))
            return nullptr;
        W *window = WindowDriver::openWindowsOf<W>().value(0);
        if (window)
            WindowDriver::activate(window);
        return window;
    }

    // Stores `text` where the field's window reads it, and opens the window as the user does.
    opened open(const QString &field, const QString &text)
    {
        // Stays empty until a branch has its window; every early return hands back this empty
        // value, and the test then fails on its null window.
        opened o;
        // The first word picks the window and the rest picks the field in it: "search lowest"
        // gives the kind "search" and the part "lowest", while "notes" leaves the part empty.
        const QString kind = field.section(' ', 0, 0);
        const QString part = field.section(' ', 1);
        if (kind == "notes") {
            // The auction already exists from init(), so only its text is changed. This comes
            // before showTable() and the click on the row, so that the text is in place when the
            // window opens.
            sql("update auctions set userDescription = ? where ID = ?", {text, item});
            main->showTable();
            main->TabPanel1->setValue(0);
            if (!WindowDriver::clickRow(main->auctionsBox, rowOf(main->auctionsBox, item)))
                return o;
            auto *w = clickOpens<itemWindow>(main->openItemButton);
            if (!w)
                return o;
            o = {w, w->notesField, [w] { WindowDriver::click(w->saveButton); },
                 [this] { return value("select userDescription as v from auctions"); }};
        } else if (kind == "search") {
            // The two lists run in parallel: "lowest" is at index 1 of the second, which gives
            // "startPrice" from the first. A new entry must go at the same place in both.
            const QString column = QStringList{"keywords", "startPrice", "endPrice", "category"}.value(
                QStringList{"keywords", "lowest", "highest", "category"}.indexOf(part));
            // The row starts with short, ordinary values and only the column under test is
            // overwritten next, so the long text is the only unusual thing the window gets.
            sql("insert into searches (ID, keywords, startPrice, endPrice, category, tracker) "
                "values ('1', 'lamp', '5', '9', '77', 'N')",
                {});
            // A placeholder can stand for a value but not for a column name, so the name is joined
            // into the statement and the text is bound.
            sql("update searches set " + column + " = ?", {text});
            main->loadSearches();
            // The search is selected before the window is made, since here the window is created
            // directly and not by a click on a button.
            main->searchesBox->setListIndex(0);
            modifySearchWindow *w = newWindow<modifySearchWindow>();
            if (!w)
                return o;
            WindowDriver::activate(w);
            // The last case takes every part not named above it, which is "category" in the rows
            // of this test.
            EditField *shown = part == "keywords"  ? w->form.keyWordField
                               : part == "lowest"  ? w->form.beginPriceField
                               : part == "highest" ? w->form.endPriceField
                                                   : w->form.categoryField;
            o = {w, shown, [w] { WindowDriver::click(w->form.button); },
                 [this, column] { return value("select " + column + " as v from searches"); }};
        } else if (kind == "group") {
            const QString column = part == "description" ? "description" : "price";
            sql("insert into bidGroups (ID, description, price, difference) values ('1', 'Lenses', '25', "
                "'30')",
                {});
            sql("update bidGroups set " + column + " = ?", {text});
            main->showBidGroups();
            main->TabPanel1->setValue(2);
            main->bidGroupsBox->setListIndex(rowOf(main->bidGroupsBox, "1"));
            auto *w = clickOpens<editBidGroupWindow>(main->bidGroupsEditButton);
            if (!w)
                return o;
            o = {w, part == "description" ? w->descriptionField : w->bidField,
                 [w] { WindowDriver::click(w->saveButton); },
                 [this, column] { return value("select " + column + " as v from bidGroups"); }};
        } else if (kind == "folder") {
            // The folder's name is edited in the main window itself, so this branch opens no
            // second window: it selects the only folder and hands back the main window with its
            // own field and button.
            sql("insert into folders (ID, folderName) values ('11', ?)", {text});
            main->loadFolderChoices();
            main->TabPanel1->setValue(4);
            if (!WindowDriver::clickRow(main->foldersChoiceBox, 0))
                return o;
            o = {main.data(), main->folderNameField,
                 [this] { WindowDriver::click(main->updateFolderButton); },
                 [this] { return value("select folderName as v from folders where ID = '11'"); }};
        } else if (kind == "preferences") {
            // Preferences are written through the record object, not by SQL, and a first record
            // must already exist. The update has to succeed before the window is opened, or the
            // field would not show the new text.
            tblPreferences &row = *run->db().mPreferences;
            if (!row.FirstRecord())
                return o;
            // The password is stored through storePassword() and read back through decipher(), so
            // both ends of the comparison hold plain text, while the other two fields are stored
            // as they are.
            if (part == "password")
                app::storePassword(row, text);
            else
                row.Field(part == "user" ? "username" : "email")->SetString(text);
            if (!row.UpdateRecord())
                return o;
            run->a()._FilePreferences_Action();
            preferencesWindow *w = run->a().aliasPreferencesWindow;
            if (!w)
                return o;
            WindowDriver::activate(w);
            o = {w,
                 part == "user"       ? w->usernameField
                 : part == "password" ? w->passwordField
                                      : w->emailField,
                 [w] { WindowDriver::click(w->saveButton); },
                 [this, part] {
                     // Goes to the first record again before reading, so that the fields come from
                     // the row after the save.
                     tblPreferences &stored = *run->db().mPreferences;
                     stored.FirstRecord();
                     return part == "user"       ? stored.username->GetString()
                            : part == "password" ? app::decipher(stored.password->GetString())
                                                 : stored.email->GetString();
                 }};
        } else {
            // The bid field shows the list's amount, never the stored text; the quantity is stored.
            sql("insert into pendingSnipes (auctionID, price, quantity, endingTime, difference) "
                "values (?, '25.00', ?, ?, '10')",
                {item, text, TestClock::momentIn(2 * 86400 - 10)});
            main->loadSnipes();
            main->TabPanel1->setValue(1);
            if (!WindowDriver::clickRow(main->pendingSnipesBox, rowOf(main->pendingSnipesBox, item)))
                return o;
            auto *w = clickOpens<editSnipeWindow>(main->editSnipesButton);
            if (!w)
                return o;
            o = {w, w->quantityField, [w] { WindowDriver::click(w->saveButton); },
                 [this] { return value("select quantity as v from pendingSnipes"); }};
        }
        return o;
    }

  private slots:
    void init()
    {
        // With the clock frozen, the snipe's moment, 2 * 86400 - 10 seconds ahead, stays exactly
        // ten seconds before the auction's end at 2 * 86400, which matches the difference of '10'
        // stored with it.
        TestClock::freeze();
        run = std::make_unique<organiseRun>();
        QVERIFY(addAuction(run->db(), {.id = item,
                                       .title = "Brass compass",
                                       .price = "10.00",
                                       .endingTime = TestClock::momentIn(2 * 86400),
                                       .endDate = "06/19/26 12:00:00",
                                       .displayEndDate = "06/19/26 12:00:00"}));
        // Opened only after the auction is stored, and activated because the later clicks and keys
        // go to the active window.
        main = run->openMain();
        QVERIFY(main);
        QVERIFY(WindowDriver::activate(main));
    }

    void cleanup() { run.reset(); }

    void anEditNeverCutsAStoredText_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        // Where the user puts an X in place of the character there, counted as the field shows it.
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("expected");
        // What the field says instead of taking the X; empty where it takes it.
        QTest::addColumn<QString>("said");

        // The phrase has 28 characters, so 715 copies make 20,020, just enough to cut both the
        // 10,000 and the 20,000 from it.
        const QString paragraph = QString("Brass compass with its box, ").repeated(715).left(10000);
        const QString longParagraph = QString("Brass compass with its box, ").repeated(715).left(20000);
        // Each line is 81 characters with its line end: 300 lines make 24,300 and 1000 lines make
        // 81,000. The first is expected to be edited whole, although a refused text is shown only
        // up to 16,384.
        const QString lines80 = (QString(80, 'n') + '\n').repeated(300);
        const QString longerNotes = (QString(80, 'n') + '\n').repeated(1000);
        QTest::newRow("notes, one paragraph of 10,000")
            << "notes" << paragraph << 9990 << replaced(paragraph, 9990) << "";
        // Qt lays out a paragraph whole at every key: one this long would hold the loop too long.
        QTest::newRow("notes, one paragraph of 20,000")
            << "notes" << longParagraph << 10 << longParagraph << tooLong("2,048", "20,000");
        // Position 24000 is past 296 whole lines (23,976 characters), at the 25th character of the
        // next, so the X replaces an "n" and no line end.
        QTest::newRow("notes, 300 lines of 80")
            << "notes" << lines80 << 24000 << replaced(lines80, 24000) << "";
        // The field counts "\r\n" as one character: a, s, k and the line end take 0 to 3, so 5 is
        // the "b" of "about", which is index 6 in the stored text. All line ends and the no-break
        // space must come back as they were.
        QTest::newRow("notes with the line ends of another system")
            << "notes"
            << "ask\r\nabout shipping\rand\u00a0insurance\r\n"
            << 5 << "ask\r\naXout shipping\rand\u00a0insurance\r\n"
            << "";
        QTest::newRow("notes longer than the field edits")
            << "notes" << longerNotes << 10 << longerNotes << tooLong("16,384", "81,000");

        const QString words = QString("brass compass ").repeated(214) + "box"; // 2,999 characters
        const QString line = QString("Brass compass with its box, ").repeated(107) + "end"; // 2,999
        // Three characters and 2,996 zeros make 2,999, the same length as the two texts above, so
        // all three share one message.
        const QString amount = "25." + QString(2996, '0');
        const QString quantity = "2" + QString(" pieces").repeated(428); // 2,997
        const QString said = tooLong("2,048", "2,999");
        // Keywords are stored with "+" for each blank. The swap is one for one, so the length
        // stays 2,999, and the stored form with its plus signs must survive the save.
        QTest::newRow("search keywords") << "search keywords" << QString(words).replace(' ', '+') << 10
                                         << QString(words).replace(' ', '+') << said;
        QTest::newRow("search lowest price") << "search lowest" << line << 10 << line << said;
        QTest::newRow("search highest price") << "search highest" << line << 10 << line << said;
        QTest::newRow("search category") << "search category" << line << 10 << line << said;
        QTest::newRow("bid group description") << "group description" << line << 10 << line << said;
        QTest::newRow("bid group bid") << "group bid" << amount << 10 << amount << said;
        QTest::newRow("folder name") << "folder name" << line << 10 << line << said;
        QTest::newRow("preferences user name") << "preferences user" << line << 10 << line << said;
        QTest::newRow("preferences password") << "preferences password" << line << 10 << line << said;
        QTest::newRow("preferences e-mail") << "preferences email" << line << 10 << line << said;
        QTest::newRow("edit snipe quantity")
            << "snipe quantity" << quantity << 10 << quantity << tooLong("2,048", "2,997");
    }

    void anEditNeverCutsAStoredText()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, at);
        QFETCH(QString, expected);
        QFETCH(QString, said);
        const opened o = open(field, text);
        QVERIFY(o.window && o.field);

        // Selecting one character and typing over it replaces it, so an accepted edit keeps the
        // length. In the refused rows position 10 lies within the part that is shown, so the
        // refusal is not due to where the user typed.
        o.field->SetFocus();
        o.field->setSelStart(at);
        o.field->setSelLength(1);
        WindowDriver::type(o.field, "X");
        // Read before save(), so that a message raised by saving cannot pass for the answer to the
        // key.
        const QStringList saidWhenTyped = run->messages();
        o.save();
        const QString stored = o.stored();
        // The lengths come first so that a cut text fails with two plain numbers; the check of the
        // contents then catches a change that keeps the length.
        QCOMPARE(stored.size(), expected.size());
        QVERIFY(stored == expected);
        // An empty `said` demands no message at all, and any other demands exactly that one.
        QCOMPARE(saidWhenTyped, said.isEmpty() ? QStringList() : QStringList{said});
    }
};

QTEST_MAIN(test_storedTextEdits)
#include "test_storedTextEdits.moc"
