// Controls: choices, popup menus, edit fields, buttons and progress bars.
#include "MessageRecorder.h"
#include "WindowDriver.h"
#include "platform/BevelButton.h"
#include "platform/CheckBox.h"
#include "platform/EditField.h"
#include "platform/GroupBox.h"
#include "platform/ListBox.h"
#include "platform/PopupMenu.h"
#include "platform/ProgressBar.h"
#include "platform/PushButton.h"
#include "platform/RadioButton.h"
#include "platform/StaticText.h"
#include "platform/TabPanel.h"
#include "platform/Window.h"
#include "platform/shownText.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTest>
#include <QTreeView>

// The form that most tests here share: two groups of radio buttons and one each of the other
// controls, with counters for presses and menu changes. Each test opens a new one, so counters
// start at 0 and no choice carries over.
class formWindow : public Window
{
  public:
    GroupBox *first = nullptr;
    GroupBox *second = nullptr;
    PopupMenu *menu = nullptr;
    EditField *field = nullptr;
    PushButton *button = nullptr;
    BevelButton *bevel = nullptr;
    ProgressBar *progress = nullptr;
    int buttonPresses = 0;
    int menuChanges = 0;

    // Adds one element of a control array: the elements share a name and differ in Index, which is
    // what element() searches by. Rows are 25 pixels apart, so index 2 sits 20 + 50 = 70 pixels
    // below the top of its box and fits into the height of 120.
    RadioButton *radio(const QString &name, int index, GroupBox *box)
    {
        auto *element = new RadioButton;
        element->Index = index;
        add(element, name, box);
        element->setBounds(box->Left() + 10, box->Top() + 20 + 25 * index, 100, 20);
        element->setCaption(name + QString::number(index));
        return element;
    }
    void Layout() override { setSize(500, 400); }
    void CreateControls() override
    {
        first = add<GroupBox>("first");
        first->setBounds(10, 10, 200, 120);
        second = add<GroupBox>("second");
        second->setBounds(220, 10, 200, 120);
        for (int i = 0; i < 3; ++i)
            radio("columnButton", i, first);
        for (int i = 0; i < 2; ++i)
            radio("dialUpButton", i, second);
        menu = add<PopupMenu>("menu");
        menu->setBounds(10, 150, 150, 22);
        // Counts every change the menu reports, whether it came from the user or from the program.
        menu->onChange = [this] { ++menuChanges; };
        field = add<EditField>("field");
        field->setBounds(10, 190, 200, 22);
        button = add<PushButton>("button");
        button->setBounds(10, 230, 80, 30);
        button->onAction = [this] { ++buttonPresses; };
        bevel = add<BevelButton>("bevel");
        bevel->setBounds(100, 230, 80, 30);
        progress = add<ProgressBar>("progress");
        progress->setBounds(10, 280, 200, 16);
    }
    // Gives null for an index that doesn't exist, which the first test relies on to see where the
    // array ends.
    RadioButton *element(const QString &name, int index) { return find<RadioButton>(name, index); }
};

class TestControls : public QObject
{
    Q_OBJECT
  private slots:
    void radioArraysChooseWithinTheirContainer()
    {
        // A QPointer turns null when the window is deleted, so it can't be left dangling after
        // Close().
        QPointer<formWindow> window = newWindow<formWindow>();
        QVERIFY(window->element("columnButton", 2));
        QVERIFY(!window->element("columnButton", 3));
        window->element("columnButton", 0)->setValue(true);
        window->element("dialUpButton", 0)->setValue(true);
        // A click on the third button must clear the first one in the same box, while the choice
        // in the other box stays.
        QVERIFY(WindowDriver::click(window->element("columnButton", 2)));
        QVERIFY(window->element("columnButton", 2)->Value());
        QVERIFY(!window->element("columnButton", 0)->Value());
        QVERIFY(window->element("dialUpButton", 0)->Value());
        window->Close();
    }

