// Menus: the enabling pass, the order in which a command is offered, shortcuts and quitting.
#include "WindowDriver.h"
#include "platform/AppleMenuItem.h"
#include "platform/Application.h"
#include "platform/EditField.h"
#include "platform/MenuBar.h"
#include "platform/PushButton.h"
#include "platform/QuitMenuItem.h"
#include "platform/Window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyleOptionMenuItem>
#include <QTest>

// Checks how menu items are enabled and where a chosen command goes, using a small menu tree built
// afresh for each test. An enabling pass lets the focused field, the front window and the
// application switch items on. A chosen command is then offered to the three in that order until a
// handler returns true. The ManageBid handlers log their names in this shared list, so its content
// shows both the order and where the offer stopped; it must be cleared before each new choice.
QStringList calls;

class selectAllField : public EditField
{
  public:
    // What the ManageBid handler returns: true ends the offer here, false passes the command on to
    // the window.
    bool handles = true;
    selectAllField()
    {
        AddMenuHandler("EditSelectAll", [this] {
            SelectAll();
            return true;
        });
        AddMenuHandler("ManageBid", [this] {
            calls << "field";
            return handles;
        });
    }
    // Counts while the field has the focus, which makes Select All follow the focus within one
    // window.
    void Event_EnableMenuItems() override { findMenuItem("EditSelectAll")->Enabled = true; }
};

class servingWindow : public Window
{
  public:
    selectAllField *field = nullptr;
    PushButton *button = nullptr;
    // False by default, so ManageBid goes on to the application unless a test changes it.
    bool handles = false;
    int closes = 0;
    void CreateControls() override
    {
        field = add<selectAllField>("field");
        field->setBounds(10, 10, 150, 22);
        button = add<PushButton>("button");
        button->setBounds(10, 50, 80, 30);
    }
    void AddMenuHandlers() override
    {
        AddMenuHandler("FileClose", [this] {
            Close();
            return false;
        });
        AddMenuHandler("ManageBid", [this] {
            calls << "window";
            return handles;
        });
    }
    void Event_EnableMenuItems() override
    {
        findMenuItem("FileClose")->Enabled = true;
        findMenuItem("ManageBid")->Enabled = true;
    }
    // Runs on Close(), which lets a test see that a menu command or shortcut closed this very
    // window.
    void Event_Close() override { ++closes; }
};

// Has no handlers and enables nothing, so with it in front just the application's items and the
// self-enabled ones are available.
class plainWindow : public Window
{
};

// Shows what a menu hands the style to draw for one action.
class styleProbeMenu : public QMenu
{
  public:
    QStyleOptionMenuItem optionFor(const QAction *action)
    {
        QStyleOptionMenuItem option;
        // initStyleOption is protected in QMenu, hence the subclass.
        initStyleOption(&option, action);
        return option;
    }
};

class TestMenus : public QObject
{
    Q_OBJECT
    Application *app = nullptr;
    MenuBar *bar = nullptr;
    int appCloses = 0;

