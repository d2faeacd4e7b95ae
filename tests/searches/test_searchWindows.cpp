// The new and modify search windows: what they store, driven as a user would.
#include "MessageRecorder.h"
#include "WindowDriver.h"
#include "core/app.h"
#include "core/editFieldClass.h"
#include "platform/CheckBox.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"
#include "refusedWrites.h"
#include "store/auctionDatabase.h"
#include "ui/downloads/addWindow.h"
#include "ui/main/mainWindow.h"
#include "ui/searches/createNewSearchWindow.h"
#include "ui/searches/modifySearchWindow.h"

#include <QtTest>

// Each test opens a window, works it through WindowDriver and reads the table back with
// searches(). The main window and the database are made once in initTestCase and shared, so init
// empties the searches table before each data row and cleanup closes every window but the main
// one. Qt Test runs the slots in the order they are declared, and the last one leaves the
// application quitting, so new tests belong above it.
class test_searchWindows : public QObject
{
    Q_OBJECT

    app application;
    std::unique_ptr<MessageRecorder> recorder;

    // Dereferences auctionDB, so it may be used only after initTestCase has opened the files.
    auctionDatabase &db() { return *application.auctionDB; }

    // Keywords go in as given, so callers pass the stored form with a plus for each blank, as in
    // "red+shoes". Prices 5 and 9 and category 77 are fixed; modifyWritesTheSearchItLoaded expects
    // exactly these values.
    void addSearch(const QString &id, const QString &keywords, const QString &tracker = "N")
    {
        tblSearches &t = *db().mSearches;
        t.SetBlank();
        t.auctionID->SetString(id);
        t.keywords->SetString(keywords);
        t.startPrice->SetString("5");
        t.endPrice->SetString("9");
        t.category->SetString("77");
        t.tracker->SetString(tracker);
        t.AddRecord();
    }

    // "ID|keywords|startPrice|endPrice|category|tracker" of every saved search, in table order.
    QStringList searches()
    {
        QStringList out;
        const Ref<VCursor> rows =
            db().SqlSelect("select ID, keywords, startPrice, endPrice, category, tracker "
                           "from searches");
        // On an empty table FirstRecord gives false and the list stays empty, which
        // closingANewSearchStoresNothing relies on.
        for (bool on = rows->FirstRecord(); on; on = rows->NextRecord()) {
            QStringList fields;
            // The order of these names sets the order of the parts in every expected row. An empty
            // field leaves two bars side by side, as in "11|a|||7|N", where both prices are empty.
            for (const char *name : {"ID", "keywords", "startPrice", "endPrice", "category", "tracker"})
                fields << rows->Field(name)->GetString();
            out << fields.join('|');
        }
        return out;
    }

    // Brings the form to the given state whatever it held before, so it serves both the blank new
    // window and the modify window that opens with loaded values.
    void fill(searchForm &form, const QString &keywords, const QString &begin, const QString &end,
              const QString &category, bool tracker)
    {
        // A braced list in a range-for needs elements of one type, so the four fields must share
        // one widget class.
        for (auto [field, text] :
             {std::pair{form.keyWordField, keywords}, std::pair{form.beginPriceField, begin},
              std::pair{form.endPriceField, end}, std::pair{form.categoryField, category}}) {
            // The modify window opens with text in its fields; clearing first leaves just the
            // typed text, and an empty argument leaves the field empty.
            field->setText(QString());
            WindowDriver::type(field, text);
        }
        // A click toggles the box, so it is made only when the state differs from the one wanted.
        if (form.trackerCheckBox->Value() != tracker)
            WindowDriver::click(form.trackerCheckBox);
    }

    // qobject_cast gives null for windows of other classes, so each addWindow adds 1 and the rest
    // add 0.
    int openAddWindows()
    {
        int n = 0;
        for (Window *w : Window::openWindows())
            n += qobject_cast<addWindow *>(w) != nullptr;
        return n;
    }

  private slots:
    void initTestCase()
    {
        application.openFiles();
        QVERIFY(application.auctionDB);
        recorder = std::make_unique<MessageRecorder>();
        // Kept for the whole run: the tests use its searches list, and cleanup spares it.
        application.aliasMainWindow = newWindow<mainWindow>();
        QVERIFY(application.aliasMainWindow);
    }

