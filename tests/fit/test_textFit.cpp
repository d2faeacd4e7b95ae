// Every text of every window reads whole at the window's default size on a 1280 x 900 screen:
// each static text, button, radio button, check box, group box caption, tab, popup menu row,
// list heading and list cell fits the room its control gives it, in the font it is drawn with.
// Texts of a fixed shape come in their widest form (twelve-digit item numbers, the longest
// remaining times, prices in the thousands); free texts (titles, names) come at an ordinary
// length and, like a message that may be longer than its field, have to keep their start in view.
//
// CORVANE_SCREENSHOTS=<folder> keeps a picture of every window checked, for a person to look at.
#include "FakeSite.h"
#include "FakeSiteStart.h"
#include "MessageRecorder.h"
#include "TestClock.h"
#include "WindowDriver.h"
#include "auctionFixture.h"
#include "core/aboutWindow.h"
#include "core/alertWindow.h"
#include "core/app.h"
#include "core/newUpdateWindow.h"
#include "platform/BevelButton.h"
#include "platform/CheckBox.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/EditField.h"
#include "platform/GroupBox.h"
#include "platform/ListBox.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/RadioButton.h"
#include "platform/StaticText.h"
#include "platform/TabPanel.h"
#include "sniping/biddingClass.h"
#include "sniping/logSnipeStep.h"
#include "store/auctionDatabase.h"
#include "testHome.h"
#include "ui/downloads/addToTrackerWindow.h"
#include "ui/main/mainWindow.h"
#include "ui/searches/newSearchWindow.h"
#include "ui/searches/viewSearchWindow.h"
#include "ui/watchlist/downloadWatchListItemsWindow.h"

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <functional>

namespace
{
// The moment every test runs at: the remaining times below do not move.
const QDateTime frozenNow(QDate(2025, 6, 10), QTime(10, 58, 58));

// Item numbers of the widest shape: twelve digits.
const QString farItem = QStringLiteral("120000000001");
// The three items after farItem each stand for another state in fill(): dayItem belongs to the bid
// group, hourItem has no snipe, and wonItem ended an hour ago with the user as its high bidder.
// farItem carries the pending snipe without a group.
const QString dayItem = QStringLiteral("120000000002");
const QString hourItem = QStringLiteral("120000000003");
const QString wonItem = QStringLiteral("120000000004");

// Free texts of ordinary length, as the site and the user write them.
const QString title = QStringLiteral("Canon AE-1 Program 35mm SLR with 50mm Lens");
const QString seller = QStringLiteral("vintage-camera-shop");
const QString bidder = QStringLiteral("bidder_2024 (1234)");
const QString user = QStringLiteral("camera_collector_2024");
const QString groupName = QStringLiteral("Film cameras and lenses");
const QString folderName = QStringLiteral("Cameras");
// note() looks for these words anywhere inside a measured text, so a cell that joins the title
// with something else also counts as free. A new free text used in fill() has to be added here, or
// its overflow is reported like that of a fixed text.
const QStringList freeTexts = {title, seller, bidder, user, groupName, folderName};

// One text that does not read whole, told the way a person looks for it.
struct misfit {
    // The path to the text: window name, slash, control name, then a suffix such as " (height)" or
    // " row 2 column 3" when one control is measured in several ways.
    QString where;
    QString text;
    // Both sizes are pixels along the same direction: widths in most reports, heights where the
    // path ends in " (height)".
    int needed;
    int room;
    QString told() const
    {
        // where and text are filled in by one call, so their marks are replaced together; the two
        // numbers then take the places that are left. A report reads like: main-tab1/okButton:
        // "Save" needs 90 px, has 80.
        return QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(where, text).arg(needed).arg(room);
    }
};

// Measures the texts of one window without drawing them. Each kind of control has a method that
// asks the widget's style for the room left to the text, works out the size the text needs in the
// widget's font, and hands both to note(), which alone decides what is a misfit.
class fitCheck
{
  public:
    // Free texts are the user's and the site's own words (titles, names, descriptions): they have
    // no widest form, so a longer one may run out at its end, as a message may.
    fitCheck(const QString &windowName, const QStringList &freeTexts)
        : windowName(windowName), freeTexts(freeTexts)
    {
    }

    // Only note() adds to this list. The caller reads it once window() or message() has returned;
    // an empty list means that nothing measured was reported.
    QList<misfit> found;

