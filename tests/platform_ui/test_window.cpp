// Windows: creation, closing, references, coordinates, locks, menu bar and tab pages.
#include "WindowDriver.h"
#include "platform/Application.h"
#include "platform/GroupBox.h"
#include "platform/MenuBar.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/TabPanel.h"
#include "platform/Window.h"
#include "platform/bindEvent.h"

#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Drives windows through creation, resizing, page changes and closing, and checks them from
// outside. The handlers of sampleWindow note what was true while they ran, and the slots of
// TestWindow compare those notes afterwards; slots that need another layout declare their own
// Window subclass. Close() does not delete the window at once, so slots hold it in a QPointer and
// call WindowDriver::deleteClosedWindows() where it has to be gone. A count that must outlive the
// window goes through closeCounter into a variable of the slot.
class sampleWindow : public Window
{
  public:
    PushButton *okButton = nullptr;
    StaticText *label = nullptr;
    bool controlsAtOpen = false;
    bool shownAtOpen = false;
    int closes = 0;
    int *closeCounter = nullptr;
    int actions = 0;
    bool closeAgainInClose = false;

    void Layout() override
    {
        setTitle("Sample");
        setSize(400, 300);
    }
    void CreateControls() override
    {
        okButton = add<PushButton>("okButton");
        okButton->setBounds(10, 10, 80, 30);
        okButton->setCaption("OK");
        okButton->onAction = bindEvent(this, &sampleWindow::okButton_Action, okButton);
        label = add<StaticText>("label");
        label->setBounds(10, 50, 200, 20);
    }
    void Event_Open() override
    {
        // The lookup goes by name. The second half is needed because two null pointers would also
        // compare equal.
        controlsAtOpen = find<PushButton>("okButton") == okButton && okButton;
        shownAtOpen = isVisible();
    }
    void Event_Close() override
    {
        ++closes;
        // The window's own count is lost when the window is deleted, so a slot can have the closes
        // counted in its own variable as well.
        if (closeCounter)
            ++*closeCounter;
        // Nothing here stops a recursion: if Close() raised this event again for a window that is
        // already closing, the two would call each other without end.
        if (closeAgainInClose)
            Close();
    }
    // Counts only when the argument is the button itself, so a correct count shows both that the
    // handler ran and that the bound argument arrived.
    void okButton_Action(PushButton *button)
    {
        if (button == okButton)
            ++actions;
    }
    // Answers true for column 2 alone, so a false for column 2 can only mean that the handler was
    // not reached.
    bool list_SortColumn(int column) { return column == 2; }
};

class TestWindow : public QObject
{
    Q_OBJECT
  private slots:
    void creationRunsOpenAfterControlsAndShow()
    {
        // newWindow returns with Event_Open already run; the checks below follow without any event
        // processing in between.
        QPointer<sampleWindow> window = newWindow<sampleWindow>();
        QVERIFY(window->Opened());
        QVERIFY(window->controlsAtOpen);
        QVERIFY(window->shownAtOpen);
        QCOMPARE(window->Title(), QString("Sample"));
        QCOMPARE(QSize(window->Width(), window->Height()), QSize(400, 300));
        window->Close();
    }

    void hiddenWindowStillOpens()
    {
        class hiddenWindow : public sampleWindow
        {
            // Replaces the base Layout without calling it, so title and size are not set.
            // CreateControls is still inherited, which is why controlsAtOpen can be checked.
            void Layout() override { setVisibleOnCreation(false); }
        };
        QPointer<hiddenWindow> window = newWindow<hiddenWindow>();
        QVERIFY(window->controlsAtOpen);
        QVERIFY(!window->isVisible());
        window->Close();
        QCOMPARE(window->closes, 1);
    }