    void init()
    {
        // Lifts the refusal set by failedWritesAreSaid. Without this, the inserts refused in its
        // "new search" row would also refuse the addSearch call of its "modify search" row.
        allowWrites(db());
        db().SqlExecute("delete from searches");
        recorder->messages.clear();
    }

    // Qt Test runs this after failed tests too, so a window left open by an early return does not
    // reach the next test.
    void cleanup()
    {
        for (Window *w : Window::openWindows()) {
            if (w != application.aliasMainWindow)
                w->Close();
        }
        WindowDriver::deleteClosedWindows();
    }

    void newSearchIsStored_data()
    {
        // These IDs are in the table before the window opens; the new search's number is expected
        // to follow from them.
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("keywords");
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("tracker");
        QTest::addColumn<QString>("row");
        QTest::newRow("first search") << QStringList() << "red shoes"
                                      << "10"
                                      << "20" << true << "1|red+shoes|10|20|7|Y";
        // Compared as texts, "2" would be the highest and the new ID would be 3; as numbers 10 is
        // highest, giving 11.
        QTest::newRow("numbers, not texts: after 10 comes 11") << QStringList{"1", "2", "10"} << "a"
                                                               << ""
                                                               << "" << false << "11|a|||7|N";
        // The 0 is added last, so counting on from the last row would give 1; the highest number,
        // 4, gives 5.
        QTest::newRow("a stray 0 does not restart the numbers") << QStringList{"4", "0"} << "a"
                                                                << ""
                                                                << "" << false << "5|a|||7|N";
        // Every blank becomes its own plus, including the leading, doubled and trailing ones, and
        // 50 to 20 is stored as 20 to 50.
        QTest::newRow("prices swapped when the end is lower") << QStringList() << " two  blanks "
                                                              << "50"
                                                              << "20" << false << "1|+two++blanks+|20|50|7|N";
        // As texts "9" sorts after "10" and the two would be exchanged.
        QTest::newRow("compared as numbers: 9 to 10 stays") << QStringList() << ""
                                                            << "9"
                                                            << "10" << false << "1||9|10|7|N";
        QTest::newRow("one price empty stays") << QStringList() << "x"
                                               << ""
                                               << "20" << false << "1|x||20|7|N";
    }
    void newSearchIsStored()
    {
        QFETCH(QStringList, stored);
        for (const QString &id : stored)
            addSearch(id, "old");
        // QPointer turns null when the window is deleted, so the check after the click accepts a
        // window that is either closed or already gone.
        QPointer<createNewSearchWindow> w = newWindow<createNewSearchWindow>();
        QFETCH(QString, keywords);
        QFETCH(QString, begin);
        QFETCH(QString, end);
        QFETCH(bool, tracker);
        fill(w->form, keywords, begin, end, "7", tracker);
        QVERIFY(WindowDriver::click(w->form.button));
        QVERIFY(!w || w->Closed());
        QTEST(searches().last(), "row");
        // The extra row shows that the search was added and did not replace a stored one.
        QCOMPARE(searches().size(), stored.size() + 1);
    }

    void closingANewSearchStoresNothing()
    {
        QPointer<createNewSearchWindow> w = newWindow<createNewSearchWindow>();
        fill(w->form, "lamp", "", "", "", false);
        WindowDriver::closeBox(w);
        QVERIFY(searches().isEmpty());
    }

