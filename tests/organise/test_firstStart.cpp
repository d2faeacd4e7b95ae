// A new user's first start: asked for the account, types it into the preferences window and
// saves; the next start signs in with it, and the row never holds the password in clear.
#include "programRun.h"

#include "core/editFieldClass.h"
#include "platform/PushButton.h"
#include "store/auctionDatabase.h"
#include "ui/organise/preferencesWindow.h"

class test_firstStart : public programRunTest
{
    Q_OBJECT

  private slots:
    void aNewUserStoresTheAccount()
    {
        const QString password = QStringLiteral("a long pass phrase, longer than 48 bytes: 0123456789");
        {
            programRun run;
            app &a = run.open();
            QCOMPARE(run.messages(), QStringList({"(112) Please enter your username & password.  Be sure to "
                                                  "update the time under the file menu."}));
            preferencesWindow *w = a.aliasPreferencesWindow;
            QVERIFY(w && WindowDriver::activate(w));
            WindowDriver::type(w->usernameField, "buyer");
            WindowDriver::type(w->passwordField, password);
            QVERIFY(WindowDriver::click(w->saveButton));
            QCOMPARE(a.username, QString("buyer"));
            QCOMPARE(a.password, password);
            tblPreferences &row = *a.auctionDB->mPreferences;
            QVERIFY(row.FirstRecord());
            QCOMPARE(row.password->GetString(), app::encipher(password));
            QVERIFY(!row.password->GetString().contains("pass"));
        }
        programRun run;
        app &a = run.open();
        QVERIFY(run.messages().isEmpty());
        QCOMPARE(a.username, QString("buyer"));
        QCOMPARE(a.password, password);
        QVERIFY(!a.aliasPreferencesWindow);
    }
};

QTEST_MAIN(test_firstStart)
#include "test_firstStart.moc"