    // Picks the measuring method by the control's type and hands it the Qt widget behind the
    // control. Kinds that are not named here are passed over, so a new kind of control with a text
    // of its own needs a branch, or its text goes unmeasured.
    void window(Window *window)
    {
        // What the user sees: the controls shown, those of the tab in front among them.
        for (Control *control : window->controls()) {
            // Qt calls a widget visible only when its parents are shown too, so controls on a tab
            // page at the back are skipped. That is why the tests bring each tab to the front and
            // check the window again.
            if (!control->widget()->isVisible())
                continue;
            const QString where = windowName + QLatin1Char('/') + control->Name;
            if (auto *text = dynamic_cast<StaticText *>(control))
                label(where, static_cast<QLabel *>(text->widget()), false);
            else if (auto *button = dynamic_cast<PushButton *>(control))
                pushButton(where, static_cast<QPushButton *>(button->widget()));
            else if (auto *bevel = dynamic_cast<BevelButton *>(control))
                toolButton(where, static_cast<QToolButton *>(bevel->widget()));
            else if (auto *radio = dynamic_cast<RadioButton *>(control))
                indicatorButton(where, static_cast<QRadioButton *>(radio->widget()),
                                QStyle::SE_RadioButtonContents);
            else if (auto *check = dynamic_cast<CheckBox *>(control))
                indicatorButton(where, static_cast<QCheckBox *>(check->widget()),
                                QStyle::SE_CheckBoxContents);
            else if (auto *box = dynamic_cast<GroupBox *>(control))
                groupBox(where, static_cast<QGroupBox *>(box->widget()));
            else if (auto *tabs = dynamic_cast<TabPanel *>(control))
                tabPanel(where, static_cast<QTabWidget *>(tabs->widget()));
            else if (auto *menu = dynamic_cast<PopupMenu *>(control))
                popupMenu(where, static_cast<QComboBox *>(menu->widget()));
            else if (auto *field = dynamic_cast<EditField *>(control))
                editField(where, field, false);
            else if (auto *list = dynamic_cast<ListBox *>(control))
                listBox(where, list);
        }
    }

    // A message set by the program into a field that may be narrower than the message.
    void message(const QString &where, Control *field)
    {
        // Measures the same way as window() but with the overflow allowance switched on. Only
        // static texts and edit fields are handled; for another kind of control nothing is
        // measured and found stays as it was.
        if (auto *text = dynamic_cast<StaticText *>(field))
            label(where, static_cast<QLabel *>(text->widget()), true);
        else if (auto *edit = dynamic_cast<EditField *>(field))
            editField(where, edit, true);
    }