    // Both buttons belong to the same tab panel, so the page number alone separates the groups.
    // Without it, choosing the second button would clear the first.
    void radioButtonsOnDifferentPagesAreSeparateChoices()
    {
        class pagesWindow : public Window
        {
          public:
            RadioButton *onOne, *onTwo;
            void CreateControls() override
            {
                auto *tabs = add<TabPanel>("tabs");
                tabs->setCaptions({"One", "Two"});
                onOne = add<RadioButton>("onOne", tabs, 1);
                onTwo = add<RadioButton>("onTwo", tabs, 2);
            }
        };
        QPointer<pagesWindow> window = newWindow<pagesWindow>();
        window->onOne->setValue(true);
        window->onTwo->setValue(true);
        QVERIFY(window->onOne->Value());
        window->Close();
    }

    void popupMenuChangesOnlyByChoice()
    {
        QPointer<formWindow> window = newWindow<formWindow>();
        PopupMenu *menu = window->menu;
        for (int i = 0; i < 3; ++i)
            menu->AddRow("  " + QString::number(i));
        // Adding rows chooses none of them: the index stays at -1, the text is empty and onChange
        // hasn't run.
        QCOMPARE(menu->ListIndex(), -1);
        QCOMPARE(menu->Text(), QString());
        QCOMPARE(window->menuChanges, 0);
        menu->setRowTag(2, 42);
        // Setting the index from code counts as a choice and runs onChange once.
        menu->setListIndex(2);
        QCOMPARE(window->menuChanges, 1);
        QCOMPARE(menu->Text(), QString("  2"));
        QCOMPARE(menu->RowTag(2).toInt(), 42);
        menu->AddRow("  3");
        // Removing the rows takes the choice away, back to -1, but reports no change. Code that
        // refills a menu therefore doesn't set off its own handler.
        menu->DeleteAllRows();
        QCOMPARE(window->menuChanges, 1);
        QCOMPARE(menu->ListIndex(), -1);
        window->Close();
    }

    void editFieldSelection_data()
    {
        QTest::addColumn<bool>("multiline");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("one line") << false << false;
        QTest::newRow("read-only") << false << true;
        QTest::newRow("several lines") << true << false;
    }
    void editFieldSelection()
    {
        QFETCH(bool, multiline);
        QFETCH(bool, readOnly);
        QPointer<formWindow> window = newWindow<formWindow>();
        EditField *field = window->field;
        field->setText("ab");
        // The mode is switched after the text is set, so the text must survive the change from one
        // kind of field to the other.
        field->setMultiline(multiline);
        field->setReadOnly(readOnly);
        QCOMPARE(field->Text(), QString("ab"));
        // The typed letter lands after the text already there. Read-only stops typing alone: the
        // setText below still works in that row.
        WindowDriver::type(field, "c");
        QCOMPARE(field->Text(), readOnly ? QString("ab") : QString("abc"));
        field->setText("abc");
        field->SelectAll();
        QCOMPARE(field->SelStart(), 0);
        QCOMPARE(field->SelLength(), 3);
        QCOMPARE(field->SelText(), QString("abc"));
        // Selection positions count from 0, unlike those of InStr and Mid: start 1 and length 1
        // select the "b" of "abc".
        field->setSelStart(1);
        field->setSelLength(1);
        QCOMPARE(field->SelText(), QString("b"));
        field->setText("");
        // Selecting all of an empty field is allowed and selects nothing.
        field->SelectAll();
        QCOMPARE(field->SelLength(), 0);
        window->Close();
    }

