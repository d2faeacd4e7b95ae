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
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toHex().toUpper());
}

} // namespace

QString cipherKeySetting::filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Corvane/cipherkey");
}

bool cipherKeySetting::isWellFormed(const QString &key)
{
    if (key.size() != keyLength) {
        return false;
    }
    for (QChar c : key) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))) {
            return false;
        }
    }
    return true;
}

QString cipherKeySetting::keyText()
{
    const QString path = filePath();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        // Editors add a line end; the key itself has no blanks.
        const QString stored = QString::fromLatin1(file.readAll()).trimmed();
        if (!stored.isEmpty()) {
            if (!isWellFormed(stored)) {
                qWarning("The password cipher key in %s is not 112 upper-case hexadecimal characters.",
                         qPrintable(path));
            }
            return stored;
        }
        file.close();
    }

    const QString key = randomKey();
    const QString folder = QFileInfo(path).absolutePath();
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::remove(path);
    QFile created(path);
    if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        created.write(key.toLatin1()) != keyLength) {
        qWarning("Could not store the password cipher key in %s; stored passwords will not read next time.",
                 qPrintable(path));
    }
    return key;
}