    void everyCloseRunsEventCloseOnce_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("close box") << "box";
        QTest::newRow("Close()") << "code";
        QTest::newRow("Close() twice") << "twice";
        QTest::newRow("close box after Close()") << "box again";
        QTest::newRow("Close() inside Event_Close") << "reentrant";
        QTest::newRow("single-shot timer") << "timer";
        QTest::newRow("application quit") << "quit";
    }
    void everyCloseRunsEventCloseOnce()
    {
        QFETCH(QString, path);
        Application app;
        QPointer<sampleWindow> window = newWindow<sampleWindow>();
        int closes = 0;
        // The counter lives in the slot, so it can still be read after the window has been
        // deleted.
        window->closeCounter = &closes;
        if (path == "box") {
            WindowDriver::closeBox(window);
        } else if (path == "code") {
            window->Close();
        } else if (path == "twice") {
            window->Close();
            window->Close();
        } else if (path == "box again") {
            window->Close();
            // The lower-case close() is the widget's own call and not Close(). The closed window
            // object still exists here, so both this and the close box can be tried on it.
            window->close();
            WindowDriver::closeBox(window);
        } else if (path == "reentrant") {
            window->closeAgainInClose = true;
            window->Close();
        } else if (path == "timer") {
            QTimer::singleShot(1, window, [&] { window->Close(); });
            // Waits by running the event loop, without which the single-shot timer could not fire.
            QTRY_COMPARE(closes, 1);
        } else {
            app.Quit();
        }
        QCOMPARE(closes, 1);
        // Forces the delayed deletion; the QPointer turning null afterwards shows that every path
        // really lets go of the window.
        WindowDriver::deleteClosedWindows();
        QVERIFY(window.isNull());
    }

    void closedWindowIsNeverReached()
    {
        QPointer<sampleWindow> window = newWindow<sampleWindow>();
        PushButton *button = window->okButton;
        // Two kinds of binding are tried: this one has its argument fixed and is called with none,
        // the next leaves the column to the caller and returns a result.
        auto handler = bindEvent(window.data(), &sampleWindow::okButton_Action, button);
        const std::function<bool(int)> sortColumn = bindEvent(window.data(), &sampleWindow::list_SortColumn);
        QVERIFY(sortColumn(2));
        QVERIFY(WindowDriver::click(button));
        QCOMPARE(window->actions, 1);

        window->Close();
        // Closed but not yet deleted: events still in flight reach no handler.
        handler();
        // Clicking the widget goes through the control's own connection to onAction, while the
        // call above tests the bound function alone.
        static_cast<QPushButton *>(button->widget())->click();
        QCOMPARE(window->actions, 1);
        // Before the close the same call gave true. A bound function whose window is closed has to
        // return something, and that is false.
        QVERIFY(!sortColumn(2));

        WindowDriver::deleteClosedWindows();
        QVERIFY(window.isNull());
        // The window and the button bound as argument are both gone now, so the function must
        // notice this without touching either.
        handler();
    }

    void windowCoordinatesInsideGroupBox()
    {
        class boxWindow : public Window
        {
          public:
            GroupBox *box = nullptr;
            PushButton *inner = nullptr;
            void CreateControls() override
            {
                box = add<GroupBox>("box");
                box->setBounds(100, 50, 200, 100);
                inner = add<PushButton>("inner", box);
                // Bounds are given in window coordinates even for a control inside a box. The
                // widget position below is relative to the box: 120 - 100 = 20 and 80 - 50 = 30,
                // while Left() and Top() still answer 120 and 80.
                inner->setBounds(120, 80, 50, 20);
            }
        };
        QPointer<boxWindow> window = newWindow<boxWindow>();
        QCOMPARE(window->inner->widget()->parentWidget(), window->box->widget());
        QCOMPARE(window->inner->widget()->pos(), QPoint(20, 30));
        QCOMPARE(QPoint(window->inner->Left(), window->inner->Top()), QPoint(120, 80));
        window->Close();
    }

    void locksFollowTheResize()
    {
        class lockWindow : public Window
        {
          public:
            PushButton *stretch, *corner, *still, *held;
            GroupBox *box;
            PushButton *inBox;
            QRect stretchAtResize;
            void Layout() override
            {
                setSize(400, 300);
                setMinSize(100, 100);
            }
            PushButton *button(const QString &name, QRect r, QString locks, Control *parent = nullptr)
            {
                auto *b = add<PushButton>(name, parent);
                b->setBounds(r.x(), r.y(), r.width(), r.height());
                // All four locks are assigned, so a letter left out clears that lock whatever its
                // default.
                b->LockLeft = locks.contains('L');
                b->LockTop = locks.contains('T');
                b->LockRight = locks.contains('R');
                b->LockBottom = locks.contains('B');
                return b;
            }
            void CreateControls() override
            {
                stretch = button("stretch", {10, 10, 300, 100}, "LTRB");
                corner = button("corner", {320, 250, 60, 30}, "RB");
                still = button("still", {10, 250, 60, 30}, "LT");
                held = button("held", {80, 250, 60, 30}, "");
                box = add<GroupBox>("box");
                box->setBounds(200, 150, 150, 80);
                box->LockRight = box->LockBottom = true;
                inBox = button("inBox", {210, 180, 50, 20}, "LB", box);
            }
            void Event_Resized() override
            {
                // Taken inside the event to show that the locks have already been applied when
                // Event_Resized runs.
                stretchAtResize = stretch->widget()->geometry();
                // Code may size a control itself; the next resize keeps that.
                still->setHeight(Height() - 250);
            }
        };
        QPointer<lockWindow> window = newWindow<lockWindow>();
        QVERIFY(WindowDriver::activate(window));
        // The content grows by 50 in width and 40 in height; the expected rectangles below follow
        // from these two numbers.
        QVERIFY(WindowDriver::resizeContent(window, 450, 340));
        const auto rect = [](Control *c) { return QRect(c->Left(), c->Top(), c->Width(), c->Height()); };
        // Locked on all sides, it takes up the whole change: 300 + 50 = 350 wide and 140 high.
        QCOMPARE(rect(window->stretch), QRect(10, 10, 350, 140));
        QCOMPARE(window->stretchAtResize, QRect(10, 10, 350, 140));
        // Locked right and bottom only, it moves and keeps its size: 320 + 50 = 370 and 250 + 40 =
        // 290.
        QCOMPARE(rect(window->corner), QRect(370, 290, 60, 30));
        QCOMPARE(rect(window->held), QRect(80, 250, 60, 30));
        QCOMPARE(rect(window->box), QRect(250, 190, 150, 80));
        // Its locks refer to the box, whose size did not change, so it simply travels with the
        // box: 210 + 50 = 260 and 180 + 40 = 220.
        QCOMPARE(rect(window->inBox), QRect(260, 220, 50, 20));
        // The height comes from Event_Resized, 340 - 250 = 90, and not from a lock.
        QCOMPARE(rect(window->still), QRect(10, 250, 60, 90));

        // Going back to the starting size must give the starting rectangles again, without drift.
        // Only "still" differs: its height is now 300 - 250 = 50 and not the original 30.
        QVERIFY(WindowDriver::resizeContent(window, 400, 300));
        QCOMPARE(rect(window->stretch), QRect(10, 10, 300, 100));
        QCOMPARE(rect(window->corner), QRect(320, 250, 60, 30));
        QCOMPARE(rect(window->still), QRect(10, 250, 60, 50));
        window->Close();
    }

    void menuBarStandsOutsideTheContent()
    {
        MenuBar bar;
        auto *file = new MenuItem("FileMenu", "File");
        bar.Append(file);
        file->Append(new MenuItem("FileClose", "Close", "Cmd+W"));
        QPointer<sampleWindow> window = newWindow<sampleWindow>();
        // Outer height before the bar is attached. The bar has to make the window taller and leave
        // the content at 300, so that control positions do not shift.
        const int outer = window->height();
        window->setMenuBar(&bar);
        QCOMPARE(QSize(window->Width(), window->Height()), QSize(400, 300));
        QVERIFY(window->height() > outer);
        QCOMPARE(window->content()->height(), 300);
        QCOMPARE(window->okButton->Top(), 10);
        window->Close();
    }

    void onlyTheFrontPageShowsItsControls()
    {
        class tabWindow : public Window
        {
          public:
            TabPanel *tabs;
            PushButton *first, *second, *hidden;
            GroupBox *box;
            PushButton *inBox;
            void CreateControls() override
            {
                tabs = add<TabPanel>("tabs");
                tabs->setCaptions({"One", "Two"});
                tabs->setBounds(0, 0, 300, 200);
                first = add<PushButton>("first", tabs, 1);
                second = add<PushButton>("second", tabs, 2);
                second->setBounds(20, 110, 80, 20);
                hidden = add<PushButton>("hidden", tabs, 2);
                // Hidden by its own setting, which must survive its page coming to the front.
                hidden->setVisible(false);
                box = add<GroupBox>("box", tabs, 2);
                // This frame covers the button "second", whose centre is (59, 119). That point
                // lies one row above "inBox", which starts at 120, so the hit test at the end can
                // only find the button or the frame.
                box->setBounds(10, 100, 200, 80);
                inBox = add<PushButton>("inBox", box);
                inBox->setBounds(20, 120, 50, 20);
            }
        };
        QPointer<tabWindow> window = newWindow<tabWindow>();
        QVERIFY(window->first->widget()->isVisible());
        QVERIFY(!window->second->widget()->isVisible());
        // It was given no page of its own; its visibility follows the box, which sits on page 2.
        QVERIFY(!window->inBox->widget()->isVisible());
        QVERIFY(!WindowDriver::click(window->second));
        // Pages are numbered from 1 when a control is added, but the panel's value counts from 0,
        // so 1 brings the second page to the front.
        window->tabs->setValue(1);
        QVERIFY(!window->first->widget()->isVisible());
        QVERIFY(window->second->widget()->isVisible());
        QVERIFY(window->inBox->widget()->isVisible());
        QVERIFY(!window->hidden->widget()->isVisible());
        // The frame made after the button lies beneath it: the button stays clickable.
        QCOMPARE(window->content()->childAt(window->second->widget()->geometry().center()),
                 window->second->widget());
        window->Close();
    }

    void textsShowAsWritten()
    {
        QPointer<sampleWindow> window = newWindow<sampleWindow>();
        window->label->setText("<b>bold</b>");
        QLabel rich("<b>bold</b>");
        // A plain QLabel detects the tags and shows four bold letters. The control must show all
        // eleven characters, so its size hint has to be wider.
        QVERIFY(window->label->widget()->sizeHint().width() > rich.sizeHint().width());
        window->okButton->setCaption("Save & Close");
        const QString shown = static_cast<QPushButton *>(window->okButton->widget())->text();
        // A single ampersand in a button's text marks a shortcut letter in Qt. The widget's text
        // must therefore not yield one, while Caption() returns what was set.
        QVERIFY(QKeySequence::mnemonic(shown).isEmpty());
        QCOMPARE(window->okButton->Caption(), QString("Save & Close"));
        window->Close();
    }
};

QTEST_MAIN(TestWindow)
#include "test_window.moc"
