#pragma once
// The fake site's certificates, made with the openssl command-line tool in a temporary folder:
// a test authority made at start, and a certificate per host name made on first use and kept.
// A second authority, trusted by nobody, signs the certificates a client must refuse.
#include <QHash>
#include <QMutex>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTemporaryDir>

class FakeCertificates
{
  public:
    enum class Signer { TestAuthority, UntrustedAuthority };

    struct Leaf {
        QSslCertificate certificate;
        QSslKey key;
    };

    // Makes the folder, the test authority and the key shared by all host certificates.
    bool create();
    QSslCertificate authority() const { return authorityCertificate; }
    QString authorityFile() const;

    // A certificate naming host, signed by signer; null on failure. Thread-safe.
    Leaf leafFor(const QString &host, Signer signer);

  private:
    bool makeAuthority(const QString &name, const QString &subject);
    bool run(const QStringList &arguments);
    QString path(const QString &name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    QSslCertificate authorityCertificate;
    QSslKey leafKey;
    bool untrustedMade = false;
    int serial = 0;
    QHash<QString, Leaf> leaves;
    QMutex mutex;
};