    // Opened on the selected search; Change writes that search even when the list has moved on.
    void modifyWritesTheSearchItLoaded()
    {
        addSearch("1", "red+shoes", "Y");
        addSearch("2", "blue+hat");
        mainWindow &main = *application.aliasMainWindow;
        main.loadSearches();
        // The selection has to be made before the window is created, since the window loads the
        // selected search.
        main.searchesBox->setListIndex(0);
        QPointer<modifySearchWindow> w = newWindow<modifySearchWindow>();
        // The stored "red+shoes" is shown with its plus turned back into a blank.
        QCOMPARE(w->form.keyWordField->Text(), QString("red shoes"));
        QCOMPARE(w->form.beginPriceField->Text(), QString("5"));
        QCOMPARE(w->form.endPriceField->Text(), QString("9"));
        QCOMPARE(w->form.categoryField->Text(), QString("77"));
        QVERIFY(w->form.trackerCheckBox->Value());
        // Selects search 2 while the window still holds search 1; a write that followed the
        // selection would change the wrong row.
        main.searchesBox->setListIndex(1);
        // No exchange here: prices are stored as typed.
        fill(w->form, "red  boots ", "50", "20", "", false);
        QVERIFY(WindowDriver::click(w->form.button));
        QVERIFY(!w || w->Closed());
        QCOMPARE(searches(), (QStringList{"1|red++boots+|50|20||N", "2|blue+hat|5|9|77|N"}));
        // The test does not call loadSearches again, so the new text in row 0 shows that Change
        // also updated the list.
        QCOMPARE(main.searchesBox->Cell(0, 0), QString("red  boots "));
    }

    // One command, one window: the window claims New Item rather than letting the application
    // open a second one.
    void modifyNewItemOpensOneAddWindow()
    {
        addSearch("1", "lamp");
        application.aliasMainWindow->loadSearches();
        application.aliasMainWindow->searchesBox->setListIndex(0);
        QPointer<modifySearchWindow> w = newWindow<modifySearchWindow>();
        QVERIFY(WindowDriver::activate(w));
        const int before = openAddWindows();
        QVERIFY(WindowDriver::chooseMenu("ManageNewItem"));
        QCOMPARE(openAddWindows(), before + 1);
        // Brings the modify window forward again, so that the second command goes to it and not to
        // the add window just opened.
        QVERIFY(WindowDriver::activate(w));
        QVERIFY(WindowDriver::chooseMenu("ManageNewItem"));
        QCOMPARE(openAddWindows(), before + 2);
    }

    // A search that was not stored is said with the window's own message; the window stays with
    // what was typed and the program goes on.
    void failedWritesAreSaid_data()
    {
        QTest::addColumn<bool>("modify");
        QTest::addColumn<QString>("message");
        QTest::newRow("new search") << false << "(101) Error: The database is missing or corrupted.";
        QTest::newRow("modify search") << true << "(104) Error: The database is missing or corrupted.";
    }

    void failedWritesAreSaid()
    {
        QFETCH(bool, modify);
        QFETCH(QString, message);
        // Stored before writes are refused, because the "new search" row refuses inserts and would
        // refuse this one too.
        addSearch("1", "lamp");
        application.aliasMainWindow->loadSearches();
        application.aliasMainWindow->searchesBox->setListIndex(0);
        const QStringList before = searches();
        QVERIFY(refuseWrites(db(), modify ? "update on searches" : "insert on searches"));
        // Typed as the base class to hold either window. The form pointer below points into that
        // window and is valid only while it lives.
        QPointer<Window> w;
        searchForm *form = nullptr;
        if (modify) {
            const QPointer<modifySearchWindow> window = newWindow<modifySearchWindow>();
            w = window;
            form = &window->form;
        } else {
            const QPointer<createNewSearchWindow> window = newWindow<createNewSearchWindow>();
            w = window;
            form = &window->form;
        }
        fill(*form, "brass lamp", "5", "9", "7", true);
        QVERIFY(WindowDriver::click(form->button));

        QCOMPARE(recorder->messages, QStringList{message});
        QVERIFY(!application.Quitting());
        // Returns before the form is read if the window is gone, so the next line never follows a
        // dangling pointer.
        QVERIFY(w && !w->Closed());
        QCOMPARE(form->keyWordField->Text(), QString("brass lamp"));
        QCOMPARE(searches(), before);
    }

    // Last: a failed select shows its message and quits.
    void newSearchWithoutDatabaseQuits()
    {
        QPointer<createNewSearchWindow> w = newWindow<createNewSearchWindow>();
        // Set after the window is open, so the select that fails is one made by the click.
        db().failNextSelect();
        WindowDriver::click(w->form.button);
        QCOMPARE(recorder->messages, QStringList{"(101) Error: The database is missing or corrupted."});
        QVERIFY(application.Quitting());
    }
};

QTEST_MAIN(test_searchWindows)
#include "test_searchWindows.moc"
