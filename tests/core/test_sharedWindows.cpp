// The alert window, the about box, the select-all entry field and the program's pictures.
#include "programRun.h"

#include "core/MenuBar1.h"
#include "core/aboutWindow.h"
#include "core/alertWindow.h"
#include "core/editFieldClass.h"
#include "core/resourcePictures.h"
#include "platform/MessageService.h"

#include <QTemporaryDir>

namespace
{

// An entry window of the kind other parts of the program make.
class entryWindow : public Window
{
    Q_OBJECT
  public:
    // Both pointers are null until this has run, and the test uses them as soon as newWindow
    // returns. The plain EditField is there for contrast: it must not enable Select All.
    void CreateControls() override
    {
        field = add<editFieldClass>(QStringLiteral("field"));
        field->setBounds(10, 10, 200, 22);
        other = add<EditField>(QStringLiteral("other"));
        other->setBounds(10, 40, 200, 22);
    }
    editFieldClass *field = nullptr;
    EditField *other = nullptr;
};

} // namespace

class test_sharedWindows : public programRunTest
{
    Q_OBJECT

  private slots:
    // QtTest calls this after each test function and each data row, so closed windows do not pile
    // up from one test to the next.
    void cleanup() { WindowDriver::deleteClosedWindows(); }

    void eachAlertHasItsOwnWindow()
    {
        app program;
        // Two alerts in a row must not share or replace a window. The list returned below holds
        // them in the order they were shown.
        ShowAlert("(124) Error - Unable to update bid groups.");
        ShowAlert("(114) Error: unable to connect to database.");
        QList<alertWindow *> shown = WindowDriver::openWindowsOf<alertWindow>();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0]->alertField->Text(), QStringLiteral("(124) Error - Unable to update bid groups."));
        QCOMPARE(shown[0]->Title(), QStringLiteral("Corvane Alert!"));
        QVERIFY(shown[0]->isVisible() && shown[1]->isVisible());

        // The button closes its own window only. The list is fetched again afterwards because the
        // old one still holds the closed window.
        QVERIFY(WindowDriver::click(shown[0]->myCloseButton));
        shown = WindowDriver::openWindowsOf<alertWindow>();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0]->alertField->Text(), QStringLiteral("(114) Error: unable to connect to database."));
        // The close box must end the alert just as the button does.
        WindowDriver::closeBox(shown[0]);
        QVERIFY(WindowDriver::openWindowsOf<alertWindow>().isEmpty());
    }

    void aboutBoxOnceAtATime()
    {
        programRun run;
        app &a = run.open();
        QVERIFY(WindowDriver::chooseMenu("AppleAbout"));
        // A QPointer turns null when its window is deleted, so it can still be asked about the
        // window after closing.
        QPointer<aboutWindow> first = a.aliasAboutWindow;
        QVERIFY(first);
        QCOMPARE(first->versionfield->Text(), QStringLiteral("Version 3.39"));
        QCOMPARE(first->Title(), QStringLiteral("About Corvane"));

        // File > Close and the close box both set the flag back.
        QVERIFY(WindowDriver::activate(first));
        QVERIFY(WindowDriver::chooseMenu("FileClose"));
        // The window may be deleted at once or only marked closed; either will do.
        QVERIFY(first.isNull() || first->Closed());
        QCOMPARE(a.aboutWindowOpen, QStringLiteral("F"));

        QVERIFY(WindowDriver::chooseMenu("AppleAbout"));
        QPointer<aboutWindow> second = a.aliasAboutWindow;
        // After the flag went back to "F", the menu must make a new window. The comparison also
        // holds if the first one is deleted by now, as its pointer is then null.
        QVERIFY(second && second != first);
        WindowDriver::closeBox(second);
        QCOMPARE(a.aboutWindowOpen, QStringLiteral("F"));
    }

    void selectAllInTheEntryField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("three letters") << "abc";
        QTest::newRow("empty") << "";
    }
    void selectAllInTheEntryField()
    {
        QFETCH(QString, text);
        app program;
        QPointer<entryWindow> window = newWindow<entryWindow>();
        // chooseMenu needs the menu bar that holds Select All.
        window->setMenuBar(MenuBar1());
        QVERIFY(WindowDriver::activate(window));
        window->field->setText(text);
        window->field->SetFocus();
        // The field's handler is called directly first, then reached through the menu, so both the
        // action and its way from the menu are covered.
        QVERIFY(window->field->_EditSelectAll_Action());
        QVERIFY(WindowDriver::chooseMenu("EditSelectAll"));
        QCOMPARE(window->field->SelStart(), 0);
        // For "abc" the selection starts at 0 and is 3 long; for the empty field it is 0 long and
        // the command still has to work.
        QCOMPARE(window->field->SelLength(), text.size());

        // Another field does not switch the item on.
        window->other->SetFocus();
        // The enabled state is worked out again only on this call here, after the focus has moved.
        MenuBar::updateMenuItems();
        QVERIFY(!EditSelectAll()->Enabled);
        window->Close();
    }

    void picturesLoadOnFirstUseAndAgainAfterAMiss()
    {
        QTemporaryDir resources;
        // The resources now point to an empty folder, so the first request must miss. Once loaded,
        // a picture stays, so nothing run earlier in this program may have loaded FileFolder.
        SpecialFolder::setResources(FolderItem(resources.path()));
        QVERIFY(FileFolder().isNull());

        QVERIFY(QFile::copy(QStringLiteral(CORVANE_RESOURCES "/FileFolder.png"),
                            resources.filePath("FileFolder.png")));
        QVERIFY(QFile::copy(QStringLiteral(CORVANE_RESOURCES "/corvaneIcon.png"),
                            resources.filePath("corvaneIcon.png")));
        QVERIFY(QFile::copy(QStringLiteral(CORVANE_RESOURCES "/corvanelogo1.jpg"),
                            resources.filePath("corvanelogo1.jpg")));
        // The miss above must not have been remembered: the same call now finds the file.
        QCOMPARE(FileFolder().Width(), 16);
        QCOMPARE(corvaneIcon().Height(), 16);
        QCOMPARE(corvanelogo1().Width(), 391);

        // Once loaded, a picture stays.
        QVERIFY(QFile::remove(resources.filePath("FileFolder.png")));
        // With the file gone, the picture can only come from memory.
        QVERIFY(!FileFolder().isNull());
        // The folder setting is shared by the whole program and would otherwise point to the
        // temporary directory after it is deleted.
        SpecialFolder::setResources(FolderItem());
    }
};

QTEST_MAIN(test_sharedWindows)
#include "test_sharedWindows.moc"
