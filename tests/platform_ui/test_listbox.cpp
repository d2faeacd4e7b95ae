// List boxes: column widths, hidden cells, sorting and the selection events.
#include "WindowDriver.h"
#include "platform/ListBox.h"
#include "platform/Picture.h"
#include "platform/Window.h"

#include <QHeaderView>
#include <QTest>
#include <QTreeView>

// Checks a list box inside a real window: apart from the width table, which needs no window, the
// tests open a listWindow, drive its list by method calls or simulated clicks, and compare cells,
// widths and event counts. The window wires the list's change and double-click events to counters,
// so a test can tell a silent update from one that raised an event. Whole columns are written and
// read back as lists of texts, which makes a new sort order directly comparable.
class listWindow : public Window
{
  public:
    ListBox *list = nullptr;
    // Stops counting once a test assigns its own onChange, since that replaces the handler set in
    // CreateControls.
    int changes = 0;
    int doubleClicks = 0;
    QList<int> headingClicks;
    void Layout() override { setSize(640, 400); }
    void CreateControls() override
    {
        list = add<ListBox>("list");
        list->setBounds(10, 10, 600, 300);
        list->setHasHeading(true);
        list->onChange = [this] { ++changes; };
        list->onDoubleClick = [this] { ++doubleClicks; };
    }
    // Replaces all rows. A column1 shorter than column0 gives empty texts, because value() returns
    // a default string past the end.
    void fill(const QStringList &column0, const QStringList &column1 = {})
    {
        list->DeleteAllRows();
        for (int row = 0; row < column0.size(); ++row) {
            list->AddRow(column0[row]);
            // LastIndex() is the row just added, so the second cell lands beside its first.
            list->setCell(list->LastIndex(), 1, column1.value(row));
        }
    }
    QStringList column(int c) const
    {
        QStringList texts;
        for (int row = 0; row < list->ListCount(); ++row)
            texts << list->Cell(row, c);
        return texts;
    }
};

using Widths = QVector<int>;