  private slots:
    // Qt Test calls this before each test function, so a test that quits the application doesn't
    // affect the next one.
    void init()
    {
        calls.clear();
        appCloses = 0;
        app = new Application;
        app->onClose = [this] { ++appCloses; };
        app->onEnableMenuItems = [] {
            findMenuItem("AppleAbout")->Enabled = true;
            findMenuItem("EditCopy")->Enabled = true;
        };
        // Last in the order; it returns false, so ManageBid can end up unhandled by everyone.
        app->AddMenuHandler("ManageBid", [] {
            calls << "app";
            return false;
        });
        bar = new MenuBar;
        auto *file = new MenuItem("UntitledMenu6", "File");
        bar->Append(file);
        file->Append(new MenuItem("FileClose", "Close", "Cmd+W"));
        // No handler and no enabling code mention this item, so it stands for one that stays
        // disabled.
        file->Append(new MenuItem("FileUpdateTime", "Update Time ", "Cmd+T"));
        // The caption "-" turns the item into a separator.
        file->Append(new MenuItem("UntitledMenu7", "-"));
        file->Append(new QuitMenuItem("FileQuit", "Quit", "Cmd+Q", true));
        auto *edit = new MenuItem("UntitledMenu4", "Edit");
        bar->Append(edit);
        edit->Append(new MenuItem("EditCopy", "Copy", "Cmd+C"));
        edit->Append(new MenuItem("EditSelectAll", "Select All", "Cmd+A"));
        auto *manage = new MenuItem("UntitledMenu0", "Manage");
        bar->Append(manage);
        manage->Append(new MenuItem("ManageBid", "Bid", "Cmd+B"));
        // With true as the last argument the item is enabled although no enabling handler names
        // it; FileQuit relies on the same.
        manage->Append(new MenuItem("ManageNewBidGroup", "New Bid Group", QString(), true));
        manage->Append(new AppleMenuItem("AppleAbout", "About"));
        app->setMenuBar(bar);
    }
    // Windows are closed and deleted first, while the application and the menu bar they work with
    // still exist.
    void cleanup()
    {
        for (Window *window : Window::openWindows())
            window->Close();
        WindowDriver::deleteClosedWindows();
        delete app;
        delete bar;
    }

    void itemsFollowTheFrontWindowAndTheFocus()
    {
        QPointer<servingWindow> serving = newWindow<servingWindow>();
        QVERIFY(WindowDriver::activate(serving));
        // With the focus on the button, the field takes no part in the pass and EditSelectAll
        // stays disabled.
        serving->button->SetFocus();
        MenuBar::updateMenuItems();
        const auto enabled = [](const char *name) { return findMenuItem(name)->action()->isEnabled(); };
        QVERIFY(enabled("FileClose"));
        QVERIFY(enabled("ManageBid"));
        QVERIFY(enabled("AppleAbout"));
        QVERIFY(enabled("FileQuit"));
        QVERIFY(enabled("ManageNewBidGroup"));
        QVERIFY(!enabled("FileUpdateTime"));
        QVERIFY(!enabled("EditSelectAll"));
        serving->field->SetFocus();
        // No updateMenuItems() call is needed in between: moving the focus is enough to bring the
        // items up to date.
        QVERIFY(enabled("EditSelectAll"));

        QPointer<plainWindow> plain = newWindow<plainWindow>();
        QVERIFY(WindowDriver::activate(plain));
        // chooseMenu returns false for a disabled item. The serving window is still open behind
        // this one, but its handlers must not be reached.
        QVERIFY(!WindowDriver::chooseMenu("FileClose"));
        QVERIFY(!WindowDriver::chooseMenu("EditSelectAll"));
        QVERIFY(enabled("AppleAbout"));
        QCOMPARE(serving->closes, 0);
    }