    void label(const QString &where, QLabel *label, bool mayOverflow)
    {
        const QString text = label->text();
        if (text.isEmpty())
            return;
        const QFontMetrics metrics(label->font());
        // A QLabel keeps its margin inside the contents rectangle, so it has to be taken off on
        // all four sides. With a rectangle 200 wide and a margin of 4, the text has 192.
        const QRect room = label->contentsRect().marginsRemoved(
            QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
        // The text is laid out in a rectangle of the label's width and a practically endless
        // height, so the height that comes back is the one all the wrapped lines need together.
        if (label->wordWrap()) {
            // Wrapped: every line within the width, every line within the height.
            const QRect used = metrics.boundingRect(QRect(0, 0, room.width(), 100000),
                                                    int(label->alignment()) | Qt::TextWordWrap, text);
            // Wrapping breaks between words, so the used width passes the room only when a single
            // word is too long: a 230 pixel word in a 200 pixel label gives 230 against 200. This
            // is reported for messages too, since the overflow allowance is passed only for the
            // height.
            note(where + QStringLiteral(" (width)"), text, used.width(), room.width());
            // Wrapped lines start at the top: what runs out is the end.
            note(where + QStringLiteral(" (height)"), text, used.height(), room.height(), mayOverflow);
            return;
        }
        // The height is held to even for a message: a line that is cut at its top or bottom is
        // unreadable from its first letter, whatever its length.
        note(where + QStringLiteral(" (height)"), text, metrics.height(), room.height());
        // A centred or right-aligned text that is too wide loses its beginning as well, so only a
        // left-aligned label may claim that its start stays in view.
        note(where, text, metrics.horizontalAdvance(text), room.width(), mayOverflow,
             label->alignment() & Qt::AlignLeft);
    }

    void pushButton(const QString &where, QPushButton *button)
    {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        // initFrom() copies the general widget state but neither the text nor the button features.
        // A style may set aside a border for default and auto-default buttons, which narrows the
        // contents rectangle, so both features have to be set before the style is asked.
        if (button->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        if (button->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        // The label is drawn centred in the contents rectangle, inside the bevel.
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        caption(where, button->fontMetrics(), option.text, room);
    }

    void toolButton(const QString &where, QToolButton *button)
    {
        QStyleOptionToolButton option;
        option.initFrom(button);
        option.text = button->text();
        option.toolButtonStyle = button->toolButtonStyle();
        option.subControls = QStyle::SC_ToolButton;
        // The rectangle of the button part still includes the frame, so the frame's width comes
        // off every side: 80 by 24 with a frame of 2 leaves 76 by 20 for the caption.
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
        const QRect room = button->style()
                               ->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButton, button)
                               .adjusted(frame, frame, -frame, -frame);
        caption(where, button->fontMetrics(), option.text, room);
    }

    // Radio buttons and check boxes differ here only in the style element that describes their
    // text area, so the caller passes that element and the rest is shared.
    void indicatorButton(const QString &where, QAbstractButton *button, QStyle::SubElement contents)
    {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        // The text's room: right of the indicator and its spacing, to the control's edge.
        const QRect room = button->style()->subElementRect(contents, &option, button);
        caption(where, button->fontMetrics(), option.text, room);
    }

    void groupBox(const QString &where, QGroupBox *box)
    {
        // A group box without a title is only a frame, so there is no caption to measure.
        if (box->title().isEmpty())
            return;
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.textAlignment = box->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.lineWidth = 1;
        const QRect label =
            box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        // The caption starts inset from the left edge; the same inset is kept on the right.
        const int inset = std::max(0, label.left());
        // The inset is counted twice and the sum is held against the whole box: a caption of 100
        // pixels that starts at 8 needs 116. A negative left edge counts as no inset, so it can't
        // make the caption look narrower than it is.
        note(where, option.text, box->fontMetrics().horizontalAdvance(option.text) + 2 * inset, box->width());
    }

    void tabPanel(const QString &where, QTabWidget *tabs)
    {
        QTabBar *bar = tabs->tabBar();
        // Tabs that do not fit the bar are squeezed and their captions elided.
        QStringList captions;
        for (int tab = 0; tab < bar->count(); ++tab)
            captions << bar->tabText(tab);
        // The bar's size hint is the width of all its tabs at full size, so one comparison covers
        // every caption. The joined captions serve as the text of the report and don't enter into
        // the width.
        note(where + QStringLiteral(" (tabs)"), captions.join(QLatin1String(" | ")), bar->sizeHint().width(),
             tabs->width());
    }

    void popupMenu(const QString &where, QComboBox *box)
    {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = false;
        option.frame = true;
        // The style is asked for the edit field part even though the box is not editable: that
        // part is where the current row is drawn, and it leaves out the arrow and the frame.
        option.subControls = QStyle::SC_All;
        const QRect room =
            box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        // Any row may come to be the shown one; it is drawn from the left.
        for (int row = 0; row < box->count(); ++row)
            note(where + QStringLiteral(" row %1").arg(row), box->itemText(row),
                 box->fontMetrics().horizontalAdvance(box->itemText(row)), room.width());
    }

    void editField(const QString &where, EditField *field, bool mayOverflow)
    {
        // A multi-line field is left out because its text can run over several lines, which a
        // comparison of one line's width says nothing about. An empty field has nothing to
        // measure.
        if (field->Multiline() || field->Text().isEmpty())
            return;
        // The line edit is a child of the control's widget, not the widget itself. Frame, text
        // margins, font and insertion point are all read from this inner line, since it is the one
        // that draws the text.
        auto *line = field->widget()->findChild<QLineEdit *>();
        QStyleOptionFrame option;
        option.initFrom(line);
        option.rect = line->contentsRect();
        // The style takes the frame's thickness off the room, so a line without a frame must
        // report 0 or it would seem to have less room than it has.
        option.lineWidth =
            line->hasFrame() ? line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, line) : 0;
        option.state |= QStyle::State_Sunken;
        // The line's own margin of 2 pixels on either side of the text.
        const QRect room = line->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, line)
                               .marginsRemoved(line->textMargins())
                               .adjusted(2, 0, -2, 0);
        // A longer text scrolls to its insertion point: the start shows only from there.
        note(where, line->text(), line->fontMetrics().horizontalAdvance(line->text()), room.width(),
             mayOverflow, line->cursorPosition() == 0);
    }

    // Measures each visible column's heading and every cell below it against the column's current
    // width. Only widths are compared; the row height is not looked at.
    void listBox(const QString &where, ListBox *list)
    {
        QTreeView *view = list->view();
        QHeaderView *header = view->header();
        QStyle *style = view->style();
        // Cells too narrow for their text are elided; at the end, they keep their start.
        const bool startKept = view->textElideMode() == Qt::ElideRight;
        for (int column = 0; column < list->ColumnCount(); ++column) {
            const int width = header->sectionSize(column);
            // A column that is hidden or has no width shows nothing, so its texts are not held
            // against it. Without this step each of its cells would be reported as needing more
            // than 0.
            if (width <= 0 || header->isSectionHidden(column))
                continue;
            if (list->HasHeading() && !list->Heading(column).isEmpty()) {
                QStyleOptionHeader option;
                option.initFrom(header);
                option.text = list->Heading(column);
                option.section = column;
                option.orientation = Qt::Horizontal;
                // The sort mark shares the section with the heading, so the style asks for more
                // width in the column the list is sorted by. A heading may therefore fit in one
                // column order and not in another.
                option.sortIndicator =
                    header->isSortIndicatorShown() && header->sortIndicatorSection() == column
                        ? QStyleOptionHeader::SortDown
                        : QStyleOptionHeader::None;
                // The empty size leaves the style to work from the option alone: it adds its own
                // margins and the sort mark to the text's width, so the result compares directly
                // with the section's width.
                const QSize needed =
                    style->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header);
                note(where + QStringLiteral(" heading %1").arg(column), option.text, needed.width(), width);
            }
            for (int row = 0; row < list->ListCount(); ++row) {
                const QModelIndex index = view->model()->index(row, column);
                QStyleOptionViewItem option;
                option.initFrom(view);
                // initFrom() doesn't fill in the font of an item option, so the view's own font is
                // set by hand, and the metrics are made from it to keep the two in step.
                option.font = view->font();
                option.fontMetrics = QFontMetrics(option.font);
                const int icon = style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
                // The view's icon size counts when one is set; otherwise the style's small icon
                // size stands in, so that a cell with an icon asks for the same width as when it
                // is drawn.
                option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(icon, icon);
                const QSize needed = view->itemDelegate()->sizeHint(option, index);
                // The delegate's hint includes the cell's margins and any icon beside the text.
                // The text passed on is the list's own cell text, used for the report and for
                // recognising free texts.
                note(where + QStringLiteral(" row %1 column %2").arg(row).arg(column),
                     list->Cell(row, column), needed.width(), width, false, startKept);
            }
        }
    }

