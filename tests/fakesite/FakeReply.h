#pragma once
// One scripted answer of the fake site.
#include <QByteArray>
#include <QList>
#include <utility>

struct FakeReply {
    enum class Kind {
        Page,  // status line, headers, body
        Hang,  // read the request and never answer
        Reset, // close the connection without answering
    };

    Kind kind = Kind::Page;
    int status = 200;
    // Raw header lines in the order they go out; a name may repeat (Set-Cookie).
    // Content-Length is added unless given here; Content-Type defaults to UTF-8 HTML.
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    int delayMs = 0;
    bool closeConnection = false;

    static FakeReply page(const QByteArray &body, int status = 200)
    {
        FakeReply reply;
        reply.body = body;
        reply.status = status;
        return reply;
    }
    static FakeReply hang() { return kindOnly(Kind::Hang); }
    static FakeReply reset() { return kindOnly(Kind::Reset); }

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

  private:
    static FakeReply kindOnly(Kind kind)
    {
        FakeReply reply;
        reply.kind = kind;
        return reply;
    }
};
