// Messages, the browser, folders, text files, the save dialog and pictures.
#include "BrowserRecorder.h"
#include "MessageRecorder.h"
#include "SaveDialogRecorder.h"
#include "platform/Browser.h"
#include "platform/FolderItem.h"
#include "platform/MessageService.h"
#include "platform/Picture.h"
#include "platform/SaveFileDialog.h"
#include "platform/SpecialFolder.h"
#include "platform/TextOutputStream.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Exercises the platform services one slot at a time, and each slot builds what it needs, so none
// relies on another having run. Recorder objects take over messages, the browser and the save
// dialog for as long as they live; the code under test is called directly and the recorded values
// are compared afterwards. One slot runs a real modal box instead, closed by a timer. File work
// happens in temporary folders that go away with the slot, while the resources folder is a shared
// setting that has to be put back.
class TestServices : public QObject
{
    Q_OBJECT
  private slots:
    void recorderTakesMessagesAndAlerts()
    {
        {
            // The inner block ends the recorder's life before the last two checks, which expect
            // both hooks of MessageService to be empty again.
            MessageRecorder recorder;
            MsgBox("(116) Error: unable to connect to database.");
            ShowAlert("(124) Error - Unable to update bid groups.");
            QCOMPARE(recorder.messages, QStringList{"(116) Error: unable to connect to database."});
            QCOMPARE(recorder.alerts, QStringList{"(124) Error - Unable to update bid groups."});
        }
        QVERIFY(!MessageService::modal());
        QVERIFY(!MessageService::alert());
    }

    void modalMessageKeepsTimersRunning()
    {
        // A timer that runs while the box waits is what closes it.
        int ticks = 0;
        bool plain = false;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // Ticks that come before the box is up fail the first test and are not counted. The
            // third counted tick accepts the box, which lets MsgBox return; if the box held timers
            // back, the call would wait for good.
            if (box && ++ticks == 3) {
                // The box can only be looked at while it is open, so the verdict is kept in a flag
                // for the check after MsgBox returns.
                plain = box->textFormat() == Qt::PlainText && box->text() == "<b>(128)</b>";
                box->accept();
            }
        });
        ticker.start(5);
        MsgBox("<b>(128)</b>");
        QCOMPARE(ticks, 3);
        QVERIFY(plain);
    }

    void browserOpensOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("http") << "http://www.example.com/itm/_/123" << true;
        QTest::newRow("https with port and query") << "https://www.example.de:80/itm?ViewItem&item=1" << true;
        QTest::newRow("scheme in capitals") << "HTTP://www.example.com/" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("ftp") << "ftp://example.com/x" << false;
        // The scheme is a web scheme but nothing stands between the second and third slash, so a
        // test of the scheme alone would not be enough.
        QTest::newRow("no host") << "http:///path" << false;
        QTest::newRow("no scheme") << "www.example.com/itm/1" << false;
        QTest::newRow("empty") << "" << false;
    }
    void browserOpensOnlyWebAddresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        BrowserRecorder browser;
        QCOMPARE(ShowURL(url), opened);
        // The return value and the recorded calls are checked apart: a refused address must also
        // leave the list empty.
        QCOMPARE(browser.urls, opened ? QStringList{url} : QStringList{});
    }

    void documentsFolderLiesInTheTestHome()
    {
        const FolderItem documents = SpecialFolder::Documents();
        QVERIFY(!documents.isNull());
        QVERIFY(documents.NativePath().startsWith(QDir::homePath()));
    }

    void foldersAndTextFiles()
    {
        QTemporaryDir temp;
        const FolderItem data = FolderItem(temp.path()).Child("Corvane");
        QVERIFY(!data.Exists());
        QVERIFY(data.CreateAsFolder());
        QVERIFY(data.Directory());
        const QFile::Permissions modes = QFile::permissions(data.NativePath());
        QVERIFY(modes.testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // With the check above this amounts to mode 0700: the owner may read, write and enter, and
        // nobody else has any right.
        QVERIFY(!(modes & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                           QFile::WriteOther | QFile::ExeOther)));
        // Creating a folder that already exists counts as success, so callers need not ask first.
        QVERIFY(data.CreateAsFolder());
        QCOMPARE(data.Child("htmlfiles").Parent(), data);

        const FolderItem file = data.Child("auction123log.txt");
        QVERIFY(!file.Directory());
        // Both passes write to the same path, and the second text is shorter (5 characters against
        // 21). Were the old content not cut off, its tail would follow the second pass's lines in
        // the comparison below.
        for (const QString &text : {QString("an older, longer file"), QString("first")}) {
            auto stream = TextOutputStream::Create(file);
            QVERIFY(stream);
            QVERIFY(stream->WriteLine(text));
            QVERIFY(stream->WriteLine(QString::fromUtf8("£ 2")));
            stream->Close();
        }
        QFile written(file.NativePath());
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The file is read without text translation, so this also settles that lines end in a bare
        // newline and that the pound sign is stored as UTF-8.
        QCOMPARE(QString::fromUtf8(written.readAll()), QString::fromUtf8("first\n£ 2\n"));
        // The parent folder does not exist: Create gives back an empty pointer and does not make
        // the folder.
        QVERIFY(!TextOutputStream::Create(data.Child("missing").Child("x.txt")));
    }

    void saveDialogAnswersInTests()
    {
        SaveDialogRecorder dialog;
        // With no answer set the dialog yields a null item, yet the proposed name is still
        // recorded, as the list of two names below shows.
        QVERIFY(GetSaveFolderItem(".txt", "auction123log.txt").isNull());
        dialog.nextAnswer = FolderItem("/tmp/chosen.txt");
        QCOMPARE(GetSaveFolderItem(".txt", "auction456log.txt"), FolderItem("/tmp/chosen.txt"));
        QCOMPARE(dialog.proposedNames, QStringList({"auction123log.txt", "auction456log.txt"}));
        QCOMPARE(dialog.fileTypes, QStringList({".txt", ".txt"}));
    }

    void picturesComeFromTheResourcesFolder()
    {
        // The default place has to be checked before setResources replaces it.
        QCOMPARE(SpecialFolder::Resources(),
                 FolderItem(QCoreApplication::applicationDirPath() + "/../Resources"));
        QTemporaryDir temp;
        SpecialFolder::setResources(FolderItem(temp.path()));
        const FolderItem file = SpecialFolder::Resources().Child("FileFolder.png");
        // The file has not been written yet, so opening it gives a null picture; the same path
        // succeeds once the pixmap is saved.
        QVERIFY(Picture::Open(file).isNull());
        QPixmap pixmap(16, 12);
        pixmap.fill(Qt::blue);
        QVERIFY(pixmap.save(file.NativePath()));
        const Picture picture = Picture::Open(file);
        QCOMPARE(QSize(picture.Width(), picture.Height()), QSize(16, 12));
        // This lands in the same temporary folder. The name ends in .png but the bytes are text,
        // so the content decides and not the extension.
        QFile junk(temp.filePath("corvaneIcon.png"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a picture");
        junk.close();
        QVERIFY(Picture::Open(SpecialFolder::Resources().Child("corvaneIcon.png")).isNull());
        // Drops the path into the temporary folder, which is deleted when this slot returns.
        SpecialFolder::setResources({});
    }
};

QTEST_MAIN(TestServices)
#include "test_services.moc"