  private:
    void caption(const QString &where, const QFontMetrics &metrics, const QString &text, const QRect &room)
    {
        // Leaves before the height is compared: an empty caption on a very low button would
        // otherwise be reported although nothing is drawn.
        if (text.isEmpty())
            return;
        // A doubled ampersand is the way to write one visible ampersand in a Qt caption, so "Save
        // && Close" is measured and reported as "Save & Close".
        const QString shown = QString(text).replace(QLatin1String("&&"), QLatin1String("&"));
        note(where, shown, metrics.horizontalAdvance(shown), room.width());
        note(where + QStringLiteral(" (height)"), shown, metrics.height(), room.height());
    }

    // `message`: a message that may be longer than its field; `startKept`: the start of a longer
    // text stays in view.
    void note(const QString &where, const QString &text, int needed, int room, bool message = false,
              bool startKept = true)
    {
        // An exact fit counts as fitting: 100 in 100 passes, 101 in 100 goes on to the exceptions
        // below.
        if (needed <= room)
            return;
        const bool free = std::any_of(freeTexts.begin(), freeTexts.end(),
                                      [&](const QString &words) { return text.contains(words); });
        // Both conditions are needed. A title of 300 pixels in a cell of 250 is let through when
        // the cell elides at the right, but reported when it elides in the middle or at the left.
        // A fixed text such as a price is reported in either case.
        if ((message || free) && startKept)
            return;
        found.append({where, text, needed, room});
    }

    QString windowName;
    // Inside the class this member hides the constant of the same name at the top, so note() goes
    // by the list given to the constructor.
    QStringList freeTexts;
};
} // namespace

// One main window and one database, both made in initTestCase(), serve all the tests. A test opens
// further windows over them, check() collects what doesn't fit, and verifyAllFit() turns the
// collection into a single failure, so that one run reports every misfit and not just the first.
class TestTextFit : public QObject
{
    Q_OBJECT

    FakeSite site;
    app application;
    // Members are built in the order they are declared, so the recorder comes after the
    // application object. Keep it below that member.
    MessageRecorder messages;
    QTemporaryDir dir;
    QPointer<mainWindow> main;
    QString screenshots;
    // Filled by check() over several windows, tabs or layouts, and emptied by verifyAllFit() so
    // that the next test starts its count at zero.
    QList<misfit> misfits;

    // Can be used only after initTestCase() has given the application its database, because the
    // reference is dereferenced unchecked.
    auctionDatabase &db() { return *application.auctionDB; }

    // An auction as the item readers store it: the price with its thousands separator, the
    // currency apart.
    void addAuction(const QString &id, qint64 endsIn, const QString &highBidder)
    {
        ::addAuction(db(), {.id = id,
                            .title = title,
                            .price = "1,250.00",
                            .currency = "US $",
                            .minimumBid = "1,275.00",
                            .highBidder = highBidder,
                            .buyPrice = "1,499.00",
                            .quantity = "10",
                            .fixedPrice = "N",
                            .endingTime = TestClock::momentIn(endsIn),
                            .endDate = "Dec-28-25 22:58:58",
                            .displayEndDate = "12/28/25 10:58:58 PM",
                            .seller = seller,
                            .notes = "Check the shutter"});
    }

