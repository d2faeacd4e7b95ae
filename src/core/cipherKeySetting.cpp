/*
 * Reads the cipher key text from a file below the user's configuration folder and makes a random
 * key when the file gives no usable one. load() itself writes nothing: for a missing file it
 * returns a fresh key marked as lost, which outlives the run only if the caller passes it to
 * store(). An unreadable or malformed file also yields a random key, but without that mark, so the
 * caller can tell that a file is still there.
 */
#include "cipherKeySetting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace
{

constexpr int keyLength = 112;

QString randomKey()
{
    QByteArray bytes(keyLength / 2, '\0');
    // fillRange counts 32-bit words, not bytes: 112 characters need 56 bytes, which are 14 words.
    // keyLength must stay a multiple of 8, or the last bytes would remain zero.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toHex().toUpper());
}

} // namespace

QString cipherKeySetting::filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Corvane/cipherkey");
}

QString cipherKeySetting::missingProblem(bool newKeyStored)
{
    return QStringLiteral("The password key file %1 ").arg(filePath()) +
           (newKeyStored ? QStringLiteral("was missing; a new one has been made.")
                         : QStringLiteral("was missing and a new one could not be stored."));
}

bool cipherKeySetting::store(const QString &newKey)
{
    const QString path = filePath();
    const QString folder = QFileInfo(path).absolutePath();
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // NewOnly never replaces a file that appeared meanwhile.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(newKey.toLatin1()) != keyLength || !file.flush()) {
        qWarning("Could not store the password cipher key in %s.", qPrintable(path));
        return false;
    }
    return true;
}

bool cipherKeySetting::isWellFormed(const QString &key)
{
    if (key.size() != keyLength) {
        return false;
    }
    for (QChar c : key) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'))) {
            return false;
        }
    }
    return true;
}

cipherKeySetting::key cipherKeySetting::load()
{
    const QString path = filePath();
    const QFileInfo info(path);
    // exists() follows links, so a link whose target is gone does not exist by that test.
    // isSymLink() keeps it from passing for a missing file; it ends in the unreadable case below.
    if (!info.exists() && !info.isSymLink()) {
        return {randomKey(), missingProblem(false), true};
    }
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        qWarning("The password cipher key in %s cannot be read; it is left as it is.", qPrintable(path));
        return {randomKey(), QStringLiteral("The password key file %1 could not be read.").arg(path)};
    }
    // Editors add a line end; the key itself has no blanks.
    const QString stored = QString::fromLatin1(file.readAll()).trimmed();
    if (!isWellFormed(stored)) {
        qWarning("The password cipher key in %s is not 112 hexadecimal characters; it is left as it is.",
                 qPrintable(path));
        return {randomKey(),
                QStringLiteral("The password key file %1 does not hold a key of 112 hexadecimal characters.")
                    .arg(path)};
    }
    return {stored, QString()};
}
