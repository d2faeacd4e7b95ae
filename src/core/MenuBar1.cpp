/*
 * Builds the menu bar from three constant tables and finds its items again by name. The
 * constructor runs Untitled1 to Untitled3, and each passes one table to buildMenu, which turns the
 * rows into items through makeItem. The accessors at the end all go through item(), which first
 * makes sure the bar exists and then looks the name up. An accessor's string must therefore match
 * the name in its table row exactly, or the lookup misses the item.
 */
#include "MenuBar1.h"

namespace
{

// Chooses the class makeItem creates for a row, and so also the type an accessor may cast that
// item to.
enum class kind { plain, quit, about };

struct itemSpec {
    const char *name;
    const char *caption; // "-" makes a separator
    const char *shortcut;
    bool autoEnable;
    // Rows that leave out the fifth value get plain, so only Quit and About have to name a kind.
    kind type = kind::plain;
};

// Captions are exact, trailing blanks included.
const itemSpec fileItems[] = {
    {"FileClose", "Close", "Cmd+W", false},
    {"FilePreferences", "Preferences", "", false},
    {"FileCheckUsernamePassword", "Check Username/Password", "", true},
    {"FileUpdateTime", "Update Time ", "Cmd+T", false},
    {"UntitledMenu7", "-", "", false},
    {"FileQuit", "Quit", "Cmd+Q", true, kind::quit},
};

const itemSpec editItems[] = {
    {"EditUndo", "Undo", "Cmd+Z", false},   {"UntitledMenu5", "-", "", false},
    {"EditCut", "Cut", "Cmd+X", false},     {"EditCopy", "Copy", "Cmd+C", false},
    {"EditPaste", "Paste", "Cmd+V", false}, {"EditSelectAll", "Select All", "Cmd+A", false},
};

// Row order is the order in which items are appended. AppleAbout is listed here but gets its own
// class through kind::about.
const itemSpec manageItems[] = {
    {"ManageNewItem", "New Item", "Cmd+N", false},
    {"ManageOpenItem", "Open Item", "Cmd+O", false},
    {"ManageDeleteItem", "Delete Item", "Cmd+D", false},
    {"ManageBid", "Bid", "Cmd+B", false},
    {"UntitledMenu3", "-", "", false},
    {"ManageNewBidGroup", "New Bid Group", "", true},
    {"UntitledMenu2", "-", "", true},
    {"ManageDeleteAll", "Delete All", "", false},
    {"ManageNewSearches", "New Searches", "", false},
    {"UntitledMenu1", "-", "", false},
    {"ManageAuctions", "Auctions", "Cmd+M", false},
    {"ManageDownloadWatchlist", "Download Watchlist", "", true},
    {"ManagePerformSearches", "Perform Searches", "", false},
    {"ManageUpdateAuctions", "Update Auctions  ", "Cmd+U", false},
    {"AppleAbout", "About", "", false, kind::about},
};

// Separators take the default branch too: they are ordinary MenuItem objects whose caption is "-".
MenuItem *makeItem(const itemSpec &spec)
{
    const QString name = QString::fromLatin1(spec.name);
    const QString caption = QString::fromLatin1(spec.caption);
    const QString shortcut = QString::fromLatin1(spec.shortcut);
    switch (spec.type) {
    case kind::quit:
        return new QuitMenuItem(name, caption, shortcut, spec.autoEnable);
    case kind::about:
        return new AppleMenuItem(name, caption, shortcut, spec.autoEnable);
    default:
        return new MenuItem(name, caption, shortcut, spec.autoEnable);
    }
}

// Taking the table as an array reference lets N be deduced from it, so a row can be added without
// updating a count anywhere.
template <std::size_t N>
void buildMenu(MenuItem &bar, const char *menuName, const char *caption, const itemSpec (&items)[N])
{
    bar.Append(new MenuItem(QString::fromLatin1(menuName), QString::fromLatin1(caption)));
    // The menu is fetched back by the name it was just appended under, so menuName has to be
    // unique within the bar.
    MenuItem *menu = bar.Child(QString::fromLatin1(menuName));
    for (const itemSpec &spec : items) {
        menu->Append(makeItem(spec));
    }
}

class MenuBar1 *theMenuBar = nullptr;

// Finds an item by name alone, without its menu, so item names must not repeat across the three
// tables.
template <class T = MenuItem> T *item(const char *name)
{
    // Here MenuBar1 means the function, which hides the class of the same name. The call creates
    // the bar if needed, so an accessor works even before any window has shown a menu.
    MenuBar1();
    // The cast is unchecked: T must agree with the row's kind, as with FileQuit, whose row says
    // kind::quit and whose accessor asks for QuitMenuItem.
    return static_cast<T *>(findMenuItem(QString::fromLatin1(name)));
}

} // namespace

// The order of these calls sets the order of the menus: File, Edit, Manage.
MenuBar1::MenuBar1() : MenuBar(QStringLiteral("MenuBar1"))
{
    Untitled1();
    Untitled2();
    Untitled3();
}

void MenuBar1::Untitled1()
{
    buildMenu(*this, "UntitledMenu6", "File", fileItems);
}

void MenuBar1::Untitled2()
{
    buildMenu(*this, "UntitledMenu4", "Edit", editItems);
}

void MenuBar1::Untitled3()
{
    buildMenu(*this, "UntitledMenu0", "Manage", manageItems);
}

class MenuBar1 *MenuBar1()
{
    // Lives until the program ends: every window that shows a menu bar shows this one.
    if (!theMenuBar) {
        // The pointer is set only once the constructor has returned. Code run by the constructor
        // must not call an item accessor, since it would find null here and start building another
        // bar.
        theMenuBar = new class MenuBar1;
    }
    return theMenuBar;
}

AppleMenuItem *AppleAbout()
{
    return item<AppleMenuItem>("AppleAbout");
}
MenuItem *FileClose()
{
    return item("FileClose");
}
MenuItem *FilePreferences()
{
    return item("FilePreferences");
}
MenuItem *FileCheckUsernamePassword()
{
    return item("FileCheckUsernamePassword");
}
MenuItem *FileUpdateTime()
{
    return item("FileUpdateTime");
}
QuitMenuItem *FileQuit()
{
    return item<QuitMenuItem>("FileQuit");
}
MenuItem *EditUndo()
{
    return item("EditUndo");
}
MenuItem *EditCut()
{
    return item("EditCut");
}
MenuItem *EditCopy()
{
    return item("EditCopy");
}
MenuItem *EditPaste()
{
    return item("EditPaste");
}
MenuItem *EditSelectAll()
{
    return item("EditSelectAll");
}
MenuItem *ManageNewItem()
{
    return item("ManageNewItem");
}
MenuItem *ManageOpenItem()
{
    return item("ManageOpenItem");
}
MenuItem *ManageDeleteItem()
{
    return item("ManageDeleteItem");
}
MenuItem *ManageBid()
{
    return item("ManageBid");
}
MenuItem *ManageNewBidGroup()
{
    return item("ManageNewBidGroup");
}
MenuItem *ManageDeleteAll()
{
    return item("ManageDeleteAll");
}
MenuItem *ManageNewSearches()
{
    return item("ManageNewSearches");
}
MenuItem *ManageAuctions()
{
    return item("ManageAuctions");
}
MenuItem *ManageDownloadWatchlist()
{
    return item("ManageDownloadWatchlist");
}
MenuItem *ManagePerformSearches()
{
    return item("ManagePerformSearches");
}
MenuItem *ManageUpdateAuctions()
{
    return item("ManageUpdateAuctions");
}