    // Must run before the main window is made, with the clock already frozen. The ends are 862200
    // seconds ahead (9 days, 23 hours, 30 minutes), 86310 (23 hours, 58 minutes, 30 seconds) and
    // 3598 (59 minutes, 58 seconds); the fourth auction ended 3600 seconds ago.
    void fill()
    {
        // The widest remaining times: days and hours, hours and minutes, minutes and seconds.
        const qint64 far = 9 * 86400 + 23 * 3600 + 1800, day = 23 * 3600 + 58 * 60 + 30, hour = 59 * 60 + 58;
        addAuction(farItem, far, bidder);
        addAuction(dayItem, day, bidder);
        addAuction(hourItem, hour, bidder);
        addAuction(wonItem, -3600, user);
        const QString pending = QStringLiteral(
            "insert into pendingSnipes (auctionID, price, quantity, endingTime, difference, bidGroupID) "
            "values (?, '1300.00', '10', ?, '10', ?)");
        // The snipe's moment is the auction's end less the 10 seconds stored as its difference.
        // The null string leaves this snipe without a bid group, while the next one names group 1,
        // so the list shows both kinds of row.
        db().SqlExecute(pending, {farItem, TestClock::momentIn(far - 10), QString()});
        db().SqlExecute(pending, {dayItem, TestClock::momentIn(day - 10), QStringLiteral("1")});
        // The times fit together: the snipe was due at 3610 seconds ago, 10 before the auction's
        // end at 3600. The bidding began 30 seconds before that moment and ended one second after
        // it, still ahead of the end.
        db().SqlExecute(
            QStringLiteral("insert into completedSnipes (auctionID, price, quantity, endingTime, "
                           "difference, result, startOfBidTime, endOfBidTime) values "
                           "(?, '1300.00', '10', ?, '10', '2', ?, ?)"),
            {wonItem, TestClock::momentIn(-3610), TestClock::momentIn(-3640), TestClock::momentIn(-3609)});
        db().SqlExecute(
            QStringLiteral("insert into bidGroups (ID, description, price, difference, hasWinner) "
                           "values ('1', ?, '1300.00', '10', 'N')"),
            {groupName});
        // Ties dayItem to group 1, the same group its pending snipe names above. The three rows
        // have to agree on that ID for the group and its auction to belong together.
        db().SqlExecute(QStringLiteral("insert into BidGroupItems (bidGroupID, auctionID, auctionStatus, "
                                       "endingTime) values ('1', ?, 'O', ?)"),
                        {dayItem, TestClock::momentIn(day)});
        db().SqlExecute(QStringLiteral("insert into myEBay (ID, eBayIdentifier) values (?, 'W')"), {farItem});
        db().SqlExecute(QStringLiteral("insert into folders (ID, folderName) values ('11', ?)"),
                        {folderName});
        db().SqlExecute(QStringLiteral("insert into folderContents (ID, folderID) values (?, '11')"),
                        {farItem});
        db().SqlExecute(
            QStringLiteral("insert into searches (ID, keywords, startPrice, endPrice, category, "
                           "tracker) values ('1', 'canon+ae-1+program', '100', '1500', '15230', 'Y')"));
        // Unread results as the US search page reader stores them: the price padded after "$",
        // the remaining time in its widest forms.
        const QString result = QStringLiteral(
            "insert into searchItems (ID, searchID, title, price, buyPrice, endDate, newflag, auctionStatus) "
            "values (?, '1', ?, '$    1250.00', '$1,499.00', ?, 'N', '1')");
        // The counter starts at 10 and is raised before use, so the suffixes are 11 to 14. Two
        // digits after the ten fixed ones keep the numbers at twelve, and none of them meets the
        // four auctions above.
        int n = 10;
        for (const char *left :
             {"9 Days 23 Hours ", "23 Hours 59 Minutes ", "1 Hours 0 Minutes ", "59 Minutes 59 Seconds "})
            db().SqlExecute(result,
                            {QStringLiteral("1200000000%1").arg(++n), title, QString::fromLatin1(left)});
    }

