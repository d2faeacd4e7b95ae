/*
 * Shows messages either through an installed function or, when none is set, through a standard Qt
 * box. Modal and alert messages each have their own slot, and both check whether the application
 * is quitting before showing anything; only MsgBoxAtQuit skips that check.
 */
#include "MessageService.h"

#include "Application.h"

#include <QMessageBox>

namespace
{
MessageService::Show &modalShow()
{
    static MessageService::Show show;
    return show;
}

MessageService::Show &alertShow()
{
    static MessageService::Show show;
    return show;
}

QMessageBox *plainBox(const QString &text)
{
    auto *box = new QMessageBox;
    // Otherwise Qt may take a text with tags for rich text and hide them.
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box->setStandardButtons(QMessageBox::Ok);
    return box;
}

bool over()
{
    const Application *app = Application::current();
    return app && app->Quitting();
}
} // namespace

void MessageService::setModal(Show show)
{
    modalShow() = std::move(show);
}

void MessageService::setAlert(Show show)
{
    alertShow() = std::move(show);
}

MessageService::Show MessageService::modal()
{
    return modalShow();
}

MessageService::Show MessageService::alert()
{
    return alertShow();
}

void MsgBox(const QString &text)
{
    if (!over())
        MsgBoxAtQuit(text);
}

void MsgBoxAtQuit(const QString &text)
{
    if (modalShow()) {
        modalShow()(text);
        return;
    }
    QMessageBox *box = plainBox(text);
    box->exec();
    delete box;
}

void ShowAlert(const QString &text)
{
    if (over())
        return;
    if (alertShow()) {
        alertShow()(text);
        return;
    }
    QMessageBox *box = plainBox(text);
    // show() returns at once and no pointer is kept, so the box must delete itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}
