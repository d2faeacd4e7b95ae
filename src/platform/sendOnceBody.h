#pragma once
// The body of a request that must never reach the server twice (a bid, a sign-in form).
// Qt's HTTP layer quietly sends a request again when its connection closes before the reply;
// it does so by rewinding the body. This body rewinds only while none of it has been read,
// so a request that went out fails (ContentReSendError) instead of going out a second time.
// A held body keeps its last byte back until release(): the request is under way, but no
// server can act on it before then.
#include <QIODevice>

class sendOnceBody : public QIODevice
{
  public:
    sendOnceBody(const QByteArray &data, bool hold, QObject *parent);

    bool holding() const { return held > 0; }
    void release();

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool atEnd() const override;
    bool reset() override;

  protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

  private:
    qint64 readable() const { return bytes.size() - held - read; }

    QByteArray bytes;
    qint64 read = 0;
    qint64 held = 0;
};