    void shoot(Window *window, const QString &name)
    {
        if (screenshots.isEmpty())
            return;
        // Lets pending layout and paint events finish, so that the picture shows the window in the
        // state in which it was measured.
        QCoreApplication::processEvents();
        QVERIFY(window->grab().save(screenshots + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

    // Checks the window as it stands and keeps its picture; the misfits are told at the end.
    void check(Window *window, const QString &name)
    {
        // A failed QVERIFY2 leaves only this method, not the test that called it; the test is
        // marked as failed and goes on to its next window.
        QVERIFY2(window, qPrintable(name + QStringLiteral(" did not open")));
        QCoreApplication::processEvents();
        fitCheck fit(name, freeTexts);
        fit.window(window);
        shoot(window, name);
        // Misfits are gathered here and don't fail the test at once, so the remaining tabs and
        // layouts still get measured.
        misfits += fit.found;
    }

    // Every text that did not fit, one line each, and the count in the failure.
    void verifyAllFit()
    {
        for (const misfit &m : std::as_const(misfits))
            qWarning().noquote() << m.told();
        // The count is taken and the list emptied before the verification, because a failing
        // QVERIFY2 returns at once and would leave the misfits to be counted again in the next
        // test.
        const qsizetype count = misfits.size();
        misfits.clear();
        QVERIFY2(count == 0, qPrintable(QStringLiteral("%1 texts do not read whole").arg(count)));
    }

    // Passing null keeps nothing, so the main window is closed too. The closed windows are then
    // deleted at once, so the next test doesn't find them.
    void closeAllBut(Window *keep)
    {
        for (Window *open : Window::openWindows()) {
            if (open != keep)
                open->Close();
        }
        WindowDriver::deleteClosedWindows();
    }

    template <class W> static W *openOf()
    {
        // Gives the last open window of the type, or null when there is none.
        const QList<W *> open = WindowDriver::openWindowsOf<W>();
        return open.isEmpty() ? nullptr : open.last();
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(startFakeSite(site));
        // Windows that fetch pages as they open keep waiting, as they were when checked.
        site.setFallback(FakeReply::hang());
        // An unset variable gives an empty string, and shoot() takes that as a request for no
        // pictures. When a folder is named it is created along with its parents, and a folder that
        // already exists is accepted.
        screenshots = qEnvironmentVariable("CORVANE_SCREENSHOTS");
        if (!screenshots.isEmpty())
            QVERIFY(QDir().mkpath(screenshots));
        // Confirms that the screen described in main() was really taken up. Window sizes may
        // depend on the screen, so on another one the measurements would not mean what they claim.
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1280, 900));
        Clock::freezeAt(frozenNow);
        QVERIFY(dir.isValid());
        auto database = makeRef<auctionDatabase>(0);
        database->Creator = QStringLiteral("KQ");
        QVERIFY(database->Create(dir.filePath(QStringLiteral("fit.vdb")), 1, 32768, 0));
        // The application gets the new database before fill() and the main window need it: db()
        // reads it from here, and the window's lists are expected to have rows further down.
        application.auctionDB = database;
        database->addPreferencesRow();
        application.username = user;
        fill();
        main = newWindow<mainWindow>();
        application.aliasMainWindow = main;
        QVERIFY(main);
        // All widths depend on the font, so the log names the family that was really found, which
        // may differ from the one asked for. It helps to explain a misfit that shows on one
        // machine only.
        qInfo().noquote() << "texts measured in" << QFontInfo(main->auctionsBox->widget()->font()).family();
        biddingClass snipe;
        snipe.currentSnipeID = farItem;
        // The log's widest time: the longest weekday and month, a two-digit day and hour.
        Clock::freezeAt(QDateTime(QDate(2025, 9, 24), QTime(10, 58, 58)));
        logSnipeStep(snipe, QStringLiteral("Error - The selected bidding time has already passed."));
        // The clock has to go back: seen from September all four auctions would have ended, and no
        // list would show the long remaining times that fill() prepared.
        Clock::freezeAt(frozenNow);
        // An empty list would pass every check with nothing measured. These rows are also the ones
        // that the openers select as the first row of their list.
        for (ListBox *list : {main->pendingSnipesBox, main->completedSnipesBox, main->bidGroupsBox,
                              main->searchesBox, main->foldersChoiceBox, main->logField})
            QVERIFY2(list->ListCount() > 0, qPrintable(list->Name));
    }

    // Qt Test calls this after every data row, so each row starts with the main window alone.
    void cleanup() { closeAllBut(main); }

    void cleanupTestCase()
    {
        closeAllBut(nullptr);
        Clock::clearTestOffset();
    }

    // Every tab of the main window, every view of its auction list and every column layout.
    void mainWindowTabsViewsAndLayouts()
    {
        for (int tab = 0; tab < main->TabPanel1->PanelCount(); ++tab) {
            main->TabPanel1->setValue(tab);
            check(main, QStringLiteral("main-tab%1").arg(tab + 1));
        }
        // The tab loop ends on the last tab. The first one has to be in front again before rows of
        // the view list on it can be clicked.
        main->TabPanel1->setValue(0);
        for (int view = 0; view < main->choicesBox->ListCount(); ++view) {
            QVERIFY(WindowDriver::clickRow(main->choicesBox, view));
            QVERIFY2(main->auctionsBox->ListCount() > 0, qPrintable(main->choicesBox->Cell(view, 0)));
            check(main, QStringLiteral("main-view%1").arg(view + 1));
        }
        QVERIFY(WindowDriver::clickRow(main->choicesBox, 0));
        // Each layout is applied by setting the number and rebuilding the table, always over the
        // first view, so the layouts are compared on the same records.
        for (int layout = 1; layout <= 10; ++layout) {
            application.columnFormat = layout;
            main->showTable();
            check(main, QStringLiteral("main-layout%1").arg(layout));
        }
        // The main window is shared, so the tests that follow would otherwise run with layout 10.
        application.columnFormat = 1;
        main->showTable();
        verifyAllFit();
    }

    // Every other window, opened the way the program opens it, over the same records.
    void eachWindow_data()
    {
        QTest::addColumn<int>("opener");
        // A row carries only the opener's position in openers(); eachWindow() looks the function
        // up again by it. A window added to that list gets its own test row without a change here.
        for (int n = 0; n < int(openers().size()); ++n)
            QTest::newRow(openers()[size_t(n)].first) << n;
    }

    void eachWindow()
    {
        QFETCH(int, opener);
        // An earlier row may have left another tab in front, as the Delete All openers do, so the
        // starting point is set anew each time.
        main->TabPanel1->setValue(0);
        QVERIFY(WindowDriver::clickRow(main->choicesBox, 0));
        const auto &[name, open] = openers()[size_t(opener)];
        const QPointer<Window> window = open(*this);
        // A failed QVERIFY inside an opener returns only from that opener's function. Without this
        // test the code would go on to measure whatever window happens to be last.
        if (QTest::currentTestFailed())
            return;
        // A window that didn't open gives null here and falls to the plain branch, where check()
        // reports it by name. In a window with tabs each page is brought to the front in turn,
        // since only visible controls are measured.
        if (auto *tabbed = window ? window->findChild<QTabWidget *>() : nullptr) {
            for (int tab = 0; tab < tabbed->count(); ++tab) {
                tabbed->setCurrentIndex(tab);
                check(window, QString::fromLatin1(name) + QStringLiteral("-tab%1").arg(tab + 1));
            }
        } else {
            check(window, QString::fromLatin1(name));
        }
        verifyAllFit();
    }

    // Messages and statuses the program writes into fixed fields, each in its field.
    void messagesInTheirFields_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        // Adds one row per text, tagged with the window and the text itself, so that a failure
        // names the message that lost its start.
        const auto add = [](const char *window, const char *field, const QStringList &texts) {
            for (const QString &text : texts)
                QTest::addRow("%s %s", window, qPrintable(text))
                    << QString::fromLatin1(window) << QString::fromLatin1(field) << text;
        };
        add("editSnipe", "messageField",
            {"Error: This snipe has already started and can no longer be changed.",
             "Error: You bid is below the minimum bid amount.", "Error: The quantity must be at least 1.",
             "Error: Selected time is already passed.", "Error: Your bid must be greater than zero.",
             "Error: Unable to store the snipe bid."});
        add("newSnipe", "messageField",
            {"Error: You bid is below the minimum bid amount.",
             "(155) Error: The quantity must be at least 1.",
             "(152) Error: The selected time has already passed.",
             "(153) Error: The selected time has already passed.",
             "(154) Error: Your bid must be greater than zero."});
        add("performSearch", "LblStatus",
            {"No current searches.", "Connecting to auction site.", "Performing search 10 of 10",
             "Finished searching auction site.", "Cancelled"});
        add("update", "LblStatus",
            {"No auctions in database", "Connecting to auction site ...", "Updating 100 of 100", "Cancelled",
             "Download Finished", "Download Failed"});
        add("add", "LblStatus", {"Connecting...", "Connected to Auction Site", "Download Failed"});
        add("watchlist", "LblStatus",
            {"Downloading watchlist data", "Parsing my ebay data.", "Connecting to eBay web site.",
             "No items in the watchlist"});
    }

