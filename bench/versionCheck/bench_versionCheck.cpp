// Handling a version file near the reply size cap (8 MB), in milliseconds: reading the list of
// newer versions, and the whole reply with its window. It runs on the event loop, so every
// millisecond here is a millisecond no snipe timer can fire.
#include "benchStats.h"
#include "core/app.h"
#include "core/newUpdateWindow.h"
#include "core/updateSocket.h"
#include "platform/InternetHeaders.h"

#include <QApplication>

namespace
{

QString manyBlocks()
{
    QString page = QStringLiteral("<currentVersion>3.99</currentVersion>\n");
    for (int i = 0; page.size() < 8'000'000; ++i)
        page += QStringLiteral("<versionInformation><versionID>3.%1</versionID><versionDate>May %2"
                               "</versionDate><versionUpdates>Changes.</versionUpdates>"
                               "</versionInformation>\n")
                    .arg(40 + i % 60)
                    .arg(i % 28 + 1);
    return page;
}

QString closingTagsFirst()
{
    return QStringLiteral("<currentVersion>3.99</currentVersion>\n") +
           QStringLiteral("</versionInformation>\n").repeated(380'000) +
           QStringLiteral("<versionInformation><versionID>3.5</versionID></versionInformation>\n");
}

} // namespace

int main(int argc, char **argv)
{
    offscreenUnlessSet();
    QApplication qt(argc, argv);
    app application;
    application.corvaneVersion = QStringLiteral("3.39");
    application.AutoQuit = false;

    const QString blocks = manyBlocks();
    const QString closings = closingTagsFirst();
    measure(QStringLiteral("read 8 MB of blocks"), 10,
            [&] { updateSocket::whatsNew(blocks, application.corvaneVersion, QString()); });
    measure(QStringLiteral("read 8 MB of closing tags"), 10,
            [&] { updateSocket::whatsNew(closings, application.corvaneVersion, QString()); });
    measure(QStringLiteral("the whole 8 MB reply, window included"), 5, [&] {
        auto *socket = new updateSocket(&application);
        socket->Event_PageReceived(QString(), 200, InternetHeaders(), blocks);
        for (Window *window : Window::openWindows())
            window->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    return 0;
}