class TestListBox : public QObject
{
    Q_OBJECT
  private slots:
    // Qt Test runs this first, then calls widthsText once for each row added here.
    void widthsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("available");
        QTest::addColumn<Widths>("expected");
        QTest::newRow("pixels and the rest") << "100,300,*" << 3 << 600 << Widths{100, 300, 200};
        // The fixed widths add up to 850, over the 845 available, and are still returned
        // unchanged.
        QTest::newRow("blanks, zeros hide") << "100, 340, 140,0, 120, 0,0,150,0,0" << 10 << 845
                                            << Widths{100, 340, 140, 0, 120, 0, 0, 150, 0, 0};
        QTest::newRow("percent") << "25%,*" << 2 << 400 << Widths{100, 300};
        // Three shares of 300 are 100 each, so "2*" gets 200 and "*" gets 100.
        QTest::newRow("fractions") << "2*,*" << 2 << 300 << Widths{200, 100};
        // 100 / 3 rounds down to 33; the last column takes the left-over pixel so that the sum
        // stays 100.
        QTest::newRow("fraction remainder to the last") << "*,*,*" << 3 << 100 << Widths{33, 33, 34};
        QTest::newRow("no text: one column fills") << "" << 1 << 500 << Widths{500};
        // The four given widths use 1025 of 1050, which leaves 25 for the fifth column.
        QTest::newRow("missing entries share the rest")
            << "425, 250, 225, 125" << 5 << 1050 << Widths{425, 250, 225, 125, 25};
        // The star column stops at 0 instead of going to -100.
        QTest::newRow("fixed beyond the width") << "600,*" << 2 << 500 << Widths{600, 0};
        QTest::newRow("extra entries ignored") << "50,60,70" << 2 << 500 << Widths{50, 60};
    }
    void widthsText()
    {
        QFETCH(QString, text);
        QFETCH(int, columns);
        QFETCH(int, available);
        QFETCH(Widths, expected);
        QCOMPARE(ListBox::widthsFor(text, columns, available), expected);
    }

    void shownWidthsFollowTheListWidth()
    {
        QPointer<listWindow> window = newWindow<listWindow>();
        ListBox *list = window->list;
        list->setColumnCount(3);
        list->setColumnWidths("100,0,*");
        QVERIFY(list->view()->isColumnHidden(1));
        QCOMPARE(list->ColumnWidth(1), 0);
        // Widths are measured against the viewport, which can be narrower than the list because of
        // its frame or a scroll bar.
        const int available = list->view()->viewport()->width();
        QCOMPARE(list->ColumnWidth(0), 100);
        QCOMPARE(list->ColumnWidth(2), available - 100);
        list->setWidth(list->Width() + 50);
        // Retried while events run, since the new viewport width may not be there right after
        // setWidth.
        QTRY_COMPARE(list->ColumnWidth(2), list->view()->viewport()->width() - 100);
        // The star column takes the whole gain: available - 100 + 50.
        QCOMPARE(list->ColumnWidth(2), available - 50);
        // A column hidden by a zero width has to come back when it gets a width again.
        list->setColumnWidths("100,50,*");
        QVERIFY(!list->view()->isColumnHidden(1));
        window->Close();
    }

    void cellsBeyondTheColumnsAreKeptAndHidden()
    {
        QPointer<listWindow> window = newWindow<listWindow>();
        ListBox *list = window->list;
        list->setColumnCount(2);
        list->AddRow(QStringList{"a", "b", "hidden key"});
        // Column 8 lies far beyond the two shown. Columns 3 to 7 stay unset and read as empty, as
        // column 5 shows below.
        list->setCell(0, 8, "3800000000.0");
        QCOMPARE(list->Cell(0, 2), QString("hidden key"));
        QCOMPARE(list->Cell(0, 8), QString("3800000000.0"));
        QCOMPARE(list->Cell(0, 5), QString());
        QCOMPARE(list->view()->model()->columnCount(), 2);
        // A row that doesn't exist reads as an empty text too.
        QCOMPARE(list->Cell(7, 0), QString());
        window->Close();
    }

    void rowExtrasReadBack()
    {
        QPointer<listWindow> window = newWindow<listWindow>();
        ListBox *list = window->list;
        list->setColumnCount(5);
        list->AddRow("first");
        // Pushes "first" down to row 1, while LastIndex() reports the inserted row 0. The extras
        // below are therefore set on "first".
        list->InsertRow(0, "before");
        QCOMPARE(list->LastIndex(), 0);
        list->setCellAlignment(1, 4, ListBox::AlignRight);
        list->setCellTag(1, 4, "price");
        list->setRowTag(1, 7);
        QPixmap pixmap(8, 8);
        pixmap.fill(Qt::red);
        list->setRowPicture(1, Picture(pixmap));
        const QModelIndex price = list->view()->model()->index(1, 4);
        QVERIFY(price.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
        // The row picture is shown in column 0, whichever cell was touched before.
        QVERIFY(!price.siblingAtColumn(0).data(Qt::DecorationRole).isNull());
        QCOMPARE(list->CellAlignment(1, 4), int(ListBox::AlignRight));
        QCOMPARE(list->CellTag(1, 4).toString(), QString("price"));
        QCOMPARE(list->RowTag(1).toInt(), 7);
        // Tags belong to the row, not to its position: "first" moves back to row 0 and brings its
        // 7 along.
        list->RemoveRow(0);
        QCOMPARE(list->Cell(0, 0), QString("first"));
        QCOMPARE(list->RowTag(0).toInt(), 7);
        window->Close();
    }

    void settingHeadingIndexSortsOnce()
    {
        QPointer<listWindow> window = newWindow<listWindow>();
        ListBox *list = window->list;
        list->setColumnCount(10);
        list->setColumnWidths("100,100,0,0,0,0,0,0,0,0");
        window->fill({"b", "a", "c"});
        // Column 9 has zero width and serves as a hidden sort key: b is 300, a is 100, c is 200,
        // so sorting by it gives a, c, b.
        list->setCell(0, 9, "300");
        list->setCell(1, 9, "100");
        list->setCell(2, 9, "200");
        list->setListIndex(0);
        // Taken after setListIndex, so that a Change from selecting the row doesn't count against
        // the sort.
        const int changes = window->changes;
        list->setHeadingIndex(9);
        QCOMPARE(window->column(0), QStringList({"a", "c", "b"}));
        // The selection stays with its row, without a Change.
        QCOMPARE(list->ListIndex(), 2);
        QCOMPARE(window->changes, changes);
        list->AddRow("0");
        // "000" would come first in a new sort, but the row stays last: the order is set once and
        // not kept up as rows or cells change.
        list->setCell(3, 9, "000");
        QCOMPARE(window->column(0), QStringList({"a", "c", "b", "0"}));
        list->setHeadingIndex(0);
        QCOMPARE(window->column(0), QStringList({"0", "a", "b", "c"}));
        window->Close();
    }

    void headingClickSortsAsItsHandlerChooses()
    {
        QPointer<listWindow> window = newWindow<listWindow>();
        ListBox *list = window->list;
        list->setColumnCount(3);
        list->setColumnWidths("100,100,0");
        window->fill({"x", "y", "z"}, {"2", "3", "1"});
        list->setCell(0, 2, "b");
        list->setCell(1, 2, "a");
        list->setCell(2, 2, "c");
        bool refuse = false;
        // The return value decides what follows the click: false lets the list sort, true leaves
        // the order alone. The handler may also pick another column by setting HeadingIndex
        // itself.
        list->onSortColumn = [&](int column) {
            window->headingClicks << column;
            if (column == 0 && !refuse)
                list->setHeadingIndex(2);
            return refuse;
        };
        QVERIFY(WindowDriver::activate(window));
        QVERIFY(WindowDriver::clickHeading(list, 0));
        // The click on column 0 sorted by the keys in column 2 (y is a, x is b, z is c), and the
        // list did not sort by column 0 afterwards.
        QCOMPARE(window->column(0), QStringList({"y", "x", "z"}));
        QCOMPARE(list->HeadingIndex(), 2);
        QVERIFY(WindowDriver::clickHeading(list, 1));
        QCOMPARE(window->column(1), QStringList({"1", "2", "3"}));
        refuse = true;
        QVERIFY(WindowDriver::clickHeading(list, 0));
        // Sorting by column 0 would have given 2, 3, 1 here.
        QCOMPARE(window->column(1), QStringList({"1", "2", "3"}));
        QCOMPARE(window->headingClicks, QList<int>({0, 1, 0}));
        window->Close();
    }

    void refillRaisesNoSelectionEvents()
    {
        QPointer<listWindow> window = newWindow<listWindow>();
        ListBox *list = window->list;
        window->fill({"a", "b", "c"});
        QVERIFY(WindowDriver::activate(window));
        QVERIFY(WindowDriver::clickRow(list, 1));
        QCOMPARE(window->changes, 1);
        QCOMPARE(list->ListIndex(), 1);
        // Neither a row nor -1, the value for no selection, so an unchanged -2 proves that the
        // handler never ran.
        int seenInHandler = -2;
        list->onChange = [&] { seenInHandler = list->ListIndex(); };
        window->fill({"d", "e", "f", "g"});
        list->RemoveRow(0);
        QCOMPARE(seenInHandler, -2);
        QCOMPARE(list->ListIndex(), -1);
        // Four rows were added and one removed, yet LastIndex() still names the last added
        // position, 3, although the rows now end at 2.
        QCOMPARE(list->LastIndex(), 3);
        QVERIFY(WindowDriver::doubleClickRow(list, 2));
        // The double click also selects the row, and ListIndex() is already up to date when the
        // handler reads it.
        QCOMPARE(seenInHandler, 2);
        QCOMPARE(window->doubleClicks, 1);
        // Clearing the selection from code does raise a Change, unlike losing it in a refill.
        list->setListIndex(-1);
        QCOMPARE(seenInHandler, -1);
        window->Close();
    }
};

// The moc file is included because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestListBox)
#include "test_listbox.moc"