    void messagesInTheirFields()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, text);
        Window *shown = nullptr;
        // Only the opener with the matching name is run. The names in the data rows must therefore
        // be those used in openers(); an unknown one leaves the pointer null and fails just below.
        for (const auto &[name, open] : openers()) {
            if (window == QLatin1String(name))
                shown = open(*this);
        }
        QVERIFY2(shown, qPrintable(window));
        Control *control = shown->control(field);
        QVERIFY(control);
        if (auto *label = dynamic_cast<StaticText *>(control))
            label->setText(text);
        else if (auto *edit = dynamic_cast<EditField *>(control))
            edit->setText(text);
        // Only the one field is measured, by message(), so a long text passes as long as its
        // beginning can be read. The result is verified here directly and never enters misfits.
        fitCheck check(window, freeTexts);
        check.message(window + QLatin1Char('/') + field, control);
        QStringList told;
        for (const misfit &m : check.found)
            told << m.told();
        QVERIFY2(told.isEmpty(), qPrintable(told.join(QLatin1Char('\n'))));
    }

  private:
    using opener = std::pair<const char *, std::function<Window *(TestTextFit &)>>;

    // Runs a command and gives the window it opened last.
    static opener opens(const char *name, std::function<void(TestTextFit &)> command)
    {
        // The command is captured by value because the returned function is kept in a static list
        // and outlives this call. It is run first, and the list of open windows is read only
        // afterwards.
        return {name, [command](TestTextFit &t) {
                    command(t);
                    const QList<Window *> open = Window::openWindows();
                    return open.isEmpty() ? nullptr : open.last();
                }};
    }

    // A main window button on the first row of one of its lists.
    template <class Button>
    static opener onFirstRow(const char *name, ListBox *mainWindow::*list,
                             void (mainWindow::*action)(Button *))
    {
        // The list and the handler are given as pointers to members, so the table can be built
        // before a main window exists. The button type is deduced from the handler, which lets
        // handlers for different kinds of button share this helper; each is called with a null
        // button.
        return opens(name, [list, action](TestTextFit &t) {
            QVERIFY(t.main->*list && (t.main->*list)->ListCount() > 0);
            (t.main->*list)->setListIndex(0);
            (t.main.data()->*action)(nullptr);
        });
    }

    // Manage > Delete All on a tab of the main window.
    static opener deleteAllOn(const char *name, int tab)
    {
        return opens(name, [tab](TestTextFit &t) {
            // The command is the same for every tab, so the tab has to be in front before it is
            // called. It stays in front afterwards, and eachWindow() puts the first one back.
            t.main->TabPanel1->setValue(tab);
            t.main->_ManageDeleteAll_Action();
        });
    }

    static const std::vector<opener> &openers()
    {
        using M = mainWindow;
        // Built once, on the first call, and shared by eachWindow() and messagesInTheirFields().
        // The names serve as test tags, as picture names and as the keys of the message rows, so
        // renaming one means changing those rows too.
        static const std::vector<opener> all = {
            opens("preferences", [](TestTextFit &) { getApp()._FilePreferences_Action(); }),
            opens("about", [](TestTextFit &) { getApp()._AppleAbout_Action(); }),
            opens("alert",
                  [](TestTextFit &) {
                      alertWindow::showMessage(QStringLiteral(
                          "(115) Error - The selected time has already passed for auction 120000000001.  "
                          "The snipe bid has been moved to the completed snipes."));
                  }),
            opens("newUpdate",
                  [](TestTextFit &) {
                      newWindow<newUpdateWindow>()->descriptionField->setText(
                          QStringLiteral("Version 3.40: faster refreshes."));
                  }),
            onFirstRow("newSnipe", &M::auctionsBox, &M::newSnipeButton_Action),
            onFirstRow("item", &M::auctionsBox, &M::openItemButton_Action),
            onFirstRow("addToFolder", &M::auctionsBox, &M::addToFolderButton_Action),
            opens("addFolder", [](TestTextFit &t) { t.main->newFolderButton_Action(nullptr); }),
            opens("add", [](TestTextFit &t) { t.main->newItemButton_Action(nullptr); }),
            onFirstRow("editSnipe", &M::pendingSnipesBox, &M::editSnipesButton_Action),
            onFirstRow("bidInformation", &M::completedSnipesBox, &M::viewSnipesButton_Action),
            opens("newBidGroup", [](TestTextFit &t) { t.main->bidGroupsAddButton_Action(nullptr); }),
            onFirstRow("editBidGroup", &M::bidGroupsBox, &M::bidGroupsEditButton_Action),
            onFirstRow("bidGroupAuctions", &M::bidGroupsBox, &M::showBidGroupAuctionsButton_Action),
            opens("createSearch", [](TestTextFit &t) { t.main->addSearchButton_Action(nullptr); }),
            onFirstRow("modifySearch", &M::searchesBox, &M::modifyButton_Action),
            onFirstRow("viewSearch", &M::searchesBox, &M::viewSearchButton_Action),
            opens("newSearchResults", [](TestTextFit &) { getApp()._ManageNewSearches_Action(); }),
            opens("clearViewSearch",
                  [](TestTextFit &t) {
                      // Two windows open in turn: the selected search's results, then the one its
                      // Delete All command brings up. The second is the last in the list of open
                      // windows and so the one measured.
                      t.main->searchesBox->setListIndex(0);
                      t.main->viewSearchButton_Action(nullptr);
                      openOf<viewSearchWindow>()->_ManageDeleteAll_Action();
                  }),
            opens("clearNewSearch",
                  [](TestTextFit &) {
                      getApp()._ManageNewSearches_Action();
                      openOf<newSearchWindow>()->_ManageDeleteAll_Action();
                  }),
            onFirstRow("performSearch", &M::searchesBox, &M::searchButton_Action),
            deleteAllOn("clearAllAuctions", 0),
            deleteAllOn("clearAllSnipes", 1),
            deleteAllOn("clearAllSearches", 3),
            opens("update", [](TestTextFit &) { getApp()._ManageUpdateAuctions_Action(); }),
            opens("tracker", [](TestTextFit &) { newWindow<addToTrackerWindow>(); }),
            opens("watchlist",
                  [](TestTextFit &) {
                      getApp().aliasDownloadWatchListWindow = newWindow<downloadWatchListItemsWindow>();
                  }),
        };
        return all;
    }
};

// The screen the windows were checked on: 1280 x 900, as a desktop of the program's users.
int main(int argc, char **argv)
{
    // The screen description must be on disk and named in the environment before QApplication is
    // made, because the platform plugin reads it while starting. That is why there is a main()
    // here in place of QTEST_MAIN.
    const QString config = testHome() + QStringLiteral("/screen.json");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(R"({"screens": [{"name": "fit", "x": 0, "y": 0, "width": 1280, "height": 900}]})") < 0)
        return 1;
    // Closing writes out what is still buffered, so the plugin finds the whole description.
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    QApplication application(argc, argv);
    // The test object holds the application object and works with widgets, so it is made after
    // QApplication and, as the later local, destroyed before it.
    TestTextFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_textFit.moc"
