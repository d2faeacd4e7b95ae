#pragma once
// The password cipher's key text is a setting of the installation: a file in the user's
// configuration folder holding 112 upper-case hexadecimal characters. An installation that
// already has stored passwords places its own key there; otherwise one is made at first start.
#include <QString>

class cipherKeySetting
{
  public:
    static QString filePath();
    // The key text, creating the file with a random key when it is missing or empty.
    static QString keyText();
    static bool isWellFormed(const QString &key);
};
