// The password cipher must read passwords stored by earlier installations byte for byte.
// The expected texts were worked out by hand from the cipher's definition (zero-started
// S-boxes, little-endian words), independently of this implementation; a published Blowfish
// gives other texts for the same key.
#include "core/cipherKeySetting.h"
#include "core/passwordCipher.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace
{
// Each key is 16 characters repeated seven times, 112 in all. keyB also stands in for an
// installation's own key in keySettingMadeOnceAndKept, so it must stay a text that
// cipherKeySetting::load accepts.
const QString keyA = QStringLiteral("0123456789ABCDEF").repeated(7);
const QString keyB = QStringLiteral("FEDCBA9876543210").repeated(7);
} // namespace

class test_passwordCipher : public QObject
{
    Q_OBJECT

    void keyWith(const QString &key)
    {
        // The cipher is reached through static functions, so its key outlives a test row. Setting
        // up the P array before each key lets a keyB row follow a keyA row, and the other way
        // round, and still match the fixed texts.
        passwordCipher::setupPArray();
        passwordCipher::setKey(key);
    }

  private slots:
    void knownAnswers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("stored");
        // One byte is filled up to a block of 8, which gives 16 hex digits.
        QTest::newRow("one letter, padded") << keyA << "a"
                                            << "15570F04AB944ABF";
        // Exactly 8 bytes make one block; no extra block of filling follows.
        QTest::newRow("8 bytes, one block") << keyA << "password"
                                            << "6C089AB7D2194682";
        // The first 16 digits equal the row above because each block is enciphered by itself; the
        // ninth byte and its filling make the second group.
        QTest::newRow("9 bytes, two blocks") << keyA << "password1"
                                             << "6C089AB7D21946825AA29DB82774E46B";
        // The same 8 bytes twice give 23D4FFC55520FE25 twice, so nothing of one block may flow
        // into the next.
        QTest::newRow("equal blocks, equal groups") << keyA << "abcdefghabcdefgh"
                                                    << "23D4FFC55520FE2523D4FFC55520FE25";
        // Six characters, but ü and ß take two bytes each in UTF-8: 8 bytes, one block.
        QTest::newRow("UTF-8 bytes") << keyA << QStringLiteral("Grüße!") << "47C3B04B918948A3";
        QTest::newRow("other key") << keyB << "password1"
                                   << "D70D118E01A1ECF7B542C173F3123623";
        // 48 bytes are 6 blocks, stored as 96 digits.
        QTest::newRow("48 bytes fit the field")
            << keyB << QString(48, u'x') << QStringLiteral("FFC97A8649651859").repeated(6);
    }
    void knownAnswers()
    {
        QFETCH(QString, key);
        QFETCH(QString, plain);
        QFETCH(QString, stored);
        keyWith(key);
        // Both directions are held against fixed texts. A round trip alone would miss a mistake
        // that encipher and decipher share.
        QCOMPARE(passwordCipher::encipher(plain), stored);
        QCOMPARE(passwordCipher::decipher(stored), plain);
    }

    void keyScheduleFromZeroBoxes()
    {
        keyWith(keyA);
        // The block functions change both words in place, so the pair that encipherBlock leaves is
        // the input that decipherBlock must turn back into zeros.
        uint32_t left = 0, right = 0;
        passwordCipher::encipherBlock(left, right);
        QCOMPARE(left, 0x6AA4DA82u);
        QCOMPARE(right, 0xB1AF476Bu);
        passwordCipher::decipherBlock(left, right);
        QCOMPARE(left, 0u);
        QCOMPARE(right, 0u);
    }

    void roundTrips_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("back");
        // The length is counted in hex digits: the UTF-8 bytes rounded up to a multiple of 8,
        // times two.
        QTest::addColumn<int>("length");
        // Empty text makes no block at all, not one block of filling.
        QTest::newRow("empty") << ""
                               << "" << 0;
        QTest::newRow("7 bytes") << "secret!"
                                 << "secret!" << 16;
        // 13 bytes round up to 16, hence 32 digits. The blanks at both ends must survive.
        QTest::newRow("blanks and quotes") << " it's a \"pw\" "
                                           << " it's a \"pw\" " << 32;
        // Five characters are 10 bytes, so two blocks; counting characters would give only 16
        // digits.
        QTest::newRow("non-ASCII counts bytes") << QStringLiteral("ééééé") << QStringLiteral("ééééé") << 32;
        // decipher drops zero bytes at the end, and the text's own zeros go with them.
        QTest::newRow("trailing zero bytes lost") << QString::fromLatin1("ab\0\0", 4) << "ab" << 16;
        // Unlike the empty text this does fill a block, yet it reads back as empty.
        QTest::newRow("only zero bytes") << QString(3, QChar(0)) << "" << 16;
        QTest::newRow("56 bytes") << QString(56, u'k') << QString(56, u'k') << 112;
    }
    void roundTrips()
    {
        QFETCH(QString, plain);
        QFETCH(QString, back);
        QFETCH(int, length);
        keyWith(keyA);
        const QString stored = passwordCipher::encipher(plain);
        QCOMPARE(stored.size(), length);
        // The star lets the empty text through as well.
        QVERIFY(QRegularExpression("^[0-9A-F]*$").match(stored).hasMatch());
        // A second call must give the same text: encipher adds nothing random and leaves the key
        // state as it was.
        QCOMPARE(passwordCipher::encipher(plain), stored);
        QCOMPARE(passwordCipher::decipher(stored), back);
    }

    void hexReading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // The explicit length is needed because the zero byte would otherwise end the literal at
        // once.
        QTest::newRow("upper") << "00FF10" << QByteArray("\x00\xFF\x10", 3);
        QTest::newRow("lower") << "abcd" << QByteArray("\xAB\xCD");
        // The literal is split because a hex escape takes in every hex digit after it; written
        // together, the last 1 would become part of the escape. What remains after skipping is
        // AB01.
        QTest::newRow("control characters skipped") << "A\r\nB\t0\x01"
                                                       "1"
                                                    << QByteArray("\xAB\x01");
        // 41 and 42 give A and B; the lone 4 gives a zero byte, neither 04 nor 40.
        QTest::newRow("odd last digit becomes zero") << "41424" << QByteArray("AB\0", 3);
        QTest::newRow("only control characters") << "\r\n\t" << QByteArray();
    }
    void hexReading()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(passwordCipher::fromHex(text), bytes);
        // A byte below 16 keeps its leading zero, so 0x0F is written as 0F and the digits stay in
        // pairs.
        QCOMPARE(passwordCipher::toHex(QByteArray("abc\x0f")), QStringLiteral("6162630F"));
    }

    void decipherToleratesLayout()
    {
        keyWith(keyA);
        // This is the stored text of "password1" from the known answers, in small letters and
        // broken up within and between its blocks.
        QCOMPARE(passwordCipher::decipher("6c089ab7\r\nd2194682\t5aa29db82774e46b\n"),
                 QStringLiteral("password1"));
        QCOMPARE(passwordCipher::decipher("\r\n"), QString());
    }

    void keySettingMadeOnceAndKept()
    {
        const QString path = cipherKeySetting::filePath();
        // load must find no file here, or it would return the stored key and not make one.
        QFile::remove(path);
        const cipherKeySetting::key made = cipherKeySetting::load();
        QVERIFY(cipherKeySetting::isWellFormed(made.text));
        QVERIFY(made.lost);
        // In its file only once the caller stores it.
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(cipherKeySetting::store(made.text));
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        // Only the rights of the group and of others are compared; they must all be off, since the
        // file holds the key.
        QCOMPARE(QFileInfo(path).permissions() & others, QFileDevice::Permissions());
        QCOMPARE(cipherKeySetting::load().text, made.text);
        // store refuses to replace a key that is already there. Passwords enciphered under the old
        // key could not be read with a new one.
        QVERIFY(!cipherKeySetting::store(keyB));
        QCOMPARE(cipherKeySetting::load().text, made.text);

        // An installation's own key, as an editor saves it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The line end must not count as part of the key when load reads it back.
        file.write((keyB + "\n").toLatin1());
        file.close();
        QCOMPARE(cipherKeySetting::load().text, keyB);
        QVERIFY(path.startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)));
    }
};

QTEST_GUILESS_MAIN(test_passwordCipher)
#include "test_passwordCipher.moc"