    void commandGoesToFieldThenWindowThenApplication()
    {
        QPointer<servingWindow> serving = newWindow<servingWindow>();
        QVERIFY(WindowDriver::activate(serving));
        serving->field->SetFocus();
        serving->field->handles = false;
        // True here means that the item could be chosen, not that it was handled: all three
        // handlers return false in this round.
        QVERIFY(WindowDriver::chooseMenu("ManageBid"));
        QCOMPARE(calls, QStringList({"field", "window", "app"}));
        calls.clear();
        serving->handles = true;
        QVERIFY(WindowDriver::chooseMenu("ManageBid"));
        // The window returned true, so the application was not asked.
        QCOMPARE(calls, QStringList({"field", "window"}));
        calls.clear();
        serving->field->handles = true;
        QVERIFY(WindowDriver::chooseMenu("ManageBid"));
        QCOMPARE(calls, QStringList({"field"}));

        serving->field->setText("abc");
        QVERIFY(WindowDriver::chooseMenu("EditSelectAll"));
        QCOMPARE(serving->field->SelLength(), 3);
        // Unhandled, a standard editing command acts on the focused field.
        QVERIFY(WindowDriver::chooseMenu("EditCopy"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("abc"));
    }

    void commandKeyShortcutsReachTheFrontWindow()
    {
        // "Cmd" in a menu key becomes Qt's "Ctrl", which Qt maps to the Command key on macOS.
        QCOMPARE(findMenuItem("FileClose")->action()->shortcut(), QKeySequence("Ctrl+W"));
        QPointer<servingWindow> serving = newWindow<servingWindow>();
        QVERIFY(WindowDriver::activate(serving));
        serving->button->SetFocus();
        WindowDriver::pressKeys(serving, QKeySequence("Ctrl+W"));
        // Retried because the key press may be handled later. The counter is read after the window
        // closed, so the object must outlive Close().
        QTRY_COMPARE(serving->closes, 1);
    }

    void quitItemQuitsUnlessHandled()
    {
        QPointer<plainWindow> plain = newWindow<plainWindow>();
        QVERIFY(WindowDriver::activate(plain));
        // No handler exists for FileQuit; the item itself quits, which closes the open window and
        // raises the application's close event once.
        QVERIFY(WindowDriver::chooseMenu("FileQuit"));
        QVERIFY(app->Quitting());
        QCOMPARE(appCloses, 1);
        QVERIFY(plain->Closed());
        // Nothing runs once the application quits.
        WindowDriver::chooseMenu("FileQuit");
        QCOMPARE(appCloses, 1);
    }

    void windowMenuBarShowsTheTree()
    {
        QPointer<plainWindow> plain = newWindow<plainWindow>();
        plain->setMenuBar(bar);
        auto *widget = plain->findChild<QMenuBar *>();
        QVERIFY(widget);
        const QList<QAction *> menus = widget->actions();
        // File, Edit and Manage, in the order they were appended.
        QCOMPARE(menus.size(), 3);
        QCOMPARE(menus[0]->text(), QString("File"));
        const QList<QAction *> fileItems = menus[0]->menu()->actions();
        // Close, Update Time, the separator and Quit: a separator counts as an action too.
        QCOMPARE(fileItems.size(), 4);
        // The trailing blank of the caption is kept.
        QCOMPARE(fileItems[1]->text(), QString("Update Time "));
        QVERIFY(fileItems[2]->isSeparator());
        // The window's menu holds the same QAction object as the menu item, not a copy, so
        // enabling the item shows in the menu at once.
        QCOMPARE(fileItems[1], findMenuItem("FileUpdateTime")->action());
    }

    void separatorDrawsNoCaption()
    {
        QPointer<plainWindow> plain = newWindow<plainWindow>();
        plain->setMenuBar(bar);
        auto *widget = plain->findChild<QMenuBar *>();
        QVERIFY(widget);
        styleProbeMenu probe;
        int separators = 0;
        for (QAction *menu : widget->actions()) {
            for (QAction *item : menu->menu()->actions()) {
                if (!item->isSeparator())
                    continue;
                ++separators;
                // The style draws a separator's text beside its line.
                const QStyleOptionMenuItem option = probe.optionFor(item);
                QCOMPARE(option.menuItemType, QStyleOptionMenuItem::Separator);
                QCOMPARE(option.text, QString());
            }
        }
        // Guards against a loop that found no separator and so checked nothing; the tree has one,
        // in File.
        QCOMPARE(separators, 1);
    }

    void unknownItemIsHarmless()
    {
        MenuItem *missing = findMenuItem("NoSuchItem");
        // An unknown name gives an object and not null, so enabling code can set Enabled without a
        // check. The pass that follows must cope with it as well.
        QVERIFY(missing);
        missing->Enabled = true;
        MenuBar::updateMenuItems();
    }
};

// Supplies main() with the application object that Qt needs before any widget or clipboard is
// used.
QTEST_MAIN(TestMenus)
#include "test_menus.moc"
