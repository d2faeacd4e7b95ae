#include "app.h"

#include "core/MenuBar1.h"
#include "core/alertWindow.h"
#include "core/cipherKeySetting.h"
#include "core/endDateFormat.h"
#include "core/flushTimer.h"
#include "core/passwordCipher.h"
#include "core/updateMessageTimer.h"
#include "core/updateSocket.h"
#include "core/updatingTimer.h"
#include "platform/FolderItem.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/SpecialFolder.h"
#include "platform/backgroundTaskHook.h"
#include "site/siteHosts.h"
#include "sniping/afterFinalBids.h"
#include "sniping/bidMarks.h"
#include "sniping/clockSteps.h"
#include "sniping/completedSnipeRow.h"
#include "sniping/deletePendingSnipeClass.h"
#include "sniping/diskTrouble.h"
#include "sniping/interruptedSnipes.h"
#include "sniping/keptWrites.h"
#include "store/auctionDatabase.h"
#include "store/kit/Valentina.h"
#include "ui/main/mainWindow.h"
#include "ui/organise/preferencesWindow.h"

#include <QDir>

namespace
{

const QString unableToCreate = QStringLiteral("Error, Unable to create database.");

// preferences.encryptionVersion: "1", and after a ":" the fingerprint of the key that
// enciphered the stored password, or "lost" once that key is known to be gone; "1" alone in
// rows stored before keys were told apart.

QString recordedKey(tblPreferences &row)
{
    return row.encryptionVersion->GetString().section(u':', 1);
}

bool keyRecorded(tblPreferences &row)
{
    return row.encryptionVersion->GetString().contains(u':');
}

// A folder of the data folder, made when missing; false when it still is not there.
bool ensureFolder(const FolderItem &folder)
{
    if (!folder.Directory()) {
        folder.CreateAsFolder();
    }
    return folder.Directory();
}

} // namespace

app &getApp()
{
    auto *application = qobject_cast<app *>(Application::current());
    if (!application) {
        qFatal("No application object");
    }
    return *application;
}

void shutDownDatabaseEngine()
{
    Valentina::ShutDown();
}

app::app()
{
    // The menu bar and its commands are in place before any event of the application runs.
    setMenuBar(MenuBar1());
    const std::pair<const char *, bool (app::*)()> handlers[] = {
        {"AppleAbout", &app::_AppleAbout_Action},
        {"FileUpdateTime", &app::_FileUpdateTime_Action},
        {"FilePreferences", &app::_FilePreferences_Action},
        {"ManageNewItem", &app::_ManageNewItem_Action},
        {"ManageNewSearches", &app::_ManageNewSearches_Action},
        {"ManageUpdateAuctions", &app::_ManageUpdateAuctions_Action},
        {"ManageAuctions", &app::_ManageAuctions_Action},
        {"ManagePerformSearches", &app::_ManagePerformSearches_Action},
        {"ManageNewBidGroup", &app::_ManageNewBidGroup_Action},
        {"FileCheckUsernamePassword", &app::_FileCheckUsernamePassword_Action},
        {"ManageDownloadWatchlist", &app::_ManageDownloadWatchlist_Action},
    };
    for (const auto &[name, handler] : handlers) {
        AddMenuHandler(QString::fromLatin1(name), [this, handler = handler] { return (this->*handler)(); });
    }
    MessageService::setAlert(alertWindow::showMessage);
}

app::~app() = default;

