#pragma once
// A test program's own home, configuration and Documents folders, set before anything opens a
// path, so that running the program by hand never touches the user's database or cipher key.
// Declare one at namespace scope in the test's source file; it is removed when the program ends.
#include <QByteArray>

class TemporaryHome
{
  public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome &) = delete;
    TemporaryHome &operator=(const TemporaryHome &) = delete;

  private:
    QByteArray folder;
};
