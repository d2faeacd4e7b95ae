#pragma once
// Every message the program shows goes through here.
// - MsgBox: a modal message the user acknowledges. It waits in a nested event loop, so timers
//   and sockets (and with them the snipes) keep running while it is up.
// - ShowAlert: the non-modal alert window; it returns at once. The program installs its own
//   alert window; until then a plain non-modal box stands in.
// Tests install recorders in place of both. Once the application quits nothing is shown.
#include <QString>
#include <functional>

class MessageService
{
  public:
    using Show = std::function<void(const QString &text)>;
    // An empty function brings the standard box back.
    static void setModal(Show show);
    static void setAlert(Show show);
    static Show modal();
    static Show alert();
};

void MsgBox(const QString &text);
// The same while the application quits too: its last word, after everything else has ended.
void MsgBoxAtQuit(const QString &text);
void ShowAlert(const QString &text);
