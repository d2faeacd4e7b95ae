#pragma once
// Carries one of a live snipe's two bid requests and reads its reply: the bid-confirmation
// page of the first bid step or eBay's answer to the final bid, by the snipe's bidStep.
#include "platform/HTTPSecureSocket.h"
#include "platform/ref.h"
#include "sniping/logSnipeStep.h"

#include <QString>

class biddingClass;

class bidSocket : public HTTPSecureSocket
{
  public:
    QString cookies2;
    Ref<biddingClass> aliasMyBiddingClass;
    QString bidResult;

    void Event_HeadersReceived(const InternetHeaders &headers, int httpStatus) override;
    void Event_PageReceived(const QString &url, int httpStatus, const InternetHeaders &headers,
                            const QString &content) override;
    void Event_Error(int code) override;
    void Event_Sent() override;
    void Event_HeldOnConnection() override;
    void Event_LastByteLeftLate() override;
    // The final bid's auction has ended and the bid has not all reached its connection: its
    // request is closed, so it never goes, and the snipe ends without a bid.
    void giveUpUnsent();

  private:
    bool endedWhileHeld();
    bool isFinalBid(const Ref<biddingClass> &snipe) const;
    void confirmationPage(const Ref<biddingClass> &snipe, const QString &content, qint64 arrivalBoot);
    // The answer to its final bid came after its auction's end: its log says so, with the time.
    static void answeredAfterTheEnd(const Ref<biddingClass> &snipe, qint64 arrivalBoot);
    // The snipe's end: the outcome `code` of its final bid, or a failure to bid when empty.
    void ended(const Ref<biddingClass> &snipe, const QString &code);
    static void finalReply(const Ref<biddingClass> &snipe, const QString &code, const QString &cookies,
                           const takenStep &taken);
};
