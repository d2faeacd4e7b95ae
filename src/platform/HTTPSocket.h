#pragma once
// An HTTP client socket with asynchronous events, one request at a time.
//
// Events come as virtual methods whose base implementation calls the matching optional
// function (onPageReceived, ...). For one reply: Connected and HeadersReceived when the answer
// begins (Qt does not report the connection on its own), then PageReceived; or Error, at any
// point. A POST also raises Sent once its last byte has gone to the connection (a released
// held byte: once the write that carried it returned; none when the request ends first); a held
// POST raises HeldOnConnection once all of it but the byte held
// back has, and LastByteLeftLate when a write of the released byte returned past its last
// instant after Sent had come. A reply with any HTTP status, errors included, is a page; only a
// transport failure (refused, reset, TLS refused, time-out, page too large) raises Error.
// Close, a new request, or destroying the socket ends the current request without any event.
// An answer is taken a quarter of a megabyte per turn of the event loop; a page of more than
// half a megabyte is joined and decoded off the loop and comes on a later turn.
#include "Dictionary.h"
#include "InternetHeaders.h"
#include "ref.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

class QNetworkReply;
class lastByteGuard;
class QUrl;
class networkLane;

class HTTPSocket : public QObject
{
    Q_OBJECT
  public:
    explicit HTTPSocket(QObject *parent = nullptr);
    ~HTTPSocket() override;

    // Sent with every later request of this socket; setting a name again replaces its value
    // (names compare without regard to case). An empty value goes out as a header with no value.
    void SetRequestHeader(const QString &name, const QString &value);
    // Later requests go without that header.
    void RemoveRequestHeader(const QString &name);
    // The form that the next Post sends.
    void SetFormData(const Dictionary &form);

    void Get(const QString &url);
    void Post(const QString &url);
    // Posts the form but keeps its last byte back until ReleaseHeld, so that at a given moment
    // only that byte is left to send: connection, headers and body are out before it.
    void PostHeld(const QString &url);
    // Sends the held byte if it can be written to the connection before `lastInstantBootMs` on
    // the boot clock; false when no held request is under way any more (it failed or was
    // closed), and nothing was sent. Once released, the byte may reach the server whatever
    // happens to the request here: the network thread writes it on its own, unless by then the
    // instant has passed (the program stopped, the machine slept): then it never leaves, and the
    // request fails with networkDefaults::errorLastInstantPassed. Sent comes once the write
    // carrying it has gone.
    bool ReleaseHeld(qint64 lastInstantBootMs);
    // The released byte was written after that instant (a stop between the last check and the
    // write's return): the server may get it late. Read at Sent; a later write that carried the
    // byte and returned late raises LastByteLeftLate.
    bool LastByteLeftLate() const { return leftLate; }
    // All of the held request but its last byte has reached its connection: released now, that
    // byte is all that is left to go.
    bool HeldOnConnection() const;
    // A held request whose last byte has not been sent: no server has a whole request yet. It
    // still holds while the Error or PageReceived event of such a request runs, so that a
    // handler can tell that request from one that went out whole.
    bool Held() const;
    // A POST under way whose body has not all gone to the connection yet, held or not. Its
    // bytes pass through this thread's event loop on their way to the network thread, so work
    // done here meanwhile holds them back.
    bool Sending() const;
    void Close();

    // Milliseconds a request may take from start to its last byte.
    int requestTimeout;
    // The connections the requests go through; none shares those of every socket without a
    // lane of its own (networkDefaults::manager). The lane also learns how fast they answer.
    Ref<networkLane> connectionLane;

    virtual void Event_Connected();
    virtual void Event_HeadersReceived(const InternetHeaders &headers, int httpStatus);
    virtual void Event_PageReceived(const QString &url, int httpStatus, const InternetHeaders &headers,
                                    const QString &content);
    virtual void Event_Error(int code);
    virtual void Event_Sent();
    virtual void Event_HeldOnConnection();
    virtual void Event_LastByteLeftLate();

    // Tests: the most bytes of an answer taken from Qt in one turn of the event loop, and the
    // largest page joined and decoded on the loop, since resetLoopWork.
    struct loopWork {
        qint64 largestTake = 0;
        qint64 largestPageJoined = 0;
    };
    static loopWork loopWorkDone();
    static void resetLoopWork();
    // Tests: while held, what comes of an answer stays with Qt, untaken; heldAnswers counts the
    // answers that have all come meanwhile. Let go, they are taken as usual.
    static void holdAnswers(bool held);
    static int heldAnswers();

    std::function<void()> onConnected;
    std::function<void(const InternetHeaders &headers, int httpStatus)> onHeadersReceived;
    std::function<void(const QString &url, int httpStatus, const InternetHeaders &headers,
                       const QString &content)>
        onPageReceived;
    std::function<void(int code)> onError;
    std::function<void()> onSent;
    std::function<void()> onHeldOnConnection;
    std::function<void()> onLastByteLeftLate;

  protected:
    // Whether requests go over HTTPS whatever the address's scheme.
    virtual bool secureMode() const { return false; }

  private:
    void send(const QByteArray &verb, const QString &url, bool hold = false);
    void replyHeaders();
    void replyData();
    void takeReceived();
    void takeOnNextTurn();
    void replyFinished();
    // All of the answer has been taken: its page is delivered.
    void pageComplete();
    void replyUploaded(qint64 bytesSent);
    // The request's last byte has reached its connection: its answer is timed from here.
    void allSent();
    // The whole body has reached its connection: Sent.
    void bodyOut();
    // The released byte's guard has its verdict (written or cut).
    void lastByteTold();
    void timedOut();
    void fail(int code);
    bool deliverConnected();
    bool deliverHeaders();
    // Lets go of the current reply without raising anything; what the request got that far
    // (held, sent) stays readable until the next request or Close.
    void letGo();
    void detach();

    QList<std::pair<QString, QString>> requestHeaders;
    Dictionary formData;
    QTimer timeoutTimer;

    QNetworkReply *reply = nullptr;
    QPointer<class sendOnceBody> heldBody;
    // The held request's last byte, checked against its last instant until it is written.
    std::shared_ptr<lastByteGuard> lastByte;
    // All of the body went to Qt's connection, Sent waiting for the write of the released byte.
    bool awaitingLastWrite = false;
    bool holding = false;
    // Some of the request has reached its connection, or some of the answer has come back.
    bool reachedConnection = false;
    // The current POST's body size, and whether all of it has gone to the connection, or all
    // of it but the held byte.
    qint64 bodyBytes = 0;
    bool bodySent = false;
    bool heldOnConnection = false;
    // What LastByteLeftLate says: as the guard told it so far.
    bool leftLate = false;
    // Since the request's last byte reached its connection; invalid before.
    QElapsedTimer sentFor;
    // Counts requests; an event handler that starts or ends a request changes it, which tells
    // the code after the handler that its reply is no longer current.
    quint64 generation = 0;
    QString requestedUrl;
    // The answer's bytes in the pieces they came in, and how many there are.
    QList<QByteArray> receivedPieces;
    qsizetype receivedBytes = 0;
    // The answer has finished; what is left of it is still to be taken.
    bool replyComplete = false;
    bool takeScheduled = false;
    InternetHeaders receivedHeaders;
    int receivedStatus = 0;
    bool connectedDelivered = false;
    bool headersDelivered = false;
};
