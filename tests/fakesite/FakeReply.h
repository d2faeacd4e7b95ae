#pragma once
// One scripted answer of the fake site.
#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

struct FakeReply {
    enum class Kind {
        Page,            // status line, headers, body
        Hang,            // read the request and never answer
        Reset,           // close the connection without answering
        CutByReset,      // status line, headers and half the body, then a reset
        HeadersThenHang, // status line and headers, then nothing more
    };

    Kind kind = Kind::Page;
    int status = 200;
    // Raw header lines in the order they go out; a name may repeat (Set-Cookie).
    // Content-Length is added unless given here; Content-Type defaults to UTF-8 HTML.
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    int delayMs = 0;
    bool closeConnection = false;
    // Without a Content-Length the body ends where the connection closes.
    bool sendLength = true;
    // The reply waits until this gate opens (FakeSite::openGate): a step as slow as the test
    // makes it, measured on the test's own clock rather than the site's.
    QString gate;

    static FakeReply page(const QByteArray &body, int status = 200)
    {
        FakeReply reply;
        reply.body = body;
        reply.status = status;
        return reply;
    }
    static FakeReply hang() { return kindOnly(Kind::Hang); }
    static FakeReply reset() { return kindOnly(Kind::Reset); }
    // The headers promise the whole body (its Content-Length) and the connection is reset halfway.
    static FakeReply cutByReset(const QByteArray &body) { return withBody(Kind::CutByReset, body); }
    // The headers promise a body that never comes.
    static FakeReply headersThenHang(const QByteArray &body) { return withBody(Kind::HeadersThenHang, body); }
    // A body whose end is the connection's close, with no length ahead of it.
    static FakeReply withoutLength(const QByteArray &body)
    {
        FakeReply reply = page(body);
        reply.sendLength = false;
        reply.closeConnection = true;
        return reply;
    }
    // A Content-Length that is not a number of bytes; the connection closes after the body, so a
    // client that reads on to the close would take the body for a page.
    static FakeReply malformedLength(const QByteArray &body, const QByteArray &length)
    {
        FakeReply reply = page(body).header("Content-Length", length);
        reply.closeConnection = true;
        return reply;
    }

    FakeReply &header(const QByteArray &name, const QByteArray &value)
    {
        headers.append({name, value});
        return *this;
    }
    FakeReply &delay(int ms)
    {
        delayMs = ms;
        return *this;
    }
    FakeReply &waitFor(const QString &gateName)
    {
        gate = gateName;
        return *this;
    }

  private:
    static FakeReply kindOnly(Kind kind)
    {
        FakeReply reply;
        reply.kind = kind;
        return reply;
    }
    static FakeReply withBody(Kind kind, const QByteArray &body)
    {
        FakeReply reply = page(body);
        reply.kind = kind;
        return reply;
    }
};