    // A stored text of megabytes: Qt is given a line of it, and the program reads it back whole.
    void longTextsAreShownInPart_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("severalLines");
        QTest::newRow("label") << "label" << false;
        QTest::newRow("wrapped label") << "label" << true;
        QTest::newRow("field") << "field" << false;
        QTest::newRow("field of several lines") << "field" << true;
        QTest::newRow("popup menu row") << "menu" << false;
        QTest::newRow("list cell") << "list" << false;
    }
    void longTextsAreShownInPart()
    {
        QFETCH(QString, control);
        QFETCH(bool, severalLines);
        class textsWindow : public Window
        {
          public:
            StaticText *label;
            EditField *field;
            PopupMenu *menu;
            ListBox *list;
            void CreateControls() override
            {
                label = add<StaticText>("label");
                field = add<EditField>("field");
                menu = add<PopupMenu>("menu");
                list = add<ListBox>("list");
                list->setBounds(10, 100, 400, 100);
            }
        };
        QPointer<textsWindow> window = newWindow<textsWindow>();
        // 14 characters repeated 150000 times make 2.1 million. There is no line end in it, so
        // even a control of several lines sees one paragraph, and the same limit of one line
        // applies in every row.
        const QString text = QString("Brass compass ").repeated(150000);
        QString given;
        QString readBack;
        if (control == "label") {
            window->label->setMultiline(severalLines);
            window->label->setText(text);
            // Reads what the Qt widget holds, while Text() gives what the program stored. The test
            // is about the difference between the two.
            given = static_cast<QLabel *>(window->label->widget())->text();
            readBack = window->label->Text();
        } else if (control == "field") {
            window->field->setMultiline(severalLines);
            window->field->setText(text);
            given = severalLines ? window->field->widget()->findChild<QPlainTextEdit *>()->toPlainText()
                                 : window->field->widget()->findChild<QLineEdit *>()->text();
            readBack = window->field->Text();
        } else if (control == "menu") {
            window->menu->AddRow("first");
            // Inserting at 0 moves "first" to row 1, so the stored whole texts must move along
            // with the rows shown.
            window->menu->InsertRow(0, text);
            window->menu->setListIndex(0);
            given = static_cast<QComboBox *>(window->menu->widget())->itemText(0);
            readBack = window->menu->Text();
            QVERIFY(window->menu->List(0) == text);
            QCOMPARE(window->menu->List(1), QString("first"));
        } else {
            window->list->AddRow(QStringList{"first", text});
            window->list->setColumnCount(2);
            // Asks the view's model, which is where Qt takes the text to paint.
            given = window->list->view()->model()->index(0, 1).data().toString();
            readBack = window->list->Cell(0, 1);
        }
        QCOMPARE(given.size(), shownText::lineChars);
        QVERIFY(text.startsWith(given));
        QVERIFY(readBack == text);

        if (control == "field") {
            // SelectAll reaches only the characters the field holds, so the length is that of the
            // shown part and not of the stored text.
            window->field->SelectAll();
            QCOMPARE(window->field->SelLength(), int(given.size()));
        }
        window->Close();
    }

    // A field holds a text whole up to what it lays out at once, and the user's change reaches
    // the text as it was given, line ends of its own kept. A longer text is shown in part and
    // takes no change: a key, Paste or the Edit menu's commands say why, and the text stays whole.
    void anEditChangesTheWholeTextOrNothing_data()
    {
        QTest::addColumn<bool>("severalLines");
        QTest::addColumn<QString>("text");
        // Where the user selects one character and types an X over it, counted as the field holds it.
        QTest::addColumn<int>("at");
        // Empty where the field takes no change.
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("readOnly");
        // Takes the text by value, so the rows can go on using the original.
        const auto withX = [](QString text, int at) {
            text[at] = 'X';
            return text;
        };
        // The repeated text must be at least as long as the limit it is cut to, here 14 * 200 =
        // 2800 characters. If a limit grows beyond that, left() returns less and the row no longer
        // tests the limit.
        const QString line = QString("Brass compass ").repeated(200).left(shownText::lineChars);
        const QString paragraph =
            QString("Brass compass ").repeated(1500).left(shownText::editedParagraphChars);
        // Lines of 80 characters with their ends, 820 of them, make 65600 before the cut. Position
        // 65530 is the 11th character of its line, an "n", so the edit there doesn't touch a line
        // end.
        const QString lines = (QString(79, 'n') + '\n').repeated(820).left(shownText::editedChars);
        QTest::newRow("a line as long as a field holds") << false << line << 2047 << withX(line, 2047) << false;
        // One character more than the row above is enough to turn an accepted edit into a refused
        // one.
        QTest::newRow("a longer line") << false << line + "y" << 10 << "" << false;
        QTest::newRow("a paragraph as long as a field of several lines holds")
            << true << paragraph << int(paragraph.size() - 10)
            << withX(paragraph, int(paragraph.size() - 10)) << false;
        QTest::newRow("a longer paragraph") << true << paragraph + "y" << 10 << "" << false;
        QTest::newRow("as many lines as a field of several lines holds")
            << true << lines << 65530 << withX(lines, 65530) << false;
        QTest::newRow("more lines") << true << lines + "y" << 10 << "" << false;
        // The field counts CR LF as one character, so position 5 is the "b" of "about", which is
        // at 6 in the stored text. The other line ends and the no-break space must come back as
        // they were, although QPlainTextEdit's plain text has newlines and an ordinary blank in
        // their place.
        QTest::newRow("line ends of other systems")
            << true << "ask\r\nabout\rshipping\u2028and\u2029insurance\u00a0now\r\n"
            << 5 << "ask\r\naXout\rshipping\u2028and\u2029insurance\u00a0now\r\n" << false;
        // Position 3 is the line end itself. The X replaces both its characters, so no lone CR
        // stays behind.
        QTest::newRow("a line end changed takes its CR along")
            << true << "ask\r\nabout" << 3 << "askXabout" << false;
        // A single-line field keeps CR and LF as two characters, so the same "b" is at 6 here.
        QTest::newRow("one line holds a CR LF as it is")
            << false << "ask\r\nabout" << 6 << "ask\r\naXout" << false;
        // Shown whole, but the program made it read-only: refused without a word.
        QTest::newRow("a short line made read-only") << false << "Brass compass" << 2 << "" << true;
    }
    void anEditChangesTheWholeTextOrNothing()
    {
        QFETCH(bool, severalLines);
        QFETCH(QString, text);
        QFETCH(int, at);
        QFETCH(QString, expected);
        QFETCH(bool, readOnly);
        // Stands in for the message boxes, which would otherwise wait for a user.
        MessageRecorder recorder;
        QPointer<formWindow> window = newWindow<formWindow>();
        EditField *field = window->field;
        field->setMultiline(severalLines);
        field->setText(text);
        field->setReadOnly(readOnly);
        // Gives Paste something to insert, so an unchanged text later shows a refusal and not an
        // empty clipboard.
        QGuiApplication::clipboard()->setText("pasted");
        // The control's widget passes its focus on to the Qt editor inside it. Keys and tooltips
        // are tested on that inner editor.
        QWidget *widget = field->widget()->focusProxy();
        const auto held = [&] {
            return severalLines ? static_cast<QPlainTextEdit *>(widget)->toPlainText()
                                : static_cast<QLineEdit *>(widget)->text();
        };
        // Taken before the first key, as the state that every refused change must leave behind.
        const QString shown = held();
        QVERIFY(field->Text() == text);

        field->SetFocus();
        field->setSelStart(at);
        field->setSelLength(1);
        WindowDriver::type(field, "X");
        // Rows with an expected text end here: the edit reached the stored text, and no message
        // appeared.
        if (!expected.isEmpty()) {
            QVERIFY(field->Text() == expected);
            QVERIFY(recorder.messages.isEmpty());
            window->Close();
            return;
        }
        // A refusal needs one of two reasons: the program made the field read-only, or it shows
        // only part of the text.
        QVERIFY(readOnly || shown.size() < text.size());
        QTest::keySequence(widget, QKeySequence::Paste);
        // Edit > Cut, Paste and Undo: the field takes them, and Qt's own never run.
        for (const char *command : {"EditCut", "EditPaste", "EditUndo"})
            QVERIFY(field->handleMenuCommand(command));
        // The message groups digits the English way, as in 1,234, so the expected text must not
        // depend on the system's locale.
        const QLocale english(QLocale::English);
        const QString why =
            QString("Too long to edit here: this field shows the first %1 of its %2 characters. "
                    "The whole text is kept, and saving leaves it unchanged.")
                .arg(english.toString(shown.size()), english.toString(text.size()));
        // Five attempts give five messages: the typed X, the Paste key and three menu commands. A
        // field made read-only by the program stays silent and has no tooltip either.
        QCOMPARE(recorder.messages, readOnly ? QStringList() : QStringList(5, why));
        QCOMPARE(widget->toolTip(), readOnly ? QString() : why);
        QVERIFY(held() == shown);
        QVERIFY(field->Text() == text);
        window->Close();
    }

    void passwordFieldMasksItsText()
    {
        QPointer<formWindow> window = newWindow<formWindow>();
        window->field->setPassword(true);
        window->field->setText("secret");
        // The cast gives null if the inner editor isn't a QLineEdit, and the check below then ends
        // the test before the pointer is used.
        auto *line = qobject_cast<QLineEdit *>(window->field->widget()->focusProxy());
        QVERIFY(line);
        // displayText() is what the user sees, with the mask applied. Text() must still give the
        // program the real password.
        QVERIFY(!line->displayText().contains("secret"));
        QCOMPARE(window->field->Text(), QString("secret"));
        window->Close();
    }

    void returnAndEscapePressNoButton_data()
    {
        QTest::addColumn<int>("key");
        // Qt reports the main Return key and the keypad's Enter as different keys, so each has its
        // own row.
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void returnAndEscapePressNoButton()
    {
        QFETCH(int, key);
        QPointer<formWindow> window = newWindow<formWindow>();
        // Keyboard focus needs an active window, so the test stops here if the window can't become
        // active.
        QVERIFY(WindowDriver::activate(window));
        window->field->SetFocus();
        // The key goes to the edit field while a push button is in the same window. No button may
        // act as a default or cancel button.
        QTest::keyClick(window->field->widget()->focusProxy(), Qt::Key(key));
        QCOMPARE(window->buttonPresses, 0);
        window->Close();
    }

    void bevelButtonKeepsTheFocusAway()
    {
        QPointer<formWindow> window = newWindow<formWindow>();
        QVERIFY(WindowDriver::activate(window));
        window->field->SetFocus();
        // A Qt button can take the focus when clicked. This one must leave it in the field, so
        // that the field can go on receiving keys.
        QVERIFY(WindowDriver::click(window->bevel));
        QVERIFY(window->field->hasFocus());
        window->Close();
    }

    void keyboardFocusFollowsTabIndex()
    {
        class orderWindow : public Window
        {
          public:
            QList<EditField *> fields;
            void CreateControls() override
            {
                // Created in one order, visited in another; the bevel button takes no focus.
                for (int tabIndex : {2, 0, 3, 1}) {
                    auto *field = add<EditField>("field" + QString::number(tabIndex));
                    field->setBounds(10, 10 + 30 * tabIndex, 100, 22);
                    // Each field's name and place follow its TabIndex, not its turn of creation,
                    // so the test can find it by the number it expects.
                    field->TabIndex = tabIndex;
                    fields << field;
                }
                // Shares index 1 with a field, so the Tab key would stop here if the button could
                // take the focus.
                add<BevelButton>("bevel")->TabIndex = 1;
            }
        };
        QPointer<orderWindow> window = newWindow<orderWindow>();
        QVERIFY(WindowDriver::activate(window));
        const auto field = [&](int tabIndex) {
            return window->find<EditField>("field" + QString::number(tabIndex));
        };
        field(0)->SetFocus();
        for (int next : {1, 2, 3}) {
            // Sends Tab to whichever control has the focus now, so each step builds on the one
            // before: 0 to 1, then 2, then 3.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY2(field(next)->hasFocus(), qPrintable(QString::number(next)));
        }
        window->Close();
    }

    void textSizeInDesignPoints()
    {
        // A 12-point design text is 12 pixels high, whatever the screen's dots per inch.
        QPointer<formWindow> window = newWindow<formWindow>();
        // Both units must give the same 12 pixels. A conversion by screen resolution would give 16
        // at 96 dots per inch.
        for (const int unit : {0, 1}) {
            window->button->setTextSize(12);
            window->button->setTextUnit(unit);
            QCOMPARE(window->button->widget()->font().pixelSize(), 12);
        }
        window->Close();
    }

    void progressBarHoldsValuesToItsRange()
    {
        QPointer<formWindow> window = newWindow<formWindow>();
        auto *bar = static_cast<QProgressBar *>(window->progress->widget());
        window->progress->setValue(50);
        // The maximum drops below the value already set, so 50 must come down to 1. QProgressBar
        // alone would reset itself when its value falls outside a new range.
        window->progress->setMaximum(1);
        QCOMPARE(bar->value(), 1);
        window->progress->setValue(1);
        QCOMPARE(bar->value(), 1);
        window->Close();
    }
};

QTEST_MAIN(TestControls)
#include "test_controls.moc"