void app::Event_Open()
{
    corvaneVersion = QStringLiteral("3.39");
    updateSocket::startCheck();
    myUpdateMessageTimer = makeRef<updateMessageTimer>();
    myUpdateMessageTimer->setPeriod(86'400'000);
    myUpdateMessageTimer->setMode(2);
    currentSnipeCount = 0;
    newSearchWindowOpen = aboutWindowOpen = updateWindowOpen = performSearchWindowOpen =
        preferencesWindowOpen = newWindowOpen = QStringLiteral("F");
    today = Date();
    updateTimer = makeRef<updatingTimer>();
    updateTimer->setMode(0);
    databaseFlushTimer = makeRef<flushTimer>();
    databaseFlushTimer->setMode(2);
    databaseFlushTimer->setPeriod(300'000);
    openFiles();
    getPreferences();
    // A fatal message quits: nothing after it may run.
    if (Quitting()) {
        return;
    }
    enableApplication();
    if (Quitting()) {
        return;
    }
    myEbayUrl = QStringLiteral("https://") + QLatin1String(siteHosts::us.web) +
                QStringLiteral("/myb/WatchList#WatchListContainer?sortId=25&ipp=100&Filter=1");
    Application::Event_Open();
}

void app::Event_Close()
{
    releaseAllAtQuit();
    closeDatabaseAtQuit();
    shutDownDatabaseEngine();
    Application::Event_Close();
}

void app::closeDatabaseAtQuit()
{
    if (!auctionDB)
        return;
    const QList<keptWrites::outcome> unstored = keptWrites::storeAtQuit();
    completedSnipeRow::forgetHeldMoves();
    const QString refused = auctionDB->LastFailure();
    const QString file = auctionDB->FilePath();
    // Nothing writes to the file any more: the log is copied into it once.
    bidMarks::close();
    const bool copied = auctionDB->Close();
    if (!unstored.isEmpty()) {
        QString text =
            QStringLiteral("Corvane could not store the outcomes of these snipes in its database %1 (%2):")
                .arg(file, refused);
        for (const keptWrites::outcome &each : unstored)
            text += QStringLiteral("\nitem %1, result %2").arg(each.item, each.result);
        MsgBoxAtQuit(text);
    } else if (!copied) {
        MsgBoxAtQuit(
            QStringLiteral("Corvane could not write its database %1 to the disk as it quit: %2. What it "
                           "stored since it last wrote to the disk may be lost if the computer stops "
                           "before the disk works again.")
                .arg(file, auctionDB->ErrorString()));
    }
}

mainWindow *app::mainWindowIfOpen() const
{
    return mainWindowIsOpen() ? aliasMainWindow.data() : nullptr;
}

void app::releaseWaitingSnipes()
{
    ::releaseWaitingSnipes();
}

void app::flushDatabase()
{
    // At quit the close copies the log once, for everything.
    afterFinalBids::defer([this] {
        if (auctionDB && !Quitting())
            auctionDB->Flush();
    });
}

void app::listsChanged(int lists)
{
    mainWindow *main = mainWindowIfOpen();
    if (!main)
        return;
    if (lists & mainLists::auctions)
        main->showTable();
    if (lists & mainLists::pendingSnipes)
        main->loadSnipes();
    if (lists & mainLists::completedSnipes)
        main->loadCompletedSnipes();
    if (lists & mainLists::bidGroups)
        main->showBidGroups();
}

void app::snipeLogged(const QString &itemID, const QString &time, const QString &message)
{
    if (mainWindow *main = mainWindowIfOpen())
        main->addLogRow(itemID, time, message);
}

void app::enableApplication()
{
    if (!mainWindowIsOpen()) {
        aliasMainWindow = newWindow<mainWindow>();
    }
    // Nothing runs yet: a snipe still "in progress" belongs to a run that was cut off.
    resolveInterruptedSnipes();
    loadBidGroups();
    if (Quitting()) {
        return;
    }
    if (passwordSetAside) {
        const QString why =
            cipherKeyProblem.isEmpty()
                ? QStringLiteral("Your stored eBay password was stored under a password key that is gone,")
                : cipherKeyProblem +
                      QStringLiteral(" Your stored eBay password cannot be read without its key,");
        MsgBox(why + QStringLiteral(" so it will not be used. Please enter your password again."));
        if (Quitting()) {
            return;
        }
    }
    const QString request = QStringLiteral(
        "Please enter your username & password.  Be sure to update the time under the file menu.");
    if (username.isEmpty()) {
        MsgBox(QStringLiteral("(112) ") + request);
    } else if (password.isEmpty()) {
        MsgBox(QStringLiteral("(113) ") + request);
    } else {
        return;
    }
    // The program may have quit while the message was up.
    if (!Quitting()) {
        _FilePreferences_Action();
    }
}

void app::openFiles()
{
    Valentina::Init(7'340'032);
    Valentina::DebugLevel = 0;
    passwordCipher::setupPArray();
    const cipherKeySetting::key key = cipherKeySetting::load();
    passwordCipher::setKey(key.text);
    cipherKeyProblem = key.problem;
    clockSteps::watch();
    unstoredCipherKey = key.lost ? key.text : QString();

    // A desktop without a Documents folder gets one, as other desktop programs do.
    const FolderItem documents = SpecialFolder::Documents();
    if (!documents.Exists()) {
        QDir().mkpath(documents.NativePath());
    }
    const FolderItem dataFolder = documents.Child(QStringLiteral("Corvane"));
    if (!ensureFolder(dataFolder) || !ensureFolder(dataFolder.Child(QStringLiteral("htmlfiles")))) {
        MsgBox(unableToCreate);
        return;
    }

    const FolderItem file = dataFolder.Child(QStringLiteral("auctions.vdb"));
    auto database = makeRef<auctionDatabase>(0);
    // A sync or copy of the log that the disk refused is said; for the file opened here and the
    // one created (which Create opens).
    database->WatchDisk(diskTrouble::told);
    if (file.Exists()) {
        // A file that does not open is reported by getPreferences.
        if (database->Open(file.NativePath())) {
            auctionDB = database;
            // A password stored under the lost key would decipher to garbage with the new one,
            // in this run and every later one: it says so itself from now on. Until the mark
            // is stored the new key stays out of its file (getPreferences).
            tblPreferences &row = *auctionDB->mPreferences;
            if (key.lost && row.FirstRecord() && !row.password->GetString().isEmpty() && !keyRecorded(row)) {
                row.encryptionVersion->SetString(QStringLiteral("1:lost"));
                // On the disk before the key that relies on it: nothing bids yet.
                if (row.UpdateRecord())
                    auctionDB->SyncHere();
            }
            bidMarks::open();
        } else if (database->OpenElsewhere()) {
            databaseProblem = QStringLiteral(
                "Another copy of Corvane is running and has it open: use that one, or quit it first.");
        }
        return;
    }
    database->Creator = QStringLiteral("KQ");
    // The preferences row is part of the new file before it stands under its real name.
    const auto firstRows = [&] { return database->addPreferencesRow(); };
    if (!database->Create(file.NativePath(), 1, 32768, 0, firstRows) || !file.Exists()) {
        MsgBox(unableToCreate);
        return;
    }
    auctionDB = database;
    bidMarks::open();
}

void app::getPreferences()
{
    today = Date();
    if (!auctionDB) {
        const QString unable = QStringLiteral("(111) Error: Unable to open the database.");
        MsgBox(databaseProblem.isEmpty() ? unable : unable + u' ' + databaseProblem);
        Quit();
        return;
    }
    tblPreferences &row = *auctionDB->mPreferences;
    if (row.FirstRecord()) {
        storeNewCipherKeyWhenSafe(row);
        username = row.username->GetString();
        const QString stored = row.password->GetString();
        passwordSetAside = !stored.isEmpty() && !storedPasswordReadable(row);
        password = stored.isEmpty() || passwordSetAside ? QString() : decipher(stored);
        performSearch = row.performSearch->GetString();
        autoUpdate = row.autoUpdate->GetString();
        updateHour = row.updateHour->GetString();
        updateMinute = row.updateMinute->GetString();
        timeDifference = ToWhole(Val(row.timeDifference->GetString()));
        checkDialUp = row.needCheckDialUp->GetString();
        dialUpCheckTime = row.dialUpTimeCheck->GetString();
        displayFormat = row.dateFormat->GetString();
        columnFormat = int(ToWhole(Val(row.displayColumn->GetString())));
        lastSkippedVersion = row.lastSkippedVersion->GetString();
        email = row.email->GetString();
        searchStores = row.searchStores->GetString();
        siteID = row.siteID->GetString();
        siteTimeDifference = row.siteTimeDifference->GetString();
    }
    // The timer exists from start-up on; an object used before its open event has none to arm.
    if (updateTimer) {
        updateTimer->arm(
            updatingTimer::firstPeriod(autoUpdate, updateHour, updateMinute, today.Hour(), today.Minute()));
    }
}

void app::changeDIsplayDates()
{
    if (!auctionDB) {
        return;
    }
    tblAuctions &auctions = *auctionDB->mAuctions;
    for (bool row = auctions.FirstRecord(); row; row = auctions.NextRecord()) {
        auctions.displayEndDate->SetString(endDateFormat::displayText(
            displayFormat, auctions.endingTime->GetString(), auctions.endDate->GetString()));
        auctions.UpdateRecord();
        backgroundTaskHook();
    }
}

QString app::encipher(const QString &plain)
{
    return passwordCipher::encipher(plain);
}

QString app::decipher(const QString &stored)
{
    return passwordCipher::decipher(stored);
}

void app::storePassword(tblPreferences &row, const QString &plain)
{
    const QString stored = encipher(plain);
    row.password->SetString(stored);
    row.encryptionVersion->SetString(
        stored.isEmpty() ? QStringLiteral("1") : QStringLiteral("1:") + passwordCipher::keyFingerprint());
}

void app::storeNewCipherKeyWhenSafe(tblPreferences &row)
{
    // A password stored before keys were told apart and not marked would be taken for the new
    // key's own by every later start that finds the key in its file.
    if (unstoredCipherKey.isEmpty() || (!row.password->GetString().isEmpty() && !keyRecorded(row)))
        return;
    if (cipherKeySetting::store(unstoredCipherKey)) {
        unstoredCipherKey.clear();
        cipherKeyProblem = cipherKeySetting::missingProblem(true);
    }
}

bool app::storedPasswordReadable(tblPreferences &row) const
{
    // Stored before keys were told apart: the key in place is taken for its own unless it is
    // known to be new or damaged.
    if (!keyRecorded(row))
        return cipherKeyProblem.isEmpty();
    return recordedKey(row) == passwordCipher::keyFingerprint();
}

QString app::passwordNeeded()
{
    return QStringLiteral(
        "No eBay password to sign in with. Please enter your password again in the preferences.");
}
