// What an edit field costs the event loop for the longest texts it holds whole: giving it the
// text and drawing it once, and one key typed into it and drawn, in milliseconds of wall time and
// of the loop thread's CPU. A field of several lines holds whole a text that shownText::editedWhole
// lets through, its longest paragraph and its most lines; a longer text is shown in part, which is
// measured beside them.
#include "benchStats.h"
#include "platform/EditField.h"
#include "platform/MessageService.h"
#include "platform/shownText.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QTest>

namespace
{
constexpr int runs = 10;

struct costs {
    BenchStats shownWall, shownCpu, keyWall, keyCpu;
};

void measureOnce(bool severalLines, const QString &text, costs &c)
{
    EditField field;
    field.setMultiline(severalLines);
    QWidget *box = field.widget();
    box->resize(severalLines ? 596 : 459, severalLines ? 66 : 22);
    box->show();
    QCoreApplication::processEvents();

    QElapsedTimer clock;
    clock.start();
    double cpu = threadCpuMs();
    field.setText(text);
    box->repaint();
    c.shownCpu.add(threadCpuMs() - cpu);
    c.shownWall.add(double(clock.nsecsElapsed()) / 1e6);

    field.SetFocus();
    field.setSelStart(int(std::min<qsizetype>(text.size(), shownText::lineChars) / 2));
    QWidget *typed = box->focusProxy();
    clock.restart();
    cpu = threadCpuMs();
    QTest::keyClick(typed, Qt::Key_X);
    box->repaint();
    c.keyCpu.add(threadCpuMs() - cpu);
    c.keyWall.add(double(clock.nsecsElapsed()) / 1e6);
}

void measure(const QString &name, bool severalLines, const QString &text)
{
    costs c;
    for (int run = 0; run < runs; ++run)
        measureOnce(severalLines, text, c);
    c.shownWall.print(name + QStringLiteral(": given and drawn"), QStringLiteral(" ms"));
    c.shownCpu.print(name + QStringLiteral(": given and drawn, CPU"), QStringLiteral(" ms"));
    c.keyWall.print(name + QStringLiteral(": one key typed and drawn"), QStringLiteral(" ms"));
    c.keyCpu.print(name + QStringLiteral(": one key typed and drawn, CPU"), QStringLiteral(" ms"));
}

QString paragraph(qsizetype size)
{
    return QStringLiteral("Brass compass with its box, ").repeated(size / 28 + 1).left(size);
}

QString linesOf80(qsizetype size)
{
    return (QString(80, QLatin1Char('n')) + QLatin1Char('\n')).repeated(size / 81 + 1).left(size);
}
} // namespace

int main(int argc, char **argv)
{
    offscreenUnlessSet();
    QApplication app(argc, argv);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    // A text shown in part refuses the key with a message: nobody here to read it.
    MessageService::setModal([](const QString &) {});

    measure(QStringLiteral("one line of 2,048 characters"), false, paragraph(shownText::lineChars));
    measure(QStringLiteral("several lines, one paragraph of 10,240 characters"), true,
            paragraph(shownText::editedParagraphChars));
    measure(QStringLiteral("several lines, 65,536 characters in lines of 80"), true,
            linesOf80(shownText::editedChars));
    measure(QStringLiteral("several lines, 2 MB in lines of 80 (shown in part)"), true, linesOf80(2 << 20));
    return 0;
}
