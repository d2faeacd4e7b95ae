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
        // The key file was missing: the key of passwords stored before this run is gone.
        bool lost = false;
    };

    static QString filePath();
    // The key of the file. When there is no file, a new random key, stored in a new file.
    // When the file cannot be read or does not hold a key, it is left alone and the key is a
    // random one for this run only.
    static key load();
    static bool isWellFormed(const QString &key);
};
