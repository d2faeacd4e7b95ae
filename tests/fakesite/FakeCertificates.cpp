/*
 * Runs the openssl command-line tool to write keys and certificates as PEM files in the temporary
 * folder, then reads them back into Qt objects. create() must succeed before leafFor(), which
 * names the configuration, the authority's files and the shared leaf key by path. leafFor() signs
 * one certificate per pair of host and signer; its mutex guards the cache, the file number and the
 * making of the second authority.
 */
#include "FakeCertificates.h"

#include <QFile>
#include <QHostAddress>
#include <QProcess>

namespace
{

// Our own configuration, so the system's openssl.cnf adds nothing.
const char *const configText = R"(
[req]
distinguished_name = dn
prompt = no
[dn]
CN = unused
[authority]
basicConstraints = critical,CA:TRUE
keyUsage = critical,keyCertSign,cRLSign
subjectKeyIdentifier = hash
[leaf]
basicConstraints = critical,CA:FALSE
keyUsage = critical,digitalSignature
extendedKeyUsage = serverAuth
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
)";

QByteArray readFile(const QString &name)
{
    QFile file(name);
    // A file that cannot be opened gives empty bytes, which become a null certificate or key, so
    // the callers test for null instead of a read error.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

bool FakeCertificates::run(const QStringList &arguments)
{
    QProcess openssl;
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"), arguments);
    // Blocks the calling thread for up to 30 seconds. The wait also fails when the program cannot
    // be started at all.
    if (!openssl.waitForFinished(30'000) || openssl.exitStatus() != QProcess::NormalExit ||
        openssl.exitCode() != 0) {
        qWarning("fake site: openssl %s failed: %s", qPrintable(arguments.value(0)),
                 openssl.readAll().constData());
        return false;
    }
    return true;
}

bool FakeCertificates::makeAuthority(const QString &name, const QString &subject)
{
    return run({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout",
                path(name + ".key"), "-out", path(name + ".pem"), "-days", "30", "-subj", subject, "-config",
                path("openssl.cnf"), "-extensions", "authority"});
}

bool FakeCertificates::create()
{
    if (!folder.isValid())
        return false;
    QFile config(path("openssl.cnf"));
    if (!config.open(QIODevice::WriteOnly) || config.write(configText) < 0)
        return false;
    // Closing flushes the buffered text, so the openssl process started next reads the whole file.
    config.close();
    if (!makeAuthority("authority", "/CN=Corvane Test Authority") ||
        !run(
            {"genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256", "-out", path("leaf.key")}))
        return false;
    authorityCertificate = QSslCertificate(readFile(authorityFile()));
    leafKey = QSslKey(readFile(path("leaf.key")), QSsl::Ec);
    return !authorityCertificate.isNull() && !leafKey.isNull();
}

QString FakeCertificates::authorityFile() const
{
    return path("authority.pem");
}

FakeCertificates::Leaf FakeCertificates::leafFor(const QString &host, Signer signer)
{
    const QMutexLocker lock(&mutex);
    const bool trusted = signer == Signer::TestAuthority;
    // The signer is part of the key: "trusted a.test" and "untrusted a.test" are separate entries,
    // so changing a host's signer cannot return the other certificate.
    const QString cacheKey = (trusted ? "trusted " : "untrusted ") + host;
    if (const auto found = leaves.constFind(cacheKey); found != leaves.constEnd())
        return *found;
    if (!trusted && !untrustedMade) {
        if (!makeAuthority("untrusted", "/CN=Untrusted Authority"))
            return Leaf();
        // Set only after success, so a failed attempt is repeated by the next call that needs this
        // authority.
        untrustedMade = true;
    }
    const QString issuer = trusted ? "authority" : "untrusted";
    const QString alternativeName = QHostAddress(host).isNull() ? "DNS:" + host : "IP:" + host;
    const QString file = path(QStringLiteral("leaf%1.pem").arg(++serial));
    if (!run({"req",
              "-x509",
              "-new",
              "-key",
              path("leaf.key"),
              "-CA",
              path(issuer + ".pem"),
              "-CAkey",
              path(issuer + ".key"),
              "-out",
              file,
              "-days",
              "30",
              "-subj",
              "/CN=" + host,
              "-config",
              path("openssl.cnf"),
              "-extensions",
              "leaf",
              "-addext",
              "subjectAltName=" + alternativeName}))
        return Leaf();
    Leaf leaf{QSslCertificate(readFile(file)), leafKey};
    // Failures are not cached, so the next call for the same host tries again under a new file
    // number.
    if (leaf.certificate.isNull())
        return Leaf();
    leaves.insert(cacheKey, leaf);
    return leaf;
}
