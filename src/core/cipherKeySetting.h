#pragma once
// The password cipher's key text is a setting of the installation: a file in the user's
// configuration folder holding 112 hexadecimal characters. An installation that already has
// stored passwords places its own key there; otherwise one is made at first start. A key file
// that exists is never replaced, whatever it holds: it may be the only copy of the key.
#include <QString>

class cipherKeySetting
{
  public:
    struct key {
        QString text;
        // Empty when the key is the one the stored passwords were enciphered with; otherwise
        // what went wrong, in words for the user. Passwords stored before this run then
        // cannot be read with `text`.
        QString problem;
        // The key file was missing: the key of passwords stored before this run is gone, and
        // `text` is a new key that is not in a file yet (store).
        bool lost = false;
    };

    static QString filePath();
    // The key of the file. When there is no file, a new random key, not stored yet: the caller
    // stores it once no stored password can be taken for one of its own.
    // When the file cannot be read or does not hold a key, it is left alone and the key is a
    // random one for this run only.
    static key load();
    // Puts the new key of a missing file in a new file; false when it cannot (nor does it
    // replace a file that appeared meanwhile).
    static bool store(const QString &newKey);
    // What the user is told of a missing key file, by whether its new key is stored.
    static QString missingProblem(bool newKeyStored);
    static bool isWellFormed(const QString &key);
};
